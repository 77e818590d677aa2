#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared SQLite statement, finalized when it goes. Values are always bound,
// never written into the SQL text.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql, bool persistent = true);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    int prepareResult() const { return prepareResult_; }

    void bind(int index, qint64 value);
    void bind(int index, const QString& value);          // copied
    void bindView(int index, const QString& value);      // must outlive the step
    void bindNull(int index);

    int step();              // SQLITE_ROW, SQLITE_DONE or an error code
    void reset();
    // Steps to the end; SQLITE_DONE when all went well.
    [[nodiscard]] int run();

    qint64 int64(int column) const;
    // A number column of a record as the program holds it (stored_number.h).
    qint64 number(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;
    int columns() const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareResult_ = 0;
};

// Runs SQL without results; answers the SQLite result code.
int execute(sqlite3* db, const QString& sql);

// Quotes an identifier for SQL text (names of tables and columns come from the
// declarations, never from data).
QString quoted(const QString& identifier);

} // namespace db
