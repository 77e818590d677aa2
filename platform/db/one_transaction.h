#pragma once

#include <functional>

namespace db {

class FileManager;

// Runs several writes as one transaction: all of them hold, or none does.
// `writes` answers false when one was refused (the data layer has said why); the
// transaction is then rolled back. A transaction that cannot start (message 21)
// or whose commit fails (message 25) is reported as about the table of
// `reporter`. Inside a caller's transaction it is a savepoint of it. The callers
// put back what their buffers and access objects must show after a failure.
[[nodiscard]] bool inOneTransaction(FileManager& reporter, const std::function<bool()>& writes);

// Says that the store failed about the table of `reporter`: data-layer message
// `message` (a transaction that cannot start, 21; a write or a commit that fails,
// 25) with the database's own reason.
void reportStoreFailure(FileManager& reporter, int message);

} // namespace db
