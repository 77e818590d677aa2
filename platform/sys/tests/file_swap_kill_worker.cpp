// Replaces a set of files in the folder given, writing a progress mark before each
// step that reaches the disk (every flush, copy and rename of the replacement) and
// once it is committed. Given the number of a mark, it stops there for the
// replacement tests to kill it.
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "testsupport/progress_marks.h"

#include <QDir>
#include <QFile>

namespace {

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    test::ProgressMarks progress(std::atol(argv[3]));

    sys::FileSetReplacement replacement(folder);
    if (!replacement.begin())
        return 1;
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("f%1.dat").arg(i, 3, 10, QLatin1Char('0'));
    names << QStringLiteral("g.dat");
    for (const QString& name : names)
        if (!write(replacement.stagingPath(name), "new"))
            return 1;

    progress.markFileSteps();
    if (!replacement.swap(names, {QStringLiteral("f000.dat-wal")}))
        return 1;
    // What opening the new set makes beside it, made by the replacement first.
    if (!replacement.makeBeside({QStringLiteral("f000.dat-wal")}))
        return 1;
    progress.pass(QStringLiteral("companion"));
    if (!write(QDir(folder).filePath(QStringLiteral("f000.dat-wal")), "new"))
        return 1;
    if (!replacement.commit())
        return 1;
    progress.pass(QStringLiteral("committed"));
    return 0;
}
