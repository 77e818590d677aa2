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

bool listedInPeriod(qint32 date, const QString& state, qint32 from, qint32 today)
{
    return date >= from && date <= today && state != QLatin1String(kPlanned);
}

} // namespace voyages
