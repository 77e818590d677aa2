#pragma once

namespace test {

// The disk under the data folder fills up: while an object lives, every write of
// the database's files (the database, its log, an attached scratch file) is refused
// as a full disk refuses it (SQLITE_FULL), and so is every file the program
// writes through sys::replaceWhole and its kin (ENOSPC); reads go on. The database
// is closed as the disk fills, so that it opens again on the full disk. One at a
// time.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace test
