#include "version_read.h"

#include "file_manager.h"

namespace db {

VersionRead versionRead(const FileManager& access, bool found)
{
    if (!found)
        return {};
    return {true, access.currentRowid(), access.currentVersion()};
}

void holdToVersionRead(FileManager& access, const VersionRead& read)
{
    // no row has this version: the write finds its record changed elsewhere
    constexpr qint64 noVersion = -1;
    const qint64 row = access.currentRowid();
    access.setCurrent(row, read.found && read.row == row ? read.version : noVersion);
}

void backToVersionRead(FileManager& access, const VersionRead& read)
{
    access.setCurrent(read.row, read.version);
}

} // namespace db
