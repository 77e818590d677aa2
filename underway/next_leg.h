#pragma once

#include "voyages/voyage_records.h"

#include "platform/db/version_read.h"

#include <QList>
#include <QString>

#include <optional>

// The next leg of a voyage between legs, apart from its window: the checks of
// "Partir", the leg it inserts and the end of the voyage instead of a leg.
namespace underway {

// Why "Partir" is refused for these places (empty: it is not): each must name a
// stored place.
QString nextLegRefusal(qint32 embarkation, qint32 destination);

// The next leg of a plan carried out: the first of its legs the voyage has not
// sailed yet (voyages::legNeverSailed), in departure order, with its destination
// and the version the window that shows it holds to. False when there is none.
// Buffers kept.
bool nextPlannedLeg(qint32 voyage, voyages::LegKey* leg, qint32* destination, db::VersionRead* read);

// "Partir" of the next leg: `key` is the voyage, the embarkation chosen and the
// moment the window opened. The leg is current and departed now, with the fuel in
// the tanks, the counters of the voyage's own boat (which need not be the current
// boat by now) and the engine start (the departure itself when none was
// recorded): a new leg, or the plan's leg `planned`, moved to the key with all it
// keeps (its crew-list data, its route, its departure entry, which takes the
// weather taken in the window). A weather row taken in the window under an
// embarkation changed afterwards (`weatherPlaces`, in the order taken) moves to
// the leg's key when the leg has none of its own, so that it is the leg's
// departure entry. One transaction; on a failure (already shown) nothing is
// written and the VIAJESTRA buffer holds the leg as typed.
struct NextLeg {
    voyages::LegKey key;
    qint32 destination = 0;
    qint32 fuel = 0;
    qint32 engineDate = 0;   // 0: no engine start recorded
    qint32 engineTime = 0;
    QList<qint32> weatherPlaces;
    std::optional<voyages::LegKey> planned;
    // the plan's leg as the window showed it: written over that version only
    db::VersionRead plannedRead = {};
};
[[nodiscard]] bool departNextLeg(const NextLeg& leg);

// "Dar por finalizada la travesía, no hay más tramos !!" answered Yes: the voyage
// is no longer under way. False (nothing changed, the user told why) when its
// header is not there or the write was refused.
[[nodiscard]] bool finishVoyageBetweenLegs(qint32 voyage);

} // namespace underway
