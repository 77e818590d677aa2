#include "disk_kinds.h"

#include "file_copy.h"
#include "made_mark.h"
#include "own_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sys {
namespace {

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A name with its ASCII letters in the other case: the letters every disk that
// takes names in any case folds alike. Empty when it has none.
QString otherCase(const QString& name)
{
    QString swapped = name;
    bool any = false;
    for (QChar& c : swapped) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z') {
            c = QChar(c.unicode() - 'a' + 'A');
            any = true;
        } else if (c.unicode() >= 'A' && c.unicode() <= 'Z') {
            c = QChar(c.unicode() - 'A' + 'a');
            any = true;
        }
    }
    return any ? swapped : QString();
}

} // namespace

qint64 keptPrecision(qint64 moment)
{
    // A disk that keeps two seconds gives even seconds and nothing under them.
    for (const qint64 step : {qint64(2'000'000'000), qint64(1'000'000'000), qint64(10'000'000)})
        if (moment % step == 0)
            return step;
    return 1;
}

bool sameMoment(qint64 a, qint64 b)
{
    return std::llabs(a - b) < std::max(keptPrecision(a), keptPrecision(b));
}

bool keepsCaseApart(const QString& folder)
{
    const QStringList names = namesIn(folder);
    const QSet<QString> listed(names.cbegin(), names.cend());
    for (const QString& name : names) {
        const QString swapped = otherCase(name);
        if (swapped.isEmpty())
            continue;
        // both spellings listed: two files
        if (listed.contains(swapped))
            return true;
        return !foundAt(QDir(folder).filePath(swapped)).any;
    }
    // a folder with no name to ask by: its own name, in the folder above on the same
    // disk, or else a file of the temporary shape, for a moment
    const QFileInfo self(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString own = otherCase(self.fileName());
    if (const FoundAt above = foundAt(self.absolutePath()), here = foundAt(self.absoluteFilePath());
        !own.isEmpty() && above.folder && here.folder && above.mark.device == here.mark.device) {
        if (QDir(self.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .contains(own))
            return true;
        return !foundAt(QDir(self.absolutePath()).filePath(own)).any;
    }
    const QString probe = QDir(folder).filePath(temporaryNameFor(QStringLiteral("Aa")));
    const int fd = openToWrite(probe, Standing::Refuse, nullptr);
    if (fd < 0)
        return true;
    const std::optional<MadeMark> made = markOfMadeFile(fd);
#ifdef Q_OS_WIN
    _close(fd);
#else
    ::close(fd);
#endif
    const bool apart = !foundAt(QDir(folder).filePath(otherCase(QFileInfo(probe).fileName()))).any;
    if (made && standsAsMade(probe, *made, MadeKind::File))
        QFile::remove(probe);
    return apart;
}

QString spellingIn(const QString& folder, const QString& name)
{
    const QStringList names = namesIn(folder);
    if (names.contains(name))
        return name;
    // a disk that takes names in any case finds the one it lists under this one
    if (!foundAt(QDir(folder).filePath(name)).any)
        return {};
    for (const QString& listed : names)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    return name;
}

QStringList otherSpellings(const QString& folder, const QString& name)
{
    const QStringList names = namesIn(folder);
    QStringList others;
    for (const QString& listed : names)
        if (listed != name && listed.compare(name, Qt::CaseInsensitive) == 0)
            others << listed;
    // Listed beside it, or not found under it: other files. Found under it though it
    // is not listed: the disk takes it for the one it lists, which is this one.
    if (others.isEmpty() || names.contains(name) || !foundAt(QDir(folder).filePath(name)).any)
        return others;
    return {};
}

QByteArray contentDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace sys
