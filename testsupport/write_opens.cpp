// The C library's calls are defined here with the C library's own types: no
// redirection of them to other names, no inline checks in their place.
#undef _FILE_OFFSET_BITS
#undef _FORTIFY_SOURCE

#include "write_opens.h"

#include "disk_calls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

// Holds 1 while a watch lives and 0 otherwise. It is an atomic apart from the mutex, so that a
// call made with no watch costs one load and does not take the lock.
std::atomic<int> watching{0};
// Guards `noted`, the pointer as well as the list behind it: it is set, appended to, copied and
// freed with this held.
std::mutex noting;
std::vector<std::string>* noted = nullptr;   // while a watch lives
thread_local bool inside = false;            // a note that opens a file notes nothing

// The folder a descriptor names, for a path relative to it.
std::string folderOf(int dirfd)
{
    // AT_FDCWD is a marker and not an open descriptor, so /proc/self/fd has no entry for it and
    // the working directory is asked for instead. An empty string comes back when it cannot be
    // told.
    if (dirfd == AT_FDCWD) {
        char here[PATH_MAX];
        return ::getcwd(here, sizeof here) ? std::string(here) : std::string();
    }
    // Descriptor 7 gives "/proc/self/fd/7", a link whose target is the path of the open folder.
    char link[64];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    char target[PATH_MAX];
    // readlink() writes no closing zero, so the string is built from the count it returns. A
    // failure (-1) gives an empty string.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// Adds one path to the watch's list, made absolute first. The calls below come here before they go
// on, so a path is noted even when the open then fails or is refused.
void note(int dirfd, const char* path, bool nameless = false)
{
    // The relaxed load is enough: it only saves work, and the list itself is checked again under
    // the lock.
    if (watching.load(std::memory_order_relaxed) == 0 || !path || inside)
        return;
    // Set per thread, so a note running here does not silence another thread's.
    inside = true;
    std::string full = path;
    // With the working directory /tmp/x, "a.txt" becomes "/tmp/x/a.txt". An absolute path stays as
    // it is and `dirfd` is not looked at, as openat() itself does.
    if (full.empty() || full.front() != '/')
        full = folderOf(dirfd) + '/' + full;
    if (nameless)   // a file made without a name in the folder, named later (linkat, rename)
        full += "/*";
    {
        const std::lock_guard<std::mutex> lock(noting);
        // The watch may have ended between the look at the flag and the lock. The pointer is null
        // then and the path is dropped.
        if (noted)
            noted->push_back(std::move(full));
    }
    inside = false;
}

// True for flags that can change a file or make one. O_TMPFILE is compared whole because on Linux
// it contains the bit of O_DIRECTORY: a test for any of its bits would take a folder opened for
// reading as a write.
bool writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// The same question for the mode text of fopen(): "r" and "rb" answer false, "w", "ab" and "r+"
// true.
bool writes(const char* mode)
{
    // A null mode ends the loop at once and counts as no write.
    for (; mode && *mode; ++mode)
        if (*mode == 'w' || *mode == 'a' || *mode == '+')
            return true;
    return false;
}

// Callers pass a mode only along with O_CREAT or O_TMPFILE. Without them nothing may be read from
// the argument list, and 0 is handed on instead.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

// Looks the name up in the libraries that come after this program in the search order. RTLD_NEXT
// is what keeps a wrapper below from finding itself and calling itself without end.
template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// The real function is looked up once, on the first call. The order then matters: the mode is
// read, the write noted, a refusal asked for when O_CREAT is set, and only then is the file
// opened. A refusal looks like the C library's own failure, with errno set and -1 returned. The
// Named temporary lasts until `next` returns, so the path it gives stays valid for the call.
#define KELN_OPEN(name)                                                                  \
    int name(const char* path, int flags, ...)                                           \
    {                                                                                    \
        static const auto next = real<int (*)(const char*, int, ...)>(#name);            \
        va_list arguments;                                                               \
        va_start(arguments, flags);                                                      \
        const mode_t mode = modeOf(flags, arguments);                                    \
        va_end(arguments);                                                               \
        if (writes(flags))                                                               \
            note(AT_FDCWD, path, (flags & O_TMPFILE) == O_TMPFILE);                      \
        if (const int refused = (flags & O_CREAT) ? test::disk::refusedName(AT_FDCWD, path) : 0) { \
            errno = refused;                                                             \
            return -1;                                                                   \
        }                                                                                \
        return next(test::disk::Named(AT_FDCWD, path).path(), flags, mode);              \
    }
// Both names are needed: code built for 64-bit file offsets calls open64, other code open, and a
// name left out would go to the C library unnoted.
KELN_OPEN(open)
KELN_OPEN(open64)
#undef KELN_OPEN

#define KELN_OPENAT(name)                                                                \
    int name(int dirfd, const char* path, int flags, ...)                                \
    {                                                                                    \
        static const auto next = real<int (*)(int, const char*, int, ...)>(#name);       \
        va_list arguments;                                                               \
        va_start(arguments, flags);                                                      \
        const mode_t mode = modeOf(flags, arguments);                                    \
        va_end(arguments);                                                               \
        if (writes(flags))                                                               \
            note(dirfd, path, (flags & O_TMPFILE) == O_TMPFILE);                         \
        if (const int refused = (flags & O_CREAT) ? test::disk::refusedName(dirfd, path) : 0) { \
            errno = refused;                                                             \
            return -1;                                                                   \
        }                                                                                \
        const test::disk::Named at(dirfd, path);                                         \
        return next(at.dirfd(), at.path(), flags, mode);                                 \
    }
KELN_OPENAT(openat)
KELN_OPENAT(openat64)
#undef KELN_OPENAT

#define KELN_CREAT(name)                                                                 \
    int name(const char* path, mode_t mode)                                              \
    {                                                                                    \
        static const auto next = real<int (*)(const char*, mode_t)>(#name);              \
        note(AT_FDCWD, path);                                                            \
        if (const int refused = test::disk::refusedName(AT_FDCWD, path)) {               \
            errno = refused;                                                             \
            return -1;                                                                   \
        }                                                                                \
        return next(test::disk::Named(AT_FDCWD, path).path(), mode);                     \
    }
KELN_CREAT(creat)
KELN_CREAT(creat64)
#undef KELN_CREAT

#define KELN_FOPEN(name)                                                                 \
    FILE* name(const char* path, const char* mode)                                       \
    {                                                                                    \
        static const auto next = real<FILE* (*)(const char*, const char*)>(#name);       \
        if (writes(mode))                                                                \
            note(AT_FDCWD, path);                                                        \
        return next(test::disk::Named(AT_FDCWD, path).path(), mode);                     \
    }
KELN_FOPEN(fopen)
KELN_FOPEN(fopen64)
#undef KELN_FOPEN

#define KELN_FREOPEN(name)                                                               \
    FILE* name(const char* path, const char* mode, FILE* stream)                         \
    {                                                                                    \
        static const auto next = real<FILE* (*)(const char*, const char*, FILE*)>(#name); \
        if (writes(mode))                                                                \
            note(AT_FDCWD, path);                                                        \
        return next(test::disk::Named(AT_FDCWD, path).path(), mode, stream);             \
    }
KELN_FREOPEN(freopen)
KELN_FREOPEN(freopen64)
#undef KELN_FREOPEN

int rename(const char* from, const char* to) __THROW
{
    // Only the new name is noted, since that is the path where a file appears.
    note(AT_FDCWD, to);
    // Flags of 0 make renameat2() behave as plain rename(), so the three renames share one way
    // through test::disk.
    return test::disk::renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int renameat(int fromdir, const char* from, int todir, const char* to) __THROW
{
    // A relative `to` belongs to `todir`; completing it with `fromdir` would note a path in the
    // wrong folder.
    note(todir, to);
    return test::disk::renameat2(fromdir, from, todir, to, 0);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags) __THROW
{
    note(todir, to);
    return test::disk::renameat2(fromdir, from, todir, to, flags);
}

int link(const char* from, const char* to) __THROW
{
    // A link gives a file that exists one more name, and it is that name which is noted.
    note(AT_FDCWD, to);
    // Flags of 0 match link() on Linux, which does not follow a symbolic link given as `from`.
    return test::disk::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags) __THROW
{
    note(todir, to);
    return test::disk::linkat(fromdir, from, todir, to, flags);
}

int symlink(const char* target, const char* at) __THROW
{
    static const auto next = real<int (*)(const char*, const char*)>("symlink");
    // `target` is only the text kept inside the link and need not exist, so it is passed on
    // untouched. The link's own path is the one noted.
    note(AT_FDCWD, at);
    return next(target, test::disk::Named(AT_FDCWD, at).path());
}

} // extern "C"

namespace test {

WriteOpens::WriteOpens()
{
    const std::lock_guard<std::mutex> lock(noting);
    // The list is in place before the flag goes up, so a call that sees the flag and takes the
    // lock finds somewhere to write.
    noted = new std::vector<std::string>;
    watching.store(1);
}

WriteOpens::~WriteOpens()
{
    // The flag goes down before the lock is taken, so new calls turn back at once. One already
    // past the flag takes its turn at the lock, and finds either the list still there or a null
    // pointer.
    watching.store(0);
    const std::lock_guard<std::mutex> lock(noting);
    delete noted;
    noted = nullptr;
}

QStringList WriteOpens::paths() const
{
    std::vector<std::string> seen;
    {
        // The list is copied under the lock and worked on after it is released. Other threads are
        // not held up by the cleaning, and a file opened for writing down there would not wait on
        // a lock its own thread holds.
        const std::lock_guard<std::mutex> lock(noting);
        if (noted)
            seen = *noted;
    }
    QStringList out;
    for (const std::string& path : seen) {
        // cleanPath() works on the text alone: "/tmp/x/../a.txt" becomes "/tmp/a.txt", so two
        // spellings of one path count once.
        const QString clean = QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(path)));
        if (!out.contains(clean))
            out << clean;
    }
    return out;
}

bool WriteOpens::works()
{
    // The folder and the files in it are removed when this goes out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("visto.txt"));
    const WriteOpens watch;
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    file.close();
    // and what the C++ library opens for a stream
    std::ofstream stream(QFile::encodeName(folder.filePath(QStringLiteral("visto2.txt"))).toStdString());
    stream << 'x';
    // Closed before the result is taken: close() writes out the buffer and marks the stream as
    // failed if that does not succeed, which `stream` below then tells.
    stream.close();
    const QStringList seen = watch.paths();
    // The expected names are cleaned too, because paths() hands out cleaned ones and the
    // comparison is by text.
    return written && stream && seen.contains(QDir::cleanPath(path))
        && seen.contains(QDir::cleanPath(folder.filePath(QStringLiteral("visto2.txt"))));
}

} // namespace test
