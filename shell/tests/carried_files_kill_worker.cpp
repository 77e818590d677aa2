// Restores the backup folder given into the data folder given ("restore"), or
// brings it in as another PC's ("replicate"), as the utility does once the user has
// confirmed, and kills itself (no clean-up, as a power cut would) just before its
// n-th file step: every copy, flush and rename of the database, the settings and
// the files the records name. Given "rename:PATH" in place of n, it kills itself
// just before the file PATH inside the data folder is put in place.
#include "shell/data_copy.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {
long stepsLeft = 0;
QString killedBefore;   // the path renamed into place the worker dies before
}

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QCoreApplication app(argc, argv);
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const QString backup = QString::fromLocal8Bit(argv[2]);
    const shell::Bring bring = QByteArray(argv[3]) == "replicate" ? shell::Bring::AllButSettings : shell::Bring::Everything;
    const QByteArray at = argv[4];
    if (at.startsWith("rename:"))
        killedBefore = sys::dataPath(QString::fromLocal8Bit(at.mid(7)));
    else
        stepsLeft = std::atol(argv[4]);
    sys::setFileStepListener([](const char* step, const QString& path) {
        if (killedBefore.isEmpty() ? --stepsLeft == 0 : (QByteArray(step) == "rename" && path == killedBefore))
            ::kill(::getpid(), SIGKILL);
    });
    if (!shell::bringBackup(backup, bring).ok())
        return 1;
    shell::copyToldOf();
    db::Store::instance().close();
    return 0;
}
