/*
 * Registers a pass-through SQLite VFS as the default and switches its writes between working and
 * failing. Each open file is a wrapper whose methods forward to the system VFS's own file; only
 * the write method looks at the shared flag first. The constructor puts the VFS in place, closes
 * the store and then raises the flag, and the destructor lowers it. The VFS stays registered
 * afterwards and simply forwards.
 */
#include "full_disk.h"

#include "platform/db/store.h"
#include "platform/sys/file_copy.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace test {
namespace {

bool full = false;
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs disk;

// A file of the database: the system's own, its writes refused while the disk is full.
struct File {
    // Must stay the first member: SQLite hands back a pointer to it, which is cast to the whole
    // File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// The leading 3 is the version of the method table, which tells SQLite that the shared-memory
// methods and fetch/unfetch are present.
const sqlite3_io_methods methods = {3,     close,      read,     write,      truncate,   sync,
                                    fileSize, lock,    unlock,   checkReserved, control, sectorSize,
                                    characteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    // The system's file object lives right behind this one, in the same block SQLite allocates
    // from szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = systemVfs->xOpen(systemVfs, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if the methods are set, so they stay null when
    // the system's open set none.
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}

// What the program writes beside the database, as a full disk answers it.
int noRoom(const char* step, const QString&)
{
    // Zero lets this one step succeed; any other gets ENOSPC.
    return std::strcmp(step, "flush folder") == 0 ? 0 : ENOSPC;
}

void install()
{
    // A second pass would find this VFS as the default and make it forward to itself without end.
    if (systemVfs)
        return;
    systemVfs = sqlite3_vfs_find(nullptr);
    disk = *systemVfs;
    disk.zName = "dalmora-full-disk";
    // Room for both objects: the wrapper, then as many bytes as the system's file asks for.
    disk.szOsFile = int(sizeof(File)) + systemVfs->szOsFile;
    disk.xOpen = open;
    sqlite3_vfs_register(&disk, 1);
}

} // namespace

FullDisk::FullDisk()
{
    install();
    db::Store::instance().close();   // it opens again on the disk that fills
    full = true;
    sys::setFileFailure(noRoom);
}

FullDisk::~FullDisk()
{
    full = false;
    sys::setFileFailure(nullptr);
}

} // namespace test
