#include "frame.h"
#include "program.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// The panel edition: the shared frame, opening the main panel when a boat is
// current and the boat list otherwise.
class PanelFrame : public shell::Frame {
protected:
    void openFirstWindow() override
    {
        if (GLO::NROINTERNO.get() == 0)
            Frame::openFirstWindow();
        else
            ui::startProcedure(QStringLiteral("MNUPRI"), area());
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Only the start-up alert of the panel edition keeps its place in the INI file.
    return shell::ProgramaPrincipal(argc, argv,
                                    {.iniFile = "kelndesk.INI",
                                     .description = "Dalmora - Bitácora electrónica (panel edition).",
                                     .keepsPositions = false,
                                     .frame = [] { return std::make_unique<PanelFrame>(); }});
}
