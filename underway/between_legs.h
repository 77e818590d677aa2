#pragma once

#include "voyages/voyage_records.h"

#include "platform/db/calendar.h"
#include "platform/db/dec.h"

// A voyage between two legs, apart from its windows: the totals of the legs done
// so far and the leg the next one follows.
namespace underway {

// The voyage's figures over its legs, in minutes: the time under way (each leg
// from its real departure to its arrival), stopped and moving, the whole voyage
// (from its first leg's departure, as every duration of a voyage counts, to the
// latest arrival), the distance run and the fuel used. Legs that never departed
// (a plan's later legs) and legs that have not arrived count for nothing.
struct VoyageTotals {
    qint64 underWay = 0;
    qint64 stopped = 0;
    qint64 moving() const { return underWay - stopped; }
    qint64 whole = 0;
    voyages::Moment latestArrival;
    db::Dec distance;
    db::Dec fuel;
    // The last departed leg read, in departure order (voyage 0: none).
    voyages::LegKey lastLeg;
};
// From the stored header and legs. Buffers kept.
VoyageTotals voyageTotals(qint32 voyage);

// The leg of the voyage that arrived last, not later than `now`, with its
// destination (the next leg leaves from there). False when none has arrived yet.
// Buffers kept.
bool lastArrivedLeg(qint32 voyage, const db::Instant& now, voyages::LegKey* leg, qint32* destination);

} // namespace underway
