#pragma once

#include "voyage_records.h"

#include "platform/db/derived_values.h"
#include "platform/db/version_read.h"

#include <functional>

namespace voyages {

// Moves a leg to a new departure place, date or time. The leg in the VIAJESTRA
// buffer (read from the table, its reading position current) carries its new key
// and whatever else was edited; `from` is its key as stored. The leg is written
// and everything kept against its old key follows it: its departure entry with
// that entry's files, its crew-list row, its stops, its crew changes (their own
// moment stays), its route points, and its map files when no other leg of the
// voyage departs at the old date and time (map files know no place). A key that
// another leg of the voyage has is refused with "Ya existe una singladura con esa
// partida", and nothing moves. The leg is written over `read`, the version of it
// the caller showed (message 7 when another station changed it since). One
// transaction, nested in the caller's.
[[nodiscard]] bool rekeyLeg(const LegKey& from, const db::VersionRead& read);
// The same for a leg no window showed (a shift of a voyage's dates): the leg `row`
// names, read into the VIAJESTRA buffer, is read again in the transaction and given
// its new key, and what else changes, by `change` (FileManager::RereadAndWrite).
[[nodiscard]] bool rekeyLegReadNow(const LegKey& from, const db::VersionRead& row,
                                   const std::function<void()>& change);
// What rekeyLeg writes that nobody types there: the key of every record kept
// against the leg, following the leg's departure. Each form that moves a leg
// declares it.
const db::Derivations& legRekeyDerivations();

// The crew changes of a leg follow it to a new key (the new-leg form moves the
// changes it made under a provisional key). No transaction of its own.
[[nodiscard]] bool rekeyCrewChanges(const LegKey& from, const LegKey& to);

} // namespace voyages
