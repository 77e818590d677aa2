#pragma once

#include "carried_files.h"
#include "copy_progress.h"

#include "platform/sys/own_files.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace shell {

// The backup of the data folder and its way back, without windows: the backup
// window of the main programs and the two utilities call these.
//
// A backup is the folder "KelnBack" inside a chosen location: a consistent snapshot
// of the database, a copy of every settings (INI) file of the data folder, and the
// files the records keep inside the data folder (logbook_files.h). The scratch
// files and the lock are no part of it.

inline constexpr const char* kBackupFolder = sys::kBackupFolderName;

QString backupFolderIn(const QString& location);
// Whether a folder holds a backup's database (what a restore needs at the least);
// in the program's own folders, only as the program keeps it there.
bool holdsBackup(const QString& backupFolder);

enum class CopyResult {
    Done,
    LocationUnusable,   // the backup's location is gone, or "KelnBack" cannot be made in it
    LocationIsTheData,  // "KelnBack" there is the data folder (or leads to its files)
    BackupMissing,   // no backup's database in the folder
    BackupDamaged,   // it is there but cannot be read whole, fails its checks, or is not ours
    BackupLost,      // its disk went away (or stopped answering) as it was read: it may be whole
    Failed,          // the data folder (of a restore), or the backup's location (of a backup), could
                     // not be written, or the data folder read: everything is as it was
    EarlierCopyFound,  // a restore or a copy left half done was found as this one began, and
                       // finished or undone (`problem` says what it moved): this one did nothing
    Stopped,         // the user stopped it before the files took their places: everything is as it was
};

// A copy of the data a restore or a replication replaced, kept in the data folder
// as a backup of its own ("KelnBack" inside `location`) that a restore brings back.
struct SafetyCopy {
    QString location;
    QDateTime when;
    bool restorable = true;   // whether the data it keeps pass the checks a restore makes
    bool isValid() const { return !location.isEmpty(); }
};

struct CopyReport {
    CopyResult result = CopyResult::Failed;
    QString problem;   // what went wrong, for the user: the file and the cause
    SafetyCopy kept;   // after a restore or a replication: where the replaced data went
    std::optional<int> upgradedFrom;   // the data version the data brought were upgraded from
    // The files the records name that were not carried, each with its reason.
    FilesNotCarried files{};
    bool ok() const { return result == CopyResult::Done; }
};

// The folder of the data folder that keeps the safety copies.
inline constexpr const char* kReplacedDataFolder = sys::kReplacedDataFolder;
// The menu entry that brings a safety copy back, as the user finds it.
inline constexpr const char* kRestoreEntry =
    "\"Recuperar datos del último resguardo\" (menú \"Parámetros del sistema\"; en los paneles, \"Restaurar datos "
    "salvados\")";
// The safety copies kept in the data folder, the newest first.
QList<SafetyCopy> safetyCopies();
// How a restore's list offers a safety copy.
QString describe(const SafetyCopy& copy);
// What the user is told of a safety copy once the copy is done.
QString whereTheReplacedDataWent(const SafetyCopy& copy);
// Whether a database passes the checks a restore makes of a backup's (the reason
// when it does not): data that fail them cannot be brought back by the program.
bool canBeBroughtBack(const QString& database, QString* problem = nullptr);
// The same of the data folder's database, as it is now (with the rows of its log).
// `answer`, when given, keeps a waiting window answering meanwhile (as
// db::checkDatabase).
bool thisPcsDataCanBeBroughtBack(QString* problem, const std::function<bool()>& answer = {});

// Whether a backup can be brought back whole: its database is there, opens, passes
// the integrity check and holds the tables. Read where it lies, nothing written:
// what a utility checks before it touches the data or the program that has it open.
CopyReport checkBackup(const QString& backupFolder, const std::function<bool()>& answer = {});

// Backs the data folder up into "KelnBack" inside `location` (an existing folder).
// Every file is written under a temporary name, flushed and checked before it takes
// its real name, so a backup that fails leaves the previous one as it was (and no
// "KelnBack" where there was none). A file the records name that the backup holds
// as it is in the data folder (as long, changed at the same moment) is not copied
// again; one no record names any more goes from the backup once its database is
// in place. `progress` is told of every file as it is copied (copy_progress.h); a
// stop it asks for before the files take their names leaves the backup as it was.
CopyReport makeBackup(const QString& location, const CopyProgress& progress = {});
// What the user is told of the files a backup (or, `fromBackup`, a restore or a
// copy from another PC) did not carry, and what to do, as lines of its message;
// empty when it carried them all (notCarriedText).
QString missingFilesText(const CopyReport& report, bool fromBackup);
// The files of this PC's data folder that a restore or a copy from the backup in
// `backupFolder` (its database read at `backupDatabase`) would replace by others
// of the same path: what this PC would lose of them.
QStringList filesTheCopyReplaces(const QString& backupFolder, const QString& backupDatabase);

// What a restore brings from a backup: everything, or (replication from another
// PC) everything but this PC's settings record.
enum class Bring { Everything, AllButSettings };

// Brings a backup into the data folder, with the files its records name that it
// holds and the data folder does not hold as they are there. The backup is copied
// and checked beside the data first (and, bringing another PC's, this PC's settings put into it, naming
// its default boat only when that boat came too); a safety copy of the data as
// they are is kept in the data folder; then the current files are moved aside and
// the new ones put in place together, and the database is opened. Any failure puts
// the previous files back and keeps no safety copy. The caller holds the data
// folder's lock: no program has the data open. `progress` is told of every file as
// it is copied; a stop it asks for before the files change places is undone as a
// failure is (nothing of the data folder changed, no safety copy kept).
// `thisPcsDataPass`, when given, is whether this PC's data pass the checks a
// restore makes (thisPcsDataCanBeBroughtBack), as its caller has just found them
// holding the data folder (the utilities' question): they are not read whole again
// to say whether the safety copy can be brought back.
CopyReport bringBackup(const QString& backupFolder, Bring what, const CopyProgress& progress = {},
                       std::optional<bool> thisPcsDataPass = std::nullopt);
// The user has been told that the copy is done: until then the next start tells
// of it (a utility ended before its message was read).
void copyToldOf();
// The user has been told, with the copy, that the data it brought were upgraded:
// the next start says it no more, and finds this version noted in Kelnmain.ini.
void upgradeToldOf();

// The settings files of a folder: the programs' INI files, as the program reads its
// own (never through a link, never one too large).
QStringList settingsFiles(const QString& folder);

} // namespace shell
