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
// next OK writes over it. The access objects' changes take it (FileManager::Update):
// there is no change without the version it holds to.
struct VersionRead {
    bool found = false;
    qint64 row = 0;
    qint64 version = 0;
    friend bool operator==(const VersionRead&, const VersionRead&) = default;
};

// The record just read through `access` (found or not) as a window shows it.
VersionRead versionRead(const FileManager& access, bool found);

} // namespace db
