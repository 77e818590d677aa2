#pragma once

#include "platform/sys/level.h"

namespace boats {

// The boat's hour meter and distance counter are the master readings; every engine
// of the boat and every drive leg of those engines keeps a copy of them.
//
// Writes the boat in the BARCOS buffer over its record last read and then copies
// its current hour meter and distance counter into every engine of the boat and
// every leg of those engines, installed or not, lower values included, all in one
// transaction: either everything is written, or nothing is when one write is
// refused (the data layer has said why) and the buffers' records stay as they were
// read. The engine and leg buffers and reading positions are kept.
//
// The dashboard window runs it on OK, and so do the leg forms of the voyages once
// they have raised the boat's counters in its buffer.
[[nodiscard]] sys::Level saveBoatAndPropagateCounters();

} // namespace boats
