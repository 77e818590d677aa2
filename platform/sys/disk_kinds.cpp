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
#include <cerrno>
#include <cstdlib>
#include <functional>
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

// Makes an empty file of the temporary shape in `folder`, for a moment: `ask` looks
// at the disk while it stands, and it is taken away (by its mark) after. False when
// none could be made there.
bool withProbeIn(const QString& folder, const QString& name, const std::function<void(const QString& probe)>& ask)
{
    const QString probe = QDir(folder).filePath(temporaryNameFor(name));
    const int fd = openToWrite(probe, Standing::Refuse, nullptr);
    if (fd < 0)
        return false;
    const std::optional<MadeMark> made = markOfMadeFile(fd);
#ifdef Q_OS_WIN
    _close(fd);
#else
    ::close(fd);
#endif
    ask(probe);
    if (made && standsAsMade(probe, *made, MadeKind::File))
        QFile::remove(probe);
    return true;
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

bool sameMomentAnyZone(qint64 a, qint64 b)
{
    constexpr qint64 hour = 3600LL * 1'000'000'000;
    constexpr qint64 farthestZones = 26;   // from UTC-12 to UTC+14
    const qint64 apart = std::llabs(a - b);
    const qint64 hours = (apart + hour / 2) / hour;
    return hours <= farthestZones
        && std::llabs(apart - hours * hour) < std::max(keptPrecision(a), keptPrecision(b));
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
    bool apart = true;
    withProbeIn(folder, QStringLiteral("Aa"), [&](const QString& probe) {
        apart = !foundAt(QDir(folder).filePath(otherCase(QFileInfo(probe).fileName()))).any;
    });
    return apart;
}

bool refusesName(const QString& folder, int error)
{
    if (error != ENOENT && error != EINVAL && error != ENAMETOOLONG && error != EILSEQ && error != EPERM)
        return false;
    if (!foundAt(folder).folder)
        return false;
    return withProbeIn(folder, QStringLiteral("nombre"), [](const QString&) {});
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
