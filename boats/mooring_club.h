#pragma once

#include <QString>

// The boat's mooring club is a place of the register: the place the boat's
// LUGAMARRA names. Its name is shown and printed from the place, whole and as it
// is named now; the boat's own CLUB keeps the name it was chosen under, for a
// boat that names no place (one of an earlier version). The boat in the BARCOS
// buffer; buffers kept.
namespace boats {

QString mooringClub();

// The club typed or picked in the boat form, when it differs from the one shown
// as the form opened: the place of that name (as the name rule compares names,
// db::findByName) becomes the boat's mooring (added as
// a club, with its hemisphere letters, when no place has it; none for a blank
// name), and the boat keeps the name in CLUB as the place spells it. Into the BARCOS buffer; false when
// the place could not be added (the data layer said why). A club left as it
// showed is not looked up: the boat keeps its mooring, whatever its place is
// named now.
[[nodiscard]] bool chooseMooringClub(const QString& club);

} // namespace boats
