#pragma once

#include "platform/db/dec.h"
#include "platform/db/table.h"

#include <QList>

// The order of a stored route's waypoints. Users slip a waypoint between two others
// with a fractional number (3.5 between 3 and 4) and copy runs of waypoints in after
// a given one; the route then goes back to 1, 2, 3 … n. Every list of a route's
// waypoints reads them by their order number, so these numbers are the order.
namespace routes {

// Gives the route's waypoints the numbers 1..n in the order of their present
// numbers, in place: every other column of a waypoint (notes, GPS code, the texts
// read from the GPS) stays as it is. One transaction (a savepoint inside a
// caller's): false when a write was refused (the data layer said why) and the
// route is then as it was. The waypoint buffer and reading position are kept.
[[nodiscard]] bool renumber(qint32 route);

// Copies into `target`, after its waypoint numbered `after` (0: before the first),
// the waypoints of `source` numbered `from` to `to`, in their order, their texts
// from the GPS left blank, and renumbers the target, in one transaction. The range
// is read whole before anything is written, so a route copied into itself copies
// what it held. Answers how many were copied (0: none in the range), -1 when a
// write was refused and nothing changed.
[[nodiscard]] int copyWaypoints(qint32 target, qint32 source, const db::Dec& from, const db::Dec& to, const db::Dec& after);

} // namespace routes
