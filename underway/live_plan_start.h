#pragma once

#include "departure.h"

// Carrying out a planned voyage live, apart from its window. Opening the window
// writes nothing: the plan stays as planned ('P') until "Partir", which moves it
// whole to the moment of departure and makes it the voyage under way, in one
// transaction; "Cancelar" and the close box leave it as it was.
namespace underway {

// The plan's departure leg: the leg at the plan's own date and time (the header
// in the VIAJESCAB buffer). Its place of embarkation, 0 when the plan has no
// such leg. Buffers kept.
qint32 planDeparturePlace();

// "Partir" of a plan (the header in the VIAJESCAB buffer, the module leg naming
// its departure leg). The whole plan moves by the days from its planned date to
// today and its departure leg, with whatever was kept against it, to the moment
// of "Partir"; the later legs lose the counters and fuel planned for them (they
// get their own when they depart); the departure leg takes its real departure,
// the fuel in the tanks, the counters of the voyage's boat and its engine start,
// and becomes the current leg; the header takes the description and notes typed,
// the equipment and estimated return as "Rol listo" saved them (else the boat's
// presets) and becomes the voyage under way. False, after its message, when
// refused or when a write failed (then nothing is written).
[[nodiscard]] bool startPlannedVoyage(const Departure& departure);

} // namespace underway
