// Holds the lock of the data folder given, as a running main program does, until it
// is killed.
#include "platform/sys/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    sys::SingleInstance lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.acquire(0))
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}
