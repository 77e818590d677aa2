#pragma once

#include <QtGlobal>

namespace voyages {

// Deletes the leg in the VIAJESTRA buffer (read whole) of the voyage in the
// VIAJESCAB buffer. The first leg goes only with its voyage: refused without a
// word. Otherwise it asks first, naming what goes (RelationManager::ConfirmDelete);
// on Yes, in one transaction, the leg with what
// its relations hang on it (crew-list row, stops, crew changes, departure entry
// and its files), its arrival entry with its files unless that entry is another
// leg's departure entry, its route points, and its map files unless another leg
// of the voyage departs at its departure date and time. True when it went.
[[nodiscard]] bool deleteLeg();

// The legs of a voyage never sailed (legsNeverSailed) go, each with what its delete
// takes along, without a question: the caller has named them. One transaction,
// nested in the caller's.
[[nodiscard]] bool deleteLegsNeverSailed(qint32 voyage);

// Deletes the voyage in the VIAJESCAB buffer with everything that hangs on it,
// once asked. When it is its boat's latest voyage that is not planned (by
// date, time and number), the boat's distance counter, hour meter and fuel go
// back to the readings at the first leg's departure, each only when the leg holds
// one (0 leaves the boat's), and the engines and drive legs follow the boat. One
// transaction, nested in the caller's. It asks first, naming what goes
// (RelationManager::ConfirmDelete). True when it went.
[[nodiscard]] bool deleteVoyage();

// The same without the question, for a caller that has asked already.
[[nodiscard]] bool deleteVoyageAsked();

} // namespace voyages
