// The menu edition started on the data folder given, killed at the step given: a
// step is a row written, a commit, or a message about to be shown (so that a run
// ends between the upgrade of data of an earlier version and its notice, and
// between the notice and the note that it was told). Each message is written to
// standard output; the program ends once its start is over.
#include "shell/menu_kelni.h"
#include "shell/program.h"

#include "platform/db/store.h"
#include "platform/sys/message_port.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int left = 0;   // steps still to take before the kill

void step()
{
    if (--left == 0)
        ::kill(::getpid(), SIGKILL);
}

class PrintingPort : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override
    {
        step();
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
    left = std::atoi(argv[argc - 1]);
    db::Store::setOpenHook([](sqlite3* connection) {
        sqlite3_update_hook(connection, [](void*, int, const char*, const char*, sqlite3_int64) { step(); }, nullptr);
        sqlite3_commit_hook(connection, [](void*) { step(); return 0; }, nullptr);
    });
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
