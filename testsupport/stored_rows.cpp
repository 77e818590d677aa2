/*
 * Reads and alters rows of the open store through raw SQLite statements on the store's own
 * connection, going round the table classes. Two kinds of helper share that handle: some read or
 * change a single row found by its _row, the others walk every table with a _row and turn its rows
 * into text. Two such texts, taken before and after an action, show whether it changed the stored
 * data.
 */
#include "stored_rows.h"

#include "platform/db/field.h"
#include "platform/db/file_manager.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"

#include <sqlite3.h>

namespace test {

// Gives -1 when no row has that _row, or when the statement could not be prepared, since stepping
// a null statement never yields SQLITE_ROW.
qint64 rowVersion(db::Table& table, qint64 rowid)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "SELECT _ver FROM " + table.access().sqlTable().toUtf8() + " WHERE _row=?";
    sqlite3_prepare_v2(db::Store::instance().handle(), sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, rowid);
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
}

// Raises _ver by one in the database alone and leaves the other columns as they are, so a version
// read earlier through rowVersion() no longer matches: 4 becomes 5.
bool changeElsewhere(db::Table& table, qint64 rowid)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "UPDATE " + table.access().sqlTable().toUtf8() + " SET _ver=_ver+1 WHERE _row=?";
    sqlite3_prepare_v2(db::Store::instance().handle(), sql.constData(), -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, rowid);
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return done;
}

// Writes one column as text and leaves _ver as it was, so a comparison of versions does not see
// the change.
bool storeAsBefore(db::Table& table, qint64 rowid, const db::Field& field, const QString& text)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "UPDATE " + table.access().sqlTable().toUtf8() + " SET " + db::quoted(field.name()).toUtf8()
        + "=? WHERE _row=?";
    sqlite3_prepare_v2(db::Store::instance().handle(), sql.constData(), -1, &s, nullptr);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, rowid);
    // An UPDATE that matches no row ends in SQLITE_DONE too, so only the count of changed rows
    // tells that the row was there.
    const bool done = sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(db::Store::instance().handle()) == 1;
    sqlite3_finalize(s);
    return done;
}

// Empty list when the query gives no row; a NULL column becomes a null string, so the positions
// still match the columns.
QStringList firstRowText(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db::Store::instance().handle(), sql, -1, &s, nullptr);
    QStringList row;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
    sqlite3_finalize(s);
    return row;
}

void forEachStoredRow(const std::function<void(const StoredRowText&)>& visit)
{
    sqlite3* db = db::Store::instance().handle();
    if (!db)
        return;
    // The names are gathered and their statement finalized before any visit, so no read of the
    // schema is open while `visit` runs, and `s` is free for the next query.
    QStringList tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type='table' ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const QString& table : std::as_const(tables)) {
        const QByteArray sql = "SELECT * FROM main.\"" + table.toUtf8() + "\" ORDER BY _row";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            continue;   // a table of SQLite's own, with no _row
        while (sqlite3_step(s) == SQLITE_ROW) {
            StoredRowText row{table, {}, {}};
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                row.columns << QString::fromUtf8(sqlite3_column_name(s, c));
                row.values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
            }
            visit(row);
        }
        sqlite3_finalize(s);
    }
}

// One line a row, such as "items|_row=3|name=x" for a row whose _ver is 2: a rewrite with the same
// values compares equal. NULL and empty text look alike.
QStringList storedData()
{
    // What says when and by whom a row was written, not what it holds.
    const QStringList bookkeeping{QStringLiteral("_ver"), QString::fromLatin1(db::kWriterColumn),
                                  QString::fromLatin1(db::kMomentColumn), QString::fromLatin1(db::kBaseColumn),
                                  QString::fromLatin1(db::kMadeColumn)};
    QStringList rows;
    forEachStoredRow([&rows, &bookkeeping](const StoredRowText& row) {
        if (row.table.startsWith(u'_'))
            return;
        QStringList values{row.table};
        for (int c = 0; c < row.columns.size(); ++c)
            if (!bookkeeping.contains(row.columns[c]))
                values << QStringLiteral("%1=%2").arg(row.columns[c], row.values[c]);
        rows << values.join(QLatin1Char('|'));
    });
    return rows;
}

// Bookkeeping columns stay in, without column names: the same row gives "items|3|2|x", so a raised
// _ver shows here but not in storedData().
QStringList storedRowsWhole()
{
    QStringList rows;
    forEachStoredRow([&rows](const StoredRowText& row) {
        if (!row.table.startsWith(u'_'))
            rows << row.table + u'|' + row.values.join(u'|');
    });
    return rows;
}

} // namespace test
