#include "menu_paneles.h"
#include "program.h"

int main(int argc, char** argv)
{
    // Only the start-up alert of the panel edition keeps its place in the INI file.
    return shell::ProgramaPrincipal(argc, argv,
                                    {.iniFile = "kelndesk.INI",
                                     .description = "Dalmora - Bitácora electrónica (edición con paneles).",
                                     .keepsPositions = false,
                                     .frame = [] { return std::make_unique<shell::MenuPaneles>(); }});
}
