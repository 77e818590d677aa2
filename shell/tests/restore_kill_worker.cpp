// Restores the backup folder given into the data folder given ("restore"), or
// brings it in as another PC's ("replicate"), as the utility does once the user has
// confirmed, writing a progress mark before each
// step of the restore that reaches the disk (every copy, flush and rename) and once
// it is done. Given the number of a mark, it stops there for the data-copy tests
// to kill it.
#include "shell/data_copy.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "testsupport/progress_marks.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QCoreApplication app(argc, argv);
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const QString backup = QString::fromLocal8Bit(argv[2]);
    const shell::Bring bring = QByteArray(argv[3]) == "replicate" ? shell::Bring::AllButSettings : shell::Bring::Everything;
    test::ProgressMarks progress(std::atol(argv[4]));
    progress.markFileSteps();
    if (!shell::bringBackup(backup, bring).ok())
        return 1;
    progress.pass(QStringLiteral("restored"));
    // as the utility does once its message has been read
    shell::copyToldOf();
    progress.pass(QStringLiteral("told"));
    db::Store::instance().close();
    return 0;
}
