// The menu edition started on the data folder given, killed at the write given:
// the upgrade of data of an earlier version as they open, its notice, and the note
// that it was told. Each message is written to standard output; the program ends
// once its start is over.
#include "shell/menu_kelni.h"
#include "shell/program.h"

#include "platform/db/store.h"
#include "platform/sys/message_port.h"
#include "testsupport/self_kill.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

int killAt = 0;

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
    if (argc < 4)
        return 2;
    killAt = std::atoi(argv[argc - 1]);
    db::Store::setOpenHook([](sqlite3* connection) { test::killAtWrite(connection, killAt); });
    PrintingPort port;
    return shell::ProgramaPrincipal(argc - 1, argv,
                                    {.iniFile = "kelnmain.INI",
                                     .description = "Dalmora, para las pruebas de su actualización.",
                                     .keepsPositions = true,
                                     .frame =
                                         [] {
                                             // the start is over once the frame runs
                                             QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                                             return std::make_unique<shell::MenuKelni>();
                                         },
                                     .messages = &port});
}
