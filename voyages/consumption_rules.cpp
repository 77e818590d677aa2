/*
 * Each period ends at today; what differs is how its first day is worked out.
 */
#include "consumption_rules.h"

#include "voyage_period.h"

#include "platform/db/calendar.h"

namespace voyages {

ConsumptionPeriod consumptionMonth(qint32 today)
{
    return {periodStart(today), today};
}

ConsumptionPeriod lastNinetyDays(qint32 today)
{
    // A today of 1000 gives 910 to 1000.
    return {today - 90, today};
}

ConsumptionPeriod lastYearOfConsumption(qint32 today)
{
    return {db::composeDate(db::yearOf(today) - 1, db::monthOf(today), db::dayOf(today)), today};
}

} // namespace voyages
