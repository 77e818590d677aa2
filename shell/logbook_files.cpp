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
        if (!sys::ownNameOf(entry) && sys::isCarriedPath(entry))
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
// carries.
QString insideDataFolder(const QString& text, const QStringList& roots, const QStringList& bareNames,
                         const QStringList& folders, bool* outside)
{
    *outside = false;
    const QString stored = text.trimmed();
    if (stored.isEmpty() || stored.contains(QLatin1Char('\n')))
        return {};
    if (QDir::isAbsolutePath(stored)) {
        if (const QString relative = sys::pathInsideDataFolder(stored); !relative.isEmpty())
            return relative;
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
        *outside = true;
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
    if (!sys::isCarriedPath(relative))
        return {};
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    for (const QString& root : roots)
        if (isFolderOfItsOwn(QDir(root).filePath(first)))
            return relative;
    return {};
}

} // namespace

std::optional<QStringList> filesNamedIn(const QString& database, const QStringList& roots, QString* error,
                                        QStringList* outside)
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
    QStringList files;
    QStringList elsewhere;
    for (const QString& text : *texts) {
        bool isOutside = false;
        const QString relative = insideDataFolder(text, roots, bareNames, *folders, &isOutside);
        if (!relative.isEmpty() && !seen.contains(relative)) {
            seen.insert(relative);
            files << relative;
        } else if (isOutside) {
            elsewhere << text.trimmed();
        }
    }
    std::sort(files.begin(), files.end());
    elsewhere.removeDuplicates();
    std::sort(elsewhere.begin(), elsewhere.end());
    if (outside)
        *outside = elsewhere;
    return files;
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

bool copyCarriedFile(const QString& fromRoot, const QString& toRoot, const QString& relative, const QString& suffix,
                     QString* written, QString* problem)
{
    const QString from = QDir(fromRoot).filePath(relative);
    const CarriedFile source = carriedFileAt(fromRoot, relative);
    if (!source.plain) {
        *problem = QStringLiteral("%1 no es un archivo común: %2")
                       .arg(QDir::toNativeSeparators(from), sys::whatStandsAt(from));
        return false;
    }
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
        if (!QDir().mkdir(at)) {
            *problem = QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(at));
            return false;
        }
    }
    *written = QDir(toRoot).filePath(relative) + suffix;
    if (!sys::copyFileDurably(from, *written, problem))
        return false;
#ifdef Q_OS_UNIX
    // the copy is taken for its source as long as both keep this moment (its access
    // given too: exFAT through FUSE keeps no change moment given without one)
    const struct timespec moments[2] = {{0, UTIME_NOW},
                                        {time_t(source.modified / 1000000000), long(source.modified % 1000000000)}};
    ::utimensat(AT_FDCWD, QFile::encodeName(*written).constData(), moments, AT_SYMLINK_NOFOLLOW);
#endif
    return true;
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
    for (const QString& relative : relatives.mid(0, shown))
        named << QDir::toNativeSeparators(relative);
    return named.join(QStringLiteral(", ")) + (relatives.size() > shown ? QStringLiteral("…") : QString());
}

QString aboutFiles(const QStringList& relatives, const QString& one, const QString& many)
{
    return relatives.size() == 1 ? one.arg(someFiles(relatives))
                                 : many.arg(QString::number(relatives.size()), someFiles(relatives));
}

} // namespace shell
