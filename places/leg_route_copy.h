#pragma once

#include "voyages/voyage_records.h"

// A stored route's waypoints as the route followed on a leg.
namespace places {

// Copies the waypoints of the stored route into the leg's route points, in the
// order of their numbers (which keep one decimal), each dated at the leg's
// departure and carrying the distance covered before it: the running total follows
// the order numbers even when the waypoints were stored out of that order. The
// caller holds the transaction; false when a write was refused (the data layer
// said why). Answers through `copied` how many points were written.
[[nodiscard]] bool copyStoredRoute(qint32 route, const voyages::LegKey& leg, qint64* copied = nullptr);

} // namespace places
