#include "own_files.h"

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

} // namespace

void registerOwnFile(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QMutexLocker lock(&mutex);
    if (registered.contains(absolute))
        return;
    registered << absolute;
    for (const char* journal : kJournals)
        registered << absolute + QLatin1String(journal);
}

bool isOwnFileName(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QMutexLocker lock(&mutex);
#ifdef Q_OS_WIN
    return registered.contains(absolute, Qt::CaseInsensitive);
#else
    return registered.contains(absolute);
#endif
}

bool isOwnFile(const QString& path)
{
    if (isOwnFileName(path))
        return true;
#ifdef Q_OS_UNIX
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QMutexLocker lock(&mutex);
    dev_t device;
    ino_t inode;
    if (!identity(absolute, &device, &inode))
        return false;
    for (const QString& own : std::as_const(registered)) {
        dev_t ownDevice;
        ino_t ownInode;
        if (identity(own, &ownDevice, &ownInode) && ownDevice == device && ownInode == inode)
            return true;
    }
#endif
    return false;
}

} // namespace sys
