#pragma once

#include "boats/plan_due.h"

namespace plan {

// What the due lists and listings select, each one condition of the overdue rule
// alone, asked of the rule itself so that no list drifts from it.
// Due by date: a next date set and not after today (the date condition judged for
// tomorrow, so a task due today is listed though not yet marked).
bool dueByDate(const NextDue& due, qint32 today);
// Overdue by hours: an hours interval and next hours below the hour meter.
bool overdueByHours(const NextDue& due, const db::Dec& hourMeter);
// Overdue by distance: a distance interval and next distance below the counter.
bool overdueByDistance(const NextDue& due, const db::Dec& distanceCounter);

} // namespace plan
