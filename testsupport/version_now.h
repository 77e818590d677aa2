#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"

namespace test {

// The record `access` read or wrote last, read once more for the version stored
// now, with the values the caller has put into the buffer since: the test writes
// over the row as another station that has just read it, or as a window that
// read it. The program never does this: its windows keep the version of their own
// read.
inline db::VersionRead versionNow(db::FileManager& access)
{
    db::VersionRead now;
    const db::Record typed = access.table().save();
    (void)access.TryReget(access.GetPosition(), now);
    access.table().restore(typed);
    return now;
}

} // namespace test
