#include "logbook_files.h"

#include "platform/db/logbook_folders.h"
#include "platform/db/named_files.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/kept_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace shell {
namespace {

#ifdef Q_OS_UNIX
bool lookAt(const QString& path, struct stat* info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}
#endif

// Whether anything stands at a path (a link too), looked at without following it.
bool foundAt(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    return lookAt(path, &info);
#else
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
#endif
}

bool isFolderOfItsOwn(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    return lookAt(path, &info) && S_ISDIR(info.st_mode);
#else
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
#endif
}

// The files a folder holds at its top, as the disk names them: the bare names a
// record may give for them. The program's own are none.
QStringList plainFilesAtTop(const QString& root)
{
    QStringList names;
    for (const QString& entry : QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (!sys::ownNameOf(entry) && (sys::isCarriedPath(entry) || entry.contains(QLatin1Char('\n'))))
            names << entry;
    return names;
}

// Whether a plain file stands at `relative` in one of `roots`.
bool heldInARoot(const QStringList& roots, const QString& relative)
{
    for (const QString& root : roots)
        if (carriedFileAt(root, relative).plain)
            return true;
    return false;
}

// A stored text as a path inside the data folder, or empty when it is none there.
// An absolute path outside it that names nothing on this PC is a file of the data
// folder when it lay inside a data folder the logbook was kept in (`folders`:
// another PC's, another disk's, another user's) and a file stands at its path there
// in one of `roots`, as the program reads it (sys::fileNamedBy); `outside` tells
// whether it is an absolute path that names a file elsewhere, which no backup
// carries. A path with a line break is taken as any other: whoever uses it learns
// it is no path the program carries.
QString insideDataFolder(const QString& text, const QStringList& roots, const QStringList& bareNames,
                         const QStringList& folders, bool* outside)
{
    *outside = false;
    const QString stored = text.trimmed();
    if (stored.isEmpty())
        return {};
    if (QDir::isAbsolutePath(stored)) {
        if (const QString relative = sys::pathInsideDataFolder(stored); !relative.isEmpty())
            return relative;
        const QString inData = QDir::cleanPath(sys::dataFolder()) + QLatin1Char('/');
        if (stored.contains(QLatin1Char('\n')) && QDir::cleanPath(stored).startsWith(inData))
            return QDir::cleanPath(stored).mid(inData.size());
        if (QDir::cleanPath(stored) == QLatin1String("/"))
            return {};
        const QFileInfo there(stored);
        if (!there.exists() && !there.isSymLink())
            if (const QString relative = sys::pathInsideOneOf(stored, folders);
                !relative.isEmpty() && heldInARoot(roots, relative))
                return relative;
        // inside this data folder, but none of the user's files there (the program's own)
        if (sys::liesInDataFolder(stored))
            return {};
        *outside = !stored.contains(QLatin1Char('\n'));
        return {};
    }
    if (!stored.contains(QLatin1Char('/'))) {
        // the data folder takes a name without a folder in any letter case (dataPath)
        for (const QString& name : bareNames)
            if (name.compare(stored, Qt::CaseInsensitive) == 0)
                return name;
        return {};
    }
    // a path that climbs out of the data folder is no path inside it
    if (stored.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    const QString relative = QDir::cleanPath(stored);
    if (!sys::isCarriedPath(QString(relative).remove(QLatin1Char('\n'))))
        return {};
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    for (const QString& root : roots)
        if (isFolderOfItsOwn(QDir(root).filePath(first)))
            return relative;
    return {};
}

} // namespace

std::optional<NamedFiles> filesNamedIn(const QString& database, const QStringList& roots, QString* error)
{
    QStringList bareNames;
    for (const QString& root : roots)
        for (const QString& name : plainFilesAtTop(root))
            if (!bareNames.contains(name))
                bareNames << name;
    const std::optional<QStringList> texts = db::textsThatMayNameFiles(database, bareNames, error);
    if (!texts)
        return std::nullopt;
    // the folders its records' whole paths may lie in: this one, and those it kept
    std::optional<QStringList> folders = db::logbookFoldersIn(database, error);
    if (!folders)
        return std::nullopt;
    folders->append(sys::dataFolder());
    QSet<QString> seen;
    NamedFiles named;
    for (const QString& text : *texts) {
        bool isOutside = false;
        const QString relative = insideDataFolder(text, roots, bareNames, *folders, &isOutside);
        if (isOutside) {
            named.outside << text.trimmed();
            continue;
        }
        if (relative.isEmpty() || seen.contains(relative))
            continue;
        seen.insert(relative);
        // A name with a line break is a file only where one stands under it: a
        // note of several lines names none.
        if (!relative.contains(QLatin1Char('\n')))
            named.inside << relative;
        else if (heldInARoot(roots, relative))
            named.lineBreaks << relative;
    }
    std::sort(named.inside.begin(), named.inside.end());
    named.outside.removeDuplicates();
    std::sort(named.outside.begin(), named.outside.end());
    std::sort(named.lineBreaks.begin(), named.lineBreaks.end());
    return named;
}

CarriedFile carriedFileAt(const QString& root, const QString& relative)
{
    CarriedFile found;
#ifdef Q_OS_UNIX
    QString at = root;
    const QStringList parts = relative.split(QLatin1Char('/'));
    struct stat info;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        if (!lookAt(at, &info))
            return found;
        const bool last = i + 1 == parts.size();
        if (!last && !S_ISDIR(info.st_mode)) {
            found.any = true;   // a link or a file on the way: nothing is reached through it
            return found;
        }
    }
    found.any = true;
    found.plain = S_ISREG(info.st_mode);
    found.size = info.st_size;
    found.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#else
    const QFileInfo info(QDir(root).filePath(relative));
    found.any = info.exists() || info.isSymLink();
    found.plain = info.isFile() && !info.isSymLink();
    found.size = info.size();
    found.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return found;
}

bool sameCarriedFile(const CarriedFile& a, const CarriedFile& b)
{
    // the moments as finely as the coarser disk keeps them (a stick keeps seconds)
    return a.plain && b.plain && a.size == b.size && sys::sameMoment(a.modified, b.modified);
}

CarriedCopy copyCarriedFile(const QString& fromRoot, const QString& toRoot, const QString& relative,
                            QString* problem, int* error)
{
    int unused = 0;
    int& failed = error ? *error : unused;
    failed = 0;
    const QString from = QDir(fromRoot).filePath(relative);
    const CarriedFile source = carriedFileAt(fromRoot, relative);
    // a file gone from a folder that is there went by itself; a folder gone is its disk's failure
    const auto gone = [&] {
        if (isFolderOfItsOwn(fromRoot))
            return CarriedCopy::Vanished;
        failed = ENOENT;
        *problem = QStringLiteral("La carpeta %1 ya no está").arg(QDir::toNativeSeparators(fromRoot));
        return CarriedCopy::FromFailed;
    };
    if (!source.any)
        return gone();
    if (!source.plain) {
        *problem = QStringLiteral("%1 no es un archivo común: %2")
                       .arg(QDir::toNativeSeparators(from), sys::whatStandsAt(from));
        return CarriedCopy::Swapped;
    }
    // A name the disk cannot hold is refused as it is made, in a folder that is there.
    const auto refusedThere = [](const QString& path, int code) {
        return sys::refusesName(QFileInfo(path).absolutePath(), code);
    };
    // the folders on the way (the root too), made where missing; anything else there goes
    QString at = QDir::cleanPath(toRoot);
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = -1; i + 1 < parts.size(); ++i) {
        if (i >= 0)
            at += QLatin1Char('/') + parts[i];
        if (isFolderOfItsOwn(at))
            continue;
        if (QFileInfo(at).isSymLink() || QFileInfo::exists(at))
            sys::removeOwnTree(at);
        errno = 0;
        if (!QDir().mkdir(at)) {
            failed = errno != 0 ? errno : EIO;
            *problem = QStringLiteral("No se pudo crear la carpeta %1: %2")
                           .arg(QDir::toNativeSeparators(at), sys::fileSystemReason(failed));
            return i >= 0 && refusedThere(at, failed) ? CarriedCopy::NameRefused : CarriedCopy::ToFailed;
        }
    }
    const QString written = QDir(toRoot).filePath(relative);
    sys::CopyFailure why;
    if (!sys::copyFileDurably(from, written, problem, &why)) {
        failed = why.error;
        if (why.side == sys::CopyFailure::Side::Writing)
            return refusedThere(written, why.error) && !foundAt(written) ? CarriedCopy::NameRefused : CarriedCopy::ToFailed;
        // read: gone meanwhile, or something else put there, or the disk failing
        const CarriedFile now = carriedFileAt(fromRoot, relative);
        return !now.any ? gone() : !now.plain ? CarriedCopy::Swapped : CarriedCopy::FromFailed;
    }
#ifdef Q_OS_UNIX
    // the copy is taken for its source as long as both keep this moment (its access
    // given too: exFAT through FUSE keeps no change moment given without one)
    const struct timespec moments[2] = {{0, UTIME_NOW},
                                        {time_t(source.modified / 1000000000), long(source.modified % 1000000000)}};
    ::utimensat(AT_FDCWD, QFile::encodeName(written).constData(), moments, AT_SYMLINK_NOFOLLOW);
#endif
    return CarriedCopy::Copied;
}

void keepOnly(const QString& root, const std::function<bool(const QString& relative)>& keep)
{
    if (!isFolderOfItsOwn(root))
        return;
    const QString prefix = QDir::cleanPath(root) + QLatin1Char('/');
    QStringList folders;
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (isFolderOfItsOwn(path)) {
            folders << path;
            continue;
        }
        const QString relative = path.mid(prefix.size());
        if (!carriedFileAt(root, relative).plain || !keep(relative))
            QFile::remove(path);
    }
    // the deepest first, so that a folder emptied goes with its parent
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : std::as_const(folders))
        QDir().rmdir(folder);
    QDir().rmdir(root);
}

QString someFiles(const QStringList& relatives)
{
    constexpr int shown = 5;
    QStringList named;
    // a line break in a name is seen, never taken for the end of a line
    for (const QString& relative : relatives.mid(0, shown))
        named << QDir::toNativeSeparators(relative).replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    return named.join(QStringLiteral(", ")) + (relatives.size() > shown ? QStringLiteral("…") : QString());
}

QString aboutFiles(const QStringList& relatives, const QString& one, const QString& many)
{
    return relatives.size() == 1 ? one.arg(someFiles(relatives))
                                 : many.arg(QString::number(relatives.size()), someFiles(relatives));
}

} // namespace shell
