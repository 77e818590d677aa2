#pragma once

#include "platform/sys/own_files.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace shell {

// The logbook is its database and the files its records keep inside the data
// folder (the photos copied with "Copiarlos a la carpeta", attachments, charts):
// a backup carries both, and a restore or a copy from another PC brings both.
// A backup keeps those files in its folder kBackupFiles, each at its path inside
// the data folder.
inline constexpr const char* kBackupFiles = sys::kBackupFilesFolder;

// What the records of a database name as files: paths inside the data folder
// (relative to it, "/" between parts), each once, taken as the program takes a
// stored path (a path without a folder is in the data folder). A text is a path
// there when it is under the data folder, or when its first folder, or the file
// itself, stands in one of the roots (folders laid out as the data folder: it, a
// backup's files): a note that merely holds a "/" names no file. An absolute path
// inside a data folder the database was kept in (another PC's, another disk's:
// db::logbookFoldersIn) that names nothing here is the file at its path there in
// one of the roots, as the program reads it (sys::fileNamedBy); any other absolute
// path is outside, however its name ends. The program's own names are never among
// them.
struct NamedFiles {
    QStringList inside;
    // The absolute paths the records name elsewhere, which no backup carries.
    QStringList outside;
    // Files that stand in a root under a name with a line break, which no copy
    // carries (the program's records of its work are kept a name a line): as the
    // records hold them, relative.
    QStringList lineBreaks;
};
// Nothing (with `error`) when the database cannot be read.
std::optional<NamedFiles> filesNamedIn(const QString& database, const QStringList& roots, QString* error = nullptr);

// What stands at a path inside a folder, looked at without following a link at
// any step: a plain file is one reached through folders of their own.
struct CarriedFile {
    bool any = false;         // something stands there (or a link on the way)
    bool plain = false;       // a plain file, reached without a link
    qint64 size = -1;
    qint64 modified = 0;      // nanoseconds since the epoch
};
CarriedFile carriedFileAt(const QString& root, const QString& relative);

// Whether two files are taken for one another: plain, as long, changed at the same
// moment (a copy keeps the moment of its source) as finely as the coarser of the
// two disks keeps moments.
bool sameCarriedFile(const CarriedFile& a, const CarriedFile& b);

// How the copy of a file a record names ended.
enum class CarriedCopy {
    Copied,
    Vanished,      // nothing stands at its path in the folder it comes from, which is there
    Swapped,       // what stands there is no plain file reached without a link
    NameRefused,   // the disk it goes to cannot hold its name, or a folder's on the way
    FromFailed,    // the folder it comes from could not be read (the disk gone or failing)
    ToFailed,      // the folder it goes to could not be written
};
// Copies the file at `relative` inside `fromRoot` to the same path inside `toRoot`
// (under its own name: a folder of the copy's own that takes its place later),
// making the folders on the way: anything but a folder of its own there (a link, a
// file, a pipe) is taken away first, `toRoot` being wholly the program's. The copy
// keeps the moment its source was changed. `problem` and `error` say why a copy
// that failed failed.
[[nodiscard]] CarriedCopy copyCarriedFile(const QString& fromRoot, const QString& toRoot, const QString& relative,
                                          QString* problem, int* error = nullptr);

// Leaves in `root` (a backup's files, wholly the program's) only the plain files
// whose paths `keep` answers true for: anything else (a file no record names any
// more, what a backup cut short left under a working name, a link, a pipe) goes
// unopened, and so do the folders left empty, `root` too.
void keepOnly(const QString& root, const std::function<bool(const QString& relative)>& keep);

// How the user reads a few paths of files: the first five, and "…" after them.
QString someFiles(const QStringList& relatives);
// A sentence about the files `relatives` (at least one): `one` of a single file (%1
// the file), `many` of more (%1 how many, %2 the first few, as someFiles).
QString aboutFiles(const QStringList& relatives, const QString& one, const QString& many);

} // namespace shell
