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

QStringList storedData()
{
    sqlite3* db = db::Store::instance().handle();
    QStringList tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
                           "ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    QStringList rows;
    for (const QString& table : std::as_const(tables)) {
        sqlite3_prepare_v2(db, QByteArray("SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY _row"), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList values{table};
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                if (qstrcmp(sqlite3_column_name(s, c), "_ver") != 0)
                    values << QStringLiteral("%1=%2").arg(QString::fromUtf8(sqlite3_column_name(s, c)),
                                                          QString::fromUtf8(reinterpret_cast<const char*>(
                                                              sqlite3_column_text(s, c))));
            rows << values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(s);
    }
    return rows;
}

} // namespace test
