#pragma once

#include "voyage_records.h"
#include "voyage_write.h"

#include "platform/db/field.h"

namespace db {
class View;
}

// A leg's route points (VIAJESDT) repeat the leg's key: its voyage, departure
// place, date and time. Every window, import, copy, report and re-keying that
// reads or writes a leg's points puts and compares that key here, never spelt out
// field by field, so that a point is never written under a leg it is not listed
// with.
namespace voyages {

// The four fields of a route point that hold its leg's key.
struct RoutePointKeyFields {
    db::Long* voyage;
    db::Long* place;
    db::Date* date;
    db::Time* time;
};
const RoutePointKeyFields& routePointKeyFields();

// Puts the leg's key into the VIAJESDT buffer.
void putRoutePointKey(const LegKey& leg);
// The key of the leg the point in the VIAJESDT buffer belongs to.
LegKey routePointKey();

// The leg's key as the leading values of the points' key (VDD::PORVIAJEYTRAMO):
// what finds a leg's points, and what moves them to another leg.
Leading routePointKeyValues(const LegKey& leg);

// A leg whose points a view lists: the values the view's range compares with,
// held for as long as the view lives.
class RoutePointsOfLeg {
public:
    RoutePointsOfLeg() = default;
    explicit RoutePointsOfLeg(const LegKey& leg) { set(leg); }
    void set(const LegKey& leg);
    LegKey leg() const;
    // The view lists the points of this leg only.
    void limit(db::View& view);

private:
    db::Long voyage_;
    db::Long place_;
    db::Date date_;
    db::Time time_;
};

} // namespace voyages
