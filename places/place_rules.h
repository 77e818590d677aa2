#pragma once

#include "platform/db/dec.h"
#include "platform/db/derived_values.h"
#include "platform/db/table.h"
#include "platform/db/version_read.h"

#include <QList>

#include <QString>
#include <QStringList>

// What a place is and how it is written, shared by the places window, the place
// form, the listings and the GPS imports: the labels of its type, its position as
// text, the line of the services it offers, and the copy of its name and position
// that the points of stored routes carry.
namespace places {

// Where a type label is shown: each place says the same letter in its own words.
enum class TypeLabels {
    Form,            // the place form and the detail window
    DataRule,        // the data layer's words for the field's rule
    PlaceListing,    // the listing of all places
    RiverListing,    // the listings of one waterway
    PlacesWindow,    // the highlighted place in the places window
    PlacesFilter,    // the type filter of the places window
    FileList,        // the list of the files of all places
};

// The ten type letters, in the order the types are described.
const QStringList& typeLetters();
// The label of a type letter; blank for a letter that is no type.
QString typeLabel(const QString& letter, TypeLabels where);

// Only clubs, ports and landing stages have services (and contacts in the listings).
bool hasServices(const QString& type);

// The value stored in a service flag when the service is offered.
inline constexpr char16_t kOffered = u'X';
bool isOffered(const QString& flag);

// A position written as the listings write it: three digits each, with leading
// zeros, the degree sign, the acute accent and the double quote: 058° 022´ 015" O.
QString positionText(const db::Dec& degrees, const db::Dec& minutes, const db::Dec& seconds, const QString& letter);
// The positions of the place in the LUGARES buffer.
QString longitudeText();
QString latitudeText();

// The services the place in the LUGARES buffer offers, as the listings print them:
// "Servicios: Agua-Nafta", "Servicios: -Nafta" (the dash stays when water is not
// offered), or blank when it offers none.
QString servicesLine();

// What a stored route's waypoint and its place share: the name, the position and
// the GPS code. A waypoint takes them from its place (from the LUGARES buffer into
// the DETDERROTEROS buffer) as the place is chosen in its form, and every waypoint
// of a place again as the place is saved (below); a place takes them from its
// waypoint as the waypoint is saved.
void putPlaceInWaypoint();
void putWaypointInPlace();
// What those copies write that nobody types there: the place's fields, following
// what was changed of its waypoint (the waypoint's form); the waypoints' fields,
// following their place (the place's form, and a waypoint's as its place is chosen).
const db::Derivations& waypointChangesInPlace();
const db::Derivations& placeInWaypoints();
// What the user changed of them in a waypoint's form goes into its place: the
// waypoint's values that differ from `asTaken` (the DETDERROTEROS record as the
// form read it, or as it took its place's values when the place was chosen) are
// put into the LUGARES buffer; the place keeps the rest as it stands (a GPS import
// may have moved it since). Answers whether any value went in.
bool putWaypointChangesInPlace(const db::Record& asTaken);

// The stored route points that name the place in the LUGARES buffer, each with its
// version, as a form reads them when it opens on the place.
struct RoutePointsRead {
    qint64 place = 0;
    QList<db::VersionRead> points;
};
RoutePointsRead readRoutePoints();

// What the user changed of what a place shares with its waypoints goes into the
// stored route points that name it: the place's values in the LUGARES buffer that
// differ from `placeAsRead` (the record as the form read it), field by field, each
// point keeping the rest as it stands (another station, or the point's own form,
// may have changed it since). Each point is written over the version in `read`,
// refused (message 7) when another station changed it since; a point that came to
// name the place since is written as it is read. Nothing changed, nothing written.
// The caller holds the transaction; false when a point could not be written (the
// data layer said why). The route-point buffer and reading position are left as
// they were.
[[nodiscard]] bool copyChangesToRoutePoints(const db::Record& placeAsRead, const RoutePointsRead& read);

} // namespace places
