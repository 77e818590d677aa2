#include "data_copy.h"
#include "data_summary.h"
#include "data_versions.h"
#include "kept_default_boat.h"
#include "logbook_files.h"

#include "data/settings_tables.h"

#include "platform/db/database_copy.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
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
// the same file to the program (sys::dataPath), a second copy to the disk.
QStringList caseVariants(const QString& folder, const QStringList& names)
{
    QStringList out;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        for (const QString& name : names)
            if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0)
                out << entry;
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

CopyReport checkBackup(const QString& backupFolder)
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
    if (!db::checkDatabase(read ? read->path() : database, requiredTables(), &problem))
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
        if (own && own->kind == sys::OwnKind::Settings && entry.compare(QLatin1String(own->name), Qt::CaseInsensitive) == 0
            && entry.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
            && sys::isPlainOwnFile(dir.filePath(entry), sys::largestRead(sys::OwnKind::Settings)))
            names << entry;
    }
    return names;
}

namespace {

// How a backup copies the database: checked whole, or (a safety copy of the data
// about to be replaced) kept as it is, damaged or not, since it is all there is.
enum class Copying { Checked, AsItIs };

// The files a backup carries: those it holds as they are in the data folder, or
// writes anew, and those its records name that are not there to carry.
struct FilesCarried {
    QStringList present;
    QStringList missing;
    QStringList keptFromBefore;   // gone from the data folder, kept as the backup had them
};

// Copies into the backup in `folder` the files at `named` inside the data folder
// that it does not hold as they are there, each under its working name (noted in
// `written` before the database, which takes its name last). What a backup cut
// short left there under a working name, or anything but a plain file, goes first,
// unopened.
bool carryFiles(const QString& folder, const QStringList& named, QList<std::pair<QString, QString>>* written,
                FilesCarried* carried, QString* problem)
{
    const QString files = QDir(folder).filePath(QString::fromLatin1(kBackupFiles));
    keepOnly(files, [](const QString& relative) { return !relative.endsWith(partialSuffix); });
    const QString data = sys::dataFolder();
    qsizetype at = 0;
    for (const QString& relative : named) {
        const CarriedFile here = carriedFileAt(data, relative);
        if (!here.plain) {
            // a file gone from the data folder does not go from its backup too: the
            // copy the backup has of it is all there is
            if (carriedFileAt(files, relative).plain) {
                carried->present << relative;
                carried->keptFromBefore << relative;
            } else {
                carried->missing << relative;
            }
            continue;
        }
        carried->present << relative;
        if (sameCarriedFile(here, carriedFileAt(files, relative)))
            continue;
        QString partial;
        const bool copied = copyCarriedFile(data, files, relative, partialSuffix, &partial, problem);
        if (!partial.isEmpty())
            written->insert(at++, {partial, QDir(files).filePath(relative)});
        if (!copied)
            return false;
    }
    return true;
}

// Writes the data folder's database and settings files into `folder` (which is
// there): every file under a temporary name, flushed and checked, then all take
// their names, the database last. A backup checked whole carries the files its
// records name too.
CopyReport writeBackup(const QString& folder, Copying copying)
{
    const QDir backup(folder);
    QString problem;
    // What a backup that died midway left under temporary names goes, whatever it is
    // (a pipe, a link, broken or not, listed too): its name is taken away, nothing
    // opened. A folder there stays, and is said as the file is written.
    QStringList leftovers;
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        leftovers << QLatin1Char('*') + partialSuffix + QLatin1String(end);
    for (const QString& leftover : backup.entryList(leftovers, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(backup.filePath(leftover));

    // Temporary name -> real name, in the order they take their names: the settings
    // files first, the database last.
    QList<std::pair<QString, QString>> written;
    auto removeWritten = qScopeGuard([&] {
        for (const auto& [partial, final] : written)
            QFile::remove(partial);
    });
    FilesCarried carried;
    const QStringList settings = settingsFiles(sys::dataFolder());
    for (const QString& name : settings) {
        const QString source = sys::dataPath(name);
        const QString partial = backup.filePath(name + partialSuffix);
        written.append({partial, backup.filePath(name)});
        if (!sys::copyFileDurably(source, partial, &problem))
            return report(CopyResult::Failed, problem);
        if (!sys::sameContents(source, partial))
            return report(CopyResult::Failed, QStringLiteral("%1 no quedó igual a %2").arg(partial, source));
    }
    const QString source = sys::dataPath(databaseFile);
    const QString database = backup.filePath(databaseFile + partialSuffix);
    written.append({database, backup.filePath(databaseFile)});
    if (!db::snapshotDatabase(source, database, &problem)) {
        if (copying == Copying::Checked)
            return report(CopyResult::Failed, problem);
        // A database SQLite cannot read is kept byte for byte, with the log that
        // belongs to it.
        const QString log = source + QLatin1String("-wal");
        if (!sys::copyFileDurably(source, database, &problem))
            return report(CopyResult::Failed, problem);
        if (QFileInfo::exists(log)) {
            written.append({database + QLatin1String("-wal"), backup.filePath(databaseFile + QLatin1String("-wal"))});
            if (!sys::copyFileDurably(log, database + QLatin1String("-wal"), &problem))
                return report(CopyResult::Failed, problem);
        }
    } else if (copying == Copying::Checked) {
        // the files its records name are looked for while it is checked
        std::future<std::pair<std::optional<QStringList>, QString>> naming =
            std::async(std::launch::async, [database, data = sys::dataFolder()] {
                QString why;
                std::optional<QStringList> files = filesNamedIn(database, {data}, &why);
                return std::make_pair(files, why);
            });
        const bool checked = db::checkDatabase(database, requiredTables(), &problem);
        const auto [named, why] = naming.get();
        if (!checked)
            return report(CopyResult::Failed, aboutTheDatabase(database, problem));
        if (!named)
            return report(CopyResult::Failed, aboutTheDatabase(database, why));
        if (!carryFiles(folder, *named, &written, &carried, &problem))
            return report(CopyResult::Failed, problem);
    }

    // Every file is whole and checked: now they take their names, the database last.
    for (const auto& [partial, final] : written)
        if (!sys::replaceFile(partial, final, &problem))
            return report(CopyResult::Failed, problem);
    removeWritten.dismiss();
    for (const QString& variant : caseVariants(folder, settings))
        QFile::remove(backup.filePath(variant));
    // What the database in place names stays: a file no record names any more goes.
    if (copying == Copying::Checked) {
        const QSet<QString> kept(carried.present.cbegin(), carried.present.cend());
        keepOnly(backup.filePath(QString::fromLatin1(kBackupFiles)),
                 [&kept](const QString& relative) { return kept.contains(relative); });
    }
    sys::syncFolder(folder);
    CopyReport done = report(CopyResult::Done, {});
    done.missingFiles = carried.missing;
    done.filesKeptFromBefore = carried.keptFromBefore;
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
    CopyReport made = writeBackup(folder, Copying::AsItIs);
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

bool thisPcsDataCanBeBroughtBack(QString* problem)
{
    return db::checkLiveDatabase(sys::dataPath(databaseFile), requiredTables(), problem);
}

CopyReport makeBackup(const QString& location)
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
    const CopyReport written = writeBackup(folder, Copying::Checked);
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
    if (const qsizetype n = report.filesKeptFromBefore.size(); n > 0)
        lines << (n == 1 ? QStringLiteral("Falta en la carpeta de datos un archivo que nombran los registros: %1|El "
                                          "resguardo conserva la copia que ya tenía.")
                               .arg(someFiles(report.filesKeptFromBefore))
                         : QStringLiteral("Faltan en la carpeta de datos %1 archivos que nombran los registros: %2|El "
                                          "resguardo conserva las copias que ya tenía.")
                               .arg(n)
                               .arg(someFiles(report.filesKeptFromBefore)));
    return lines.join(QLatin1Char('|'));
}

QStringList filesTheCopyReplaces(const QString& backupFolder, const QString& backupDatabase)
{
    const QString files = QDir(backupFolder).filePath(QString::fromLatin1(kBackupFiles));
    const QString data = sys::dataFolder();
    QStringList replaced;
    const std::optional<QStringList> named = filesNamedIn(backupDatabase, {files, data});
    for (const QString& relative : named.value_or(QStringList())) {
        const CarriedFile here = carriedFileAt(data, relative);
        const CarriedFile there = carriedFileAt(files, relative);
        if (here.plain && there.plain && !sameCarriedFile(here, there) && !sys::sameContents(
                QDir(data).filePath(relative), QDir(files).filePath(relative)))
            replaced << relative;
    }
    return replaced;
}

CopyReport bringBackup(const QString& backupFolder, Bring what)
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

    // The candidate is copied beside the data and checked there, so that what is
    // checked is what will be used; nothing of the data has been touched yet. What
    // is wrong with the copy is told of the backup's file, which it copies.
    QString problem;
    const QString staged = replacement.stagingPath(databaseFile);
    if (!sys::copyFileDurably(backup.filePath(databaseFile), staged, &problem))
        return report(CopyResult::BackupDamaged, problem);
    // A data folder a program left as it died keeps its latest rows in the log beside
    // the database: they come with it, folded in here, never in the folder read.
    const QString log = backup.filePath(databaseFile + QLatin1String("-wal"));
    if (QFileInfo(log).isFile()) {
        if (!sys::copyFileDurably(log, staged + QLatin1String("-wal"), &problem))
            return report(CopyResult::BackupDamaged, problem);
        if (!db::makeSelfContained(staged, &problem))
            return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    }
    if (!db::checkDatabase(staged, requiredTables(), &problem))
        return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    if (!db::makeSelfContained(staged, &problem))
        return report(CopyResult::Failed, problem);
    QStringList names{databaseFile};
    for (const QString& name : settingsFiles(backupFolder)) {
        if (!sys::copyFileDurably(backup.filePath(name), replacement.stagingPath(name), &problem))
            return report(CopyResult::BackupDamaged, problem);
        names << name;
    }
    // The files its records name come with it, when the backup holds them and the
    // data folder does not hold them as they are; what this PC holds at their paths
    // goes with the safety copy.
    const QString files = backup.filePath(QString::fromLatin1(kBackupFiles));
    const std::optional<QStringList> named = filesNamedIn(staged, {files, sys::dataFolder()}, &problem);
    if (!named)
        return report(CopyResult::BackupDamaged, aboutTheDatabase(backup.filePath(databaseFile), problem));
    QStringList brought;
    QStringList replaced;
    QStringList missing;
    for (const QString& relative : *named) {
        const CarriedFile there = carriedFileAt(files, relative);
        const CarriedFile here = carriedFileAt(sys::dataFolder(), relative);
        if (!there.plain) {
            if (!here.plain)
                missing << relative;
            continue;
        }
        // what stands at its path here otherwise than as a plain file (a link the
        // user made, a folder that leads elsewhere) is theirs, and nothing goes
        // through it
        if (sameCarriedFile(there, here) || (here.any && !here.plain))
            continue;
        QString written;
        if (!copyCarriedFile(files, replacement.stagingPath({}), relative, {}, &written, &problem))
            return report(CopyResult::BackupDamaged, problem);
        brought << relative;
        if (here.any)
            replaced << relative;
    }

    db::Store::instance().close();
    // This PC's settings record goes into the new database before it takes the
    // place of the old one: both arrive together or not at all. (A PC that never
    // had one takes the other PC's; one whose settings cannot be read gets nothing.)
    bool settingsKept = false;
    if (what == Bring::AllButSettings) {
        switch (db::tableIn(current, INICIAL.label(), &problem)) {
        case db::TablePresence::Unreadable:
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

    // What is replaced stays in the data folder, for a restore to bring back: with
    // the replacement, which it follows into place or out with an undo.
    SafetyCopy kept;
    if (safetyCopy.valid()) {
        const SafetyCopyWritten written = safetyCopy.get();
        const QString keptFiles = QDir(backupFolderIn(replacement.keptFolder())).filePath(QString::fromLatin1(kBackupFiles));
        for (const QString& relative : std::as_const(replaced)) {
            QString copied;
            if (written.report.ok() && carriedFileAt(sys::dataFolder(), relative).plain
                && !copyCarriedFile(sys::dataFolder(), keptFiles, relative, {}, &copied, &problem))
                return report(CopyResult::Failed,
                              QStringLiteral("No se pudo guardar una copia de los datos de esta PC: %1").arg(problem));
        }
        const CopyReport made = keepSafetyCopy(replacement, written);
        if (!made.ok())
            return made;
        kept = made.kept;
    }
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
    const QStringList logs{databaseFile + QLatin1String("-wal"), databaseFile + QLatin1String("-shm")};
    QStringList companions = logs;
    companions << databaseFile + QLatin1String("-journal");
    for (const QString& variant : caseVariants(sys::dataFolder(), names))
        if (variant.compare(databaseFile, Qt::CaseInsensitive) != 0)
            companions << variant;
    if (!replacement.swap(names + brought, companions))
        return report(CopyResult::Failed, replacement.error());
    // The log the new database makes as it opens is made here first, marked, so
    // that an undo takes away this one and never a log it did not make.
    if (!replacement.makeBeside(logs)) {
        const QString problem = replacement.error();
        static_cast<void>(replacement.rollback());
        return report(CopyResult::Failed, problem);
    }

    db::Store& store = db::Store::instance();
    const bool opened = store.open() == db::Store::OpenResult::Opened && store.schemaVersion() >= 1
        && store.schemaVersion() <= db::Store::kSchemaVersion;
    // Data of an earlier version were upgraded as they opened: said with the copy's message.
    const std::optional<int> upgradedFrom = store.pendingUpgrade();
    problem = opened ? QString() : QStringLiteral("Los datos copiados no se pueden abrir (%1)").arg(store.lastError());
    // This PC's default boat names a boat of this PC's numbering: among the boats
    // that came it is found again by its name, or there is none.
    const bool settled = opened && (!settingsKept || keepDefaultBoatAmongTheNew(&problem));
    store.close();
    if (!settled || !replacement.commit(sys::FileSetReplacement::Said::Later)) {
        // a rollback that fails leaves its journal, by which the next start puts the
        // data folder right before anything reads it
        static_cast<void>(replacement.rollback());
        return report(CopyResult::Failed, settled ? replacement.error() : problem);
    }
    CopyReport done = report(CopyResult::Done, {});
    done.kept = kept;
    done.upgradedFrom = upgradedFrom;
    done.missingFiles = missing;
    return done;
}

} // namespace shell
