// Restores the backup folder given into the data folder given, as the restore
// utility does once the user has confirmed, and kills itself after the delay given
// (microseconds from the start of the restore). Prints how long the restore took
// when it was not killed.
#include "shell/data_copy.h"

#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const QString backup = QString::fromLocal8Bit(argv[2]);
    const long delay = std::atol(argv[3]);
    QElapsedTimer clock;
    clock.start();
    test::killSelfAfter(delay);
    if (!shell::bringBackup(backup, shell::Bring::Everything).ok())
        return 1;
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
    return 0;
}
