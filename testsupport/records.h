#pragma once

#include "platform/db/table.h"
#include "stored_rows.h"

#include <QMetaType>
#include <QString>

// Records of the system's own tables that several folders' tests start from.
namespace test {

// A boat under this number, a bare record added unless one is there: what is
// written for a boat must name one that is there. False when refused.
bool boatNumbered(qint32 id);
// Removes the boat's record alone, as another program could have: what names the
// boat stays behind.
void removeBoatAlone(qint32 id);

// A supplier of this business name, added unless one is there: a work, a boat or a
// component names its supplier by a name that is one's. False when refused.
bool supplierNamed(const QString& name);
// A province of this name in the country of that name (none: of no country), each
// added unless one is there: a crew member or a supplier names its province so.
bool provinceNamed(const QString& province, const QString& country = {});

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
    // the component it belongs to (0: none)
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondaryEngine = 0;
    qint32 accessory = 0;
    qint32 part = 0;
    QString periods = {};   // the ticked calendar periods by letter: A S T M W
};
// Into the PROGMANT buffer (cleared first).
void putPlanRow(const PlanRow& row);
// Added; answers its row id (0 when refused).
qint64 addPlanRow(const PlanRow& row);
// The state letter of a stored plan row ("?" when it cannot be read).
QString planState(qint64 rowid);

} // namespace test

Q_DECLARE_METATYPE(test::PlanRow)
