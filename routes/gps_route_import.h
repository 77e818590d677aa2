#pragma once

#include "places/gps_load.h"

#include "platform/db/dec.h"

#include <QList>
#include <memory>

// A route file exported by GPS software into the waypoints of a stored route
// (DETDERROTEROS): one waypoint per line, linked to a known place by its GPS name
// or position, with its course and distance and the texts as read; then each
// waypoint's distance and course to the next from the cumulative distances.
namespace routes {

// What a load does with the waypoints the route holds already.
enum class WaypointsHeld { Replace, KeepAndAppend };

class GpsRouteLoad final : public places::gps::Load {
public:
    GpsRouteLoad(qint32 route, const places::gps::CoordinateFormat& format, WaypointsHeld held);

    db::Table& table() const override;
    // The places read; the route's waypoints deleted (Replace), or the number the
    // new ones start from taken after the highest (KeepAndAppend).
    [[nodiscard]] bool begin() override;
    places::gps::LineResult line(const QStringList& texts, qint64 number, places::gps::LineNotes* notes) override;
    [[nodiscard]] bool end(const places::gps::LoadCounts& counts) override;

    // One line (texts in the route half's order, its number in the file) as the
    // next waypoint of the route. A waypoint with a cumulative distance is written
    // as the next such line is read, with the distance and course to it that the
    // two lines give: the post-pass then rarely changes a row.
    places::gps::LineResult importLine(const QStringList& texts, qint64 number, places::gps::LineNotes* notes);
    // Over this load's waypoints that have a cumulative distance, from the last one
    // down: each gets the distance to the next of them and the course read on the
    // next one's line in whole degrees; the last gets 0 and 0. The others keep what
    // their line gave.
    [[nodiscard]] bool postPass();

private:
    // What the post-pass needs of a waypoint with a cumulative distance, kept so
    // that it reads no row back.
    struct Written {
        db::VersionRead written;   // the row as this load added it
        db::Dec cumulative;     // as its line gave it
        db::Dec course;         // read on its line, in whole degrees
        db::Dec distanceSet;    // the distance and course it was written with
        db::Dec courseSet;
    };
    [[nodiscard]] bool deleteWaypoints();
    // Writes the waypoint held back (the last of withCumulative_) with a distance
    // and course to the next.
    [[nodiscard]] bool writeHeldBack(const db::Dec& toNext, const db::Dec& course);

    qint32 route_;
    const places::gps::CoordinateFormat& format_;
    WaypointsHeld held_;
    db::Dec nextOrder_;
    places::gps::KnownPlaces places_;
    QList<Written> withCumulative_;
    db::Record heldBack_;   // the last waypoint with a cumulative, not written yet
    bool holding_ = false;
};

// How many waypoints the route holds, and the highest order number among them.
struct RouteWaypoints {
    qint64 count = 0;
    db::Dec highest;
};
RouteWaypoints waypointsOfRoute(qint32 route);

// The coordinate formats the import of a route file offers: '1', '2' and '3'.
const QList<places::gps::CoordinateFormat>& gpsRouteFormats();

// The load into the route. When the route holds waypoints the user is asked first
// whether the file's replace them or follow them.
std::unique_ptr<places::gps::Load> gpsRouteLoad(qint32 route, const places::gps::CoordinateFormat& format);

} // namespace routes
