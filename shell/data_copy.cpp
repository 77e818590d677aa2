#include "data_copy.h"
#include "carried_files.h"
#include "copy_teller.h"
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
// Beside a backup's database, the digest of its bytes as they passed the whole
// check (db::checkDatabase): a restore whose copy of the database has those bytes
// need not read it whole again to check it.
const QString checkedDigest = databaseFile + QStringLiteral(".verificada");
// Where a backup writes the files its records name before they take their places
// among its files, each at its path: under its own name, which the disk is asked to
// hold as it is made there.
const QString stagedFiles = QString::fromLatin1(kBackupFiles) + partialSuffix;

CopyReport report(CopyResult result, const QString& problem)
{
    return {result, problem, {}, std::nullopt};
}

CopyReport stoppedByTheUser()
{
    return report(CopyResult::Stopped, {});
}

// The two ends of a copy: the folder it reads and the one it writes, and whether
// the one it reads is a backup (a restore, a copy from another PC) or the data
// folder (a backup, a safety copy). A failure is told naming the end that failed.
struct Ends {
    CopyEnd from;
    CopyEnd to;
    bool fromBackup = false;
};

// The report of a copy that failed at one of its ends: a backup that cannot be
// read is unusable, or (its disk gone) lost for now; anything else fails the copy.
CopyReport failedAt(const Ends& ends, const CopyFailed& failed)
{
    if (failed.end == CopyFailed::End::From && ends.fromBackup)
        return report(failed.fromGone ? CopyResult::BackupLost : CopyResult::BackupDamaged, failed.problem);
    return report(CopyResult::Failed, failed.problem);
}

// The same of one file copied whole (a database, a settings file) from `fromRoot`.
CopyReport failedAt(const Ends& ends, const sys::CopyFailure& why, const QString& name, const QString& fromRoot)
{
    CopyFailed failed;
    if (why.side == sys::CopyFailure::Side::Reading) {
        failed.end = CopyFailed::End::From;
        failed.fromGone = diskGone(why.error) || !sys::foundAt(fromRoot).folder;
        failed.problem = failed.fromGone ? cannotRead(ends.from, why.error) : cannotRead(ends.from, why.error, name);
    } else {
        failed.end = CopyFailed::End::To;
        failed.problem = cannotWrite(ends.to, why.error);
    }
    return failedAt(ends, failed);
}

// A step a library takes on a disk and says only that it failed (SQLite's): the
// end whose disk shows why (full, read-only) failed; otherwise `otherwise`.
CopyReport failedWriting(const CopyEnd& end, const CopyReport& otherwise)
{
    if (const QString cause = sys::diskCondition(end.folder); !cause.isEmpty())
        return report(CopyResult::Failed, QStringLiteral("No se pudo grabar en %1 %2: %3")
                                              .arg(end.words, QDir::toNativeSeparators(end.folder), cause));
    return otherwise;
}

// The files carried from one end of a copy to the other (carryFiles), as the end
// of the copy when they end it: a failure naming the end that failed, or a stop;
// nothing once each was carried or named.
std::optional<CopyReport> carry(Teller& teller, CopyStage stage, const QList<FileToCopy>& files, const Ends& ends,
                                const QString& fromRoot, const QString& toRoot, FilesNotCarried* named,
                                QList<FileToCopy>* carried)
{
    CopyFailed failed;
    switch (carryFiles(teller, stage, files, ends.from, fromRoot, ends.to, toRoot, named, carried, &failed)) {
    case Teller::Each::Failed:
        return failedAt(ends, failed);
    case Teller::Each::Stopped:
        return stoppedByTheUser();
    case Teller::Each::Done:
        break;
    }
    return std::nullopt;
}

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

// What a backup that died midway left under temporary names goes, whatever it is
// (a pipe, a link, broken or not, listed too): its name is taken away, nothing
// opened. A folder at a file's working name stays, and is said as the file is
// written; the folder of the files being carried, wholly the program's, goes.
void clearLeftovers(const QDir& backup)
{
    QStringList leftovers;
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        leftovers << QLatin1Char('*') + partialSuffix + QLatin1String(end);
    for (const QString& leftover : backup.entryList(leftovers, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(backup.filePath(leftover));
    if (sys::foundAt(backup.filePath(stagedFiles)).any)
        sys::removeOwnTree(backup.filePath(stagedFiles));
}

// Gives each file carried into the folder of the files being carried (`staged`)
// its place among the backup's files (`files`), making the folders on the way:
// what stood at a folder's name that is none goes, the backup being the program's.
bool placeCarried(const QString& staged, const QString& files, const QList<FileToCopy>& carried, QString* problem)
{
    for (const FileToCopy& file : carried) {
        QString at = QDir::cleanPath(files);
        const QStringList parts = file.relative.split(QLatin1Char('/'));
        for (qsizetype i = -1; i + 1 < parts.size(); ++i) {
            if (i >= 0)
                at += QLatin1Char('/') + parts[i];
            if (sys::foundAt(at).folder)
                continue;
            if (sys::foundAt(at).any)
                sys::removeOwnTree(at);
            if (!QDir().mkdir(at)) {
                *problem = QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(at));
                return false;
            }
        }
        if (!sys::replaceFile(QDir(staged).filePath(file.relative), QDir(files).filePath(file.relative), problem))
            return false;
    }
    return true;
}

// Carries the files the records of the backup's database (written at `database`)
// name into the backup in `folder`, under the folder of the files being carried
// (`staged`), each told to `teller` as it is copied: those the backup does not hold
// as they are in the data folder. `carried` receives what was copied, `plan` what
// the backup holds and names. Nothing when it ends the backup: a failure, or a stop.
std::optional<CopyReport> carryIntoBackup(const QString& folder, const NamedFiles& named, bool keepsCase,
                                          const Ends& ends, BackupFiles* plan, QList<FileToCopy>* carried,
                                          Teller& teller)
{
    const QString files = QDir(folder).filePath(QString::fromLatin1(kBackupFiles));
    const QString data = sys::dataFolder();
    // What is to be copied is known before the first copy, so that each is told
    // with how many there are and how far the copy has gone.
    *plan = teller.during(stepOf(CopyStage::Looking), [&] {
        // what an older backup left under working names among the files goes
        keepOnly(files, [](const QString& relative) { return !relative.endsWith(partialSuffix); });
        return backupFiles(named, data, files, keepsCase, CarriedList::of(folder));
    });
    if (teller.stopped())
        return stoppedByTheUser();
    return carry(teller, CopyStage::Files, plan->toCopy, ends, data, QDir(folder).filePath(stagedFiles), &plan->named,
                 carried);
}

// Writes the data folder's database and settings files into `folder` (which is
// there): every file under a temporary name, flushed and checked, then all take
// their names, the database last. A backup checked whole carries the files its
// records name too. Each file is told to `teller` as it is copied; a stop it was
// asked for takes away what was written, as a failure does. A failure is told
// naming the data folder or `target`, the folder as the user knows it.
CopyReport writeBackup(const QString& folder, Copying copying, const CopyEnd& target, Teller& teller)
{
    const QDir backup(folder);
    const Ends ends{dataFolderEnd(), target, false};
    QString problem;
    // whether the backup's disk keeps apart names that differ in letter case
    const bool keepsCase = copying == Copying::AsItIs || sys::keepsCaseApart(folder);
    clearLeftovers(backup);

    // Temporary name -> real name, in the order they take their names: the settings
    // files first, the database last. A backup that fails takes away each file it
    // wrote, by its mark: never what was put at its name meanwhile.
    QList<Written> written;
    auto removeWritten = qScopeGuard([&] {
        for (const Written& file : written)
            if (sys::standsAsMade(file.partial, file.mark, sys::MadeKind::File))
                QFile::remove(file.partial);
        if (sys::foundAt(backup.filePath(stagedFiles)).folder)
            sys::removeOwnTree(backup.filePath(stagedFiles));
    });
    const auto wrote = [&written](const QString& partial, const QString& final) {
        written.append({partial, final, sys::foundAt(partial).mark});
    };
    const QStringList settings = settingsFiles(sys::dataFolder());
    for (const QString& name : settings) {
        const QString source = sys::dataPath(name);
        const QString partial = backup.filePath(name + partialSuffix);
        sys::CopyFailure why;
        if (!teller.during(stepOf(CopyStage::Settings, name),
                           [&] { return sys::copyFileDurably(source, partial, &problem, &why); }))
            return why.side == sys::CopyFailure::Side::None ? report(CopyResult::Failed, problem)
                                                            : failedAt(ends, why, name, sys::dataFolder());
        wrote(partial, backup.filePath(name));
        if (!sys::sameContents(source, partial))
            return report(CopyResult::Failed, QStringLiteral("%1 no quedó igual a %2").arg(partial, source));
        if (teller.stopped())
            return stoppedByTheUser();
    }
    const QString source = sys::dataPath(databaseFile);
    const QString database = backup.filePath(databaseFile + partialSuffix);
    const CopyStep snapshot{CopyStage::Database, databaseFile, 0, 0, 0, QFileInfo(source).size()};
    BackupFiles plan;
    QList<FileToCopy> carried;
    if (!teller.during(snapshot, [&] { return db::snapshotDatabase(source, database, &problem); })) {
        if (copying == Copying::Checked)
            return failedWriting(ends.to, report(CopyResult::Failed, problem));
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
            std::optional<NamedFiles> files;
            QString why;
        };
        std::future<Naming> naming = std::async(std::launch::async, [database, data = sys::dataFolder()] {
            Naming n;
            n.files = filesNamedIn(database, {data}, &n.why);
            return n;
        });
        // and the digest of the bytes checked, which a restore takes for the check
        std::future<QByteArray> digest =
            std::async(std::launch::async, [database] { return sys::contentDigest(database); });
        if (teller.stopped()) {
            teller.waitFor(naming, stepOf(CopyStage::Looking));
            teller.waitFor(digest, stepOf(CopyStage::Checking));
            return stoppedByTheUser();
        }
        const bool checked =
            db::checkDatabase(database, requiredTables(), &problem, teller.answering(stepOf(CopyStage::Checking)));
        teller.waitFor(naming, stepOf(CopyStage::Looking));
        teller.waitFor(digest, stepOf(CopyStage::Checking));
        const auto [named, why] = naming.get();
        if (!checked)
            return failedWriting(ends.to, report(CopyResult::Failed, aboutTheDatabase(database, problem)));
        if (!named)
            return report(CopyResult::Failed, aboutTheDatabase(database, why));
        const QString digestPartial = backup.filePath(checkedDigest + partialSuffix);
        if (int error = 0; !sys::writeOwnFileAnew(digestPartial, digest.get() + '\n', &error))
            return failedAt(ends, sys::CopyFailure{sys::CopyFailure::Side::Writing, error}, checkedDigest, folder);
        wrote(digestPartial, backup.filePath(checkedDigest));
        if (teller.stopped())
            return stoppedByTheUser();
        if (std::optional<CopyReport> ended = carryIntoBackup(folder, *named, keepsCase, ends, &plan, &carried, teller))
            return *ended;
    } else {
        wrote(database, backup.filePath(databaseFile));
    }
    if (teller.stopped())
        return stoppedByTheUser();

    // Every file is whole and checked: now they take their names, the database last.
    teller.placing();
    const QString files = backup.filePath(QString::fromLatin1(kBackupFiles));
    if (!placeCarried(backup.filePath(stagedFiles), files, carried, &problem))
        return report(CopyResult::Failed, problem);
    for (const Written& file : std::as_const(written))
        if (!sys::replaceFile(file.partial, file.final, &problem))
            return report(CopyResult::Failed, problem);
    removeWritten.dismiss();
    sys::removeOwnTree(backup.filePath(stagedFiles));
    for (const QString& variant : caseVariants(folder, settings))
        QFile::remove(backup.filePath(variant));
    if (copying == Copying::Checked) {
        // The list of what it carried, with the moments each disk gives them now.
        for (const FileToCopy& file : std::as_const(carried))
            plan.list.set(file.relative, {file.size, file.modified, carriedFileAt(files, file.relative).modified});
        const QString list = backup.filePath(QString::fromLatin1(kCarriedList));
        const QByteArray listed = plan.list.text();
        if (int error = 0; listed.isEmpty() || !sys::writeOwnFileAnew(list + partialSuffix, listed, &error)
                           || !sys::replaceFile(list + partialSuffix, list))
            QFile::remove(list);   // none rather than one that says what is no longer so
        // What the database in place names stays: a file no record names any more goes
        // (its path compared as the disk compares names).
        QSet<QString> kept;
        for (const QString& relative : std::as_const(plan.present))
            kept.insert(keepsCase ? relative : relative.toCaseFolded());
        keepOnly(files, [&kept, keepsCase](const QString& relative) {
            return kept.contains(keepsCase ? relative : relative.toCaseFolded());
        });
    }
    sys::syncFolder(folder);
    CopyReport done = report(CopyResult::Done, {});
    done.files = plan.named;
    return done;
}

// The folder of a safety copy: named by its moment, so that the newest sorts last.
const QString momentFormat = QString::fromLatin1(sys::kSafetyCopyMoment);

// The data as they are now, written into the replacement's kept folder as a safety
// copy, with whether they pass the check (`restorable`; `dataPass` when the caller
// has just found it). It reads the data folder's files and writes only inside the
// kept folder, so that it runs beside the copy of the backup.
struct SafetyCopyWritten {
    CopyReport report;
    bool restorable = false;
};

SafetyCopyWritten writeSafetyCopy(const QString& keptFolder, std::optional<bool> dataPass)
{
    const QString folder = backupFolderIn(keptFolder);
    if (!QDir().mkpath(folder))
        return {failedWriting(dataFolderEnd(), report(CopyResult::Failed, QStringLiteral("No se pudo crear la carpeta %1")
                                                                               .arg(QDir::toNativeSeparators(folder)))),
                false};
    // Whether the copy can be brought back is whether the data it copies pass the
    // whole check: read from the data folder while the copy is written, page for
    // page as the snapshot takes them (no program writes them meanwhile), rather
    // than from the copy once written, which would read the whole again after it.
    std::future<bool> restorable = std::async(dataPass ? std::launch::deferred : std::launch::async, [dataPass] {
        QString problem;
        return dataPass ? *dataPass : thisPcsDataCanBeBroughtBack(&problem);
    });
    Teller untold;
    CopyReport made = writeBackup(folder, Copying::AsItIs, dataFolderEnd(), untold);
    if (!made.ok()) {
        restorable.wait();
        sys::removeOwnTree(keptFolder);
        made.problem = QStringLiteral("No se pudo guardar una copia de los datos de esta PC: %1").arg(made.problem);
        return {made, false};
    }
    return {made, restorable.get()};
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
    const CopyReport written = writeBackup(folder, Copying::Checked, backupEnd(folder), teller);
    // a first backup that failed leaves no folder that could pass for one
    if (!written.ok() && made)
        sys::removeOwnTree(folder);
    return written;
}

QString missingFilesText(const CopyReport& report, bool fromBackup)
{
    return notCarriedText(report.files, fromBackup);
}

QStringList filesTheCopyReplaces(const QString& backupFolder, const QString& backupDatabase)
{
    const QString files = QDir(backupFolder).filePath(QString::fromLatin1(kBackupFiles));
    // only a file the backup holds replaces one: without any, its records need no reading
    if (QDir(files).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return {};
    const QString data = sys::dataFolder();
    const std::optional<NamedFiles> named = filesNamedIn(backupDatabase, {files, data});
    return broughtFiles(named.value_or(NamedFiles{}), files, data, sys::keepsCaseApart(data)).replaced;
}

namespace {

// A restore or a copy from another PC, step by step, each named for what it
// decides: nothing of the data folder changes until the last, which puts the files
// copied in place together (or none). Each step ends the copy with a report, or
// lets the next one go on.
class Bringing {
public:
    Bringing(const QString& backupFolder, Bring what, const CopyProgress& progress, std::optional<bool> dataPass)
        : backup_(backupFolder),
          what_(what),
          dataPass_(dataPass),
          replacement_(sys::dataFolder()),
          teller_(progress),
          ends_{backupEnd(backupFolder), dataFolderEnd(), true},
          files_(backup_.filePath(QString::fromLatin1(kBackupFiles))),
          staged_(replacement_.stagingPath(databaseFile))
    {
    }

    CopyReport run()
    {
        using Step = std::optional<CopyReport> (Bringing::*)();
        for (const Step step : {&Bringing::begin, &Bringing::stageDatabase, &Bringing::stageSettings,
                                &Bringing::stageFiles, &Bringing::settle, &Bringing::keepWhatGoes})
            if (std::optional<CopyReport> ended = (this->*step)())
                return *ended;
        return place();
    }

private:
    using Ended = std::optional<CopyReport>;

    // The working folder made, and what an earlier copy left half done put right:
    // one that moved anything (a file back, a file of its own taken away, its safety
    // copy put among the others) stops this copy, whose question looked at the
    // files as they were before.
    Ended begin()
    {
        if (!replacement_.begin())
            return report(replacement_.foundEarlier() ? CopyResult::EarlierCopyFound : CopyResult::Failed,
                          replacement_.error());
        // What is replaced stays in the data folder, for a restore to bring back
        // (keepWhatGoes): its copy is written meanwhile. An early end
        // waits for it, before the replacement is undone and takes it away.
        if (QFileInfo::exists(sys::dataPath(databaseFile)))
            safetyCopy_ = std::async(std::launch::async, writeSafetyCopy, replacement_.keptFolder(), dataPass_);
        return std::nullopt;
    }

    // A stop is undone as a failure is, once the safety copy being written
    // meanwhile is whole (the undo takes it away with the rest).
    CopyReport stopped()
    {
        teller_.waitFor(safetyCopy_, stepOf(CopyStage::SafetyCopy));
        return stoppedByTheUser();
    }

    // The backup's database is copied beside the data and checked there, so that
    // what is checked is what will be used; what is wrong with the copy is told of
    // the backup's file, which it copies. A data folder a program left as it died
    // keeps its latest rows in the log beside the database: they come with it,
    // folded in here, never in the folder read.
    Ended stageDatabase()
    {
        QString problem;
        for (const QString& name : {databaseFile, databaseFile + QLatin1String("-wal")}) {
            const QString from = backup_.filePath(name);
            if (name != databaseFile && !QFileInfo(from).isFile())
                continue;
            sys::CopyFailure why;
            const CopyStep copying{CopyStage::Database, name, 0, 0, 0, QFileInfo(from).size()};
            if (!teller_.during(copying, [&] {
                    return sys::copyFileDurably(from, staged_ + name.mid(databaseFile.size()), &problem, &why);
                }))
                return failedAt(ends_, why, name, backup_.path());
            if (teller_.stopped())
                return stopped();
        }
        const QString database = backup_.filePath(databaseFile);
        if (QFileInfo::exists(staged_ + QLatin1String("-wal"))
            && !teller_.during(stepOf(CopyStage::Database, databaseFile + QLatin1String("-wal")),
                               [&] { return db::makeSelfContained(staged_, &problem); }))
            return failedWriting(ends_.to, report(CopyResult::BackupDamaged, aboutTheDatabase(database, problem)));
        if (!(checkedAtTheBackup() ? db::checkKnownDatabase(staged_, requiredTables(), &problem)
                                   : db::checkDatabase(staged_, requiredTables(), &problem,
                                                       teller_.answering(stepOf(CopyStage::Checking)))))
            return failedWriting(ends_.to, report(CopyResult::BackupDamaged, aboutTheDatabase(database, problem)));
        if (teller_.stopped())
            return stopped();
        if (!db::makeSelfContained(staged_, &problem))
            return failedWriting(ends_.to, report(CopyResult::Failed, problem));
        return std::nullopt;
    }

    // Whether the database copied beside the data holds, byte for byte, the one its
    // backup checked whole as it was made: its digest, read here from the copy,
    // is the one written down beside it then (a log folded in makes other bytes).
    bool checkedAtTheBackup()
    {
        const QString recorded = backup_.filePath(checkedDigest);
        if (QFileInfo(backup_.filePath(databaseFile + QLatin1String("-wal"))).isFile() || !sys::foundAt(recorded).plainFile)
            return false;
        QFile file(recorded);
        if (file.size() > 1024 || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray digest = file.readAll().trimmed();
        return !digest.isEmpty()
            && teller_.during(stepOf(CopyStage::Checking), [this] { return sys::contentDigest(staged_); }) == digest;
    }

    // A settings file this PC holds under its name in other letters, on a disk that
    // takes names in any case as one, is this very file there: it is replaced
    // under the name it has here, and moved once.
    Ended stageSettings()
    {
        QString problem;
        for (const QString& name : settingsFiles(backup_.path())) {
            const QString here = sys::spellingIn(sys::dataFolder(), name);
            const QString placed = here.isEmpty() ? name : here;
            if (names_.contains(placed))
                continue;
            sys::CopyFailure why;
            if (!teller_.during(stepOf(CopyStage::Settings, name), [&] {
                    return sys::copyFileDurably(backup_.filePath(name), replacement_.stagingPath(placed), &problem, &why);
                }))
                return failedAt(ends_, why, name, backup_.path());
            names_ << placed;
            if (teller_.stopped())
                return stopped();
        }
        return std::nullopt;
    }

    // The files its records name come with it, when the backup holds them and the
    // data folder does not hold them alike (broughtFiles); what this PC holds at
    // their paths goes with the safety copy.
    Ended stageFiles()
    {
        QString problem;
        const std::optional<NamedFiles> named = teller_.during(stepOf(CopyStage::Looking), [&] {
            return filesNamedIn(staged_, {files_, sys::dataFolder()}, &problem);
        });
        if (!named)
            return report(CopyResult::BackupDamaged, aboutTheDatabase(backup_.filePath(databaseFile), problem));
        // what is to be copied is known before the first copy, so that each is told
        // with how many there are and how far the copy has gone
        plan_ = teller_.during(stepOf(CopyStage::Looking), [&] {
            return broughtFiles(*named, files_, sys::dataFolder(), sys::keepsCaseApart(sys::dataFolder()));
        });
        if (teller_.stopped())
            return stopped();
        if (const Ended ended = carry(teller_, CopyStage::Files, plan_.toCopy, ends_, files_, replacement_.stagingPath({}),
                                      &plan_.named, &brought_))
            return ended->result == CopyResult::Stopped ? stopped() : *ended;
        teller_.tell(stepOf(CopyStage::Opening));
        if (teller_.stopped())
            return stopped();
        return std::nullopt;
    }

    // Data that passed their checks, refused by the data folder's disk as they open
    // to be written: it lacks what the database needs to work on it (a shared index
    // of its log whose length it refuses to set, locks).
    QString diskRefuses(db::Store::OpenResult openedAs) const
    {
        db::Store& store = db::Store::instance();
        if (openedAs == db::Store::OpenResult::OpenedReadOnly)
            return QStringLiteral("No se puede escribir en la carpeta de datos %1: %2. No se cambió nada.")
                .arg(QDir::toNativeSeparators(sys::dataFolder()), sys::fileSystemReason(EROFS));
        if (!store.refusedByTheDisk())
            return QString();
        return db::diskCannotHoldTheData(sys::dataFolder(), store.lastError()) + QStringLiteral(" No se cambió nada.");
    }

    // The new data are opened where they are staged, on the data folder's own disk,
    // upgraded when they are of an earlier version and given this PC's settings
    // (bringing another PC's) and default boat, and closed whole: nothing of them
    // changes once they are in place, so that what the journal marks of them proves
    // them there, whatever the disk. Both arrive together or not at all.
    Ended settle()
    {
        QString problem;
        const QString current = sys::dataPath(databaseFile);
        db::Store::instance().close();
        db::Store& store = db::Store::instance();
        // (A PC that never had settings takes the other PC's; one whose settings
        // cannot be read gets nothing.)
        bool settingsKept = false;
        if (what_ == Bring::AllButSettings) {
            switch (db::tableIn(current, INICIAL.label(), &problem)) {
            case db::TablePresence::Unreadable:
                // a disk that keeps no database reads none either
                if (const QString refused = diskRefuses(store.openAt(staged_)); !refused.isEmpty()) {
                    store.close();
                    return report(CopyResult::Failed, refused);
                }
                store.close();
                return report(CopyResult::Failed,
                              QStringLiteral("La configuración de esta PC no se puede leer (%1)").arg(problem));
            case db::TablePresence::Present:
                if (!db::replaceTableRows(staged_, current, INICIAL.label(), &problem))
                    return failedWriting(ends_.to, report(CopyResult::Failed,
                                                          QStringLiteral("La configuración de esta PC no se pudo "
                                                                         "conservar (%1)")
                                                              .arg(problem)));
                settingsKept = true;
                break;
            case db::TablePresence::Absent:
                break;
            }
        }
        const db::Store::OpenResult openedAs = store.openAt(staged_);
        const bool opened = openedAs == db::Store::OpenResult::Opened && store.schemaVersion() >= 1
            && store.schemaVersion() <= db::Store::kSchemaVersion;
        // Data of an earlier version were upgraded as they opened: said with the copy's message.
        upgradedFrom_ = store.pendingUpgrade();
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
            return failedWriting(ends_.to, report(CopyResult::Failed, problem));
        if (!db::makeSelfContained(staged_, &problem))
            return failedWriting(ends_.to, report(CopyResult::Failed, problem));
        if (teller_.stopped())
            return stopped();
        return std::nullopt;
    }

    // What is replaced stays in the data folder, for a restore to bring back: the
    // safety copy written meanwhile, with the files of this PC that the copy
    // replaces; it follows the replacement into place or out with an undo.
    Ended keepWhatGoes()
    {
        if (!safetyCopy_.valid())
            return std::nullopt;
        teller_.waitFor(safetyCopy_, stepOf(CopyStage::SafetyCopy));
        const SafetyCopyWritten written = safetyCopy_.get();
        const QString keptFiles = QDir(backupFolderIn(replacement_.keptFolder())).filePath(QString::fromLatin1(kBackupFiles));
        QList<FileToCopy> keeping;
        if (written.report.ok())
            for (const FileToCopy& file : std::as_const(brought_))
                if (const CarriedFile here = carriedFileAt(sys::dataFolder(), file.relative); here.plain)
                    keeping.append({file.relative, here.size, here.modified});
        const Ends kept{dataFolderEnd(), dataFolderEnd(), false};
        FilesNotCarried notKept;   // what went from here meanwhile needs no keeping
        QList<FileToCopy> copied;
        if (Ended ended = carry(teller_, CopyStage::SafetyCopy, keeping, kept, sys::dataFolder(), keptFiles, &notKept,
                                &copied)) {
            if (ended->result != CopyResult::Stopped)
                ended->problem =
                    QStringLiteral("No se pudo guardar una copia de los datos de esta PC: %1").arg(ended->problem);
            return ended;
        }
        const CopyReport made = keepSafetyCopy(replacement_, written);
        if (!made.ok())
            return made;
        kept_ = made.kept;
        if (teller_.stopped())
            return stoppedByTheUser();
        return std::nullopt;
    }

    // The files change places, together, and the copy is not stopped any more.
    CopyReport place()
    {
        teller_.placing();
        // Said by the next start when this program dies, or is ended, before its own
        // message has been read; and when it dies midway, what the next start undid.
        const bool fromAnotherPc = what_ == Bring::AllButSettings;
        const QString finished = fromAnotherPc ? QStringLiteral("La copia de datos desde otra PC se completó")
                                               : QStringLiteral("La restauración de datos desde el resguardo se completó");
        replacement_.setNote(kept_.isValid() ? finished + QLatin1Char('|') + whereTheReplacedDataWent(kept_) : finished,
                             fromAnotherPc ? QStringLiteral("La última copia de datos desde otra PC no llegó a terminar "
                                                            "y se deshizo")
                                           : QStringLiteral("La última restauración de datos desde un resguardo no "
                                                            "llegó a terminar y se deshizo"));
        // The old database's journals go aside with it and never stay beside the new
        // one. A settings file under its name in other letters would be read in place
        // of the one that comes; the logbook is opened by its own name, which the
        // copy brings, and another spelling of it stays as it is.
        QStringList companions{databaseFile + QLatin1String("-wal"), databaseFile + QLatin1String("-shm"),
                               databaseFile + QLatin1String("-journal")};
        for (const QString& variant : caseVariants(sys::dataFolder(), names_))
            if (variant.compare(databaseFile, Qt::CaseInsensitive) != 0)
                companions << variant;
        QStringList moving = names_;
        for (const FileToCopy& file : std::as_const(brought_))
            moving << file.relative;
        // The journal reads every file it moves (to know it again whatever the disk):
        // seconds over a gigabyte of photos, the window answering meanwhile.
        if (!teller_.during(stepOf(CopyStage::Placing), [&] { return replacement_.swap(moving, companions); }))
            return failedWriting(ends_.to, report(CopyResult::Failed, replacement_.error()));
        if (!teller_.during(stepOf(CopyStage::Placing),
                            [&] { return replacement_.commit(sys::FileSetReplacement::Said::Later); })) {
            // a rollback that fails leaves its journal, by which the next start puts the
            // data folder right before anything reads it
            const QString failure = replacement_.error();
            static_cast<void>(replacement_.rollback());
            return failedWriting(ends_.to, report(CopyResult::Failed, failure));
        }
        CopyReport done = report(CopyResult::Done, {});
        done.kept = kept_;
        done.upgradedFrom = upgradedFrom_;
        done.files = plan_.named;
        return done;
    }

    const QDir backup_;
    const Bring what_;
    const std::optional<bool> dataPass_;   // whether this PC's data pass the checks, when the caller knows
    sys::FileSetReplacement replacement_;
    Teller teller_;
    const Ends ends_;
    const QString files_;    // the backup's files
    const QString staged_;   // the database brought, beside the data
    QStringList names_{databaseFile};   // the database and the settings files brought, as they are named here
    BroughtFiles plan_;
    QList<FileToCopy> brought_;   // the files its records name that were copied beside the data
    std::future<SafetyCopyWritten> safetyCopy_;
    SafetyCopy kept_;
    std::optional<int> upgradedFrom_;
};

} // namespace

CopyReport bringBackup(const QString& backupFolder, Bring what, const CopyProgress& progress,
                       std::optional<bool> thisPcsDataPass)
{
    if (!holdsBackup(backupFolder))
        return noDatabaseIn(backupFolder);
    return Bringing(backupFolder, what, progress, thisPcsDataPass).run();
}

} // namespace shell
