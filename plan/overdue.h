#pragma once

// The overdue rule itself lives with the register (keln2), whose plan-row form
// applies it on OK; the scan of a boat's whole plan is subsystem 8's.
#include "boats/plan_due.h"

namespace plan {

// Marks the plan of a boat: every task still performed (state other than 'F') gets
// 'X' when overdue and loses a mark it no longer deserves; rows whose mark stays
// are not written. The boat's counters count as 0 when the boat is not there;
// when it could not be read (the user has been told), nothing is marked.
// Leaves the record buffers of PROGMANT and BARCOS as they were. Answers whether
// any task of the boat is overdue.
bool markOverdueTasks(qint32 boatId, qint32 today);

// Whether the plan row in the PROGMANT buffer is overdue, as the marking judges it:
// a task never to be done again ('F') never is.
bool isPlanRowOverdue(qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter);

} // namespace plan
