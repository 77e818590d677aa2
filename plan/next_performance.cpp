#include "next_performance.h"

#include "platform/db/calendar.h"

#include <limits>

namespace plan {
namespace {

qint64 counted(qint64 at, qint64 every)
{
    // the hour and distance fields hold 32 bits: a sum beyond stays at the largest
    return qMin(at + every, qint64(std::numeric_limits<qint32>::max()));
}

} // namespace

NextPoint nextPerformance(const Schedule& row, qint32 date, qint64 hours, qint64 distance, const NextPoint& before)
{
    NextPoint next = before;
    const bool periodic = row.weekly || row.monthly || row.quarterly || row.semiannual || row.annual;
    if (periodic && date <= 0)
        next.date = 0;   // no date performed, none to count from
    else if (row.weekly)
        next.date = date + 7;
    else if (row.monthly)
        next.date = date + 30;
    else if (row.quarterly)
        next.date = date + 90;
    else if (row.semiannual)
        next.date = date + 180;
    else if (row.annual)
        next.date = db::composeDate(db::yearOf(date) + 1, db::monthOf(date), db::dayOf(date));
    else
        next.date = row.nextDate;
    if (row.everyHours > 0)
        next.hours = counted(hours, row.everyHours);
    if (row.everyDistance > 0)
        next.distance = counted(distance, row.everyDistance);
    return next;
}

} // namespace plan
