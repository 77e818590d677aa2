#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The backup of the data folder and its way back, without windows: the backup
// window of the main programs and the two utilities call these.
//
// A backup is the folder "KelnBack" inside a chosen location: a consistent snapshot
// of the database and a copy of every settings (INI) file of the data folder. The
// scratch files and the lock are no part of it.

inline constexpr const char* kBackupFolder = "KelnBack";

QString backupFolderIn(const QString& location);
// Whether a folder holds a backup's database (what a restore needs at the least).
bool holdsBackup(const QString& backupFolder);

enum class CopyResult {
    Done,
    LocationUnusable,   // the backup's location is gone, or "KelnBack" cannot be made in it
    BackupMissing,   // no backup's database in the folder
    BackupDamaged,   // it is there but cannot be read whole, fails its checks, or is not ours
    Failed,          // could not be written; everything is as it was
};

struct CopyReport {
    CopyResult result = CopyResult::Failed;
    QString problem;   // what went wrong, for the user: the file and the cause
    bool ok() const { return result == CopyResult::Done; }
};

// Whether a backup can be brought back whole: its database is there, opens, passes
// the integrity check and holds the tables. Read where it lies, nothing written:
// what a utility checks before it touches the data or the program that has it open.
CopyReport checkBackup(const QString& backupFolder);

// Backs the data folder up into "KelnBack" inside `location` (an existing folder).
// Every file is written under a temporary name, flushed and checked before it takes
// its real name, so a backup that fails leaves the previous one as it was.
CopyReport makeBackup(const QString& location);

// What a restore brings from a backup: everything, or (replication from another
// PC) everything but this PC's settings record.
enum class Bring { Everything, AllButSettings };

// Brings a backup into the data folder. The backup is copied and checked beside the
// data first; then the current files are moved aside and the new ones put in place
// together, and the database is opened. Any failure puts the previous files back.
// The caller holds the data folder's lock: no program has the data open.
CopyReport bringBackup(const QString& backupFolder, Bring what);

// The settings files of a folder: its INI files.
QStringList settingsFiles(const QString& folder);

} // namespace shell
