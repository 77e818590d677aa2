#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sys {

// The files the program keeps in the data folder. Nothing the user names writes
// over them or through a link to them (see replaceWhole), nothing but their owner
// opens them, and their owner opens them only as what they are:
//
// on POSIX, closing any descriptor of a file drops every lock the process holds on
// that file. Were anything but their owner to open the database (a file picker
// probing types, a preview, a type check before opening a document), its locks
// would be gone: another program would then take itself for the last user, fold
// the write-ahead log into the database and delete it, and every later write of
// this program would go to a deleted file. So pickers never list them, and nothing
// opens a file the user names before asking isOwnFile().
//
// And a name of theirs that reaches something else (a link to another folder, a
// pipe nobody writes to, a device, a file of gigabytes) would have the program
// empty that folder, hang as it starts, or read for ever: each is looked at with
// lstat before anything opens it (clearTheWay, readOwnFile, isPlainOwnFile).

// What a name of the program holds, and so what may stand at it.
enum class OwnKind {
    Database,     // the user's data, with its journals ("-wal", "-shm", "-journal")
    Scratch,      // a database made anew for each listing, with its journals
    Lock,         // the lock of the data folder, with the ".rmlock" of its take-over
    Settings,     // a settings file, with the ".lock" taken while it is written
    Record,       // a record of work in progress, read whole by the next start
    WorkFolder,   // a folder of work in progress (files being replaced): all in it is the program's
    KeptFolder,   // a folder the program keeps for the user (safety copies): all in it is the program's
};

struct OwnName {
    const char* name;   // letter case ignored, as the data folder takes names (dataPath)
    OwnKind kind;
};

// Every name the program keeps in the data folder: the one list. Each file brings
// along its companions (journals, the locks of their writers) and the temporary
// file through which it is replaced whole (".name.0123abcd.part").
const QList<OwnName>& ownNames();

inline constexpr const char* kDatabaseName = "dalmora.db";
inline constexpr const char* kLockName = "dalmora.lock";
inline constexpr const char* kTemporariesRecord = ".dalmora-temporaries";
inline constexpr const char* kAttachRecord = ".dalmora-attach";
inline constexpr const char* kReplacementFolder = ".dalmora-replace";
inline constexpr const char* kReplacedDataFolder = "Datos reemplazados";
inline constexpr const char* kBackupLocationsFile = "resguardo.cfg";

// The largest file of a kind the program reads: a lock names a process, a settings
// file some window positions; anything larger is no file of the program's making.
qint64 largestRead(OwnKind kind);

// Whether `path` names one of them (in the data folder, in any letter case, or
// anywhere inside one of its folders), without asking the disk: for long listings,
// which open nothing.
bool isOwnFileName(const QString& path);
// Whether `path` is one of them, whatever name reaches it (a link, a relative name
// taken in the current folder, a second name of the same file). Asks the disk: for
// a file about to be opened.
bool isOwnFile(const QString& path);
// The declared name a file of the data folder is, or a companion of: null when none.
const OwnName* ownNameOf(const QString& fileName);

// Whether the own file at `path` may be read: a plain file, not a link, of at most
// `largest` bytes. A missing one answers false.
bool isPlainOwnFile(const QString& path, qint64 largest);
// Reads a small own file whole: only a plain file reached without a link, opened
// so that a pipe never holds the program, of at most `largest` bytes. False when
// it is missing or anything else.
bool readOwnFile(const QString& path, qint64 largest, QByteArray* bytes);
// Removes an own folder and all it holds without following a link: a link in it
// goes, what it reaches stays. Also removes a link or a file at the name itself.
bool removeOwnTree(const QString& path);

// What stood at own names that was not of their kind, as the start found it.
struct OwnNamesCheck {
    QStringList removed;    // taken away: a link, a pipe, a device, an empty folder where a file goes...
    QStringList setAside;   // of those, what stood at the name of a folder of the program's: to be said
    QStringList blocking;   // what could not be taken away, each "name: why", in Spanish
    QString message() const;   // for the user when something blocks; empty otherwise
};
// Looks at every own name of the data folder with lstat and takes away what is not
// of its kind: a link (never what it reaches), a pipe, a device, a socket, an empty
// folder where a file goes, a file where a folder goes. A folder with something in
// it, and a link or folder at the database's own name (it may lead to the user's
// data), are never taken away: they block. Run by the program that holds the data
// folder's lock, before anything else opens a file of it.
OwnNamesCheck clearTheWay();

} // namespace sys
