/*
 * Works out each period's first day from the year, month and day of today, which is itself the
 * last day.
 */
#include "period.h"

#include "platform/db/calendar.h"

namespace works {

Period yearSoFar(qint32 today)
{
    return {db::dayNumber(db::yearOf(today), 1, 1), today};
}

Period lastYear(qint32 today)
{
    return {db::composeDate(db::yearOf(today) - 1, db::monthOf(today), db::dayOf(today)), today};
}

Period lastThirtyDays(qint32 today)
{
    return {db::composeDate(db::yearOf(today), db::monthOf(today) - 1, db::dayOf(today)), today};
}

} // namespace works
