// Holds the lock of the data folder given, as a running main program does, until it
// is killed; with "read-only" after it, holds it as a program does that can only
// read the folder (no lock file made there); with "private-view", holds it from a
// view of the folder that only its own mounts show (a bind mount of its own, its own
// temporary folder where its socket listens), as a program in a container or
// sandbox does, and says that view after "holding".
#include "platform/sys/single_instance.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#include <sys/mount.h>

namespace {

// The folder seen at a path of this process's own mounts; empty when the machine
// does not let it mount.
QString privateView(const QString& folder)
{
    const QString view = QStringLiteral("/tmp/dalmora-vista");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return {};
    // the folder held open while a temporary folder of its own hides the others'
    const int held = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(held);
    const bool mounted = held >= 0 && ::mount("dalmora-tmp", "/tmp", "tmpfs", 0, nullptr) == 0
        && QDir().mkpath(view)
        && ::mount(source.constData(), QFile::encodeName(view).constData(), nullptr, MS_BIND, nullptr) == 0;
    if (held >= 0)
        ::close(held);
    return mounted ? view : QString();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode == "private-view") {
        folder = privateView(folder);
        if (folder.isEmpty()) {
            std::printf("cannot mount\n");
            std::fflush(stdout);
            return 3;
        }
    }
    QCoreApplication app(argc, argv);
    sys::SingleInstance lock(folder);
    const bool onlyRead = mode == "read-only";
    if (onlyRead ? !(lock.takeHold() && lock.listen()) : !lock.acquire(0))
        return 1;
    if (mode == "private-view")
        std::printf("holding %s\n", QFile::encodeName(folder).constData());
    else
        std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}
