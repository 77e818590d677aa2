#include "connection.h"

#include "collation.h"
#include "database_reason.h"
#include "statement.h"
#include "store.h"

#include <sqlite3.h>

namespace db {

void startSqlite()
{
    // SQLite keeps no count of its memory for us (nobody reads it), which spares a
    // lock around each of the millions of allocations of a long load, and between
    // connections read side by side. It must be said before SQLite starts, that is
    // before the first connection, whichever opens first.
    static const bool noMemoryCount = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), true);
    Q_UNUSED(noMemoryCount);
}

Connection::Connection(const QString& path, int flags)
{
    startSqlite();
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error_ = db_ ? databaseReason(sqlite3_extended_errcode(db_)) : databaseReason(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    registerCollation(db_);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, Store::kLockWaitMs);
}

Connection::~Connection()
{
    sqlite3_close_v2(db_);
}

QString Connection::error() const
{
    return db_ ? databaseReason(sqlite3_extended_errcode(db_)) : error_;
}

QString Connection::value(const QString& sql) const
{
    Statement s(db_, sql, false);
    return s.step() == SQLITE_ROW ? s.text(0) : QString();
}

std::optional<bool> Connection::hasTable(const QString& schema, const QString& table) const
{
    Statement s(db_, QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=?").arg(quoted(schema)),
                false);
    s.bind(1, table);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    return s.int64(0) > 0;
}

std::optional<QStringList> Connection::columns(const QString& schema, const QString& table) const
{
    QStringList out;
    Statement s(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(schema), quoted(table)), false);
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW)
        out << s.text(1);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return out;
}

} // namespace db
