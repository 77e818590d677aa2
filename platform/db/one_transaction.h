#pragma once

#include <functional>
#include <initializer_list>

namespace db {

class FileManager;

// Runs several writes as one transaction: all of them hold, or none does.
// `writes` answers false when one was refused (the data layer has said why); the
// transaction is then rolled back. A transaction that cannot start (message 21)
// or whose commit fails (message 25) is reported as about the table of
// `reporter`. Inside a caller's transaction it is a savepoint of it.
[[nodiscard]] bool inOneTransaction(FileManager& reporter, const std::function<bool()>& writes);

// The same, and when the transaction is refused every access object named reads
// as before the writes: the record last read, its version and the pre-added
// record. The window that asked stays open on what was typed, and its next save is
// neither taken for another station's change nor written over a record the
// rollback took away. Refusals to start or end are reported about the first
// object's table. The callers put back what their buffers must show.
[[nodiscard]] bool writeTogether(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes);

// The same where the first object named holds a form's record whose change is
// among the writes: when that change was refused because another station had
// changed the record, the record was read again as stored now (message 7) and the
// form goes on from it, so that object keeps it and the next save writes over it.
[[nodiscard]] bool writeTogetherFromForm(std::initializer_list<FileManager*> touched,
                                         const std::function<bool()>& writes);

// Says that the store failed about the table of `reporter`: data-layer message
// `message` (a transaction that cannot start, 21; a write or a commit that fails,
// 25) with the database's own reason.
void reportStoreFailure(FileManager& reporter, int message);

} // namespace db
