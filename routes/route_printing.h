#pragma once

#include "platform/db/dec.h"

#include <QHash>
#include <QList>
#include <QString>

// What the printouts of a stored route compute beside the waypoints they print:
// the distance run from the first waypoint, and for the route sailed back the
// course and distance of each waypoint's leg.
namespace routes {

// The distance sailed from the first waypoint printed to each one, in printing
// order: it grows by the distance of the line before, and starts again from 0
// after a waypoint whose distance is 0 (the end of one stretch of a route).
class RunningDistance {
public:
    // The partial of the next line printed, whose distance to the next waypoint is
    // `distance`.
    db::Dec next(const db::Dec& distance);

private:
    db::Dec previous_;
    db::Dec partial_;
};

// The course of a leg sailed back: the reciprocal of the course out, turned by 180
// degrees ((course + 180) mod 360), so that a skipper steering it heads back.
db::Dec reversedCourse(const db::Dec& course);

// The leg from a waypoint back to the waypoint before it.
struct ReverseLeg {
    db::Dec course;
    db::Dec distance;
};
struct StoredLeg {
    db::Dec order;
    db::Dec course;     // to the next waypoint
    db::Dec distance;   // to the next waypoint
};
// From the route's waypoints in ascending order, by the whole part of their order
// numbers: the first waypoint's leg back is 0, each next one's is the leg out of
// the waypoint before it, its course reversed (a leg out with neither course nor
// distance, where a stretch of the route ends, is none back either). Two waypoints
// of one whole number (2 and 2.5, before the route is numbered again) share the
// leg of the first.
using ReverseLegs = QHash<qint64, ReverseLeg>;
ReverseLegs reverseLegs(const QList<StoredLeg>& ascending);
// The leg of a waypoint; null when there is none.
const ReverseLeg* legOf(const ReverseLegs& legs, const db::Dec& order);

// The current boat's registration as the printouts head it: "kind - number",
// " - " with no current boat. Reads the boats' table, its buffer kept.
QString registrationLine();

} // namespace routes
