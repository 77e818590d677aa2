#pragma once

#include "platform/db/dec.h"

#include <QString>
#include <functional>
#include <limits>

namespace voyages {
struct LegKey;
}

// How the route of a leg reads in its windows and in the printed route of a
// voyage: the leg's heading, a point's position in one column, the description of
// a point, and the distance covered before each point.
namespace places {

// The names of the departure place and the destination of the leg in the
// VIAJESTRA buffer, joined by " - ".
QString legName();
// "Singladura: " and the leg's name, as every window of a leg's route heads
// itself, cut to `width` characters where the heading has a fixed width.
QString legTitle(int width = std::numeric_limits<int>::max());

// A point's position in one column, longitude then latitude, each as degrees with
// three digits, minutes and seconds with two, and the letter:
// 058° 22 ' 33" O 034° 35 ' 12" S.
struct Axis {
    db::Dec degrees;
    db::Dec minutes;
    db::Dec seconds;
    QString letter;
};
QString pointPosition(const Axis& longitude, const Axis& latitude);
// The position of the point in the VIAJESDT buffer.
QString pointPosition();

// What names a point: the name of its place, else its GPS code, else the name
// the GPS file gave it.
QString pointDescription(const QString& placeName, const QString& gpsCode, const QString& fileName);

// The distance covered from the first point of a leg to each of its points, in
// the order they are printed: the distances to the next point of the points
// before it, added up (one per leg: every leg starts again from 0).
class LegDistance {
public:
    // The distance covered before the next point, whose distance to the point
    // after it is `toNext`.
    db::Dec next(const db::Dec& toNext);

private:
    db::Dec covered_;
};

// Reads the points of a leg in their order into the VIAJESDT buffer, one after
// another, and hands each to `point`. The caller keeps the buffer if it must.
void forEachPoint(const voyages::LegKey& leg, const std::function<void()>& point);

// Whether a linked file can be opened: it is named and exists.
bool linkedFileExists(const QString& path);

} // namespace places
