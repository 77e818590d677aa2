/*
 * Pairs the current row and version into a VersionRead, empty when not found.
 */
#include "version_read.h"

#include "file_manager.h"

namespace db {

VersionRead versionRead(const FileManager& access, bool found)
{
    if (!found)
        return {};
    return {true, access.currentRowid(), access.currentVersion()};
}

} // namespace db
