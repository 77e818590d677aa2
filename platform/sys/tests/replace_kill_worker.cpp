// Writes a file of the folder given whole (as a PDF or an export is written),
// writing a progress mark before each step that reaches the disk. Given the number
// of a mark, it stops there for the test to kill it.
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "testsupport/progress_marks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

test::ProgressMarks* marks = nullptr;

void step(const char* what, const QString& path)
{
    marks->pass(QStringLiteral("%1 %2").arg(QLatin1String(what), QFileInfo(path).fileName()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    test::ProgressMarks progress(std::atol(argv[2]));
    marks = &progress;
    sys::setDataFolder(folder);
    sys::setFileStepListener(step);
    QString reason;
    const bool written = sys::replaceWhole(QDir(folder).filePath(QStringLiteral("gastos.pdf")),
                                           [](const QString& temporary, QString*) {
                                               QFile file(temporary);
                                               marks->pass(QStringLiteral("write"));
                                               return file.open(QIODevice::WriteOnly) && file.write("new") == 3;
                                           },
                                           &reason);
    return written ? 0 : 1;
}
