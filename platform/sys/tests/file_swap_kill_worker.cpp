// Replaces a set of files in the folder given and kills itself after the delay
// given (microseconds from the start of the swap): the replacement tests start it
// many times with delays that fall everywhere in the swap.
#include "platform/sys/file_set_replacement.h"
#include "testsupport/self_kill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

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
    const long delay = std::atol(argv[3]);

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

    QElapsedTimer clock;
    clock.start();
    test::killSelfAfter(delay);
    if (!replacement.swap(names, {QStringLiteral("c.dat-wal")}))
        return 1;
    // What opening the new set makes beside it.
    if (!write(QDir(folder).filePath(QStringLiteral("c.dat-wal")), "new"))
        return 1;
    if (!replacement.commit())
        return 1;
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
    return 0;
}
