#pragma once

#include "change_marks.h"
#include "statement.h"

#include "platform/sys/file_set_replacement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace db {

class Table;

// The one SQLite database of the data folder that holds every permanent table,
// and the scratch databases attached beside it. One connection per process: the
// program runs its windows on one thread.
class Store {
public:
    static Store& instance();
    ~Store();

    static constexpr const char* kDatabaseFile = "dalmora.db";
    // The version of the data this program writes (see schema_upgrade.h): 2 keeps the
    // hour meter and distance counter of works and incidents with their decimals; 3
    // marks every row with when and by whom it was written, and keeps names of
    // provinces and countries of 40 characters, which the version before would cut; 4
    // says on the link between a work and an incident whether the work solved it,
    // which the version before would leave unsaid on every link it wrote; 5 keeps on
    // every row when it was made and what it held before its first marked change,
    // and the folders the logbook's files were kept in, which the version before
    // would leave out of every row it wrote and misread in a copy's account.
    static constexpr int kSchemaVersion = 5;
    static constexpr int kLockWaitMs = 2000;
    // Pages of each database kept in memory, in KiB: enough for the indexes that a
    // bulk write of a million rows goes through in no order (a name, a date), so
    // that it stays as fast per row as one of a hundred thousand. SQLite takes the
    // memory only as pages are read.
    static constexpr int kCacheKiB = 32 * 1024;

    // Whether the database file can be written; replaceable so that the read-only
    // case can be tried where every file is writable (as for the superuser).
    using WritableCheck = bool (*)(const QString& path);
    static void setWritableCheck(WritableCheck check);
    // Whether a file or a folder can be written, as the store judges it.
    static bool writable(const QString& path);
    // The folder whose database opens for reading only, whatever its files allow
    // (a disk that has filled up: the owner still reads and backs up what it
    // holds); empty for none.
    static void setReadOnlyFolder(const QString& folder);
    // Called with each connection the store opens, before anything is read or
    // written through it (a test's worker kills itself at one of its writes).
    using OpenHook = void (*)(sqlite3* connection);
    static void setOpenHook(OpenHook hook);
    // How long a transaction waits for another program's lock (kLockWaitMs unless
    // a test wants to see the refusal sooner).
    static void setLockWait(int milliseconds);
    // How long the program stays without writing before the write-ahead log is
    // folded into the database (kIdleCheckpointMs unless a test wants it sooner).
    static constexpr int kIdleCheckpointMs = 2000;
    static void setIdleCheckpointDelay(int milliseconds);

    // Newer: the data are of a newer version of the program (lastError() says so, as
    // the rest of a sentence naming the database): neither read nor written.
    enum class OpenResult { Opened, AlreadyOpen, OpenedReadOnly, CannotCreate, CannotOpen, Newer };

    // Opens the database of the data folder (creating it when missing), noting the
    // folder among those the logbook was kept in (logbook_folders.h).
    OpenResult open();
    // Whether the last open() failed for what the disk under the database refuses
    // (the shared index of its log, its locks: FAT through FUSE, some network
    // folders), not for anything in the data: such a disk cannot hold a logbook.
    bool refusedByTheDisk() const { return refusedByTheDisk_; }
    // The same for the database at `database`: data about to take the place of the
    // data folder's (a restore's), opened, upgraded and written where they are
    // staged, beside it, so that nothing of them changes once they are in place.
    OpenResult openAt(const QString& database);
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    // True once after the database opened read-only: whoever reads first tells the
    // user, whoever opened it (and the settings files beside it, which cannot be
    // written either, are not said again).
    bool takeReadOnlyNotice();
    // What open() found of a replacement of the data files, once, for the program to
    // tell the user: one cut short (a restore killed midway) undone, with the files
    // it put back as they were; one finished that its program could not tell of (it
    // died or was ended first), with the note it left; or something that was no
    // folder of the program's at the replacement's name, taken away.
    std::optional<sys::FileSetReplacement::Recovery> takeReplacementNews();
    // Whether the last opening found a replacement of the data files (a restore)
    // left half done in a folder it may not write (a disk mounted to be read, or
    // full): it was not put right, and the data were opened read-only as its
    // recovery would leave them, for the program to say that it waits.
    bool replacementWaiting() const { return replacementWaiting_; }
    // The data version that an upgrade brought the data from, for the program to
    // tell the user that earlier versions must not open them again: kept in the data
    // with the upgrade itself, so that it is said whatever ended the program before
    // it was, until upgradeToldOf(); nothing when nothing is left to tell.
    std::optional<int> pendingUpgrade();
    // The upgrade has been told: the data no longer keep it to tell. False when it
    // could not be written down (it is then told again at the next opening).
    bool upgradeToldOf();
    // The data version of data of an earlier version that could only be read, and
    // so were not upgraded; 0 for none.
    int readAsUpgradedFrom() const { return readAsUpgradedFrom_; }
    // Finalises every statement and closes the connection. The last connection to
    // close folds the write-ahead log into the database and deletes it, so that the
    // database file alone holds every row. Every access object prepares its
    // statements again on its next use (the data folder may have changed meanwhile).
    void close();
    // Folds the write-ahead log into the database and empties it, as far as other
    // programs reading or writing allow without waiting for them. True when whole.
    bool checkpoint();
    sqlite3* handle() const { return db_; }
    QString databasePath() const { return path_; }
    // Changes whenever the connection is closed, so cached statements can tell.
    quint64 generation() const { return generation_; }

    // Makes sure a declaration's table exists (created, or completed with columns
    // added since) and answers the name to use in SQL, schema included. Empty
    // when it cannot; lastError() says why, and `unreadable` whether it was the
    // database's list of tables that could not be read (then nothing was made).
    // `standIn`: the table was never made and cannot be made now (a full disk): it
    // has no rows, and the name answered is an empty one kept in memory that refuses
    // every write, not kept for the next call, which tries to make it again;
    // lastError() says why.
    QString prepareTable(const Table& table, bool* created = nullptr, bool* unreadable = nullptr,
                         bool* standIn = nullptr);
    // Builds the indexes of a table again from its rows, also when an index is too
    // damaged to be read or dropped.
    [[nodiscard]] bool rebuildIndexes(const Table& table);
    // Whether the damage a read met lies in a table's keys alone, its rows reading
    // whole: then building the keys again from the rows mends it. Damaged rows are
    // beyond that, and their keys are left as they are.
    bool keysAloneDamaged(const Table& table);
    // Forgets what prepareTable learned of a table (its file may have been replaced).
    void forgetTable(const Table& table);
    bool isPrepared(const Table& table) const;
    // Changes whenever a rollback undid the making of a table (created, or completed
    // with columns and indexes, inside the transaction rolled back): the access
    // objects then prepare their tables again on their next use.
    quint64 schemaSerial() const { return schemaSerial_; }

    // Transactions nest: the outermost one locks the database for writing (waiting
    // up to kLockWaitMs for other processes), inner ones are savepoints.
    [[nodiscard]] bool begin();
    [[nodiscard]] bool commit();
    void rollback();
    int depth() const { return depth_; }

    // Counts the reads that met an error (see reportReadFailure). A transaction in
    // which one failed is not committed: what it would write rests on rows it could
    // not read (commit() answers false, rolled back, and lastError() says so).
    quint64 readFailures() const { return readFailures_; }
    void noteReadFailure() { ++readFailures_; }

    // Counts writes, so a batch of rows read ahead can tell it may be stale.
    quint64 writeSerial() const { return writeSerial_; }
    void noteWrite()
    {
        ++writeSerial_;
        if (!checkpointDue_)
            scheduleIdleCheckpoint();
    }

    // Why the last operation failed, as the user reads it (see databaseReason).
    QString lastError() const;
    int lastErrorCode() const;
    // The database's result code of the last table that could not be made or
    // attached (prepareTable): the finalising of the statements that ran meanwhile
    // leaves the connection's own code at "ok".
    int preparationFailure() const { return preparationFailure_; }

    // Auto-numbering of single-component ids: the highest number ever given in a
    // table, so that a deleted record's number is never given again; -1 when it
    // cannot be read (no number can be given then).
    qint64 highWater(const QString& sqlTable);
    // Before a record goes: its number becomes the highest given when it is higher.
    [[nodiscard]] bool raiseHighWater(const QString& sqlTable, const QString& column, qint64 rowid);
    // Changes with every outermost transaction; while one runs, nobody else writes.
    quint64 transactionSerial() const { return transactionSerial_; }

    // Statements prepared once per connection, shared by everyone asking for the same text.
    Statement& cached(const QString& sql);

    // The stored schema version (0 for a new database).
    int schemaVersion();

    // The mark a row of the table written now carries (see change_marks.h), its
    // table noted as written by this writer; inside a transaction. Nothing when the
    // notes could not be written: lastError() says why.
    std::optional<ChangeMark> changeMark(const Table& table);
    // Whether changeMark() would write nothing now (the writer known and the table
    // noted in this transaction, or no mark to note): a write that may turn out to
    // change nothing needs no savepoint to take the note back.
    bool changeMarkWritesNothing(const Table& table) const;
    // While set, rows written carry the mark of the rows a table is delivered with
    // (kDeliveredMoment) instead of this writer's.
    void setDeliveringRows(bool delivering) { deliveringRows_ = delivering; }
    // Keeps the reason of the statement that just failed for lastError(): the
    // rollback that follows leaves the connection with none.
    void holdReason();

private:
    Store() = default;
    bool configure(bool isNew);
    bool upgrade(int from);
    [[nodiscard]] bool completeEveryTable();
    QString connectionError() const;
    QString attach(const QString& fileName);
    // `why`: the reason of a refusal, as lastError() tells it.
    int control(const QString& sql, QString* why = nullptr);
    QString createSql(const Table& table, const QString& qualified) const;
    [[nodiscard]] bool createIndexes(const Table& table, const QString& schema);
    // Triggers that refuse every write to a table kept in memory for one never made.
    [[nodiscard]] bool refuseWrites(const Table& table);
    [[nodiscard]] bool addMissingColumns(const Table& table, const QString& schema);
    // A crash leaves no long write-ahead log behind: once the program has written and
    // then stays idle for a while, the log is folded into the database.
    void scheduleIdleCheckpoint();
    void idleCheckpoint(quint64 generation, quint64 serial);

    sqlite3* db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    bool deliveringRows_ = false;
    bool readOnlyNoticed_ = false;
    std::optional<sys::FileSetReplacement::Recovery> replacementNews_;
    bool replacementWaiting_ = false;
    bool newer_ = false;
    bool refusedByTheDisk_ = false;
    // The data version of data that could not be upgraded, as they could only be
    // read: their tables are read as the upgrade would have made them. 0: none.
    int readAsUpgradedFrom_ = 0;
    ChangeMarks marks_;
    bool checkpointDue_ = false;
    quint64 generation_ = 0;
    quint64 writeSerial_ = 0;
    quint64 transactionSerial_ = 0;
    quint64 readFailures_ = 0;
    quint64 readFailuresAtBegin_ = 0;
    int depth_ = 0;
    QString error_;
    int preparationFailure_ = 0;
    QHash<const Table*, QString> prepared_;     // declaration -> qualified SQL name
    QList<std::pair<const Table*, int>> preparedInside_;   // prepared inside a transaction, at its depth
    quint64 schemaSerial_ = 0;
    QHash<QString, QString> attached_;          // absolute file path -> schema name
    QHash<QString, Statement*> statements_;
    QHash<QString, std::pair<quint64, qint64>> highWaters_;   // table -> (transaction, highest given)
};

// The URI that opens a database file as one nobody changes: read as it lies, with
// no lock taken and no journal made or read beside it.
QByteArray immutableUri(const QString& path);

// Runs a transaction for the lifetime of the object: rolled back unless committed.
// A refused commit has rolled it back already: a rollback after it does nothing, as
// a second one would undo the level of a caller's transaction around it.
class Transaction {
public:
    Transaction() : started_(Store::instance().begin()) {}
    ~Transaction() { rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool started() const { return started_; }
    [[nodiscard]] bool commit() { done_ = true; return started_ && Store::instance().commit(); }
    void rollback()
    {
        if (started_ && !done_)
            Store::instance().rollback();
        done_ = true;
    }
private:
    bool started_;
    bool done_ = false;
};

// The writes of one operation (an insert, a change with its cascades, a delete with
// its relations), undone together when one of them is refused. Outside a
// transaction it is one, locking the database. Inside a caller's transaction it
// costs nothing until the operation says a second write depends on the first
// (severalWrites()): a single statement is undone by SQLite itself when refused,
// while a savepoint on every row of a bulk write journals every page it touches
// and costs more than the write.
class WriteGroup {
public:
    WriteGroup();
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;
    bool started() const { return started_; }
    // Before the first of several writes that must go together.
    [[nodiscard]] bool severalWrites();
    [[nodiscard]] bool commit();
    // Undoes the writes; nothing after commit(), which undid them when refused.
    void rollback();

private:
    bool outermost_;
    bool started_ = false;
    bool savepoint_ = false;
    bool done_ = false;
};

} // namespace db
