#include "own_files.h"

#include "data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace sys {
namespace {

QMutex mutex;
QStringList registered;   // absolute paths, with their journals
QStringList names;        // names in the data folder

const char* const kJournals[] = {"-wal", "-shm", "-journal"};

#ifdef Q_OS_UNIX
// The identity of a file on its disk: the same for every name that reaches it.
bool identity(const QString& path, dev_t* device, ino_t* inode)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}
#endif

QString absoluteOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Every own file as an absolute path: those registered, and the names kept in the
// data folder as it is now. Called with the mutex held.
QStringList ownPaths()
{
    QStringList all = registered;
    for (const QString& name : std::as_const(names))
        all << dataPath(name);
    return all;
}

} // namespace

void registerOwnFile(const QString& path)
{
    const QString absolute = absoluteOf(path);
    const QMutexLocker lock(&mutex);
    if (registered.contains(absolute))
        return;
    registered << absolute;
    for (const char* journal : kJournals)
        registered << absolute + QLatin1String(journal);
}

void registerOwnName(const QString& fileName)
{
    const QMutexLocker lock(&mutex);
    if (!names.contains(fileName, Qt::CaseInsensitive))
        names << fileName;
}

bool isOwnFileName(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString absolute = absoluteOf(path);
    const QMutexLocker lock(&mutex);
#ifdef Q_OS_WIN
    if (registered.contains(absolute, Qt::CaseInsensitive))
        return true;
#else
    if (registered.contains(absolute))
        return true;
#endif
    // the data folder takes a name in any letter case (dataPath)
    const QFileInfo file(absolute);
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(dataFolder())
        && names.contains(file.fileName(), Qt::CaseInsensitive);
}

bool isOwnFile(const QString& path)
{
    if (isOwnFileName(path))
        return true;
#ifdef Q_OS_UNIX
    const QString absolute = absoluteOf(path);
    dev_t device;
    ino_t inode;
    if (!identity(absolute, &device, &inode))
        return false;
    const QMutexLocker lock(&mutex);
    const QStringList own = ownPaths();
    const QDir data(dataFolder());
    for (const QString& candidate : own) {
        dev_t ownDevice;
        ino_t ownInode;
        if (identity(candidate, &ownDevice, &ownInode) && ownDevice == device && ownInode == inode)
            return true;
    }
    // a name kept in the data folder, reached through a link to that folder
    dev_t folderDevice;
    ino_t folderInode;
    dev_t dataDevice;
    ino_t dataInode;
    const QFileInfo file(absolute);
    return identity(file.absolutePath(), &folderDevice, &folderInode) && identity(data.path(), &dataDevice, &dataInode)
        && folderDevice == dataDevice && folderInode == dataInode && names.contains(file.fileName(), Qt::CaseInsensitive);
#else
    return false;
#endif
}

} // namespace sys
