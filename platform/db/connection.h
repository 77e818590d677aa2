#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace db {

// Says to SQLite, once and before anything opens, how the program uses it: every
// opening of a database passes here first.
void startSqlite();

// A connection of its own to one database file (a backup, a copy being checked, the
// two logbooks an account compares), apart from the store's, closed when it goes:
// the keys' collation registered, so that its indexes can be walked and compared,
// extended result codes, and the store's short wait on a lock.
class Connection {
public:
    Connection(const QString& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return db_ != nullptr; }
    sqlite3* get() const { return db_; }
    // Why it failed, in our words.
    QString error() const;

    // The first column of the first row, or a null string when there is none.
    QString value(const QString& sql) const;
    // Nothing when the schema cannot be read: a read error is never "no such table".
    std::optional<bool> hasTable(const QString& schema, const QString& table) const;
    // Nothing when they cannot all be read.
    std::optional<QStringList> columns(const QString& schema, const QString& table) const;

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

} // namespace db
