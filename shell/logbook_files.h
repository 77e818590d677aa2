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

// The paths inside the data folder (relative to it, "/" between parts) of the files
// the records of the database at `database` name there, each once, taken as the
// program takes a stored path (a path without a folder is in the data folder). A
// text is a path there when it is under the data folder, or when its first folder,
// or the file itself, stands in one of `roots` (folders laid out as the data folder:
// it, a backup's files): a note that merely holds a "/" names no file. An absolute
// path inside a data folder the database was kept in (another PC's, another
// disk's: db::logbookFoldersIn) that names nothing here is the file at its path
// there in one of `roots`, as the program reads it (sys::fileNamedBy); any other
// absolute path is outside, however its name ends. The program's own names are
// never among them. `outside`, when
// given, receives the absolute paths the records name elsewhere, which no backup
// carries. Nothing (with `error`) when the database cannot be read.
std::optional<QStringList> filesNamedIn(const QString& database, const QStringList& roots, QString* error = nullptr,
                                        QStringList* outside = nullptr);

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

// Copies the file at `relative` inside `fromRoot` to the same path inside `toRoot`
// under `suffix` (a working name the caller renames), making the folders on the
// way: anything but a folder of its own there (a link, a file, a pipe) is taken
// away first, `toRoot` being wholly the program's. The copy keeps the moment its
// source was changed. `written` receives the path written.
[[nodiscard]] bool copyCarriedFile(const QString& fromRoot, const QString& toRoot, const QString& relative,
                                   const QString& suffix, QString* written, QString* problem);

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
