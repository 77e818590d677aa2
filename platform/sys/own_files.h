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

// What the program writes inside its own folders, and nothing else stands there:
// - in the replacement's working folder, the journal (and the next one, written
//   before it takes the journal's name), the new set staged, the set moved aside,
//   and the safety copy being made, a backup folder;
// - among the safety copies, one folder per copy named by its moment
//   (kSafetyCopyMoment, as QDateTime writes it), holding a backup folder.
// A backup folder holds the database and the settings files, each also under the
// name it is written with (".partial", with the journals SQLite makes beside it),
// and the files the records name inside the data folder, each at its path there
// inside kBackupFilesFolder (also under the name it is written with, ".partial").
// The new set staged and the set moved aside hold such files at their paths too.
inline constexpr const char* kBackupFolderName = "KelnBack";
inline constexpr const char* kBackupFilesFolder = "archivos";
inline constexpr const char* kReplacementJournal = "journal";
inline constexpr const char* kReplacementJournalNext = "journal.next";
inline constexpr const char* kStagedSet = "new";
inline constexpr const char* kAsideSet = "previous";
inline constexpr const char* kKeptCopy = "kept";
inline constexpr const char* kSafetyCopyMoment = "yyyy-MM-dd HH.mm.ss";
inline constexpr const char* kPartialSuffix = ".partial";

// The folders of the data folder where the user keeps files for the program to
// read: the astronomy course's pages, and "bitacora", where the file pickers open
// (and where the sample logbook leaves its GPS file). None is the program's own:
// it reads there, and writes nothing there but what the user asks for.
inline constexpr const char* kCoursePagesFolder = "imagenes/py";
inline constexpr const char* kUsersFilesFolder = "bitacora";
const QStringList& usersFolders();

// The largest file of a kind the program reads: a lock names a process, a settings
// file some window positions; anything larger is no file of the program's making.
qint64 largestRead(OwnKind kind);

// Whether a name of the data folder is one of the program's own that a restore or
// a copy from another PC brings with the data: the logbook and the programs'
// settings files, each under its own name in any letter case. Never a companion of
// theirs (a log, a settings file's lock), the lock of the folder, a record of work
// in progress, a folder of the program's, nor the folders chosen for backups
// (this PC's own): a replacement never puts any of those in place.
bool isBroughtOwnName(const QString& fileName);

// Whether `path` names one of them (in the data folder, in any letter case, or
// anywhere inside one of its folders), without asking the disk: for long listings,
// which open nothing.
bool isOwnFileName(const QString& path);
// Whether a path inside the data folder (relative to it, "/" between its parts) is
// one a record may name for a file of the user's that travels with the logbook
// (backups, restores, copies from another PC): down only, no part empty, "." or
// "..", and none of the program's own names at its first step. Asks nothing of the
// disk.
bool isCarriedPath(const QString& relative);

// Whether `path` is one of them, whatever name reaches it (a link, a relative name
// taken in the current folder, a second name of the same file). Asks the disk: for
// a file about to be opened.
bool isOwnFile(const QString& path);
// The declared name a file of the data folder is, or a companion of: null when none.
const OwnName* ownNameOf(const QString& fileName);

// Whether a path inside the data folder (relative to it) is one the program itself
// makes there: an own name, or, inside a folder of its own, a name of the shape
// the program gives there (see kBackupFolderName). Anything else inside its
// folders is no making of the program's, whatever a record, a journal or a
// listing says of it.
bool isOwnPath(const QString& relative);

// Whether a name that stands in the data folder has more than one name (a hard
// link): the database may (it is the user's to keep as they like); any other own
// file so reached is another file as much as the program's, and is never read or
// written through that name.
enum class Names { One, Any };

// Whether the own file at `path` may be read: a plain file, not a link, of at most
// `largest` bytes, and (Names::One) its only name. A missing one answers false.
bool isPlainOwnFile(const QString& path, qint64 largest, Names names = Names::One);
// Reads a small own file whole: only a plain file reached without a link, its only
// name, opened so that a pipe never holds the program, of at most `largest` bytes.
// False when it is missing or anything else.
bool readOwnFile(const QString& path, qint64 largest, QByteArray* bytes);
// Whether `path`, inside the data folder, is an own path (isOwnPath) reached
// without a link at any step from the data folder down: every step a folder of its
// own, the last a plain file of at most `largest` bytes and its only name. What
// the program reads under its own folders (a safety copy) is read only so.
bool isPlainOwnPath(const QString& path, qint64 largest);
// The same for a folder of the program's inside the data folder: every step down
// to it, itself included, a folder of its own.
bool isPlainOwnFolder(const QString& path);
// The name under which a file (or a folder) is written beside its real name before
// it takes that name: ".name.0123abcd.part", a fresh one at each call. Every
// temporary name the program gives has this shape, and what a record of work in
// progress names is taken away only when it has it.
QString temporaryNameFor(const QString& name);
// Whether `fileName` has that shape; `of`, when given, receives the real name.
bool isTemporaryName(const QString& fileName, QString* of = nullptr);

// What stands at a name, as the user reads it in a message: "un enlace", "una
// tubería (FIFO)", "otro nombre de un archivo (un enlace duro)", "un archivo de N
// bytes"...; "nada" when nothing does.
QString whatStandsAt(const QString& path);
// Writes a small own file anew: whatever stood at its name (a link, a pipe, a
// second name of another file) is taken away first, never written through, and the
// file is made afresh, so that nothing put there meanwhile is written either; its
// bytes are on the disk when this answers true. `error`: the system's error number.
[[nodiscard]] bool writeOwnFileAnew(const QString& path, const QByteArray& bytes, int* error = nullptr);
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
// folder where a file goes, a file where a folder goes, a second name of a file (a
// hard link; its other name keeps it) at any name but the database's. A folder
// with something in it, and a link or folder at the database's own name (it may
// lead to the user's data), are never taken away: they block. Run by the program
// that holds the data folder's lock, before anything else opens a file of it.
OwnNamesCheck clearTheWay();

} // namespace sys
