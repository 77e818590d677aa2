#pragma once

struct sqlite3;

namespace db {

class Decimal;

// A decimal field whose column kept whole numbers in the data of the versions
// before `version` (Store::kSchemaVersion counts them): when a database of such a
// version opens, its stored values are scaled to the field's decimals (112 becomes
// 112.00), so that they read as they were written. Declared beside the field, as
// a static initialiser of its table's file; answers true so that it can be one.
bool keptWholeBefore(const Decimal& field, int version);

// Brings the tables of the main database, written by the data version `from`, to
// the program's: every column declared above for a later version is scaled. Part of
// the caller's transaction, which also writes the new version; false when SQLite
// refused a step (the caller rolls back).
bool upgradeFrom(sqlite3* db, int from);

} // namespace db
