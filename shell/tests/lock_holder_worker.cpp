// Holds the lock of the data folder given, as a running main program does, until it
// is asked to end ("obey") or killed ("ignore": a program that does not close).
#include "platform/sys/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    sys::SingleInstance lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.acquire(0))
        return 1;
    const bool obey = qstrcmp(argv[2], "obey") == 0;
    QObject::connect(&lock, &sys::SingleInstance::quitRequested, &app, [&] {
        if (obey)
            app.quit();
    });
    std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}
