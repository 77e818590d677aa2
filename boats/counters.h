#pragma once

#include "platform/db/version_read.h"
#include "platform/db/derived_values.h"
#include "platform/sys/level.h"

#include <QHash>

#include <functional>

#include <utility>

namespace db {
class Table;
}

namespace boats {

// The boat's hour meter and distance counter are the master readings; every engine
// of the boat and every drive leg of those engines keeps a copy of them.
//
// Writes the boat in the BARCOS buffer over the version `boatRead` (as the window
// that shows it read it, or as its caller read it in the same transaction) and
// then copies its current hour meter and distance counter into every engine of the
// boat and every leg of those engines, installed or not, lower values included,
// all in one transaction: either everything is written, or nothing is when one
// write is refused (the data layer has said why) and the buffers' records stay as
// they were read. The engine and leg buffers and reading positions are kept.
//
// The dashboard window runs it on OK, and so do the leg forms of the voyages once
// they have raised the boat's counters in its buffer.
//
// A window that showed the boat's counters (the dashboard) carries only the
// reading the user changed there, each engine and leg over the version it read
// as it opened (`CounterCopies`): a copy another station changed since is refused
// (message 7), never written over with a reading the user did not type.
struct CounterCopies {
    bool hours = true;      // the hour meter goes to the copies
    bool distance = true;   // the distance counter does
    // The engines and legs as a window read them, by (table, row): each written
    // over its version read. None: as read now, in the same transaction.
    QHash<std::pair<const db::Table*, qint64>, db::VersionRead> read;
    bool holdsToRead = false;
};
[[nodiscard]] sys::Level saveBoatAndPropagateCounters(const db::VersionRead& boatRead,
                                                       const CounterCopies& copies = {});
// The same for a boat no window showed (a delete, a step of the voyage under way
// that carries a leg's readings): the boat `boat` names (the caller's read of it)
// is read again in the transaction, `change` puts its readings into it (and says
// which of them go to the copies), and it is written over the version just read
// (FileManager::RereadAndWrite).
[[nodiscard]] sys::Level saveBoatReadNowAndPropagateCounters(const db::VersionRead& boat,
                                                              const std::function<void(CounterCopies&)>& change);

// The versions of the engines and legs of the boat `boat` as stored now, for a
// window that shows the boat's counters. Buffers kept.
CounterCopies readCounterCopies(qint32 boat);

// What saveBoatAndPropagateCounters writes that nobody types there: the boat's
// readings on its engines and drive legs. Each form whose OK carries them declares
// it.
const db::Derivations& counterCopyDerivations();

} // namespace boats
