#pragma once

#include "platform/db/dec.h"

#include <QtGlobal>
#include <optional>

// When a task of the maintenance plan is overdue. One rule for the whole system:
// the plan-row form marks a row with it on OK, the start-up scan marks the plan with
// it, and every list or listing that tells overdue tasks apart asks it, so that they
// never disagree.
namespace plan {

// What a plan row says about when its task is next due.
struct NextDue {
    qint32 date = 0;         // next due date (day number; 0: none)
    qint64 everyHours = 0;   // hours interval (0: none)
    qint64 hours = 0;        // hour meter at which it is next due
    qint64 everyDistance = 0;
    qint64 distance = 0;     // distance counter at which it is next due
};

// The row now in the PROGMANT record buffer.
NextDue nextDueOfPlanRow();

// Overdue when the first of these holds: a next date before today (a task due today
// is not overdue yet); an hours interval and a next-due hour meter below the boat's;
// a distance interval and a next-due distance below the boat's counter. The hour
// meter is compared as stored (hours.minutes) with the whole next-due hours.
bool isOverdue(const NextDue& due, qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter);

// A boat's hour meter and distance counter, which the rule compares with; both 0
// for no boat or a boat that is not there. None when the boat could not be read
// (the user has been told): no mark is judged against counters that were not
// read. The BARCOS buffer and position are kept.
struct BoatCounters {
    db::Dec hourMeter;
    db::Dec distance;
};
std::optional<BoatCounters> countersOfBoat(qint32 boatId);

} // namespace plan
