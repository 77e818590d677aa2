#include "voyage_period.h"

#include "voyage_records.h"

#include "platform/db/calendar.h"

#include <QString>

namespace voyages {

qint32 periodStart(qint32 today)
{
    return db::composeDate(db::yearOf(today), db::monthOf(today), 1);
}

qint32 lastYearStart(qint32 today)
{
    return db::composeDate(db::yearOf(today) - 1, db::monthOf(today), 1);
}

qint32 lastNinetyDaysStart(qint32 today)
{
    // months counted from year 0, so that January goes back into October of the
    // year before
    const int months = db::yearOf(today) * 12 + (db::monthOf(today) - 1) - 3;
    return db::composeDate(months / 12, months % 12 + 1, 1);
}

bool listedInPeriod(qint32 date, const QString& state, qint32 from, qint32 today)
{
    return date >= from && date <= today && state != QLatin1String(kPlanned);
}

} // namespace voyages
