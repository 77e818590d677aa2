// The menu edition as kelnmain is, loading its libraries of windows from its own
// folder once its frame has been seen, but with a message port that writes each
// message to standard output ("caption|text") and answers OK or No: a test runs it
// on a tree of libraries of its making and reads what the program said.
#include "shell/menu_kelni.h"
#include "shell/program.h"

#include "platform/sys/message_port.h"

#include <cstdio>

namespace {

class PrintingPort : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override
    {
        std::printf("%s|%s\n", message.caption.toUtf8().constData(), message.text.toUtf8().constData());
        std::fflush(stdout);
        return message.buttons == sys::Buttons::YesNo ? sys::Answer::No : sys::Answer::Ok;
    }
};

} // namespace

int main(int argc, char** argv)
{
    PrintingPort port;
    return shell::ProgramaPrincipal(argc, argv,
                                    {.iniFile = "kelnmain.INI",
                                     .description = "Dalmora, para las pruebas de sus bibliotecas.",
                                     .keepsPositions = true,
                                     .frame = [] { return std::make_unique<shell::MenuKelni>(); },
                                     .messages = &port});
}
