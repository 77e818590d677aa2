#pragma once

#include <functional>

namespace db {
class FileManager;
}

namespace boats {

// Runs several writes of the register as one transaction: all of them hold, or
// none does. `writes` answers false when one was refused (the data layer has said
// why); the transaction is then rolled back. A transaction that cannot start
// (message 21) or whose commit fails (message 25) is reported as about the table
// of `reporter`. The callers put back what their buffers and access objects must
// show after a failure.
bool inOneTransaction(db::FileManager& reporter, const std::function<bool()>& writes);

} // namespace boats
