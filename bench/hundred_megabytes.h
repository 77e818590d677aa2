#pragma once

#include <QtGlobal>

namespace bench {

inline constexpr qint64 kTargetBytes = 100LL * 1024 * 1024;

// Writes ten seasons of a busy logbook into the open data folder until its database
// holds about kTargetBytes, and prints what each table took; false when a row was
// refused.
bool buildHundredMegabytes();
// The database file (what its write-ahead log holds reaches it at the checkpoints).
qint64 databaseBytes();

} // namespace bench
