/*
 * Starts the menu edition through the same ProgramaPrincipal as the panel edition.
 */
#include "menu_kelni.h"
#include "program.h"

int main(int argc, char** argv)
{
    // No frame exists until the lambda is called; its caller then owns it.
    return shell::ProgramaPrincipal(argc, argv,
                                    {.iniFile = "kelnmain.INI",
                                     .description = "Dalmora - Bitácora electrónica (edición con menús).",
                                     .keepsPositions = true,
                                     .frame = [] { return std::make_unique<shell::MenuKelni>(); }});
}
