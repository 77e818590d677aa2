#pragma once

#include <QtGlobal>

namespace db {

class FileManager;
class RelationManager;

// A record a window shows, as the window read it: which row, and the version it
// had then. A window that writes over a record it showed reads the record again as
// it writes (another window may have written other fields of it meanwhile) and
// holds that write to the version it showed: a record another station changed
// since is then not written over with what the user never touched. The write is
// refused as changed by another station (message 7 from a form's OK), and the
// window shows the record as stored now and reads its version anew, so that its
// next OK writes over it. The access objects' changes take it (FileManager::Update):
// there is no change without the version it holds to.
//
// Only the access object makes one, as it reads the record into its buffer (the
// reads that keep what they read, FileManager::TryFetch(key, kept) and the like):
// a version always comes with the values it was read with, so none can be taken
// just before a write, over a buffer the window has filled since. Made empty, it
// names no record: a write over it is refused as changed by another station.
class VersionRead {
public:
    VersionRead() = default;

    bool found() const { return found_; }
    qint64 row() const { return row_; }
    // How many times the row was written between `earlier` and this read (-1 when
    // the two are not reads of one row).
    qint64 writesSince(const VersionRead& earlier) const
    {
        return found_ && earlier.found_ && row_ == earlier.row_ ? version_ - earlier.version_ : -1;
    }

    friend bool operator==(const VersionRead&, const VersionRead&) = default;

private:
    friend class FileManager;
    friend class RelationManager;
    VersionRead(qint64 row, qint64 version) : found_(true), row_(row), version_(version) {}

    bool found_ = false;
    qint64 row_ = 0;
    qint64 version_ = 0;
};

} // namespace db
