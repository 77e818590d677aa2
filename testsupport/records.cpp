#include "records.h"

#include "data/dictionary.h"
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

void putPlanRow(const PlanRow& r)
{
    PROGMANT.clear();
    PRO::CODIDENT = r.boat;
    PRO::PROXFECHA = r.nextDate;
    PRO::PORHSUSO = r.everyHours;
    PRO::PROXHSUSO = r.nextHours;
    PRO::PORKMUSO = r.everyDistance;
    PRO::PROXKMUSO = r.nextDistance;
    PRO::ESTADO = r.state;
    PRO::CODIDENTTAM = r.task;
}

qint64 addPlanRow(const PlanRow& r)
{
    putPlanRow(r);
    return Access::PROGMANT.Insert() == sys::Benign ? Access::PROGMANT.currentRowid() : 0;
}

QString planState(qint64 rowid)
{
    db::Position p;
    p.rowid = rowid;
    return Access::PROGMANT.TryReget(p) == sys::Benign ? PRO::ESTADO.get() : QStringLiteral("?");
}

} // namespace test
