// The C library's calls are defined here with the C library's own types: no
// redirection of them to other names, no inline checks in their place.
#undef _FILE_OFFSET_BITS
#undef _FORTIFY_SOURCE

#include "simulated_disks.h"

#include "disk_calls.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The variable that carries the simulated disks to the programs this one starts: writeEnvironment
// fills it and readEnvironment reads it once in each process.
constexpr const char* kEnvironment = "KELN_SIMULATED_DISKS";

// One simulated disk: root itself and each path below it behave as kind says. The root is absolute
// and has no final slash, because diskOf expects the slash right after it.
struct Disk {
    std::string root;
    test::DiskKind kind = test::DiskKind::NamesWithoutCase;
    unsigned generation = 0;   // mounts since the simulation began
};

// Guards the list and its entries. It is not recursive and diskOf takes it, so code that holds it
// must not make a file call that is wrapped below.
std::mutex disksMutex;
// Null before any constructor runs and never freed, so a wrapped call made while static objects
// are being built or destroyed still finds it in a valid state.
std::vector<Disk>* disks = nullptr;   // while any is simulated
// Lets the wrapped calls skip the lock and the work on paths while no disk is simulated.
std::atomic<int> anyDisk{-1};         // -1: the environment not read yet
std::once_flag environmentRead;

template <typename F>
F real(const char* name)
{
    // RTLD_NEXT looks past this program's own definition to the next one, the C library's. A plain
    // call by name would reach the wrapper again and never end.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Looks at a name exactly as it is spelled. The wrapped lstat would map the path through
// spelledOnDisk, which itself asks here, and the two would call each other without end.
int realLstat(const char* path, struct stat* info)
{
    static const auto next = real<int (*)(const char*, struct stat*)>("lstat");
    return next(path, info);
}

// The disks a test program started by another (a worker) inherits: "KIND
// GENERATION ROOT" a line.
void readEnvironment()
{
    std::call_once(environmentRead, [] {
        const char* text = ::getenv(kEnvironment);
        std::vector<Disk> found;
        for (const char* at = text; at && *at;) {
            const char* end = std::strchr(at, '\n');
            const std::string line(at, end ? size_t(end - at) : std::strlen(at));
            at = end ? end + 1 : nullptr;
            int kind = 0;
            unsigned generation = 0;
            int used = 0;
            // The count is where the root starts, so a root with spaces stays whole: "1 2 /tmp/x
            // y" gives kind 1, generation 2, a count of 4 and the root "/tmp/x y". The %n does not
            // add to sscanf's result, hence 2 and the separate test of used.
            if (std::sscanf(line.c_str(), "%d %u %n", &kind, &generation, &used) >= 2 && used > 0)
                found.push_back({line.substr(size_t(used)), test::DiskKind(kind), generation});
        }
        const std::lock_guard<std::mutex> lock(disksMutex);
        // An inherited list is taken only while this process has none of its own. In the other
        // case the -1 still has to give way to a real count.
        if (!found.empty() && !disks) {
            disks = new std::vector<Disk>(found);
            anyDisk.store(int(found.size()));
        } else if (anyDisk.load() < 0) {
            anyDisk.store(disks ? int(disks->size()) : 0);
        }
    });
}

// The folder a descriptor names, for a path relative to it.
std::string folderOf(int dirfd)
{
    if (dirfd == AT_FDCWD) {
        char here[PATH_MAX];
        return ::getcwd(here, sizeof here) ? std::string(here) : std::string();
    }
    static const auto readLink = real<ssize_t (*)(const char*, char*, size_t)>("readlink");
    char link[64];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    char target[PATH_MAX];
    // readlink adds no final zero, so the length it returns bounds the string. A pipe reads like
    // "pipe:[123]", which lies below no root, so its descriptor is left alone.
    const ssize_t n = readLink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// Joins the path as text, without following links or "..". An empty path gives the descriptor's
// own path, and a null one gives an empty string, which diskOf takes for no disk.
std::string absoluteOf(int dirfd, const char* path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    const std::string folder = folderOf(dirfd);
    return path[0] ? folder + '/' + path : folder;
}

// The disk a path lies on, when any.
bool diskOf(const std::string& absolute, Disk* disk)
{
    readEnvironment();
    if (anyDisk.load(std::memory_order_relaxed) <= 0 || absolute.empty())
        return false;
    const std::lock_guard<std::mutex> lock(disksMutex);
    if (!disks)
        return false;
    // The slash after the root is tested too: /tmp/a covers /tmp/a/x but not /tmp/ab. When roots
    // lie one inside the other, the one listed first is taken.
    for (const Disk& d : *disks)
        if (absolute == d.root || (absolute.size() > d.root.size() && absolute.compare(0, d.root.size(), d.root) == 0
                                   && absolute[d.root.size()] == '/')) {
            *disk = d;
            // The caller gets a copy, so it can go on using the disk once the lock is released.
            return true;
        }
    return false;
}

// The link that folderOf reads names an open file as well as a folder, so this serves any
// descriptor of either.
bool diskOfDescriptor(int fd, Disk* disk)
{
    readEnvironment();
    if (anyDisk.load(std::memory_order_relaxed) <= 0)
        return false;
    return diskOf(folderOf(fd), disk);
}

// The entry of `folder` that a disk without letter case takes `name` for: `name`
// when it is listed, another spelling of it when one is, empty when none.
std::string spellingIn(const std::string& folder, const std::string& name)
{
    // The C library's own opendir: the wrapped one would map the folder's path and come back here.
    static const auto openDir = real<DIR* (*)(const char*)>("opendir");
    DIR* dir = openDir(folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, name.c_str()) == 0) {
            found = name;
            break;
        }
        // The search goes on after a match in other letters, because the exact name may still
        // follow and takes precedence.
        if (found.empty() && ::strcasecmp(entry->d_name, name.c_str()) == 0)
            found = entry->d_name;
    }
    ::closedir(dir);
    return found;
}

// A path on a disk without letter case, each step spelled as the disk holds it.
std::string spelledOnDisk(const Disk& disk, const std::string& absolute)
{
    // The path must lie on the disk, as diskOf found. With Docs/Nota.txt below /d,
    // /d/DOCS/nota.txt becomes /d/Docs/Nota.txt, while /d/DOCS/new/x becomes /d/Docs/new/x: the
    // folder is respelled and the rest, which is not there, stays as given.
    std::string at = disk.root;
    size_t from = disk.root.size();
    while (from < absolute.size()) {
        while (from < absolute.size() && absolute[from] == '/')
            ++from;
        if (from >= absolute.size())
            break;
        const size_t end = std::min(absolute.find('/', from), absolute.size());
        const std::string step = absolute.substr(from, end - from);
        from = end;
        struct stat info;
        // The exact spelling is tried first, so the folder is listed only for a step that is not
        // found as written.
        if (step == "." || step == ".." || realLstat((at + '/' + step).c_str(), &info) == 0) {
            at += '/' + step;
            continue;
        }
        const std::string other = spellingIn(at, step);
        at += '/' + (other.empty() ? step : other);
        if (other.empty()) {   // nothing under any spelling: the rest as named
            at += absolute.substr(from);
            break;
        }
    }
    return at;
}

std::uint64_t renumbering(unsigned generation)
{
    // Zero before the first remount, so that the exclusive or changes nothing. The factor is odd,
    // so two generations never give the same value, and within one mount different files keep
    // different numbers.
    return generation == 0 ? 0 : std::uint64_t(generation) * 0x9E3779B97F4A7C15ull;
}

long evenSecond(long seconds)
{
    // Rounds down to an even second, also before 1970: 7 gives 6, 8 stays, and -3 gives -4.
    // Without the + 2 the remainder of -3 would be -1 and the result -2, a later moment.
    return seconds - ((seconds % 2) + 2) % 2;
}

// Changes only what the caller is told, after the real call has filled it in; the file keeps its
// true times and numbers. Kinds not named here leave the result as it is.
void asTheDiskKeepsIt(const Disk& disk, struct stat* info)
{
    if (disk.kind == test::DiskKind::TimesToTwoSeconds)
        for (struct timespec* t : {&info->st_atim, &info->st_mtim, &info->st_ctim}) {
            t->tv_sec = evenSecond(t->tv_sec);
            t->tv_nsec = 0;
        }
    if (disk.kind == test::DiskKind::TimesToWholeSeconds)
        for (struct timespec* t : {&info->st_atim, &info->st_mtim, &info->st_ctim})
            t->tv_nsec = 0;
    if (disk.kind == test::DiskKind::RenumberedAtMount && disk.generation > 0) {
        info->st_ino ^= renumbering(disk.generation);
        info->st_dev = ::makedev(::major(info->st_dev), ::minor(info->st_dev) ^ disk.generation);
    }
}

// The same rules for statx, with the time of creation besides. Device and inode must change here
// just as for stat, or a file looked at through both calls would seem to be two files.
void asTheDiskKeepsIt(const Disk& disk, struct statx* info)
{
    if (disk.kind == test::DiskKind::TimesToTwoSeconds)
        for (struct statx_timestamp* t : {&info->stx_atime, &info->stx_mtime, &info->stx_ctime, &info->stx_btime}) {
            t->tv_sec = evenSecond(long(t->tv_sec));
            t->tv_nsec = 0;
        }
    if (disk.kind == test::DiskKind::TimesToWholeSeconds)
        for (struct statx_timestamp* t : {&info->stx_atime, &info->stx_mtime, &info->stx_ctime, &info->stx_btime})
            t->tv_nsec = 0;
    if (disk.kind == test::DiskKind::RenumberedAtMount && disk.generation > 0) {
        info->stx_ino ^= renumbering(disk.generation);
        info->stx_dev_minor ^= disk.generation;
    }
}

// Whether a name is one FAT and exFAT cannot hold: a character they refuse, or
// more than 255 characters.
bool nameRefused(const std::string& name)
{
    // Counted in UTF-16 units, not bytes: 130 letters ñ take 260 bytes in UTF-8 but count as 130.
    if (QString::fromUtf8(name.data(), qsizetype(name.size())).size() > 255)
        return true;
    // The test below 0x20 comes first because strchr would find a zero byte at the end of its
    // list. The bytes of a longer UTF-8 character are 0x80 or more and match nothing.
    for (const unsigned char c : name)
        if (c < 0x20 || std::strchr("\"*:<>?\\|", c) != nullptr)
            return true;
    return false;
}

// The moment of a file just renamed on a disk that gives it the rename's.
void stampNow(const std::string& path)
{
    static const auto setTimes = real<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    // Only the time of modification becomes the present one; the time of access is left as it was.
    const struct timespec now[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    setTimes(AT_FDCWD, path.c_str(), now, AT_SYMLINK_NOFOLLOW);
}

// A size the disk refuses to give a file.
bool refusesLength(const Disk& disk, off_t length)
{
    // Emptying a file is still allowed; any other length is refused, whether it would shorten the
    // file or extend it.
    return disk.kind == test::DiskKind::NoTruncate && length != 0;
}

// Called with disksMutex held. The whole list is written anew each time, and the variable goes
// with the last disk, so a program started later simulates none.
void writeEnvironment()
{
    std::string text;
    if (disks)
        for (const Disk& d : *disks)
            text += std::to_string(int(d.kind)) + ' ' + std::to_string(d.generation) + ' ' + d.root + '\n';
    if (text.empty())
        ::unsetenv(kEnvironment);
    else
        ::setenv(kEnvironment, text.c_str(), 1);
}

} // namespace

namespace test::disk {

// Prepares a path for the real call. On a disk without letter case it is respelled as the disk
// holds it; elsewhere the descriptor and path stay as given, and a null path is left for the C
// library to judge.
Named::Named(int dirfd, const char* path) : dirfd_(dirfd), path_(path)
{
    readEnvironment();
    if (anyDisk.load(std::memory_order_relaxed) <= 0 || !path)
        return;
    Disk disk;
    const std::string absolute = absoluteOf(dirfd, path);
    if (diskOf(absolute, &disk) && disk.kind == DiskKind::NamesWithoutCase) {
        mapped_ = spelledOnDisk(disk, absolute);
        // The respelled path is absolute, so the caller's descriptor no longer counts.
        dirfd_ = AT_FDCWD;
    }
}

// Answers the error number for a name the disk cannot hold, or 0. Only the last step of the path
// is tested, the one the call is about to make.
int refusedName(int dirfd, const char* path)
{
    readEnvironment();
    if (anyDisk.load(std::memory_order_relaxed) <= 0 || !path)
        return 0;
    Disk disk;
    const std::string absolute = absoluteOf(dirfd, path);
    if (!diskOf(absolute, &disk) || disk.kind != DiskKind::RefusesNames)
        return 0;
    return nameRefused(absolute.substr(absolute.rfind('/') + 1)) ? EINVAL : 0;
}

// The disk of the target decides which rule applies. A plain rename goes straight through when the
// target lies on no simulated disk, and the refusals come before the real call, so a refused
// rename has changed nothing.
int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags)
{
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    Disk disk;
    if (!to || !diskOf(absoluteOf(todir, to), &disk))
        return next(fromdir, from, todir, to, flags);
    if (const int refused = refusedName(todir, to)) {
        errno = refused;
        return -1;
    }
    if (disk.kind == DiskKind::RenameStampsTheMoment) {
        const int renamed = next(fromdir, from, todir, to, flags);
        if (renamed == 0)
            stampNow(absoluteOf(todir, to));
        return renamed;
    }
    // EINVAL is what Linux answers when a file system does not support the flag; a rename without
    // the flag still goes through.
    if (disk.kind == DiskKind::NoRenameWithoutReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    // The source may lie on a disk without letter case even when the target's disk is of another
    // kind, so it is respelled for both ways below.
    const Named source(fromdir, from);
    if (disk.kind != DiskKind::NamesWithoutCase)
        return next(source.dirfd(), source.path(), todir, to, flags);
    // The target's folder as the disk spells it; its name, another spelling of a
    // name there, is that file: replaced, or (without replace) refused.
    const std::string absolute = absoluteOf(todir, to);
    const size_t slash = absolute.rfind('/');
    const std::string folder = spelledOnDisk(disk, absolute.substr(0, slash));
    const std::string name = absolute.substr(slash + 1);
    const std::string held = spellingIn(folder, name);
    // Made absolute so that it can be compared with the target, which is built from an absolute
    // folder.
    const std::string sourcePath = source.path()[0] == '/' ? source.path() : absoluteOf(source.dirfd(), source.path());
    const std::string target = folder + '/' + (held.empty() ? name : held);
    // Renaming Nota.txt to NOTA.TXT finds the source itself as the holder of the name. It must be
    // renamed to the new letters: to the held spelling the call would change nothing, or fail with
    // EEXIST when told not to replace.
    if (!held.empty() && target == sourcePath)   // the name's own letters changed
        return next(AT_FDCWD, sourcePath.c_str(), AT_FDCWD, (folder + '/' + name).c_str(), 0);
    if (!held.empty() && (flags & RENAME_NOREPLACE) != 0) {
        errno = EEXIST;
        return -1;
    }
    // A file replaced under another spelling hands on its own: moving a.tmp to NOTA.TXT over
    // Nota.txt leaves Nota.txt.
    return next(AT_FDCWD, sourcePath.c_str(), AT_FDCWD, target.c_str(), flags);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags)
{
    static const auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    Disk disk;
    // A link also puts a name in place without replacing, so this kind of disk refuses it too,
    // with the EPERM that Linux gives where hard links are not supported.
    if (to && diskOf(absoluteOf(todir, to), &disk) && disk.kind == DiskKind::NoRenameWithoutReplace) {
        errno = EPERM;
        return -1;
    }
    if (const int refused = refusedName(todir, to)) {
        errno = refused;
        return -1;
    }
    const Named source(fromdir, from);
    const Named target(todir, to);
    const int linked = next(source.dirfd(), source.path(), target.dirfd(), target.path(), flags);
    // A link made under the new name is stamped like a rename, and only once the real call has
    // succeeded.
    if (linked == 0 && to && diskOf(absoluteOf(todir, to), &disk) && disk.kind == DiskKind::RenameStampsTheMoment)
        stampNow(absoluteOf(todir, to));
    return linked;
}

} // namespace test::disk

using test::disk::Named;

extern "C" {

// Each use defines a function under the C library's own name, so calls by that name reach it
// first; #name then finds the real one. The real call gets the respelled path, and a successful
// result is altered for the disk. The cast relies on stat and stat64 having one layout, as on
// 64-bit Linux.
#define KELN_STAT(name, type)                                                            \
    int name(const char* path, struct type* info) __THROW                                \
    {                                                                                    \
        static const auto next = real<int (*)(const char*, struct type*)>(#name);        \
        const Named at(AT_FDCWD, path);                                                  \
        const int result = next(at.path(), info);                                        \
        if (Disk disk; result == 0 && diskOf(absoluteOf(AT_FDCWD, path), &disk))         \
            asTheDiskKeepsIt(disk, reinterpret_cast<struct stat*>(info));                \
        return result;                                                                   \
    }
KELN_STAT(stat, stat)
KELN_STAT(stat64, stat64)
KELN_STAT(lstat, stat)
KELN_STAT(lstat64, stat64)
#undef KELN_STAT

#define KELN_FSTAT(name, type)                                                           \
    int name(int fd, struct type* info) __THROW                                          \
    {                                                                                    \
        static const auto next = real<int (*)(int, struct type*)>(#name);                \
        const int result = next(fd, info);                                               \
        if (Disk disk; result == 0 && diskOfDescriptor(fd, &disk))                       \
            asTheDiskKeepsIt(disk, reinterpret_cast<struct stat*>(info));                \
        return result;                                                                   \
    }
KELN_FSTAT(fstat, stat)
KELN_FSTAT(fstat64, stat64)
#undef KELN_FSTAT

#define KELN_FSTATAT(name, type)                                                         \
    int name(int dirfd, const char* path, struct type* info, int flags) __THROW          \
    {                                                                                    \
        static const auto next = real<int (*)(int, const char*, struct type*, int)>(#name); \
        const Named at(dirfd, path);                                                     \
        const int result = next(at.dirfd(), at.path(), info, flags);                     \
        if (Disk disk; result == 0 && diskOf(absoluteOf(dirfd, path), &disk))            \
            asTheDiskKeepsIt(disk, reinterpret_cast<struct stat*>(info));                \
        return result;                                                                   \
    }
KELN_FSTATAT(fstatat, stat)
KELN_FSTATAT(fstatat64, stat64)
#undef KELN_FSTATAT

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* info) __THROW
{
    static const auto next = real<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    const Named at(dirfd, path);
    const int result = next(at.dirfd(), at.path(), flags, mask, info);
    // With an empty path absoluteOf gives the descriptor's own path, so a file asked about through
    // its descriptor is altered like one asked about by name.
    if (Disk disk; result == 0 && diskOf(absoluteOf(dirfd, path), &disk))
        asTheDiskKeepsIt(disk, info);
    return result;
}

int access(const char* path, int mode) __THROW
{
    static const auto next = real<int (*)(const char*, int)>("access");
    // The temporary Named lives until the whole call has returned, so the pointer it gives stays
    // valid during it.
    return next(Named(AT_FDCWD, path).path(), mode);
}

int faccessat(int dirfd, const char* path, int mode, int flags) __THROW
{
    static const auto next = real<int (*)(int, const char*, int, int)>("faccessat");
    const Named at(dirfd, path);
    return next(at.dirfd(), at.path(), mode, flags);
}

int unlink(const char* path) __THROW
{
    static const auto next = real<int (*)(const char*)>("unlink");
    return next(Named(AT_FDCWD, path).path());
}

int unlinkat(int dirfd, const char* path, int flags) __THROW
{
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    const Named at(dirfd, path);
    return next(at.dirfd(), at.path(), flags);
}

int rmdir(const char* path) __THROW
{
    static const auto next = real<int (*)(const char*)>("rmdir");
    return next(Named(AT_FDCWD, path).path());
}

int mkdir(const char* path, mode_t mode) __THROW
{
    static const auto next = real<int (*)(const char*, mode_t)>("mkdir");
    // Refused before anything is made. Where letter case does not count, making DOCS beside Docs
    // is turned into making Docs, and the real call itself answers EEXIST.
    if (const int refused = test::disk::refusedName(AT_FDCWD, path)) {
        errno = refused;
        return -1;
    }
    return next(Named(AT_FDCWD, path).path(), mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) __THROW
{
    static const auto next = real<int (*)(int, const char*, mode_t)>("mkdirat");
    if (const int refused = test::disk::refusedName(dirfd, path)) {
        errno = refused;
        return -1;
    }
    const Named at(dirfd, path);
    return next(at.dirfd(), at.path(), mode);
}

int chmod(const char* path, mode_t mode) __THROW
{
    static const auto next = real<int (*)(const char*, mode_t)>("chmod");
    return next(Named(AT_FDCWD, path).path(), mode);
}

int utimensat(int dirfd, const char* path, const struct timespec times[2], int flags) __THROW
{
    static const auto next = real<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    const Named at(dirfd, path);
    return next(at.dirfd(), at.path(), times, flags);
}

DIR* opendir(const char* path)
{
    static const auto next = real<DIR* (*)(const char*)>("opendir");
    // Only the folder's own path is respelled; the entries are listed as the disk holds them.
    return next(Named(AT_FDCWD, path).path());
}

// The refusal comes before the real call, so the file keeps its length and content. Both widths of
// the length type need a wrapper, since a caller may be built to use either name.
#define KELN_TRUNCATE(name, type)                                                        \
    int name(const char* path, type length) __THROW                                      \
    {                                                                                    \
        static const auto next = real<int (*)(const char*, type)>(#name);                \
        if (Disk disk; diskOf(absoluteOf(AT_FDCWD, path), &disk) && refusesLength(disk, off_t(length))) { \
            errno = EPERM;                                                               \
            return -1;                                                                   \
        }                                                                                \
        return next(Named(AT_FDCWD, path).path(), length);                               \
    }
KELN_TRUNCATE(truncate, off_t)
KELN_TRUNCATE(truncate64, off64_t)
#undef KELN_TRUNCATE

#define KELN_FTRUNCATE(name, type)                                                       \
    int name(int fd, type length) __THROW                                                \
    {                                                                                    \
        static const auto next = real<int (*)(int, type)>(#name);                        \
        if (Disk disk; diskOfDescriptor(fd, &disk) && refusesLength(disk, off_t(length))) { \
            errno = EPERM;                                                               \
            return -1;                                                                   \
        }                                                                                \
        return next(fd, length);                                                         \
    }
KELN_FTRUNCATE(ftruncate, off_t)
KELN_FTRUNCATE(ftruncate64, off64_t)
#undef KELN_FTRUNCATE

} // extern "C"

namespace test {
namespace {

// What a disk that keeps the time of the place shows once read an hour ahead of
// where its files were written: every moment an hour later.
void readAnHourAhead(const QString& root)
{
    // The real call, so that the moments are set on the path just as the walk found it.
    static const auto setTimes = real<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QByteArray path = QFile::encodeName(walk.next());
        struct stat info;
        if (realLstat(path.constData(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        // Read through realLstat and written back to the files, so the shift is real and adds up:
        // a file of 10:00 shows 11:00 after one remount and 12:00 after two. Links are passed
        // over.
        struct timespec moments[2] = {info.st_atim, info.st_mtim};
        moments[0].tv_sec += 3600;
        moments[1].tv_sec += 3600;
        setTimes(AT_FDCWD, path.constData(), moments, AT_SYMLINK_NOFOLLOW);
    }
}

} // namespace

SimulatedDisk::SimulatedDisk(const QString& root, DiskKind kind)
    : root_(QDir::cleanPath(QDir(root).absolutePath()))
{
    // Before the lock, which it takes itself, and before the list is made, so that inherited disks
    // are kept and this one joins them.
    readEnvironment();
    const std::lock_guard<std::mutex> lock(disksMutex);
    if (!disks)
        disks = new std::vector<Disk>;
    disks->push_back({QFile::encodeName(root_).toStdString(), kind, 0});
    anyDisk.store(int(disks->size()));
    // Programs started from now on inherit the disk; those already running do not learn of it.
    writeEnvironment();
}

SimulatedDisk::~SimulatedDisk()
{
    const std::lock_guard<std::mutex> lock(disksMutex);
    const std::string root = QFile::encodeName(root_).toStdString();
    for (auto it = disks->begin(); it != disks->end(); ++it)
        if (it->root == root) {
            disks->erase(it);
            break;
        }
    // The list stays allocated even when empty; a count of 0 sends the wrapped calls straight to
    // the C library again.
    anyDisk.store(int(disks->size()));
    writeEnvironment();
}

// Raises the disk's generation, which shows as new file numbers on a disk that renumbers, and
// moves the times on one that keeps local time. For the other kinds nothing visible changes.
void SimulatedDisk::remount()
{
    bool localTime = false;
    {
        const std::lock_guard<std::mutex> lock(disksMutex);
        const std::string root = QFile::encodeName(root_).toStdString();
        for (Disk& d : *disks)
            if (d.root == root) {
                ++d.generation;
                localTime = d.kind == DiskKind::LocalTime;
            }
        writeEnvironment();
    }
    // (the walk asks the disks' calls, which take the lock themselves)
    if (localTime)
        readAnHourAhead(root_);
}

// Tells whether Qt's file calls really pass through the wrappers: a file made as Visto.txt must be
// found as VISTO.TXT. The disk is declared after the folder, so it ends before the folder is
// removed.
bool SimulatedDisk::works()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Visto.txt")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    const SimulatedDisk disk(folder.path(), DiskKind::NamesWithoutCase);
    return QFileInfo::exists(folder.filePath(QStringLiteral("VISTO.TXT")));
}

QString describe(DiskKind kind)
{
    // There is no default label, so a compiler that checks switches can point out a new kind
    // without a text. A value outside the enumeration gives an empty string.
    switch (kind) {
    case DiskKind::NamesWithoutCase:
        return QStringLiteral("names without letter case");
    case DiskKind::TimesToTwoSeconds:
        return QStringLiteral("times to two seconds");
    case DiskKind::RenumberedAtMount:
        return QStringLiteral("files renumbered at a remount");
    case DiskKind::NoRenameWithoutReplace:
        return QStringLiteral("no rename without replace");
    case DiskKind::NoTruncate:
        return QStringLiteral("no length set");
    case DiskKind::TimesToWholeSeconds:
        return QStringLiteral("times to the second");
    case DiskKind::LocalTime:
        return QStringLiteral("local times, read an hour ahead");
    case DiskKind::RenameStampsTheMoment:
        return QStringLiteral("a rename stamps the moment");
    case DiskKind::RefusesNames:
        return QStringLiteral("names a disk refuses");
    }
    return {};
}

} // namespace test
