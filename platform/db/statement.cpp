/*
 * Wraps one SQLite statement from preparation to finalizing: values are bound, rows stepped
 * through, columns read from the current row. A reset readies it for another run and keeps the
 * bound values. Failures to prepare or step come back as SQLite result codes, not exceptions.
 */
#include "statement.h"

#include "stored_number.h"

#include <sqlite3.h>

namespace db {

Statement::Statement(sqlite3* db, const QString& sql, bool persistent)
{
    // SQLite takes the length in bytes, two for each UTF-16 unit: 20 units give 40.
    prepareResult_ = sqlite3_prepare16_v3(db, sql.utf16(), int(sql.size() * 2),
                                          persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_), prepareResult_(other.prepareResult_)
{
    // The source gives up the handle, or both destructors would finalize it.
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        prepareResult_ = other.prepareResult_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void Statement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bind(int index, const QString& value)
{
    sqlite3_bind_text16(stmt_, index, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
}

void Statement::bindView(int index, const QString& value)
{
    // SQLite reads the string's own buffer, which must stay alive and unchanged until the
    // statement is done with it.
    sqlite3_bind_text16(stmt_, index, value.utf16(), int(value.size() * 2), SQLITE_STATIC);
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(stmt_, index);
}

int Statement::step()
{
    return sqlite3_step(stmt_);
}

void Statement::reset()
{
    if (stmt_)
        sqlite3_reset(stmt_);
}

int Statement::run()
{
    int rc;
    // Rows are passed over unread; the loop ends on SQLITE_DONE or an error.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    return rc;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

qint64 Statement::number(int column) const
{
    // Any other storage class, NULL included, goes through storedUnits.
    if (sqlite3_column_type(stmt_, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_, column);
    return storedUnits(sqlite3_column_value(stmt_, column));
}

QString Statement::text(int column) const
{
    // Fetched before its length: this call may convert the value to UTF-16, and the byte count
    // must be of that form.
    const auto* data = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
    const int bytes = sqlite3_column_bytes16(stmt_, column);
    return data ? QString(data, bytes / 2) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int Statement::columns() const
{
    return sqlite3_column_count(stmt_);
}

int execute(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString quoted(const QString& identifier)
{
    QString out = identifier;
    // An inner quote is doubled: a"b becomes "a""b".
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace db
