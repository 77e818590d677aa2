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

// Says that a transaction about the table of `reporter` could not start (21) or
// end (25), with the database's own reason.
void reportTransactionFailure(FileManager& reporter, int message);

} // namespace db
