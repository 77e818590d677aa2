#pragma once

#include "voyages/voyage_records.h"

#include "platform/db/version_read.h"

#include "platform/db/calendar.h"
#include "platform/db/dec.h"

#include <QString>

// The refuelling and the arrival of the leg under way, apart from their windows:
// each writes as one transaction with the leg read again first, over the version
// of the leg its window showed (`shown`): a leg another station changed since (its
// arrival marked, its fuel added) is refused as changed elsewhere, never written
// over. On a failure (already shown) nothing is written and the buffers are as
// before.
namespace underway {

// Litres taken on during the leg, added to what the leg already had added. None
// (0 or less) writes nothing and answers true.
[[nodiscard]] bool addFuel(const voyages::LegKey& leg, const db::Dec& litres, const db::VersionRead& shown);

// The earliest arrival the leg takes: its real departure, or the latest stop or
// resume stamp of its stops when later.
voyages::Moment earliestArrival(const voyages::LegKey& leg);
// Why an arrival is refused (empty: it is not): earlier than the earliest arrival,
// or later than `now` (an arrival is logged once it happened), on another day or
// on the same day at another time.
QString arrivalRefusal(const voyages::LegKey& leg, const voyages::Moment& arrival, const db::Instant& now);

// Step 1, the arrival: the leg takes its arrival; its stops without a stop date
// go; an open stop is closed at the arrival with its minutes; the leg's stopped
// time is summed again from its stops (so marking the arrival again counts no
// stop twice) and the leg is no longer stopped.
[[nodiscard]] bool markArrival(const voyages::LegKey& leg, const voyages::Moment& arrival,
                               const db::VersionRead& shown);

} // namespace underway
