#pragma once

#include <QString>

namespace test {

// The disks a user mounts, each simulated with one of its ways under a folder of
// the test's own, on the disk the tests run on: every call of the C library that
// names a file there or asks for its state, whatever in the process makes it (the
// program's code, Qt, SQLite), and in the programs it starts meanwhile (the kill
// workers, told through the environment), meets the folder as that disk answers.
//
// - NamesWithoutCase: a name in other letter case is the file of that name (FAT,
//   exFAT, a Windows share): a file made, opened, renamed, removed or looked at
//   under another spelling of a name there is that file; one renamed onto another
//   spelling of a name there takes its place; a name without replace onto one is
//   refused (EEXIST). Letters compared as ASCII.
// - TimesToTwoSeconds: the moments a file was changed, read and changed in are
//   given to the even second below (FAT).
// - RenumberedAtMount: after remount(), every file and the disk itself have other
//   numbers (device, inode), as exFAT gives at each mount and a stick in another
//   port.
// - NoRenameWithoutReplace: a rename that may not replace is refused (EINVAL), and
//   a second name of a file too (EPERM), as exFAT and FAT through FUSE and network
//   folders answer.
// - NoTruncate: the length of a file can be set to nothing, never to more (EPERM),
//   as FAT through FUSE answers (SQLite sizes the shared index of its log so).
// - TimesToWholeSeconds: the moments are given to the second below (exFAT through
//   FUSE, network folders).
// - LocalTime: the moments are kept in the time of the place, as FAT keeps them:
//   after remount() (the stick read in another time zone, or after the clocks
//   changed for summer) every file already there shows its moment an hour later.
// - RenameStampsTheMoment: a file renamed, or given a second name, takes the
//   moment of the rename as its own, as some FUSE and network folders give it.
// - RefusesNames: a name with a character FAT and exFAT refuse (" * : < > ? \ |
//   and the control characters) or of more than 255 characters is never made: a
//   file, a folder, a rename or a second name to it is refused (EINVAL).
//
// What it does not simulate: names listed by a folder are the ones stored (a real
// disk lists them so too), links (none of these disks keeps any, and the tests make
// none there), the space left, and calls made from inside the C library itself.
// Linked into a test program, it needs the program to export the C library's names
// it defines (`keln_trace_writes` in cmake/KelnTest.cmake), as does each worker the
// test starts on the disk.
enum class DiskKind {
    NamesWithoutCase,
    TimesToTwoSeconds,
    RenumberedAtMount,
    NoRenameWithoutReplace,
    NoTruncate,
    TimesToWholeSeconds,
    LocalTime,
    RenameStampsTheMoment,
    RefusesNames,
};

class SimulatedDisk {
public:
    // `root`, an existing folder, and all under it, as a disk of `kind`, until the
    // object goes.
    SimulatedDisk(const QString& root, DiskKind kind);
    ~SimulatedDisk();
    SimulatedDisk(const SimulatedDisk&) = delete;
    SimulatedDisk& operator=(const SimulatedDisk&) = delete;

    // The disk taken out and mounted again: a RenumberedAtMount disk numbers every
    // file anew (no program may have one open meanwhile), a LocalTime disk is read
    // an hour ahead; the others are as they were.
    void remount();

    // Whether the calls reach the simulation at all (the program exports them).
    static bool works();

private:
    QString root_;
};

QString describe(DiskKind kind);

} // namespace test
