/*
 * Asks the shared overdue rule about one condition at a time, by copying only that condition's
 * fields into a fresh NextDue and leaving the others at their defaults.
 */
#include "due_selection.h"

namespace plan {

bool dueByDate(const NextDue& due, qint32 today)
{
    // If today is day 100, a task dated 100 is judged as on day 101 and so already counts as due.
    return isOverdue(NextDue{.date = due.date}, today + 1, db::Dec(), db::Dec());
}

bool overdueByHours(const NextDue& due, const db::Dec& hourMeter)
{
    return isOverdue(NextDue{.everyHours = due.everyHours, .hours = due.hours}, 0, hourMeter, db::Dec());
}

bool overdueByDistance(const NextDue& due, const db::Dec& distanceCounter)
{
    return isOverdue(NextDue{.everyDistance = due.everyDistance, .distance = due.distance}, 0, db::Dec(),
                     distanceCounter);
}

} // namespace plan
