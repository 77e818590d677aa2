/*
 * Takes stamps that are compared as a whole to tell whether a file was changed or replaced between
 * two looks. On Unix both ways in, by name and by descriptor, end in stampOf, so that their
 * results can be compared with each other; elsewhere device and inode keep their 0.
 */
#include "file_stamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace sys {

#ifdef Q_OS_UNIX

namespace {

qint64 nanoseconds(const struct timespec& moment)
{
    // Widened before multiplying, so that the product is 64-bit: 2 s and 5 ns give 2000000005.
    return qint64(moment.tv_sec) * 1'000'000'000 + moment.tv_nsec;
}

FileStamp stampOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

} // namespace

std::optional<FileStamp> stampAt(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

std::optional<FileStamp> stampOfOpen(const QFile& file)
{
    struct stat info {};
    // A file that is not open has the handle -1, on which fstat fails: no stamp.
    if (::fstat(file.handle(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

#else

// Windows keeps no number of a file that a plain look gives: the file is known by
// its size and moments alone.
std::optional<FileStamp> stampAt(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    FileStamp stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
    return stamp;
}

std::optional<FileStamp> stampOfOpen(const QFile& file)
{
    return stampAt(file.fileName());
}

#endif

} // namespace sys
