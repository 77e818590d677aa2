#pragma once

#include <QtGlobal>

namespace db {
class Table;
}

namespace test {

// The stored version of a table's row: it changes with every write (-1: no row).
qint64 rowVersion(db::Table& table, qint64 rowid);

// Another station writes the row meanwhile: a program that read it before is
// refused its change.
bool changeElsewhere(db::Table& table, qint64 rowid);

} // namespace test
