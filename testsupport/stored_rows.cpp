#include "stored_rows.h"

#include "platform/db/file_manager.h"
#include "platform/db/store.h"

#include <sqlite3.h>

namespace test {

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

} // namespace test
