#pragma once

#include "voyages/voyage_records.h"

#include <QString>

// The logbook written as the voyage goes: notes with the weather, and notes that
// point to a photo, a video or another file, each at a moment of the current leg.
namespace underway {

// Where a file note of a leg may lie: never exactly at the leg's key moment (the
// departure entry's), not before the leg really left, and, once it has arrived,
// not after its arrival.
struct FileNoteBounds {
    voyages::Moment legKey;          // the leg's key departure
    voyages::Moment realDeparture;   // VIA:FECREAPAR, VIA:HORREAPAR
    voyages::Moment arrival;         // 0, 0: not arrived yet
};

// Why a file note at `note` is refused (empty: it is not), in the order the form
// checks.
QString fileNoteMomentRefusal(const FileNoteBounds& bounds, const voyages::Moment& note);

// A file note (in the VIAJESFOT buffer) written as the notes under way are: under
// a logbook entry at its moment and place, of the voyage's boat, so that the boat's
// logbook shows it with its file; the entry is added, without notes, unless one is
// there already. One transaction; on a failure (already shown) nothing is written.
// The VIAJESDET and VIAJESCAB buffers are kept.
[[nodiscard]] bool writeFileNote();

// The logbook entries saved without their boat (by the notes of a voyage under way,
// before they wrote it) take their voyage's boat, so that the boat's logbook lists
// them. A repair of stored data, for the start of the program: once done, it finds
// nothing. Answers how many entries were repaired.
int giveEntriesTheirVoyagesBoat();

} // namespace underway
