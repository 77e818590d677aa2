#pragma once

#include <QString>

namespace db {
class Field;
class Table;
}

namespace ui {
class BrowseList;
}

namespace routes {

// The buffers a list of waypoints reads: the waypoints' own, or the second one
// over the same file (a second route read beside the first).
enum class WaypointBuffer { Main, Second };

// The columns every list of a route's waypoints shows: its order number, its
// description and GPS id, longitude and latitude in degrees, minutes, seconds and
// letter, and the course and distance to the next waypoint. The lists differ only
// in the captions and the order's picture.
void addWaypointColumns(ui::BrowseList& list, WaypointBuffer buffer, const QString& orderHeader,
                        const QString& orderPicture, const QString& gpsHeader);

// A list of one route's waypoints, by their order numbers: the route is read from
// `route` each time the list is read.
void listRouteWaypoints(ui::BrowseList& list, WaypointBuffer buffer, const db::Field& route);

} // namespace routes
