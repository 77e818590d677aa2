#pragma once

#include "plan_texts.h"

// When a task of the plan is next due once it has been performed: the one rule for
// the whole system (the form that records a performed task proposes it; nothing
// else moves a plan row's next due point).
namespace plan {

// A proposed next due point: a date (day number, 0: none), hours and distance.
struct NextPoint {
    qint32 date = 0;
    qint64 hours = 0;
    qint64 distance = 0;
};

// The task performed on `date` at `hours` and `distance`: counted from this
// performance, not from the previous due point, so an early or late performance
// moves the schedule.
// - Date: the first ticked of weekly, monthly, three-monthly, six-monthly gives
//   +7, +30, +90 or +180 days; else yearly gives the same day of the next year (29
//   February: 1 March); with no period the row's stored next date stays. A period
//   and no date performed propose no date.
// - Hours and distance: with an interval above 0, this performance's value plus
//   the interval (at most the largest 32-bit value); without one, `before`'s value
//   stays (what the proposal held).
NextPoint nextPerformance(const Schedule& row, qint32 date, qint64 hours, qint64 distance, const NextPoint& before);

} // namespace plan
