#include "kept_paths.h"

#include "data_folder.h"
#include "own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace sys {
namespace {

// A path as typed or stored, with the program's separators, when it is a full path
// on one line; else nothing.
QString fullPathGiven(const QString& path)
{
    const QString given = QDir::fromNativeSeparators(path.trimmed());
    if (given.isEmpty() || !QDir::isAbsolutePath(given) || given.contains(QLatin1Char('\n')))
        return {};
    return given;
}

// `clean` relative to `folder` when it lies below it; else nothing.
QString below(const QString& clean, const QString& folder)
{
    const QString top = QDir::cleanPath(folder);
    if (top.isEmpty() || QDir(top).isRoot())
        return {};
    const QString prefix = top + QLatin1Char('/');
    return clean.startsWith(prefix) ? clean.mid(prefix.size()) : QString();
}

// A clean absolute path relative to the folder `folder` when one of the folders on
// its way is that very folder on the disk, reached by whatever name (a link to it,
// a link on the way, the same disk mounted again elsewhere); its own name, and
// what does not stand yet, kept as given (a link inside the folder is a name of
// the folder's). Else nothing.
QString belowTheSameFolder(const QString& clean, const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat target;
    if (::stat(QFile::encodeName(folder).constData(), &target) != 0 || !S_ISDIR(target.st_mode))
        return {};
    QString at = QFileInfo(clean).path();
    QString rest = QFileInfo(clean).fileName();
    for (;;) {
        struct stat info;
        if (::stat(QFile::encodeName(at).constData(), &info) == 0 && info.st_dev == target.st_dev
            && info.st_ino == target.st_ino)
            return rest;
        const QFileInfo step(at);
        if (step.path() == at)
            return {};
        rest = step.fileName() + QLatin1Char('/') + rest;
        at = step.path();
    }
#else
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QString at = QFileInfo(clean).path();
    QString rest = QFileInfo(clean).fileName();
    while (!QFileInfo(at).isDir()) {
        const QFileInfo step(at);
        if (step.path() == at)
            return {};
        rest = step.fileName() + QLatin1Char('/') + rest;
        at = step.path();
    }
    const QString reached = QFileInfo(at).canonicalFilePath();
    return canonical.isEmpty() || reached.isEmpty() ? QString()
                                                    : below(QDir::cleanPath(reached + QLatin1Char('/') + rest), canonical);
#endif
}

LogbookFoldersSource foldersSource = nullptr;


// `path` relative to the data folder when it lies inside it, whatever lies there;
// else nothing.
QString belowDataFolder(const QString& path)
{
    const QString given = fullPathGiven(path);
    if (given.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(given);
    if (const QString relative = below(clean, dataFolder()); !relative.isEmpty())
        return relative;
    // the same folder by another name (the program started through a link to it, a
    // file picked by its real path)
    return belowTheSameFolder(clean, dataFolder());
}

} // namespace

QString pathInsideDataFolder(const QString& path)
{
    const QString relative = belowDataFolder(path);
    return isCarriedPath(relative) ? relative : QString();
}

bool liesInDataFolder(const QString& path)
{
    return !belowDataFolder(path).isEmpty();
}

QString keptFileName(const QString& path)
{
    const QString relative = pathInsideDataFolder(path);
    if (relative.isEmpty())
        return path;
    // a folder keeps its final separator (a folder of files to come: "Copiarlos a la carpeta")
    const QString given = path.trimmed();
    return given.endsWith(QLatin1Char('/')) || given.endsWith(QLatin1Char('\\')) ? relative + QLatin1Char('/') : relative;
}

void setLogbookFoldersSource(LogbookFoldersSource source)
{
    foldersSource = source;
}

QStringList logbookFolders()
{
    QStringList kept = foldersSource ? foldersSource() : QStringList();
    if (!kept.contains(dataFolder()))
        kept << dataFolder();
    return kept;
}

QString pathInsideOneOf(const QString& path, const QStringList& kept)
{
    const QString given = fullPathGiven(path);
    if (given.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(given);
    QString inside;
    qsizetype longest = -1;
    for (const QString& folder : kept) {
        const QString relative = below(clean, folder);
        if (!relative.isEmpty() && folder.size() > longest) {
            inside = relative;
            longest = folder.size();
        }
    }
    return isCarriedPath(inside) ? inside : QString();
}

QString fileNamedBy(const QString& stored)
{
    const QString name = stored.trimmed();
    if (name.isEmpty())
        return {};
    if (!QDir::isAbsolutePath(QDir::fromNativeSeparators(name)))
        return dataPath(name);
    const QFileInfo there(name);
    if (there.exists() || there.isSymLink() || !pathInsideDataFolder(name).isEmpty())
        return name;
    const QString relative = pathInsideOneOf(name, logbookFolders());
    if (relative.isEmpty())
        return name;
    const QString here = QDir(dataFolder()).filePath(relative);
    const QFileInfo file(here);
    return file.isFile() && !file.isSymLink() ? here : name;
}

} // namespace sys
