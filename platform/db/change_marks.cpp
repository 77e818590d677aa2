/*
 * Records when each writer last changed each table, one row per pair of table label and writer.
 * makeChangeTables() has to come first, since mark() writes to both of its tables. The first
 * mark() registers this opening's identity and caches the writer's number, and all tables marked
 * in one transaction share one moment. ready() answers from memory whether mark() has already done
 * its work for a table.
 */
#include "change_marks.h"

#include "calendar.h"
#include "statement.h"
#include "store.h"

#include <QUuid>
#include <sqlite3.h>

namespace db {

QString writerIdentity()
{
    // Drawn anew for every opening of the data and kept nowhere: no copy of a data
    // folder, nor two computers made from one image, ever writes as another.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool makeChangeTables(sqlite3* db)
{
    const QString writers = QLatin1String(kWritersTable);
    if (execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(n INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, "
                                   "%2 INTEGER NOT NULL DEFAULT 0)")
                        .arg(writers, QLatin1String(kWriterVersionColumn)))
            != SQLITE_OK
        || execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(tbl TEXT NOT NULL, writer INTEGER NOT NULL, "
                                      "at INTEGER NOT NULL, PRIMARY KEY(tbl, writer)) WITHOUT ROWID")
                           .arg(QLatin1String(kChangesTable)))
            != SQLITE_OK)
        return false;
    // the writers of an earlier version kept no version: theirs is 0
    Statement info(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(writers), false);
    // Kept after the loop because it can end in two ways: SQLITE_DONE means the column is really
    // absent and may be added, while an error proves nothing and makes the function return false.
    int rc = SQLITE_ERROR;
    while ((rc = info.step()) == SQLITE_ROW)
        if (info.text(1).compare(QLatin1String(kWriterVersionColumn), Qt::CaseInsensitive) == 0)
            return true;
    return rc == SQLITE_DONE
        && execute(db, QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                           .arg(writers, QLatin1String(kWriterVersionColumn)))
        == SQLITE_OK;
}

// Drops everything learned from the database but keeps identity_, so the next mark() finds or
// re-creates the row of the same writer. newOpening() drops the identity as well, and a new one is
// then drawn.
void ChangeMarks::forget()
{
    writer_ = 0;
    latest_ = 0;
    transaction_ = 0;
    moment_ = 0;
    noted_.clear();
}

void ChangeMarks::newOpening()
{
    forget();
    identity_.clear();
}

bool ChangeMarks::ready(const void* table, quint64 transaction) const
{
    // The transaction is compared because noted_ still holds the previous transaction's tables
    // until the next mark() clears it.
    return writer_ != 0 && transaction_ == transaction && noted_.contains(table);
}

std::optional<ChangeMark> ChangeMarks::mark(sqlite3* db, const void* table, const QString& label, quint64 transaction)
{
    if (writer_ == 0) {
        if (identity_.isEmpty())
            identity_ = writerIdentity();
        const QString identity = identity_;
        // OR IGNORE lets this run again after forget(), when the identity may already have its
        // row; the query below reads the number in either case.
        Statement add(db, QStringLiteral("INSERT OR IGNORE INTO %1(id, %2) VALUES (?1, ?2)")
                              .arg(QLatin1String(kWritersTable), QLatin1String(kWriterVersionColumn)),
                      false);
        add.bind(1, identity);
        add.bind(2, qint64(Store::kSchemaVersion));
        if (add.step() != SQLITE_DONE)
            return std::nullopt;
        Statement find(db,
                       // a clock set back never puts a change before one already in the data
                       QStringLiteral("SELECT w.n, (SELECT max(c.at) FROM %2 AS c) FROM %1 AS w WHERE w.id = ?")
                           .arg(QLatin1String(kWritersTable), QLatin1String(kChangesTable)),
                       false);
        find.bind(1, identity);
        if (find.step() != SQLITE_ROW)
            return std::nullopt;
        writer_ = find.int64(0);
        latest_ = find.int64(1);
    }
    if (transaction_ != transaction) {
        transaction_ = transaction;
        noted_.clear();
        // A clock set back never puts a change before one the writer made earlier.
        moment_ = qMax(currentMoment().toMSecsSinceEpoch(), latest_ + 1);
        latest_ = moment_;
    }
    if (!noted_.contains(table)) {
        Statement note(db, QStringLiteral("INSERT INTO %1(tbl, writer, at) VALUES (?1, ?2, ?3) "
                                          "ON CONFLICT(tbl, writer) DO UPDATE SET at = max(at, excluded.at)")
                               .arg(QLatin1String(kChangesTable)),
                       false);
        note.bind(1, label);
        note.bind(2, writer_);
        note.bind(3, moment_);
        if (note.step() != SQLITE_DONE)
            return std::nullopt;
        // Noted only once the row is written, so after a failure ready() stays false for this
        // table and another mark() tries again.
        noted_.insert(table);
    }
    return ChangeMark{writer_, moment_};
}

} // namespace db
