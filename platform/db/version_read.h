#pragma once

#include <QtGlobal>

namespace db {

class FileManager;

// A record a window shows, as the window read it: which row, and the version it
// had then. A window that writes over a record it showed reads the record again as
// it writes (another window may have written other fields of it meanwhile) and
// holds that write to the version it showed: a record another station changed
// since is then not written over with what the user never touched. The write is
// refused as changed by another station (message 7 from a form's OK), and the
// window shows the record as stored now and reads its version anew, so that its
// next OK writes over it. This is the one way a window writes over the version it
// read.
struct VersionRead {
    bool found = false;
    qint64 row = 0;
    qint64 version = 0;
    friend bool operator==(const VersionRead&, const VersionRead&) = default;
};

// The record just read through `access` (found or not) as a window shows it.
VersionRead versionRead(const FileManager& access, bool found);

// Before writing over the record read again now through `access`: the write
// holds to the version the window read. A record there now that the window did
// not read (added, or put in place of another, since) counts as changed
// elsewhere, and so does one read where the window had found none.
void holdToVersionRead(FileManager& access, const VersionRead& read);

// For a window that writes its own copy of the record it read, without reading it
// again (or whose record is no longer where it looked): the access object is put
// back on the very record read, at the version read, so that the write goes to
// that record or, when it went or changed since, is refused as changed elsewhere.
void backToVersionRead(FileManager& access, const VersionRead& read);

} // namespace db
