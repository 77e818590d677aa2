#include "store.h"
#include "logbook_account.h"

#include "collation.h"
#include "connection.h"
#include "database_reason.h"
#include "logbook_folders.h"
#include "own_rows.h"
#include "schema_upgrade.h"
#include "search_index.h"
#include "stored_number.h"
#include "table.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/own_files.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>
#include <limits>
#include <string_view>
#include <utility>

namespace db {

namespace {
bool fileIsWritable(const QString& path)
{
    return QFileInfo(path).isWritable();
}
Store::WritableCheck writableCheck = fileIsWritable;
int lockWait = Store::kLockWaitMs;
int idleCheckpointDelay = Store::kIdleCheckpointMs;

// A session that could only read leaves its journal files behind, made with the
// database's permissions of then: none to write. Once the database can be written
// again they would refuse every save ("attempt to write a readonly database")
// without a word of why, so they go before the database opens. Only a log that
// is empty goes: one that holds rows is written by a session that could write,
// and is made writable again instead; what can be neither is named.
bool clearReadOnlyJournal(const QString& database, QString* error)
{
    for (const char* suffix : {"-shm", "-wal"}) {
        const QString journal = database + QLatin1String(suffix);
        const QFileInfo info(journal);
        if (!info.exists() || writableCheck(journal))
            continue;
        const bool rebuilt = suffix == std::string_view("-shm") || info.size() == 0;
        if (rebuilt ? QFile::remove(journal)
                    : QFile::setPermissions(journal, QFile::permissions(database)) && writableCheck(journal))
            continue;
        *error = QStringLiteral("el archivo %1, que dejó una sesión de solo lectura, no se puede %2")
                     .arg(QDir::toNativeSeparators(journal), rebuilt ? QStringLiteral("borrar") : QStringLiteral("grabar"));
        return false;
    }
    return true;
}
} // namespace

namespace {
// The URI by which SQLite opens the database at `path` with `query`'s parameters.
QByteArray fileUri(const QString& path, const char* query)
{
    return "file:" + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8() + '?' + query;
}
} // namespace

QByteArray immutableUri(const QString& path)
{
    return fileUri(path, "immutable=1");
}

namespace {
// Opens a database that can only be read and whose log's shared index cannot be
// made. Without a log, the file alone holds every committed row: it is read as a
// file nobody changes. With one, its committed rows are part of the data: the log
// is read into an index of the connection's own memory (exclusive locking, taken
// before the first read), with no lock of the file system, as none can be shared
// where no index can be made: no program writes there, as none could make it
// either. Nothing is folded in or removed as the connection closes.
int openWithoutSharedIndex(const QString& path, sqlite3** db)
{
    const QFileInfo log(path + QLatin1String("-wal"));
    if (!log.exists() || log.size() == 0)
        return sqlite3_open_v2(immutableUri(path).constData(), db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray uri = fileUri(path, "mode=ro");
    // SQLite's file layer that takes no lock, by the name each system's build gives it
#ifdef Q_OS_WIN
    const char* withoutLocks = "win32-none";
#else
    const char* withoutLocks = "unix-none";
#endif
    int rc = sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             withoutLocks);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if ((rc = sqlite3_exec(*db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK
        || (rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return rc;
    return SQLITE_OK;
}
} // namespace

void Store::setIdleCheckpointDelay(int milliseconds)
{
    idleCheckpointDelay = milliseconds;
}

void Store::setLockWait(int milliseconds)
{
    lockWait = milliseconds;
    if (instance().db_)
        sqlite3_busy_timeout(instance().db_, lockWait);
}

void Store::setWritableCheck(WritableCheck check)
{
    writableCheck = check ? check : fileIsWritable;
}

bool Store::writable(const QString& path)
{
    return writableCheck(path);
}

namespace {
QString readOnlyFolder;
} // namespace

void Store::setReadOnlyFolder(const QString& folder)
{
    readOnlyFolder = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
}

namespace {
// Every delete of a record of the data is noted with its moment by the access
// object that makes it (logbook_account.h), so that a copy about to bring it back
// says so. Data this version wrote earlier noted them with triggers, which would note
// each one twice, and undo each delete of a long cascade through a file: they go.
bool noteDeletesOnce(sqlite3* db, const Table& table, const QString& schema)
{
    if (schema != QLatin1String("main"))
        return true;
    for (const QString& trigger : formerDeleteNoteTriggers(table))
        if (execute(db, QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(quoted(trigger))) != SQLITE_OK)
            return false;
    return true;
}
} // namespace

namespace {
Store::OpenHook openHook = nullptr;
} // namespace

void Store::setOpenHook(OpenHook hook)
{
    openHook = hook;
}

Store& Store::instance()
{
    startSqlite();
    static Store store;
    return store;
}

// Every way out of a program that returns from main or calls exit() passes here.
Store::~Store()
{
    close();
}

namespace {

// What only the disk under the database refuses (never the data themselves): the
// shared index of the log beside it (its length, its mapping), and the locks.
bool isRefusalOfTheDisk(int extendedCode)
{
    switch (extendedCode) {
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMMAP:
    case SQLITE_IOERR_SHMLOCK:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_UNLOCK:
        return true;
    default:
        return false;
    }
}

} // namespace

Store::OpenResult Store::open()
{
    const OpenResult opened = openAt(sys::dataPath(QString::fromLatin1(kDatabaseFile)));
    // the records' paths of the folders the logbook was kept in are read as its own
    if (opened == OpenResult::Opened && !readOnly_)
        noteLogbookFolder(db_, sys::dataFolder());
    return opened;
}

Store::OpenResult Store::openAt(const QString& database)
{
    if (db_)
        return OpenResult::AlreadyOpen;
    path_ = database;
    const QString folder = QFileInfo(path_).absolutePath();
    // A folder that may not be written (a disk mounted to be read, or full) is read
    // as it is: a replacement of its files left half done is put right only once it
    // can be written, and meanwhile the logbook is read where the replacement's
    // recovery would leave it (replacementWaiting()).
    const bool onlyRead = !writableCheck(folder) || (!readOnlyFolder.isEmpty() && folder == readOnlyFolder);
    replacementNews_.reset();   // what an earlier opening found and nobody took is no news of this one
    replacementWaiting_ = onlyRead && sys::FileSetReplacement::leftIn(folder);
    if (replacementWaiting_)
        path_ = sys::FileSetReplacement::standingFor(folder, QFileInfo(path_).fileName());
    // A replacement of the data files (a restore) that a crash interrupted is
    // finished or undone before anything reads them: the database never opens
    // beside half of another set.
    sys::FileSetReplacement::Recovery recovery;
    if (!onlyRead && !sys::FileSetReplacement::recover(folder, &recovery)) {
        error_ = QStringLiteral("la copia de datos que quedó sin terminar en la carpeta %1 no se puede completar ni "
                                "deshacer: %2")
                     .arg(QDir::toNativeSeparators(QDir(folder).filePath(sys::FileSetReplacement::workFolderName())),
                          recovery.problem);
        return OpenResult::CannotOpen;
    }
    newer_ = false;
    readAsUpgradedFrom_ = 0;
    if (recovery.movedAnything() || recovery.finished || !recovery.setAside.isEmpty())
        replacementNews_ = recovery;
    const QFileInfo info(path_);
    const bool exists = info.exists() || info.isSymLink();
    // The database is a plain file of the data folder: SQLite would follow a link,
    // and wait for ever on a pipe.
    if (exists && !sys::isPlainOwnFile(path_, std::numeric_limits<qint64>::max(), sys::Names::Any)) {
        error_ = QStringLiteral("%1 no es un archivo de datos común (es un enlace, una carpeta o un dispositivo)")
                     .arg(QDir::toNativeSeparators(path_));
        return OpenResult::CannotOpen;
    }
    // A logbook in a folder that cannot be written (a disk mounted to be read) is
    // read as a file that cannot be: its log could not be made beside it.
    readOnly_ = exists
        && (replacementWaiting_ || !writableCheck(path_) || !writableCheck(QFileInfo(path_).absolutePath())
            || (!readOnlyFolder.isEmpty() && QFileInfo(path_).absolutePath() == readOnlyFolder));
    if (exists && !readOnly_ && !clearReadOnlyJournal(path_, &error_))
        return OpenResult::CannotOpen;
    // The connection is used on the windows' thread alone: SQLite need not take a
    // lock around every call, which a long listing makes hundreds of thousands of.
    const int flags = (readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
                      | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    // Data a replacement left half done are read as they lie, nothing made beside
    // them (the next start that may write puts the folder right).
    int rc = replacementWaiting_ && exists ? openWithoutSharedIndex(path_, &db_)
                                           : sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr);
    if (rc == SQLITE_OK && readOnly_ && !replacementWaiting_
        && sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A read-only database in WAL mode whose shared index cannot be made beside
        // it (a disk mounted to be read, its program gone without folding its log in).
        sqlite3_close(db_);
        db_ = nullptr;
        rc = openWithoutSharedIndex(path_, &db_);
    }
    error_.clear();
    if (rc == SQLITE_OK && openHook)
        openHook(db_);
    refusedByTheDisk_ = false;
    if (rc != SQLITE_OK || !configure(!exists)) {
        if (error_.isEmpty())   // a refused upgrade has said why before its rollback
            error_ = db_ ? connectionError() : databaseReason(rc);
        refusedByTheDisk_ = isRefusalOfTheDisk(db_ ? sqlite3_extended_errcode(db_) : rc);
        sqlite3_close(db_);
        db_ = nullptr;
        readOnly_ = false;
        if (newer_)
            return OpenResult::Newer;
        return exists ? OpenResult::CannotOpen : OpenResult::CannotCreate;
    }
    readOnlyNoticed_ = false;
    return readOnly_ ? OpenResult::OpenedReadOnly : OpenResult::Opened;
}

bool Store::takeReadOnlyNotice()
{
    if (!readOnly_ || readOnlyNoticed_)
        return false;
    readOnlyNoticed_ = true;
    // what the caller tells holds for the settings files beside the logbook
    sys::dataToldReadOnly(QFileInfo(path_).absolutePath());
    return true;
}

std::optional<sys::FileSetReplacement::Recovery> Store::takeReplacementNews()
{
    return std::exchange(replacementNews_, std::nullopt);
}

namespace {
// The upgrade not yet told, kept in the data with the upgrade's own transaction.
constexpr char kUpgradeToTell[] = "_keln_upgrade";
} // namespace

std::optional<int> Store::pendingUpgrade()
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, QStringLiteral("SELECT min(from_version) FROM %1").arg(QLatin1String(kUpgradeToTell)), false);
    if (s.step() != SQLITE_ROW || s.isNull(0))
        return std::nullopt;
    return int(s.int64(0));
}

bool Store::upgradeToldOf()
{
    if (!db_ || readOnly_ || !pendingUpgrade())
        return true;
    return execute(db_, QStringLiteral("DELETE FROM %1").arg(QLatin1String(kUpgradeToTell))) == SQLITE_OK;
}

bool Store::configure(bool isNew)
{
    if (!registerCollation(db_) || !registerStoredNumbers(db_) || !registerRowDigest(db_))
        return false;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, lockWait);
    execute(db_, QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB));
    // What SQLite keeps aside while a transaction writes (the pages a savepoint may
    // take back, its sorts) stays in memory: the program writes no file outside its
    // data folder, and a write of the logbook never waits on a temporary file.
    execute(db_, QStringLiteral("PRAGMA temp_store=MEMORY"));
    // Data of a newer version are neither read nor written: that version may keep
    // in them what this one would misread, and read wrongly what this one writes.
    const int version = isNew ? 0 : schemaVersion();
    if (const QString newer = newerDataProblem(version); !newer.isEmpty()) {
        error_ = newer;
        newer_ = true;
        return false;
    }
    if (readOnly_) {
        // Data of an earlier version that cannot be upgraded are read as if they
        // had been.
        if (version >= 1 && version < kSchemaVersion)
            readAsUpgradedFrom_ = version;
        return true;
    }
    // Texts travel as UTF-16 between the program and the database, so that they are
    // neither converted on every read nor on every comparison of a key.
    if (isNew && sqlite3_exec(db_, "PRAGMA encoding='UTF-16le'", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // A committed record survives a power cut; readers and a writer do not block each other.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS _keln_autonum(tbl TEXT PRIMARY KEY, high INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK
        || !makeChangeTables(db_) || execute(db_, deletesTableSql()) != SQLITE_OK)
        return false;
    if (version == 0)
        return sqlite3_exec(db_, QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData(),
                            nullptr, nullptr, nullptr) == SQLITE_OK
            && holdTheFirstReleasesIndexNames(db_);
    if (version < kSchemaVersion)
        return upgrade(version);
    return holdTheFirstReleasesIndexNames(db_);
}

// Data written by an earlier version of the program are brought to this one as the
// database opens, all at once: a database is of one version or the next, never of
// both (a refusal leaves it as it was, and it does not open).
bool Store::upgrade(int from)
{
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // What is to be told goes with the upgrade: a program ended between the two
    // leaves it for the next opening to tell.
    if (upgradeFrom(db_, from) && completeEveryTable() && holdTheFirstReleasesIndexNames(db_)
        && execute(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(from_version INTEGER NOT NULL)")
                            .arg(QLatin1String(kUpgradeToTell))) == SQLITE_OK
        && execute(db_, QStringLiteral("INSERT INTO %1(from_version) VALUES (%2)")
                            .arg(QLatin1String(kUpgradeToTell)).arg(from)) == SQLITE_OK
        && sqlite3_exec(db_, QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData(),
                        nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error_ = connectionError();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Every table the data hold is brought to this version with the upgrade, in its
// transaction: the columns of this version (the marks of change among them). Left
// until its first use, a table would read as the earlier version made it to whatever
// reads the file itself (the account of a copy).
bool Store::completeEveryTable()
{
    for (const Table* table : Table::all()) {
        if (table->isAlias() || table->isTextFile() || table->fileRule() == FileRule::Variable)
            continue;
        Statement exists(db_, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND name=?"), false);
        exists.bind(1, table->label());
        if (exists.step() != SQLITE_ROW)
            return false;
        if (exists.int64(0) > 0
            && (!addMissingColumns(*table, QStringLiteral("main")) || !noteDeletesOnce(db_, *table, QStringLiteral("main"))))
            return false;
    }
    return true;
}

int Store::schemaVersion()
{
    if (!db_)
        return 0;
    Statement s(db_, QStringLiteral("PRAGMA user_version"), false);
    return s.step() == SQLITE_ROW ? int(s.int64(0)) : 0;
}

void Store::close()
{
    if (!db_)
        return;
    for (Statement* s : std::as_const(statements_))
        delete s;
    statements_.clear();
    if (depth_ > 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
    if (sqlite3_close(db_) != SQLITE_OK) {
        // A statement prepared outside the cache is still alive: the connection
        // closes (and the log is folded in) when it is finalised.
        for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
            qWarning().noquote() << "database closed with a statement still open:" << sqlite3_sql(s);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    checkpointDue_ = false;
    marks_.newOpening();
    prepared_.clear();
    preparedInside_.clear();
    highWaters_.clear();
    attached_.clear();
    readOnly_ = false;
    ++generation_;
    ++writeSerial_;
}

QString Store::lastError() const
{
    if (!error_.isEmpty())
        return error_;
    return db_ ? connectionError() : QString();
}

namespace {
// What the triggers over a table kept in memory for one never made on a full disk
// say as they refuse a write: the disk's refusal, which they stand in for.
constexpr char kStandInRefusal[] = "stand-in for a table the full disk did not let be made";
} // namespace

QString Store::connectionError() const
{
    return databaseReason(lastErrorCode());
}

int Store::lastErrorCode() const
{
    if (!db_)
        return SQLITE_CANTOPEN;
    const int rc = sqlite3_extended_errcode(db_);
    if (rc == SQLITE_CONSTRAINT_TRIGGER && qstrcmp(sqlite3_errmsg(db_), kStandInRefusal) == 0)
        return SQLITE_FULL;
    return rc;
}

Statement& Store::cached(const QString& sql)
{
    Statement*& s = statements_[sql];
    if (!s)
        s = new Statement(db_, sql);
    return *s;
}

QString Store::attach(const QString& fileName)
{
    const QString path = QFileInfo(sys::dataPath(fileName)).absoluteFilePath();
    if (const auto it = attached_.constFind(path); it != attached_.constEnd())
        return *it;
    if (depth_ > 0) {
        error_ = QStringLiteral("el archivo %1 no se puede abrir en medio de una transacción").arg(fileName);
        return {};
    }
    const QString schema = QStringLiteral("scratch%1").arg(attached_.size() + 1);
    Statement s(db_, QStringLiteral("ATTACH DATABASE ? AS ") + quoted(schema), false);
    s.bind(1, path);
    if (s.step() != SQLITE_DONE) {
        error_ = lastError();
        preparationFailure_ = sqlite3_extended_errcode(db_);
        return {};
    }
    // Scratch rows are made again for every listing: speed matters more than
    // surviving a crash.
    execute(db_, QStringLiteral("PRAGMA %1.journal_mode=MEMORY").arg(quoted(schema)));
    execute(db_, QStringLiteral("PRAGMA %1.synchronous=OFF").arg(quoted(schema)));
    execute(db_, QStringLiteral("PRAGMA %1.cache_size=-%2").arg(quoted(schema)).arg(kCacheKiB));
    attached_.insert(path, schema);
    return schema;
}

QString Store::createSql(const Table& table, const QString& qualified) const
{
    QStringList columns;
    for (const Field* f : table.fields()) {
        if (f->isText())
            columns << quoted(f->name()) + QStringLiteral(" TEXT NOT NULL DEFAULT '' COLLATE ") + QLatin1String(kCollation);
        else
            columns << quoted(f->name()) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    }
    for (const Field* f : table.memos())
        columns << quoted(f->name()) + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
    // _row keeps record order and positions stable; _ver detects a record changed
    // by another station; _pre marks a record added as its form opened.
    columns << QStringLiteral("_row INTEGER PRIMARY KEY") << QStringLiteral("_ver INTEGER NOT NULL DEFAULT 0")
            << QStringLiteral("_pre INTEGER NOT NULL DEFAULT 0");
    // who wrote it last, and when, what a row of before the marks held, and when it
    // was made (change_marks.h)
    columns << QLatin1String(kWriterColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")
            << QLatin1String(kMomentColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")
            << QLatin1String(kBaseColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0")
            << QLatin1String(kMadeColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    if (keepsOwnRows(table))
        columns << QLatin1String(kOwnRowColumn) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + qualified + QLatin1String(" (") + columns.join(QLatin1String(", "))
        + QLatin1Char(')');
}

bool Store::refuseWrites(const Table& table)
{
    for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
        const QString sql = QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE %2 ON %3 "
                                           "BEGIN SELECT RAISE(ABORT, '%4'); END")
                                .arg(quoted(table.label() + QStringLiteral("_standin_") + QLatin1String(write)),
                                     QLatin1String(write), quoted(table.label()), QLatin1String(kStandInRefusal));
        if (execute(db_, sql) != SQLITE_OK)
            return false;
    }
    return true;
}

bool Store::createIndexes(const Table& table, const QString& schema)
{
    for (const Key* key : table.keys()) {
        QStringList parts;
        QStringList empties;
        for (const KeyComponent& c : key->components()) {
            parts << quoted(c.field->name()) + (c.descending ? QStringLiteral(" DESC") : QString());
            empties << quoted(c.field->name()) + (c.field->isText() ? QStringLiteral("<>''") : QStringLiteral("<>0"));
        }
        QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4 (%5)")
                          .arg(key->isUnique() ? QStringLiteral("UNIQUE ") : QString(), quoted(schema),
                               quoted(indexName(table, key->name())), quoted(table.label()),
                               parts.join(QLatin1String(", ")));
        if (!key->keepsEmpty())
            sql += QLatin1String(" WHERE (") + empties.join(QLatin1String(" OR ")) + QLatin1Char(')');
        if (execute(db_, sql) != SQLITE_OK)
            return false;
    }
    for (const SearchIndex* index : searchIndexesOf(table)) {
        QStringList parts;
        for (const Field* f : index->fields)
            parts << quoted(f->name());
        const QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                                .arg(quoted(schema), quoted(table.label() + QLatin1Char('_') + index->name),
                                     quoted(table.label()), parts.join(QLatin1String(", ")));
        if (execute(db_, sql) != SQLITE_OK)
            return false;
    }
    return true;
}

bool Store::addMissingColumns(const Table& table, const QString& schema)
{
    QSet<QString> existing;
    Statement info(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(schema), quoted(table.label())), false);
    while (info.step() == SQLITE_ROW)
        existing.insert(info.text(1).toUpper());
    const auto add = [&](const Field* f, const QString& type) {
        if (existing.contains(f->name().toUpper()))
            return true;
        return execute(db_, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                                .arg(quoted(schema), quoted(table.label()), quoted(f->name()), type))
            == SQLITE_OK;
    };
    for (const Field* f : table.fields())
        if (!add(f, f->isText() ? QStringLiteral("TEXT NOT NULL DEFAULT '' COLLATE ") + QLatin1String(kCollation)
                                : QStringLiteral("INTEGER NOT NULL DEFAULT 0")))
            return false;
    for (const Field* f : table.memos())
        if (!add(f, QStringLiteral("TEXT NOT NULL DEFAULT ''")))
            return false;
    const auto addHidden = [&](const char* column) {
        return existing.contains(QString::fromLatin1(column).toUpper())
            || execute(db_, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 INTEGER NOT NULL DEFAULT 0")
                                .arg(quoted(schema), quoted(table.label()), QLatin1String(column)))
            == SQLITE_OK;
    };
    // rows written before their changes were marked carry none
    if (!addHidden(kWriterColumn) || !addHidden(kMomentColumn) || !addHidden(kBaseColumn) || !addHidden(kMadeColumn))
        return false;
    // a table that came to keep the program's own rows: the rows it has are the user's
    return !keepsOwnRows(table) || addHidden(kOwnRowColumn);
}

QString Store::prepareTable(const Table& declaration, bool* created, bool* unreadable, bool* standIn)
{
    if (created)
        *created = false;
    if (unreadable)
        *unreadable = false;
    if (standIn)
        *standIn = false;
    const Table& table = declaration.storage();
    if (const auto it = prepared_.constFind(&table); it != prepared_.constEnd())
        return *it;
    error_.clear();
    preparationFailure_ = 0;
    QString schema = QStringLiteral("main");
    if (table.fileRule() == FileRule::Variable) {
        const QString file = table.fileName();
        if (file.isEmpty()) {
            error_ = QStringLiteral("la tabla no tiene nombre de archivo");
            return {};
        }
        schema = attach(file);
        if (schema.isEmpty())
            return {};
    }
    Statement exists(db_, QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=?")
                              .arg(quoted(schema)), false);
    exists.bind(1, table.label());
    const int existsRead = exists.step();
    if (existsRead != SQLITE_ROW) {
        // The list of tables could not be read: a table that is there is neither made
        // anew nor read as an empty one.
        error_ = connectionError();
        if (unreadable)
            *unreadable = true;
        return {};
    }
    const bool found = exists.int64(0) > 0;
    if (!found && readOnly_) {
        // Nothing can be created in a read-only database: the missing table reads
        // as an empty one, kept in memory.
        schema = QStringLiteral("temp");
    }
    if (found && readAsUpgradedFrom_ > 0 && schema == QLatin1String("main")) {
        // Read through a view that does what the upgrade would have done.
        const QStringList view = readingAsUpgraded(db_, table, readAsUpgradedFrom_);
        for (const QString& sql : view)
            if (execute(db_, sql) != SQLITE_OK) {
                error_ = lastError();
                preparationFailure_ = sqlite3_extended_errcode(db_);
                return {};
            }
        if (!view.isEmpty())
            schema = QStringLiteral("temp");
    }
    const QString qualified = quoted(schema) + QLatin1Char('.') + quoted(table.label());
    const bool ok = found ? (readOnly_ || (addMissingColumns(table, schema) && createIndexes(table, schema)
                                           && noteDeletesOnce(db_, table, schema)))
                          : execute(db_, createSql(table, qualified)) == SQLITE_OK && createIndexes(table, schema)
            && noteDeletesOnce(db_, table, schema);
    if (!ok) {
        error_ = lastError();
        preparationFailure_ = sqlite3_extended_errcode(db_);
        // A table never made has no rows: on a full disk it reads as an empty one, so
        // that what only looks something up in it (a boat's type) still shows, and
        // no write goes where it would not last.
        if (!found && standIn && depth_ == 0 && (preparationFailure_ & 0xff) == SQLITE_FULL) {
            const QString inMemory = quoted(QStringLiteral("temp")) + QLatin1Char('.') + quoted(table.label());
            if (execute(db_, createSql(table, inMemory)) == SQLITE_OK
                && createIndexes(table, QStringLiteral("temp")) && refuseWrites(table)) {
                *standIn = true;
                return inMemory;
            }
        }
        return {};
    }
    prepared_.insert(&table, qualified);
    if (depth_ > 0)
        preparedInside_.append({&table, depth_});   // what the transaction made, it may undo
    if (created)
        *created = !found;
    return qualified;
}

bool Store::rebuildIndexes(const Table& declaration)
{
    const Table& table = declaration.storage();
    const QString qualified = prepared_.value(&table);
    if (qualified.isEmpty())
        return false;
    if (execute(db_, QStringLiteral("REINDEX ") + qualified) == SQLITE_OK) {
        ++writeSerial_;
        return true;
    }
    if (depth_ > 0 || qualified.startsWith(QLatin1String("\"temp\"")))
        return false;
    const QString schema = qualified.section(QLatin1Char('.'), 0, 0);
    // An index whose pages cannot be walked cannot be dropped either: take it out of
    // the schema, let VACUUM leave its pages behind, and create it again.
    if (execute(db_, QStringLiteral("PRAGMA writable_schema=ON")) != SQLITE_OK)
        return false;
    Statement unlink(db_, QStringLiteral("DELETE FROM %1.sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL")
                              .arg(schema), false);
    unlink.bind(1, table.label());
    const bool unlinked = unlink.step() == SQLITE_DONE;
    unlink.reset();
    execute(db_, QStringLiteral("PRAGMA writable_schema=RESET"));
    if (!unlinked || execute(db_, QStringLiteral("VACUUM %1").arg(schema)) != SQLITE_OK)
        return false;
    prepared_.remove(&table);
    ++writeSerial_;
    return !prepareTable(table).isEmpty();
}

bool Store::keysAloneDamaged(const Table& declaration)
{
    const Table& table = declaration.storage();
    const QString qualified = prepared_.value(&table);
    if (qualified.isEmpty())
        return false;
    Statement check(db_, QStringLiteral("PRAGMA %1.quick_check(%2)")
                             .arg(qualified.section(QLatin1Char('.'), 0, 0), quoted(table.label())), false);
    if (check.step() == SQLITE_ROW && check.text(0) == QLatin1String("ok"))
        return false;   // the table and its keys are sound: what failed lies elsewhere
    // Every row read whole, each of its values, along no key.
    Statement rows(db_, QStringLiteral("SELECT * FROM %1 NOT INDEXED").arg(qualified), false);
    return rows.run() == SQLITE_DONE;
}

void Store::forgetTable(const Table& table)
{
    prepared_.remove(&table.storage());
}

bool Store::isPrepared(const Table& table) const
{
    return prepared_.contains(&table.storage());
}

// Runs one of the transaction statements, prepared once.
int Store::control(const QString& sql, QString* why)
{
    Statement& s = cached(sql);
    const int rc = s.run();
    // the reason, read before the reset leaves the connection with none
    if (rc != SQLITE_DONE && why)
        *why = connectionError();
    s.reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Store::begin()
{
    if (!db_)
        return false;
    QString why;
    const int rc = depth_ == 0 ? control(QStringLiteral("BEGIN IMMEDIATE"), &why)
                               : control(QStringLiteral("SAVEPOINT keln%1").arg(depth_), &why);
    if (rc != SQLITE_OK) {
        error_ = why;
        return false;
    }
    error_.clear();
    if (depth_ == 0) {
        ++transactionSerial_;
        readFailuresAtBegin_ = readFailures_;
    }
    ++depth_;
    return true;
}

bool Store::commit()
{
    if (depth_ == 0)
        return false;
    if (depth_ == 1 && readFailures_ != readFailuresAtBegin_) {
        // The writes rest on what was read meanwhile, and a read failed (the user
        // has been told which): nothing of them is kept.
        rollback();
        error_ = QStringLiteral("no se grabó nada: no se pudieron leer todos los registros que el cambio necesita");
        return false;
    }
    --depth_;
    QString why;
    const int rc = depth_ == 0 ? control(QStringLiteral("COMMIT"), &why)
                               : control(QStringLiteral("RELEASE keln%1").arg(depth_), &why);
    if (rc != SQLITE_OK) {
        error_ = why;
        ++depth_;
        rollback();
        return false;
    }
    // the tables made inside a savepoint now belong to the transaction around it
    for (auto& [table, depth] : preparedInside_)
        depth = qMin(depth, depth_);
    if (depth_ == 0)
        preparedInside_.clear();
    if (depth_ == 0 && !checkpointDue_)
        scheduleIdleCheckpoint();
    return true;
}

bool Store::checkpoint()
{
    if (!db_ || readOnly_)
        return false;
    // Other programs reading or writing are not waited for: what they hold back is
    // folded in next time.
    sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, lockWait);
    return rc == SQLITE_OK;
}

void Store::scheduleIdleCheckpoint()
{
    if (!db_ || readOnly_ || !QCoreApplication::instance())
        return;
    checkpointDue_ = true;
    QTimer::singleShot(idleCheckpointDelay, QCoreApplication::instance(),
                       [this, generation = generation_, serial = writeSerial_] { idleCheckpoint(generation, serial); });
}

void Store::idleCheckpoint(quint64 generation, quint64 serial)
{
    if (!checkpointDue_ || generation != generation_)
        return;   // closed meanwhile: closing folded the log in
    checkpointDue_ = false;
    if (depth_ > 0 || serial != writeSerial_) {
        scheduleIdleCheckpoint();   // still writing: not idle yet
        return;
    }
    checkpoint();
}

void Store::rollback()
{
    if (depth_ == 0)
        return;
    --depth_;
    if (depth_ == 0) {
        control(QStringLiteral("ROLLBACK"));
    } else {
        control(QStringLiteral("ROLLBACK TO keln%1").arg(depth_));
        control(QStringLiteral("RELEASE keln%1").arg(depth_));
    }
    // A table made inside what was rolled back is gone again (or lacks what was
    // added to it): it is prepared anew on its next use.
    const qsizetype before = preparedInside_.size();
    preparedInside_.removeIf([this](const std::pair<const Table*, int>& made) {
        if (made.second <= depth_)
            return false;
        prepared_.remove(made.first);
        return true;
    });
    if (preparedInside_.size() != before)
        ++schemaSerial_;
    ++writeSerial_;
    ++transactionSerial_;
    // what was rolled back may have added this writer or noted a table
    marks_.forget();
}

std::optional<ChangeMark> Store::changeMark(const Table& declaration)
{
    const Table& table = declaration.storage();
    // Scratch rows are nobody's record; data that can only be read refuse the row's
    // write itself, with their own reason.
    if (table.fileRule() == FileRule::Variable || readOnly_)
        return ChangeMark{};
    if (!db_ || depth_ == 0) {
        error_ = QStringLiteral("un registro se iba a grabar fuera de una transacción");
        return std::nullopt;
    }
    error_.clear();
    if (deliveringRows_)
        return ChangeMark{0, kDeliveredMoment};
    const std::optional<ChangeMark> mark = marks_.mark(db_, &table, table.label(), transactionSerial_);
    if (!mark)
        holdReason();
    return mark;
}

bool Store::changeMarkWritesNothing(const Table& declaration) const
{
    const Table& table = declaration.storage();
    return table.fileRule() == FileRule::Variable || readOnly_ || deliveringRows_
        || marks_.ready(&table, transactionSerial_);
}

void Store::holdReason()
{
    error_ = connectionError();
}

qint64 Store::highWater(const QString& sqlTable)
{
    // Inside one transaction nobody else can delete meanwhile: read once, until
    // this connection deletes from the table itself.
    if (depth_ > 0) {
        const auto it = highWaters_.constFind(sqlTable);
        if (it != highWaters_.constEnd() && it->first == transactionSerial_)
            return it->second;
    }
    Statement& s = cached(QStringLiteral("SELECT high FROM _keln_autonum WHERE tbl=?"));
    s.bind(1, sqlTable);
    const int rc = s.step();
    const qint64 high = rc == SQLITE_ROW ? s.int64(0) : 0;
    s.reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return -1;
    if (depth_ > 0)
        highWaters_.insert(sqlTable, {transactionSerial_, high});
    return high;
}

bool Store::raiseHighWater(const QString& sqlTable, const QString& column, qint64 rowid)
{
    Statement& s = cached(QStringLiteral("INSERT INTO _keln_autonum(tbl, high) SELECT ?1, %1 FROM %2 WHERE _row=?2 "
                                         "ON CONFLICT(tbl) DO UPDATE SET high=max(high, excluded.high)")
                              .arg(quoted(column), sqlTable));
    s.bind(1, sqlTable);
    s.bind(2, rowid);
    const bool ok = s.step() == SQLITE_DONE;
    s.reset();
    highWaters_.remove(sqlTable);
    return ok;
}

WriteGroup::WriteGroup() : outermost_(Store::instance().depth() == 0)
{
    started_ = outermost_ ? Store::instance().begin() : Store::instance().isOpen();
}

WriteGroup::~WriteGroup()
{
    rollback();
}

bool WriteGroup::severalWrites()
{
    if (!started_)
        return false;
    if (outermost_ || savepoint_)
        return true;
    savepoint_ = Store::instance().begin();
    return savepoint_;
}

bool WriteGroup::commit()
{
    done_ = true;
    if (!started_)
        return false;
    return outermost_ || savepoint_ ? Store::instance().commit() : true;
}

void WriteGroup::rollback()
{
    if (!done_ && started_ && (outermost_ || savepoint_))
        Store::instance().rollback();
    done_ = true;
}

} // namespace db
