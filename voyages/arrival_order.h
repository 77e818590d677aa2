#pragma once

#include "voyage_records.h"

#include <QString>

// A leg never arrives before it departs: not on an earlier day, nor on the same
// day at an earlier time. The same order holds under way for every moment typed
// for a leg (a stop, a resume, the arrival) against the moment it may not come
// before. Moments are compared to the minute, as they are typed and shown (the
// seconds of a stamp do not count).
namespace voyages {

enum class MomentOrder {
    NotBefore,
    DayBefore,    // on an earlier day
    TimeBefore,   // on the same day, at an earlier minute
};

// Where `moment` stands against `bound`, the moment it may not come before. A
// moment without a date or time (0) comes before any that has one.
MomentOrder momentOrder(const Moment& bound, const Moment& moment);

// A leg's arrival against its departure. An arrival without a date is none yet,
// and one without a time is placed by its day alone: neither comes before.
MomentOrder arrivalOrder(const Moment& departure, const Moment& arrival);

// What the leg's forms say when they refuse an arrival before the departure,
// whichever of the four moments was typed last.
QString arrivalBeforeDepartureMessage();

} // namespace voyages
