#include "data_copy.h"
#include "data_summary.h"
#include "data_versions.h"
#include "kept_default_boat.h"
#include "logbook_files.h"

#include "data/settings_tables.h"

#include "platform/db/database_copy.h"
#include "platform/db/database_reason.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <future>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace shell {
namespace {

const QString databaseFile = QString::fromLatin1(db::Store::kDatabaseFile);
const QString partialSuffix = QStringLiteral(".partial");

CopyReport report(CopyResult result, const QString& problem)
{
    return {result, problem, {}, std::nullopt};
}

CopyReport stoppedByTheUser()
{
    return report(CopyResult::Stopped, {});
}

// Tells the caller's progress of each step of a copy. A step that may take longer
// (a file of any size, the database) runs on a thread of its own while the caller
// is told of it every so often, so that the window waiting for the copy answers.
// A stop asked for is kept until the copy comes to where it can still leave
// everything as it was; once the files take their places, none is heeded.
// A file a copy carries: its path inside the folders it goes between, and its size.
struct FileToCopy {
    QString relative;
    qint64 size = 0;
};

class Teller {
public:
    explicit Teller(CopyProgress progress = {}) : progress_(std::move(progress)) {}

    void tell(const CopyStep& step)
    {
        if (progress_ && !progress_(step) && !placing_)
            stopped_ = true;
    }
    template <class Work>
    auto during(const CopyStep& step, Work work) -> decltype(work())
    {
        tell(step);
        if (!progress_)
            return work();
        auto running = std::async(std::launch::async, std::move(work));
        waitFor(running, step);
        return running.get();
    }
    // Waits for work already running, telling of `step` meanwhile.
    template <class T>
    void waitFor(const std::future<T>& running, const CopyStep& step)
    {
        if (progress_)
            while (running.valid() && running.wait_for(kTellEvery) != std::future_status::ready)
                tell(step);
    }
    // For a check that calls back as it goes (db::checkDatabase).
    std::function<bool()> answering(const CopyStep& step)
    {
        if (!progress_)
            return {};
        return [this, step] {
            tell(step);
            return true;
        };
    }
    // From here on the copy goes to its end (or fails): told so, no stop heeded.
    void placing()
    {
        placing_ = true;
        tell(stepOf(CopyStage::Placing));
    }
    bool stopped() const { return stopped_; }

    // Copies `files` one by one, each by `copy`, told as `stage` with its number, how
    // many there are and the bytes before it: Done, Failed at the first copy that
    // fails, or Stopped when a stop was asked between two.
    enum class Each { Done, Failed, Stopped };
    template <class Copy>
    Each copyEach(CopyStage stage, const QList<FileToCopy>& files, Copy copy)
    {
        qint64 bytes = 0;
        for (const FileToCopy& file : files)
            bytes += file.size;
        qint64 before = 0;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const FileToCopy& file = files.at(i);
            if (!during({stage, file.relative, int(i + 1), int(files.size()), before, bytes}, [&] { return copy(file); }))
                return Each::Failed;
            before += file.size;
            if (stopped())
                return Each::Stopped;
        }
        return Each::Done;
    }

private:
    static constexpr std::chrono::milliseconds kTellEvery{50};
    CopyProgress progress_;
    bool placing_ = false;
    bool stopped_ = false;
};

// A database this program can take back: the settings table is there, as in every
// data folder a main program has started on.
QStringList requiredTables()
{
    return {INICIAL.label()};
}

// Why a name that is there cannot be entered (a link that leads to itself, or
// round a loop of links): the system's error, 0 when it can be or is not there.
int unreachable(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) == 0 && ::stat(name.constData(), &info) != 0)
        return errno;
#else
    Q_UNUSED(path);
#endif
    return 0;
}

QString cannotEnter(const QString& folder, int error)
{
    return QStringLiteral("La carpeta %1 no se puede abrir: %2")
        .arg(QDir::toNativeSeparators(folder), sys::fileSystemReason(error));
}

CopyReport noDatabaseIn(const QString& backupFolder)
{
    // a folder that is there but cannot be entered is told with its cause
    if (const int error = unreachable(backupFolder); error != 0)
        return report(CopyResult::BackupDamaged, cannotEnter(backupFolder, error));
    return report(CopyResult::BackupMissing,
                  aboutTheDatabase(QDir(backupFolder).filePath(databaseFile), QStringLiteral("no se encuentra")));
}

// The files of a folder whose names differ from one of `names` only in letter case:
// the same file to the program (sys::dataPath), a second copy to a disk that keeps
// them apart. A disk that takes names in any case as one (a FAT or exFAT stick)
// has none: the name it lists so is the very file.
QStringList caseVariants(const QString& folder, const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        for (const QString& other : sys::otherSpellings(folder, name))
            if (!out.contains(other))
                out << other;
    return out;
}

// Paths that a disk taking names in any letter case as one would take for one
// another (their folders too: "Fotos/a.jpg" is "fotos/A.JPG" there), in groups of
// two or more, each in the order given.
QList<QStringList> sameButForCase(const QStringList& paths)
{
    QHash<QString, QStringList> byFolded;
    QStringList order;
    for (const QString& path : paths) {
        const QString folded = path.toCaseFolded();
        if (!byFolded.contains(folded))
            order << folded;
        byFolded[folded] << path;
    }
    QList<QStringList> groups;
    for (const QString& folded : std::as_const(order))
        if (byFolded.value(folded).size() > 1)
            groups << byFolded.value(folded);
    return groups;
}

// Whether the file at `relative` in the backup's files (`there`) and in the data
// folder (`here`) hold the same: as long and changed at the very same moment (a
// copy keeps its source's), or else of the same bytes. A disk that keeps moments to
// the second or two cannot tell two files written within them apart, so only the
// bytes tell there. What a restore replaces, and what its question counts, is what
// is not.
bool heldAlike(const QString& files, const QString& relative, const CarriedFile& there, const CarriedFile& here)
{
    if (!there.plain || !here.plain || there.size != here.size)
        return false;
    return there.modified == here.modified
        || sys::sameContents(QDir(files).filePath(relative), QDir(sys::dataFolder()).filePath(relative));
}

} // namespace

QString backupFolderIn(const QString& location)
{
    return QDir(location).filePath(QString::fromLatin1(kBackupFolder));
}

bool holdsBackup(const QString& backupFolder)
{
    const QString database = QDir(backupFolder).filePath(databaseFile);
    // one among the program's own folders (a safety copy) is read as its own files
    // are: a link on its way, or anything but a plain file at its name, is no
    // making of the program's, whatever it leads to
    if (sys::isOwnFileName(database))
        return sys::isPlainOwnPath(database, std::numeric_limits<qint64>::max());
    return QFileInfo(database).isFile();
}

CopyReport checkBackup(const QString& backupFolder, const std::function<bool()>& answer)
{
    if (!holdsBackup(backupFolder))
        return noDatabaseIn(backupFolder);
    const QString database = QDir(backupFolder).filePath(databaseFile);
    QString problem;
    // a log left beside it (a program died there) is read with it, in a copy of ours
    const bool logged = QFileInfo(database + QLatin1String("-wal")).isFile();
    const std::optional<BackupAsRead> read = logged ? std::optional<BackupAsRead>(std::in_place, database) : std::nullopt;
    if (read && read->path().isEmpty())
        return report(CopyResult::BackupDamaged, aboutTheDatabase(database, read->problem()));
    if (!db::checkDatabase(read ? read->path() : database, requiredTables(), &problem, answer))
        return report(CopyResult::BackupDamaged, aboutTheDatabase(database, problem));
    return report(CopyResult::Done, {});
}

QStringList settingsFiles(const QString& folder)
{
    // The programs' and the libraries' settings files, in any letter case
    // ("Kelnmain.ini" is kelnmain.INI), each a plain file of a settings file's size
    // reached without a link: nothing else that ends in ".ini" is the program's to
    // carry (a link to a private file, a file of gigabytes). The folders chosen for
    // backups are this PC's own and stay.
    QStringList names;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const sys::OwnName* own = sys::ownNameOf(entry);
        if (own && own->kind == sys::OwnKind::Settings && sys::isBroughtOwnName(entry)
            && sys::isPlainOwnFile(dir.filePath(entry), sys::largestRead(sys::OwnKind::Settings)))
            names << entry;
    }
    return names;
}

namespace {

// How a backup copies the database: checked whole, or (a safety copy of the data
// about to be replaced) kept as it is, damaged or not, since it is all there is.
enum class Copying { Checked, AsItIs };

// A file a backup wrote under its working name, the name it takes, and its mark.
struct Written {
    QString partial;
    QString final;
    sys::MadeMark mark;
};

// The files a backup carries: those it holds as they are in the data folder, or
// writes anew, and those its records name that are not there to carry.
struct FilesCarried {
    QStringList present;
    QStringList missing;
    QStringList keptFromBefore;   // gone from the data folder, kept as the backup had them
    QList<QStringList> clashing;   // that the backup's disk cannot keep apart: not carried
    QStringList outside;           // named by a path outside the data folder: not carried
};

// Copies into the backup in `folder` the files at `named` inside the data folder
// that it does not hold as they are there, each under its working name (noted in
// `written` before the database, which takes its name last), each told to `teller`
// as it is copied. What a backup cut short left there under a working name, or
// anything but a plain file, goes first, unopened. False when a copy failed
// (`problem`) or the teller was asked to stop.
bool carryFiles(const QString& folder, const QStringList& named, bool keepsCase, QList<Written>* written,
                FilesCarried* carried, QString* problem, Teller& teller)
{
    const QString files = QDir(folder).filePath(QString::fromLatin1(kBackupFiles));
    const QString data = sys::dataFolder();
    // What is to be copied is known before the first copy, so that each is told
    // with how many there are and how far the copy has gone.
    const QList<FileToCopy> toCopy = teller.during(stepOf(CopyStage::Looking), [&] {
        keepOnly(files, [](const QString& relative) { return !relative.endsWith(partialSuffix); });
        // Files whose paths differ only in letter case are one file on a disk that
        // takes names so: neither goes there (the one would take the other's place),
        // and the user is told which, and what to do.
        QSet<QString> clashing;
        if (!keepsCase)
            for (const QStringList& group : sameButForCase(named)) {
                carried->clashing << group;
                for (const QString& relative : group)
                    clashing.insert(relative);
            }
        QList<FileToCopy> out;
        for (const QString& relative : named) {
            if (clashing.contains(relative))
                continue;
            const CarriedFile here = carriedFileAt(data, relative);
            if (!here.plain) {
                // a file gone from the data folder does not go from its backup too:
                // the copy the backup has of it is all there is
                if (carriedFileAt(files, relative).plain) {
                    carried->present << relative;
                    carried->keptFromBefore << relative;
                } else {
                    carried->missing << relative;
                }
                continue;
            }
            carried->present << relative;
            if (!sameCarriedFile(here, carriedFileAt(files, relative)))
                out.append({relative, here.size});
        }
        return out;
    });
    if (teller.stopped())
        return false;
    qsizetype at = 0;
    return teller.copyEach(CopyStage::Files, toCopy, [&](const FileToCopy& file) {
        QString partial;
        if (!copyCarriedFile(data, files, file.relative, partialSuffix, &partial, problem))
            return false;
        written->insert(at++, {partial, QDir(files).filePath(file.relative), sys::foundAt(partial).mark});
        return true;
    }) == Teller::Each::Done;
}

// Writes the data folder's database and settings files into `folder` (which is
// there): every file under a temporary name, flushed and checked, then all take
// their names, the database last. A backup checked whole carries the files its
// records name too. Each file is told to `teller` as it is copied; a stop it was
// asked for takes away what was written, as a failure does.
CopyReport writeBackup(const QString& folder, Copying copying, Teller& teller)
{
    const QDir backup(folder);
    QString problem;
    // whether the backup's disk keeps apart names that differ in letter case
    const bool keepsCase = copying == Copying::AsItIs || sys::keepsCaseApart(folder);
    // What a backup that died midway left under temporary names goes, whatever it is
    // (a pipe, a link, broken or not, listed too): its name is taken away, nothing
    // opened. A folder there stays, and is said as the file is written.
    QStringList leftovers;
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        leftovers << QLatin1Char('*') + partialSuffix + QLatin1String(end);
    for (const QString& leftover : backup.entryList(leftovers, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(backup.filePath(leftover));

    // Temporary name -> real name, in the order they take their names: the settings
    // files first, the database last. A backup that fails takes away each file it
    // wrote, by its mark: never what was put at its name meanwhile.
    QList<Written> written;
    auto removeWritten = qScopeGuard([&] {
        for (const Written& file : written)
            if (sys::standsAsMade(file.partial, file.mark, sys::MadeKind::File))
                QFile::remove(file.partial);
    });
    const auto wrote = [&written](const QString& partial, const QString& final) {
        written.append({partial, final, sys::foundAt(partial).mark});
    };
    FilesCarried carried;
    const QStringList settings = settingsFiles(sys::dataFolder());
    for (const QString& name : settings) {
        const QString source = sys::dataPath(name);
        const QString partial = backup.filePath(name + partialSuffix);
        if (!teller.during(stepOf(CopyStage::Settings, name), [&] { return sys::copyFileDurably(source, partial, &problem); }))
            return report(CopyResult::Failed, problem);
        wrote(partial, backup.filePath(name));
        if (!sys::sameContents(source, partial))
            return report(CopyResult::Failed, QStringLiteral("%1 no quedó igual a %2").arg(partial, source));
        if (teller.stopped())
            return stoppedByTheUser();
    }
    const QString source = sys::dataPath(databaseFile);
    const QString database = backup.filePath(databaseFile + partialSuffix);
    const CopyStep snapshot{CopyStage::Database, databaseFile, 0, 0, 0, QFileInfo(source).size()};
    if (!teller.during(snapshot, [&] { return db::snapshotDatabase(source, database, &problem); })) {
        if (copying == Copying::Checked)
            return report(CopyResult::Failed, problem);
        // A database SQLite cannot read is kept byte for byte, with the log that
        // belongs to it.
        const QString log = source + QLatin1String("-wal");
        if (!sys::copyFileDurably(source, database, &problem))
            return report(CopyResult::Failed, problem);
        wrote(database, backup.filePath(databaseFile));
        if (QFileInfo::exists(log)) {
            if (!sys::copyFileDurably(log, database + QLatin1String("-wal"), &problem))
                return report(CopyResult::Failed, problem);
            wrote(database + QLatin1String("-wal"), backup.filePath(databaseFile + QLatin1String("-wal")));
        }
    } else if (copying == Copying::Checked) {
        wrote(database, backup.filePath(databaseFile));
        // the files its records name are looked for while it is checked
        struct Naming {
            std::optional<QStringList> files;
            QString why;
            QStringList outside;
        };
        std::future<Naming> naming = std::async(std::launch::async, [database, data = sys::dataFolder()] {
            Naming n;
            n.files = filesNamedIn(database, {data}, &n.why, &n.outside);
            return n;
        });
        if (teller.stopped()) {
            teller.waitFor(naming, stepOf(CopyStage::Looking));
            return stoppedByTheUser();
        }
        const bool checked =
            db::checkDatabase(database, requiredTables(), &problem, teller.answering(stepOf(CopyStage::Checking)));
        teller.waitFor(naming, stepOf(CopyStage::Looking));
        const auto [named, why, outside] = naming.get();
        carried.outside = outside;
        if (!checked)
            return report(CopyResult::Failed, aboutTheDatabase(database, problem));
        if (!named)
            return report(CopyResult::Failed, aboutTheDatabase(database, why));
        if (teller.stopped())
            return stoppedByTheUser();
        if (!carryFiles(folder, *named, keepsCase, &written, &carried, &problem, teller))
            return teller.stopped() ? stoppedByTheUser() : report(CopyResult::Failed, problem);
    } else {
        wrote(database, backup.filePath(databaseFile));
    }
    if (teller.stopped())
        return stoppedByTheUser();

    // Every file is whole and checked: now they take their names, the database last.
    teller.placing();
    for (const Written& file : std::as_const(written))
        if (!sys::replaceFile(file.partial, file.final, &problem))
            return report(CopyResult::Failed, problem);
    removeWritten.dismiss();
    for (const QString& variant : caseVariants(folder, settings))
        QFile::remove(backup.filePath(variant));
    // What the database in place names stays: a file no record names any more goes
    // (its path compared as the disk compares names).
    if (copying == Copying::Checked) {
        QSet<QString> kept;
        for (const QString& relative : std::as_const(carried.present))
            kept.insert(keepsCase ? relative : relative.toCaseFolded());
        keepOnly(backup.filePath(QString::fromLatin1(kBackupFiles)), [&kept, keepsCase](const QString& relative) {
            return kept.contains(keepsCase ? relative : relative.toCaseFolded());
        });
    }
    sys::syncFolder(folder);
    CopyReport done = report(CopyResult::Done, {});
    done.missingFiles = carried.missing;
    done.filesKeptFromBefore = carried.keptFromBefore;
    done.clashingFiles = carried.clashing;
    done.filesOutside = carried.outside;
    return done;
}

// The folder of a safety copy: named by its moment, so that the newest sorts last.
const QString momentFormat = QString::fromLatin1(sys::kSafetyCopyMoment);

// The data as they are now, written into the replacement's kept folder as a safety
// copy and checked. It reads the data folder's files and writes only inside the
// kept folder, so that it runs beside the copy and the check of the backup: the two
// checks are most of what a restore costs. `restorable`: it passes the check.
struct SafetyCopyWritten {
    CopyReport report;
    bool restorable = false;
};

SafetyCopyWritten writeSafetyCopy(const QString& keptFolder)
{
    const QString folder = backupFolderIn(keptFolder);
    if (!QDir().mkpath(folder))
        return {report(CopyResult::Failed,
                       QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder))),
                false};
    Teller untold;
    CopyReport made = writeBackup(folder, Copying::AsItIs, untold);
    if (!made.ok()) {
        sys::removeOwnTree(keptFolder);
        made.problem = QStringLiteral("No se pudo guardar una copia de los datos de esta PC: %1").arg(made.problem);
        return {made, false};
    }
    return {made, canBeBroughtBack(QDir(folder).filePath(databaseFile))};
}

// Keeps the safety copy written for the replacement, named by its moment, so that
// the newest sorts last: it takes its place among the safety copies only once the
// replacement is done, and goes with an undo (or with a copy killed as it was
// written).
CopyReport keepSafetyCopy(sys::FileSetReplacement& replacement, const SafetyCopyWritten& written)
{
    CopyReport made = written.report;
    if (!made.ok())
        return made;
    const QDir kept(QDir(sys::dataFolder()).filePath(QString::fromLatin1(kReplacedDataFolder)));
    QDateTime when = QDateTime::currentDateTime();
    QString location = kept.filePath(when.toString(momentFormat));
    // Two copies within one second: the second waits for a name of its own.
    while (QFileInfo::exists(location)) {
        when = when.addSecs(1);
        location = kept.filePath(when.toString(momentFormat));
    }
    replacement.keepAt(location);
    made.kept = {QDir::cleanPath(location), QDateTime::fromString(when.toString(momentFormat), momentFormat),
                 written.restorable};
    return made;
}

// What a restore or a copy from another PC does with the files the records of the
// data it brings name (`named`), the backup holding them in `files`: one question
// and one copy, so that what the copy replaces is what its question counts.
struct FilesBrought {
    QStringList brought;    // that the backup holds and this PC does not hold alike
    QStringList replaced;   // of those, what stands here at their paths
    QStringList missing;    // in neither the backup nor the data folder
    QList<QStringList> clashing;   // that the data folder's disk cannot keep apart: not brought
};

FilesBrought filesToBring(const QString& files, const QStringList& named)
{
    FilesBrought plan;
    const QString data = sys::dataFolder();
    // Files whose paths differ only in letter case are one file on a data folder's
    // disk that takes names so: none of them comes, and the user is told.
    QSet<QString> clashing;
    if (!sys::keepsCaseApart(data))
        for (const QStringList& group : sameButForCase(named)) {
            QStringList held;
            for (const QString& relative : group)
                if (carriedFileAt(files, relative).plain)
                    held << relative;
            if (held.size() < 2)
                continue;
            plan.clashing << held;
            for (const QString& relative : std::as_const(held))
                clashing.insert(relative);
        }
    for (const QString& relative : named) {
        if (clashing.contains(relative))
            continue;
        const CarriedFile there = carriedFileAt(files, relative);
        const CarriedFile here = carriedFileAt(data, relative);
        if (!there.plain) {
            if (!here.plain)
                plan.missing << relative;
            continue;
        }
        // what stands at its path here otherwise than as a plain file (a link the
        // user made, a folder that leads elsewhere) is theirs, and nothing goes
        // through it
        if (heldAlike(files, relative, there, here) || (here.any && !here.plain))
            continue;
        plan.brought << relative;
        if (here.any)
            plan.replaced << relative;
    }
    return plan;
}

} // namespace

QList<SafetyCopy> safetyCopies()
{
    QList<SafetyCopy> copies;
    const QDir kept(QDir(sys::dataFolder()).filePath(QString::fromLatin1(kReplacedDataFolder)));
    // only what the program kept there: folders named by their moment, each holding
    // a backup reached without a link (holdsBackup)
    if (!sys::isPlainOwnFolder(kept.path()))
        return copies;
    for (const QString& name :
         kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::Reversed)) {
        const QDateTime when = QDateTime::fromString(name, momentFormat);
        if (when.isValid() && holdsBackup(backupFolderIn(kept.filePath(name))))
            copies.append({QDir::cleanPath(kept.filePath(name)), when});
    }
    return copies;
}

void copyToldOf()
{
    sys::FileSetReplacement::forgetFinished(sys::dataFolder());
}

void upgradeToldOf()
{
    db::Store& store = db::Store::instance();
    const bool wasOpen = store.isOpen();
    if (!wasOpen && store.open() != db::Store::OpenResult::Opened)
        return;
    if (store.upgradeToldOf())
        sys::IniManager(QStringLiteral("Kelnmain.ini"))
            .update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(kVersion));
    if (!wasOpen)
        store.close();
}

QString describe(const SafetyCopy& copy)
{
    return QStringLiteral("Datos de esta PC reemplazados el %1 a las %2")
        .arg(copy.when.toString(QStringLiteral("dd/MM/yyyy")), copy.when.toString(QStringLiteral("HH:mm:ss")));
}

QString whereTheReplacedDataWent(const SafetyCopy& copy)
{
    if (!copy.restorable)
        return QStringLiteral("Los datos que había en esta PC quedaron guardados tal como estaban, dañados, en la "
                              "carpeta|%1|El programa no puede traerlos de vuelta: no pasan su verificación.")
            .arg(QDir::toNativeSeparators(copy.location));
    // the folder on a line of its own, which the box keeps whole
    return QStringLiteral("Los datos que había en esta PC quedaron guardados en la carpeta|%1|Para traerlos de vuelta, "
                          "use %2 y elija en su lista \"%3\".")
        .arg(QDir::toNativeSeparators(copy.location), QString::fromUtf8(kRestoreEntry), describe(copy));
}

bool canBeBroughtBack(const QString& database, QString* problem)
{
    QString why;
    return db::checkDatabase(database, requiredTables(), problem ? problem : &why);
}

bool thisPcsDataCanBeBroughtBack(QString* problem, const std::function<bool()>& answer)
{
    return db::checkLiveDatabase(sys::dataPath(databaseFile), requiredTables(), problem, answer);
}

CopyReport makeBackup(const QString& location, const CopyProgress& progress)
{
    if (!QFileInfo(location).isDir())
        return report(CopyResult::LocationUnusable,
                      QStringLiteral("%1 no es una carpeta").arg(QDir::toNativeSeparators(location)));
    const QString folder = backupFolderIn(location);
    // Only the backup folder is made: a location that is gone (a drive taken out)
    // is never made again on another disk.
    if (const int error = unreachable(folder); error != 0)
        return report(CopyResult::LocationUnusable, cannotEnter(folder, error));
    // A backup folder that is the data folder itself (a link to it, or the data
    // folder named so) would have the copy take the place of the open database,
    // and whatever is saved afterwards go to a file no longer there; one among the
    // program's own files (its safety copies) would be taken for one of them. Both
    // are refused before anything is made there.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(sys::dataFolder()).canonicalFilePath())
        return report(CopyResult::LocationIsTheData,
                      QStringLiteral("La carpeta %1 es la carpeta de datos del programa: el resguardo no puede ir sobre "
                                     "los mismos datos que copia")
                          .arg(QDir::toNativeSeparators(folder)));
    if (QString problem; !sys::mayReplace(QDir(folder).filePath(databaseFile), &problem))
        return report(CopyResult::LocationIsTheData, problem);
    const bool made = !QFileInfo(folder).isDir();
    if (made && !QDir(location).mkdir(QString::fromLatin1(kBackupFolder)))
        return report(CopyResult::LocationUnusable,
                      QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder)));
    Teller teller(progress);
    const CopyReport written = writeBackup(folder, Copying::Checked, teller);
    // a first backup that failed leaves no folder that could pass for one
    if (!written.ok() && made)
        sys::removeOwnTree(folder);
    return written;
}

QString missingFilesText(const CopyReport& report, bool fromBackup)
{
    QStringList lines;
    if (const qsizetype n = report.missingFiles.size(); n > 0) {
        const QString where = fromBackup ? QStringLiteral("en el resguardo ni en la carpeta de datos")
                                         : QStringLiteral("en la carpeta de datos");
        lines << (n == 1 ? QStringLiteral("Falta un archivo que nombran los registros: %1|No está %2, y no se copió.")
                               .arg(someFiles(report.missingFiles), where)
                         : QStringLiteral("Faltan %1 archivos que nombran los registros: %2|No están %3, y no se "
                                          "copiaron.")
                               .arg(n)
                               .arg(someFiles(report.missingFiles), where));
    }
    if (!report.filesKeptFromBefore.isEmpty())
        lines << aboutFiles(report.filesKeptFromBefore,
                            QStringLiteral("Falta en la carpeta de datos un archivo que nombran los registros: %1|El "
                                           "resguardo conserva la copia que ya tenía."),
                            QStringLiteral("Faltan en la carpeta de datos %1 archivos que nombran los registros: %2|El "
                                           "resguardo conserva las copias que ya tenía."));
    if (!report.filesOutside.isEmpty()) {
        if (fromBackup)
            lines << aboutFiles(report.filesOutside,
                                QStringLiteral("No se trajo un archivo que nombran los registros: %1|Estaba fuera de la "
                                               "carpeta de datos de donde se hizo el resguardo, y no está en esta PC."),
                                QStringLiteral("No se trajeron %1 archivos que nombran los registros: %2|Estaban fuera de "
                                               "la carpeta de datos de donde se hizo el resguardo, y no están en esta PC."));
        else
            lines << aboutFiles(report.filesOutside,
                                QStringLiteral("Un archivo que nombran los registros está fuera de la carpeta de datos: "
                                               "%1|El resguardo no lo lleva. Para llevarlo, cópielo a la carpeta de datos "
                                               "y vuelva a elegirlo donde se usa."),
                                QStringLiteral("%1 archivos que nombran los registros están fuera de la carpeta de datos: "
                                               "%2|El resguardo no los lleva. Para llevarlos, cópielos a la carpeta de "
                                               "datos y vuelva a elegirlos donde se usan."));
    }
    for (const QStringList& group : report.clashingFiles) {
        const QString both = group.size() == 2 ? QStringLiteral("%1 y %2").arg(QDir::toNativeSeparators(group[0]),
                                                                               QDir::toNativeSeparators(group[1]))
                                               : someFiles(group);
        lines << (fromBackup
                      ? QStringLiteral("El disco de la carpeta de datos no distingue mayúsculas de minúsculas en los "
                                       "nombres y no puede guardar a la vez %1: no se trajo ninguno.|Para traerlos, "
                                       "use una carpeta de datos en un disco que los distinga.")
                            .arg(both)
                      : QStringLiteral("El disco del resguardo no distingue mayúsculas de minúsculas en los nombres y no "
                                       "puede guardar a la vez %1: no se copió ninguno.|Cambie el nombre de uno de ellos "
                                       "en la carpeta de datos (y vuelva a elegirlo donde se usa), o haga el resguardo "
                                       "en un disco que los distinga.")
                            .arg(both));
    }
    return lines.join(QLatin1Char('|'));
}

QStringList filesTheCopyReplaces(const QString& backupFolder, const QString& backupDatabase)
{
    const QString files = QDir(backupFolder).filePath(QString::fromLatin1(kBackupFiles));
    // only a file the backup holds replaces one: without any, its records need no reading
    if (QDir(files).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return {};
    const QString data = sys::dataFolder();
    const std::optional<QStringList> named = filesNamedIn(backupDatabase, {files, data});
    return filesToBring(files, named.value_or(QStringList())).replaced;
}

CopyReport bringBackup(const QString& backupFolder, Bring what, const CopyProgress& progress)
{
    if (!holdsBackup(backupFolder))
        return noDatabaseIn(backupFolder);
    const QDir backup(backupFolder);
    sys::FileSetReplacement replacement(sys::dataFolder());
    if (!replacement.begin())
        return report(CopyResult::Failed, replacement.error());
    const QString current = sys::dataPath(databaseFile);
    // What is replaced stays in the data folder, for a restore to bring back (below):
    // its copy is written and checked meanwhile. An early return waits for it here,
    // before the replacement is undone and takes it away.
    std::future<SafetyCopyWritten> safetyCopy;
    if (QFileInfo::exists(current))
        safetyCopy = std::async(std::launch::async, writeSafetyCopy, replacement.keptFolder());
    // A stop is undone as a failure is, once the safety copy being written meanwhile
    // is whole (the undo takes it away with the rest).
    Teller teller(progress);
    const auto stopped = [&teller, &safetyCopy] {
        teller.waitFor(safetyCopy, stepOf(CopyStage::SafetyCopy));
        return stoppedByTheUser();
    };

    // The candidate is copied beside the data and checked there, so that what is
    // checked is what will be used; nothing of the data has been touched yet. What
    // is wrong with the copy is told of the backup's file, which it copies.
    QString problem;
    const QString staged = replacement.stagingPath(databaseFile);
    const CopyStep copyingDatabase{CopyStage::Database, databaseFile, 0, 0, 0,
                                   QFileInfo(backup.filePath(databaseFile)).size()};
    if (!teller.during(copyingDatabase,
                       [&] { return sys::copyFileDurably(backup.filePath(databaseFile), staged, &problem); }))
        return report(CopyResult::BackupDamaged, problem);
    if (teller.stopped())
        return stopped();
    // A data folder a program left as it died keeps its latest rows in the log beside
    // the database: they come with it, folded in here, never in the folder read.
    const QString log = backup.filePath(databaseFile + QLatin1String("-wal"));
    if (QFileInfo(log).isFile()) {
        const CopyStep copyingLog{CopyStage::Database, databaseFile + QLatin1String("-wal"), 0, 0, 0,
                                  QFileInfo(log).size()};
        if (!teller.during(copyingLog,
                           [&] { return sys::copyFileDurably(log, staged + QLatin1String("-wal"), &problem); }))
            return report(CopyResult::BackupDamaged, problem);
        if (!teller.during(copyingLog, [&] { return db::makeSelfContained(staged, &problem); }))
            return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    }
    if (!db::checkDatabase(staged, requiredTables(), &problem, teller.answering(stepOf(CopyStage::Checking))))
        return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    if (teller.stopped())
        return stopped();
    if (!db::makeSelfContained(staged, &problem))
        return report(CopyResult::Failed, problem);
    QStringList names{databaseFile};
    for (const QString& name : settingsFiles(backupFolder)) {
        // A settings file this PC holds under its name in other letters, on a disk
        // that takes names in any case as one, is this very file there: it is
        // replaced under the name it has here, and moved once.
        const QString here = sys::spellingIn(sys::dataFolder(), name);
        const QString placed = here.isEmpty() ? name : here;
        if (names.contains(placed))
            continue;
        if (!teller.during(stepOf(CopyStage::Settings, name), [&] {
                return sys::copyFileDurably(backup.filePath(name), replacement.stagingPath(placed), &problem);
            }))
            return report(CopyResult::BackupDamaged, problem);
        names << placed;
        if (teller.stopped())
            return stopped();
    }
    // The files its records name come with it, when the backup holds them and the
    // data folder does not hold them alike; what this PC holds at their paths
    // goes with the safety copy.
    const QString files = backup.filePath(QString::fromLatin1(kBackupFiles));
    QStringList outside;
    const std::optional<QStringList> named = teller.during(stepOf(CopyStage::Looking), [&] {
        return filesNamedIn(staged, {files, sys::dataFolder()}, &problem, &outside);
    });
    if (!named)
        return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    // what is to be copied is known before the first copy, so that each is told with
    // how many there are and how far the copy has gone
    const std::pair<FilesBrought, QList<FileToCopy>> planned = teller.during(stepOf(CopyStage::Looking), [&] {
        FilesBrought planned = filesToBring(files, *named);
        QList<FileToCopy> measured;
        for (const QString& relative : std::as_const(planned.brought))
            measured.append({relative, carriedFileAt(files, relative).size});
        return std::make_pair(planned, measured);
    });
    const FilesBrought& plan = planned.first;
    if (teller.stopped())
        return stopped();
    switch (teller.copyEach(CopyStage::Files, planned.second, [&](const FileToCopy& file) {
        QString written;
        return copyCarriedFile(files, replacement.stagingPath({}), file.relative, {}, &written, &problem);
    })) {
    case Teller::Each::Failed:
        return report(CopyResult::BackupDamaged, problem);
    case Teller::Each::Stopped:
        return stopped();
    case Teller::Each::Done:
        break;
    }
    teller.tell(stepOf(CopyStage::Opening));
    if (teller.stopped())
        return stopped();

    db::Store::instance().close();
    db::Store& store = db::Store::instance();
    // Data that passed their checks, refused by the data folder's disk as they open
    // to be written: it lacks what the database needs to work on it (a shared index
    // of its log whose length it refuses to set, locks).
    const auto diskRefuses = [&store](db::Store::OpenResult openedAs) {
        if (openedAs == db::Store::OpenResult::OpenedReadOnly)
            return QStringLiteral("No se puede escribir en la carpeta de datos %1: %2. No se cambió nada.")
                .arg(QDir::toNativeSeparators(sys::dataFolder()), sys::fileSystemReason(EROFS));
        if (!store.refusedByTheDisk())
            return QString();
        return db::diskCannotHoldTheData(sys::dataFolder(), store.lastError()) + QStringLiteral(" No se cambió nada.");
    };
    // This PC's settings record goes into the new database before it takes the
    // place of the old one: both arrive together or not at all. (A PC that never
    // had one takes the other PC's; one whose settings cannot be read gets nothing.)
    bool settingsKept = false;
    if (what == Bring::AllButSettings) {
        switch (db::tableIn(current, INICIAL.label(), &problem)) {
        case db::TablePresence::Unreadable:
            // a disk that keeps no database reads none either
            if (const QString refused = diskRefuses(store.openAt(staged)); !refused.isEmpty()) {
                store.close();
                return report(CopyResult::Failed, refused);
            }
            store.close();
            return report(CopyResult::Failed,
                          QStringLiteral("La configuración de esta PC no se puede leer (%1)").arg(problem));
        case db::TablePresence::Present:
            if (!db::replaceTableRows(staged, current, INICIAL.label(), &problem))
                return report(CopyResult::Failed,
                              QStringLiteral("La configuración de esta PC no se pudo conservar (%1)").arg(problem));
            settingsKept = true;
            break;
        case db::TablePresence::Absent:
            break;
        }
    }

    // The new data are opened where they are staged, on the data folder's own disk,
    // upgraded when they are of an earlier version and given this PC's default
    // boat, and closed whole: nothing of them changes once they are in place, so
    // that what the journal marks of them proves them there, whatever the disk.
    const db::Store::OpenResult openedAs = store.openAt(staged);
    const bool opened = openedAs == db::Store::OpenResult::Opened && store.schemaVersion() >= 1
        && store.schemaVersion() <= db::Store::kSchemaVersion;
    // Data of an earlier version were upgraded as they opened: said with the copy's message.
    const std::optional<int> upgradedFrom = store.pendingUpgrade();
    if (!opened) {
        problem = diskRefuses(openedAs);
        if (problem.isEmpty())
            problem = QStringLiteral("Los datos copiados no se pueden abrir (%1)").arg(store.lastError());
    }
    // This PC's default boat names a boat of this PC's numbering: among the boats
    // that came it is found again by its name, or there is none.
    const bool settled = opened && (!settingsKept || keepDefaultBoatAmongTheNew(&problem));
    store.close();
    if (!settled)
        return report(CopyResult::Failed, problem);
    if (!db::makeSelfContained(staged, &problem))
        return report(CopyResult::Failed, problem);
    if (teller.stopped())
        return stopped();

    // What is replaced stays in the data folder, for a restore to bring back: with
    // the replacement, which it follows into place or out with an undo.
    SafetyCopy kept;
    if (safetyCopy.valid()) {
        teller.waitFor(safetyCopy, stepOf(CopyStage::SafetyCopy));
        const SafetyCopyWritten written = safetyCopy.get();
        const QString keptFiles = QDir(backupFolderIn(replacement.keptFolder())).filePath(QString::fromLatin1(kBackupFiles));
        QList<FileToCopy> keeping;
        if (written.report.ok())
            for (const QString& relative : std::as_const(plan.replaced))
                if (const CarriedFile here = carriedFileAt(sys::dataFolder(), relative); here.plain)
                    keeping.append({relative, here.size});
        switch (teller.copyEach(CopyStage::SafetyCopy, keeping, [&](const FileToCopy& file) {
            QString copied;
            return copyCarriedFile(sys::dataFolder(), keptFiles, file.relative, {}, &copied, &problem);
        })) {
        case Teller::Each::Failed:
            return report(CopyResult::Failed,
                          QStringLiteral("No se pudo guardar una copia de los datos de esta PC: %1").arg(problem));
        case Teller::Each::Stopped:
            return stoppedByTheUser();
        case Teller::Each::Done:
            break;
        }
        const CopyReport made = keepSafetyCopy(replacement, written);
        if (!made.ok())
            return made;
        kept = made.kept;
    }
    if (teller.stopped())
        return stoppedByTheUser();
    // From here on the files change places, together, and the copy is not stopped.
    teller.placing();

    // Said by the next start when this program dies, or is ended, before its own
    // message has been read; and when it dies midway, what the next start undid.
    const bool fromAnotherPc = what == Bring::AllButSettings;
    const QString finished = fromAnotherPc ? QStringLiteral("La copia de datos desde otra PC se completó")
                                           : QStringLiteral("La restauración de datos desde el resguardo se completó");
    replacement.setNote(kept.isValid() ? finished + QLatin1Char('|') + whereTheReplacedDataWent(kept) : finished,
                        fromAnotherPc ? QStringLiteral("La última copia de datos desde otra PC no llegó a terminar y se "
                                                       "deshizo")
                                      : QStringLiteral("La última restauración de datos desde un resguardo no llegó a "
                                                       "terminar y se deshizo"));

    // The old database's journals go aside with it and never stay beside the new one.
    // A settings file under its name in other letters would be read in place of the
    // one that comes; the logbook is opened by its own name, which the copy brings,
    // and another spelling of it stays as it is.
    QStringList companions{databaseFile + QLatin1String("-wal"), databaseFile + QLatin1String("-shm"),
                           databaseFile + QLatin1String("-journal")};
    for (const QString& variant : caseVariants(sys::dataFolder(), names))
        if (variant.compare(databaseFile, Qt::CaseInsensitive) != 0)
            companions << variant;
    // The journal reads every file it moves (to know it again whatever the disk):
    // seconds over a gigabyte of photos, the window answering meanwhile.
    if (!teller.during(stepOf(CopyStage::Placing), [&] { return replacement.swap(names + plan.brought, companions); }))
        return report(CopyResult::Failed, replacement.error());
    if (!teller.during(stepOf(CopyStage::Placing),
                       [&] { return replacement.commit(sys::FileSetReplacement::Said::Later); })) {
        // a rollback that fails leaves its journal, by which the next start puts the
        // data folder right before anything reads it
        const QString failure = replacement.error();
        static_cast<void>(replacement.rollback());
        return report(CopyResult::Failed, failure);
    }
    CopyReport done = report(CopyResult::Done, {});
    done.kept = kept;
    done.upgradedFrom = upgradedFrom;
    done.missingFiles = plan.missing;
    done.clashingFiles = plan.clashing;
    // what names a file elsewhere that is here all the same keeps naming it
    for (const QString& path : std::as_const(outside))
        if (!QFileInfo(path).isFile())
            done.filesOutside << path;
    return done;
}

} // namespace shell
