#pragma once

#include "voyage_records.h"

#include <optional>

namespace voyages {

// Moves a whole voyage in time: its header's embarkation, each leg (through
// rekeyLeg, so whatever hangs on a leg's key follows it), every logbook entry and
// its files, the crew-list rows, the crew changes (their leg and their own
// moment), the stops (their leg and their own moments), the route points' leg
// (a point's own moment is what the instrument recorded, and stays) and the map
// files. Every date moves by `days`, every time stays; when a `departure` is
// given, what stood at the voyage's embarkation moment (the first leg, its rows,
// the header) goes to that moment instead. Dates that are 0 stay 0. Legs move
// latest first when the voyage moves forward and earliest first when it moves
// back, so that no leg lands on a key another has not yet left. State letters are
// the caller's. One transaction, nested in the caller's; a refused write has been
// shown and the caller's transaction rolls everything back. The VIAJESCAB buffer
// holds the header as written; the other tables' buffers are kept.
[[nodiscard]] bool shiftVoyageDates(qint32 voyage, qint32 days, std::optional<Moment> departure = std::nullopt);

} // namespace voyages
