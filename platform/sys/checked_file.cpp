/*
 * Gathers written bytes in memory and hands them to the system in blocks, keeping the first error
 * that comes back. open() must succeed before anything is written, and finish() must run at the
 * end: it sends the last held bytes, while destruction alone closes the file without them. Once an
 * error is kept, later writes fail and finish() reports it.
 */
#include "checked_file.h"

#include "file_copy.h"

#include <QFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sys {
namespace {

constexpr qsizetype kHeld = 256 * 1024;   // bytes gathered before they go to the system

#ifdef Q_OS_WIN
long long writeSome(int handle, const char* data, qint64 size)
{
    // _write returns an int, so one call asks for at most 1 GiB; the loop in writeHeld() sends the
    // rest.
    return _write(handle, data, unsigned(qMin<qint64>(size, 1 << 30)));
}
bool flushToDisk(int handle) { return _commit(handle) == 0; }
long long sizeOf(int handle)
{
    struct _stat64 s {};
    return _fstat64(handle, &s) == 0 ? s.st_size : -1;
}
int closeFile(int handle) { return _close(handle); }
#else
long long writeSome(int handle, const char* data, qint64 size) { return ::write(handle, data, size_t(size)); }
bool flushToDisk(int handle) { return ::fsync(handle) == 0; }
long long sizeOf(int handle)
{
    struct stat s {};
    return ::fstat(handle, &s) == 0 ? s.st_size : -1;
}
int closeFile(int handle) { return ::close(handle); }
#endif

} // namespace

CheckedFile::CheckedFile(const QString& path) : path_(path) {}

CheckedFile::~CheckedFile()
{
    closeHandle();
}

bool CheckedFile::open(QString* reason)
{
    // made afresh through the one open of what the program writes
    handle_ = openToWrite(path_, Standing::TakeAway, reason);
    if (handle_ < 0)
        return false;
    held_.reserve(kHeld);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedFile::writeData(const char* data, qint64 size)
{
    if (refusal_ != 0)
        return -1;
    held_.append(data, size);
    if (held_.size() >= kHeld)
        writeHeld();
    // A returned size means the bytes were taken in, not written: a refusal shows only when 256
    // KiB have gathered, or in finish().
    return refusal_ != 0 ? -1 : size;
}

void CheckedFile::writeHeld()
{
    const char* from = held_.constData();
    qint64 left = held_.size();
    while (left > 0 && refusal_ == 0) {
        const long long taken = writeSome(handle_, from, left);
        if (taken < 0) {
            // EINTR means a signal came before any byte was taken, so the same bytes are tried
            // again; any other error ends the loop through its condition.
            if (errno != EINTR)
                refusal_ = errno;
            continue;
        }
        if (taken == 0) {   // the system took nothing and said nothing: the disk is full
            refusal_ = ENOSPC;
            continue;
        }
        from += taken;
        left -= taken;
        written_ += taken;
    }
    held_.clear();
}

bool CheckedFile::finish(QString* reason)
{
    if (handle_ < 0) {
        *reason = fileSystemReason(EBADF);
        return false;
    }
    writeHeld();
    if (refusal_ == 0 && !flushToDisk(handle_))
        refusal_ = errno;
    // written_ counts only what the system took, so another size means bytes were lost though no
    // call failed.
    if (refusal_ == 0 && sizeOf(handle_) != written_)
        refusal_ = EIO;
    const int handle = handle_;
    // Cleared before closing, so that the destructor does not close the same number again.
    handle_ = -1;
    if (closeFile(handle) != 0 && refusal_ == 0)
        refusal_ = errno;
    QIODevice::close();
    if (refusal_ == 0)
        return true;
    *reason = fileSystemReason(refusal_);
    return false;
}

void CheckedFile::closeHandle()
{
    if (handle_ >= 0) {
        closeFile(handle_);
        handle_ = -1;
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace sys
