#pragma once

#include "platform/db/table.h"

#include <QMetaType>
#include <QString>

// Records of the system's own tables that several folders' tests start from.
namespace test {

// The stored version of a row: it changes with every write, so a test can tell a
// row that was written from one that was left alone.
qint64 rowVersion(db::Table& table, qint64 rowid);

// A row of the maintenance plan (PROGMANT) as far as when it is due goes.
struct PlanRow {
    qint32 boat = 0;
    qint32 nextDate = 0;   // day number
    int everyHours = 0;
    int nextHours = 0;
    int everyDistance = 0;
    int nextDistance = 0;
    QString state = {};
    qint32 task = 0;
};
// Into the PROGMANT buffer (cleared first).
void putPlanRow(const PlanRow& row);
// Added; answers its row id (0 when refused).
qint64 addPlanRow(const PlanRow& row);
// The state letter of a stored plan row ("?" when it cannot be read).
QString planState(qint64 rowid);

} // namespace test

Q_DECLARE_METATYPE(test::PlanRow)
