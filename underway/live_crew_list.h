#pragma once

#include "departure.h"
#include "person_in_charge.h"

#include "voyages/voyage_records.h"

#include <optional>

// The official crew list of the voyage under way and the crew-list data of its
// current leg.
namespace underway {

// The leg whose crew list the voyage under way prints: the module leg when the
// voyage has it, else (from a departure check list) the leg being prepared.
voyages::LegKey liveCrewListLeg();

// Prints the official crew list of a leg of the voyage under way, headed by the
// leg's departure unless another moment is given (a planned voyage starting
// prints the moment it was opened). The answer is the report's.
int printLiveCrewList(const voyages::LegKey& leg, std::optional<voyages::Moment> headAt = std::nullopt);

// What the crew-list data window writes on "Grabar datos", in one transaction:
// the person in charge, the leg's crew-list number, the crew-list row's
// itineraries, the leg and the row each over the version `read`. The places are
// shown there, not chosen: the names the crew-list row keeps for them (typed in
// the leg's form, or taken as the row was made) stay. On a failure (already shown)
// nothing is written.
struct RolData {
    qint32 person = 0;
    QString licence;
    qint64 rolNumber = 0;
    QString outward;
    QString homeward;
};
[[nodiscard]] bool writeLiveRol(const voyages::LegKey& leg, qint32 boat, const RolData& data,
                                const RolRecordsRead& read);
// The leg and its crew-list row as stored now, into the VIAJESTRA and VIAJESROL
// buffers, with the versions the window's OK holds to.
RolRecordsRead readLiveRolRecords(const voyages::LegKey& leg);

// What opening the crew-list data window adds when missing, in one transaction:
// the leg's crew-list row (into the VIAJESROL buffer) and the person in charge.
[[nodiscard]] bool openLiveRol(const voyages::LegKey& leg, qint32 boat, PersonInCharge* who);

} // namespace underway
