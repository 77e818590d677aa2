#pragma once

#include <functional>

namespace db {

class Table;

// What else goes when a record of the table that a program which died left
// pre-added is removed at the next start (removePreAddedLeftovers): what was added
// for it while its form was open and its relations refuse to remove with it (the
// parts of a new engine). The routine runs inside the removal's transaction,
// before the record goes, with the record in the table's buffer; false keeps the
// record and all. An empty routine takes it away.
void setLeftoverRoutine(Table& table, std::function<bool()> routine);

} // namespace db
