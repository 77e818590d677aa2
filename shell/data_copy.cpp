#include "data_copy.h"

#include "data/settings_tables.h"

#include "platform/db/database_copy.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace shell {
namespace {

const QString databaseFile = QString::fromLatin1(db::Store::kDatabaseFile);
const QString partialSuffix = QStringLiteral(".partial");

CopyReport report(CopyResult result, const QString& problem)
{
    return {result, problem};
}

// A database this program can take back: the settings table is there, as in every
// data folder a main program has started on.
QStringList requiredTables()
{
    return {INICIAL.label()};
}

// What is wrong with a database, as the user reads it.
QString databaseProblem(const QString& path, const QString& problem)
{
    return QStringLiteral("La base de datos %1 %2").arg(QDir::toNativeSeparators(path), problem);
}

CopyReport noDatabaseIn(const QString& backupFolder)
{
    return report(CopyResult::BackupMissing,
                  databaseProblem(QDir(backupFolder).filePath(databaseFile), QStringLiteral("no se encuentra")));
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
    return QFileInfo(QDir(backupFolder).filePath(databaseFile)).isFile();
}

CopyReport checkBackup(const QString& backupFolder)
{
    if (!holdsBackup(backupFolder))
        return noDatabaseIn(backupFolder);
    const QString database = QDir(backupFolder).filePath(databaseFile);
    QString problem;
    if (!db::checkDatabase(database, requiredTables(), &problem))
        return report(CopyResult::BackupDamaged, databaseProblem(database, problem));
    return report(CopyResult::Done, {});
}

QStringList settingsFiles(const QString& folder)
{
    // Name filters ignore letter case: "Kelnmain.ini" is a settings file too.
    return QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
}

CopyReport makeBackup(const QString& location)
{
    if (!QFileInfo(location).isDir())
        return report(CopyResult::LocationUnusable, QStringLiteral("%1 no es una carpeta").arg(location));
    const QString folder = backupFolderIn(location);
    // Only the backup folder is made: a location that is gone (a drive taken out)
    // is never made again on another disk.
    if (!QFileInfo(folder).isDir() && !QDir(location).mkdir(QString::fromLatin1(kBackupFolder)))
        return report(CopyResult::LocationUnusable, QStringLiteral("no se pudo crear la carpeta %1").arg(folder));
    const QDir backup(folder);
    // A backup folder that is the data folder itself (a link to it, or the data
    // folder named so) would have the copy take the place of the open database,
    // and whatever is saved afterwards go to a file no longer there.
    QString problem;
    if (!sys::mayReplace(backup.filePath(databaseFile), &problem))
        return report(CopyResult::LocationUnusable, problem);
    // What a backup that died midway left under temporary names.
    const QStringList leftovers{QLatin1Char('*') + partialSuffix, QLatin1Char('*') + partialSuffix + QLatin1String("-journal")};
    for (const QString& leftover : backup.entryList(leftovers, QDir::Files | QDir::Hidden))
        QFile::remove(backup.filePath(leftover));

    // Temporary name -> real name, in the order they take their names: the settings
    // files first, the database last.
    QList<std::pair<QString, QString>> written;
    auto removeWritten = qScopeGuard([&] {
        for (const auto& [partial, final] : written)
            QFile::remove(partial);
    });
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
    const QString database = backup.filePath(databaseFile + partialSuffix);
    written.append({database, backup.filePath(databaseFile)});
    if (!db::snapshotDatabase(sys::dataPath(databaseFile), database, &problem))
        return report(CopyResult::Failed, problem);
    if (!db::checkDatabase(database, requiredTables(), &problem))
        return report(CopyResult::Failed, databaseProblem(database, problem));

    // Every file is whole and checked: now they take their names.
    for (const auto& [partial, final] : written)
        if (!sys::replaceFile(partial, final, &problem))
            return report(CopyResult::Failed, problem);
    removeWritten.dismiss();
    for (const QString& variant : caseVariants(folder, settings))
        QFile::remove(backup.filePath(variant));
    sys::syncFolder(folder);
    return report(CopyResult::Done, {});
}

CopyReport bringBackup(const QString& backupFolder, Bring what)
{
    if (!holdsBackup(backupFolder))
        return noDatabaseIn(backupFolder);
    const QDir backup(backupFolder);
    sys::FileSetReplacement replacement(sys::dataFolder());
    if (!replacement.begin())
        return report(CopyResult::Failed, replacement.error());

    // The candidate is copied beside the data and checked there, so that what is
    // checked is what will be used; nothing of the data has been touched yet. What
    // is wrong with the copy is told of the backup's file, which it copies.
    QString problem;
    const QString staged = replacement.stagingPath(databaseFile);
    if (!sys::copyFileDurably(backup.filePath(databaseFile), staged, &problem))
        return report(CopyResult::BackupDamaged, problem);
    if (!db::checkDatabase(staged, requiredTables(), &problem))
        return report(CopyResult::BackupDamaged, databaseProblem(backup.filePath(databaseFile), problem));
    if (!db::makeSelfContained(staged, &problem))
        return report(CopyResult::Failed, problem);
    QStringList names{databaseFile};
    for (const QString& name : settingsFiles(backupFolder)) {
        if (!sys::copyFileDurably(backup.filePath(name), replacement.stagingPath(name), &problem))
            return report(CopyResult::BackupDamaged, problem);
        names << name;
    }

    db::Store::instance().close();
    const QString current = sys::dataPath(databaseFile);
    // This PC's settings record goes into the new database before it takes the
    // place of the old one: both arrive together or not at all. (A PC that never
    // had one takes the other PC's.)
    if (what == Bring::AllButSettings && db::hasTable(current, INICIAL.label())
        && !db::replaceTableRows(staged, current, INICIAL.label(), &problem))
        return report(CopyResult::Failed, problem);

    // The old database's journals go aside with it and never stay beside the new one.
    QStringList companions{databaseFile + QLatin1String("-wal"), databaseFile + QLatin1String("-shm"),
                           databaseFile + QLatin1String("-journal")};
    companions << caseVariants(sys::dataFolder(), names);
    if (!replacement.swap(names, companions))
        return report(CopyResult::Failed, replacement.error());

    db::Store& store = db::Store::instance();
    const bool opened = store.open() == db::Store::OpenResult::Opened && store.schemaVersion() >= 1
        && store.schemaVersion() <= db::Store::kSchemaVersion;
    problem = opened ? QString() : store.lastError();
    store.close();
    if (!opened || !replacement.commit()) {
        replacement.rollback();
        return report(CopyResult::Failed, opened ? replacement.error()
                                                 : QStringLiteral("Los datos copiados no se pueden abrir (%1)").arg(problem));
    }
    return report(CopyResult::Done, {});
}

} // namespace shell
