#pragma once

#include "gps_load.h"

#include <memory>

// Waypoints of a GPS receiver into places: each line of the file adds a surveyed
// point ('R'), or refreshes the place an earlier load made of the same waypoint.
namespace places {

// One waypoint line (texts in the waypoint half's order) into places. A line
// without a name is left out: a place typed by hand has no GPS name, and a
// nameless line must never be taken for it. Among the places of that GPS name
// (letter case ignored) the one whose position text is the line's is refreshed:
// its GPS code, characteristics and position; when none is, a new place is added.
gps::LineResult ProcesarLineaWaypoint(const QStringList& texts, const gps::CoordinateFormat& format,
                                      gps::LineNotes* notes);

// The load of a waypoint file, for the import window and for the tests.
std::unique_ptr<gps::Load> waypointLoad(const gps::CoordinateFormat& format);

} // namespace places
