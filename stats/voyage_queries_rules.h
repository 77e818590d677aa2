#pragma once

#include "voyage_measure.h"

// Which voyages touch a place or a waterway. The period reports narrow their
// voyages by the legs alone; the voyage queries also look through the waypoints
// of the stored route each leg may follow.
namespace stats {

// The waterway a place lies on (0 for none or a place gone). The buffers are kept.
qint64 waterwayOfPlace(qint64 place);
// The waterway's name, clipped (blank for one gone). The buffers are kept.
QString waterwayName(qint64 waterway);

// Whether one of the legs leaves from or arrives at the place, or, when a waterway
// is given (it wins over the place), at a place on that waterway. A place that
// cannot be read matches no waterway.
bool legsTouch(const QList<LegRecord>& legs, qint64 place, qint64 waterway);

// The voyage queries: which voyages of a period, on any boat, carried a crew
// member, touched a place or sailed a waterway. A leg touches a place through its
// departure, its destination, or a waypoint place of the first stored route from
// its departure to its destination; a waterway through the waterway of any of
// those places. A place or route gone is skipped.
enum class VoyageQuery { CrewMember, Waterway, Place };

// The places of the first stored route from one place to the other, in its
// waypoints' order (waypoints without a place left out); none without a route.
QList<qint64> storedRoutePlaces(qint64 from, qint64 to);

struct QueriedVoyage {
    qint32 voyage = 0;
    qint32 date = 0;
    qint32 time = 0;
    QString description;
    qint32 boat = 0;   // the voyage's own: the queries list every boat's voyages
};
// Every matching voyage of the period (both days included), by date and time.
QList<QueriedVoyage> queryVoyages(VoyageQuery query, qint64 chosen, qint32 from, qint32 to);

} // namespace stats
