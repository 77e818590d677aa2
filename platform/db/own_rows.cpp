/*
 * Marks single rows as the program's own through a hidden column, for tables registered in a
 * static set of addresses. Testing and marking both run SQL on the access object's current row id.
 * An id of 0 means no row.
 */
#include "own_rows.h"

#include "file_manager.h"
#include "one_transaction.h"
#include "read_failure.h"
#include "statement.h"
#include "store.h"

#include <QSet>

#include <sqlite3.h>

namespace db {
namespace {

QSet<const Table*>& tablesWithOwnRows()
{
    static QSet<const Table*> tables;
    return tables;
}

} // namespace

void keepOwnRows(Table& table)
{
    tablesWithOwnRows().insert(&table);
}

bool keepsOwnRows(const Table& table)
{
    // The lookup uses storage(), while keepOwnRows files the address it is given, so a declaration
    // must name the table storage() returns.
    return tablesWithOwnRows().contains(&table.storage());
}

bool isOwnRow(FileManager& access)
{
    if (!keepsOwnRows(access.table()) || !access.ensureOpen() || access.currentRowid() == 0)
        return false;
    Statement& s = Store::instance().cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE _row=?1").arg(QLatin1String(kOwnRowColumn), access.sqlTable()));
    s.bind(1, access.currentRowid());
    const int rc = s.step();
    // Read before reset(), which ends access to the row's columns.
    const bool marked = rc == SQLITE_ROW && s.int64(0) != 0;
    s.reset();
    if (isReadError(rc))
        reportReadFailure(access.errors(), access.table(), rc);
    return marked;
}

sys::Level markOwnRow(FileManager& access)
{
    if (!access.ensureOpen())
        return sys::Notify;
    Store& store = Store::instance();
    // Counts as failure until the UPDATE runs: an undeclared table or row id 0 ends in message 25.
    int rc = SQLITE_MISUSE;
    if (keepsOwnRows(access.table()) && access.currentRowid() != 0) {
        Statement& s = store.cached(
            QStringLiteral("UPDATE %1 SET %2=1 WHERE _row=?1").arg(access.sqlTable(), QLatin1String(kOwnRowColumn)));
        s.bind(1, access.currentRowid());
        rc = s.step();
        s.reset();
    }
    // An UPDATE that matches no row also ends in SQLITE_DONE; only the change count shows the row
    // was there.
    if (rc != SQLITE_DONE || sqlite3_changes(store.handle()) != 1) {
        reportStoreFailure(access, 25);
        return sys::Notify;
    }
    store.noteWrite();
    return sys::Benign;
}

} // namespace db
