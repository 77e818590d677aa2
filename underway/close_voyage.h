#pragma once

#include "voyages/voyage_records.h"

#include "platform/db/version_read.h"

#include <QString>

// Closing the leg under way and then finishing the voyage or keeping it open for
// another leg, apart from their windows. Each is one transaction with the leg read
// again first; on a failure (already shown) nothing is written and the buffers
// are as before.
namespace underway {

// Step 3: the leg is no longer the current one, and the voyage's own boat (which
// need not be the current boat by now) takes the leg's fuel, distance counter and
// hour meter, its engines and drive legs following.
[[nodiscard]] bool closeLeg(const voyages::LegKey& leg);

// Whether the voyage under way may be closed, asked before anything is written: not
// while a crew change stands after its last arrival with no leg to follow it (said
// so, naming each); the legs of its plan it never sailed are named and go with the
// closing, once the user agrees. False: the voyage stays open.
[[nodiscard]] bool voyageMayClose(qint32 voyage);
// Within the closing's transaction: the legs never sailed go, with what hangs on
// them, and the voyage (its header read into the VIAJESCAB buffer) is no longer
// under way.
[[nodiscard]] bool closeVoyageRecords(qint32 voyage);

// "Dar por finalizada la travesía": the leg keeps the notes typed and the voyage
// is no longer under way, once it may close (voyageMayClose).
// "No cerrar la travesía, continua con otro tramo" (or the close box): the leg
// keeps the notes typed and the voyage stays under way, between legs.
// Either writes the notes over the leg as the window showed it (`read`): a leg
// another station changed since is refused, as changed elsewhere.
[[nodiscard]] bool finishVoyage(const voyages::LegKey& leg, QString notes, const db::VersionRead& read);
[[nodiscard]] bool keepVoyageOpen(const voyages::LegKey& leg, QString notes, const db::VersionRead& read);

} // namespace underway
