// Writes a file of the folder given whole (as a PDF or an export is written),
// writing a progress mark before each step that reaches the disk. Given the number
// of a mark, it stops there for the test to kill it.
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "testsupport/progress_marks.h"

#include <QDir>
#include <QFile>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    test::ProgressMarks progress(std::atol(argv[2]));
    sys::setDataFolder(folder);
    progress.markFileSteps();
    QString reason;
    const bool written = sys::replaceWhole(QDir(folder).filePath(QStringLiteral("gastos.pdf")),
                                           [&progress](const QString& temporary, QString*) {
                                               QFile file(temporary);
                                               progress.pass(QStringLiteral("write"));
                                               return file.open(QIODevice::WriteOnly) && file.write("new") == 3;
                                           },
                                           &reason);
    return written ? 0 : 1;
}
