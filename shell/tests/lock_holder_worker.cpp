// Holds the lock of the data folder given, as a running main program does, until it
// is killed; with "read-only" after it, holds it as a program does that can only
// read the folder (no lock file made there).
#include "platform/sys/single_instance.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    sys::SingleInstance lock(QString::fromLocal8Bit(argv[1]));
    const bool onlyRead = argc > 2 && QByteArray(argv[2]) == "read-only";
    if (onlyRead ? !(lock.takeHold() && lock.listen()) : !lock.acquire(0))
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}
