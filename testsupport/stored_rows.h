#pragma once

#include <QStringList>

namespace db {
class Table;
}

namespace test {

// The stored version of a table's row: it changes with every write (-1: no row).
qint64 rowVersion(db::Table& table, qint64 rowid);

// Another station writes the row meanwhile: a program that read it before is
// refused its change.
bool changeElsewhere(db::Table& table, qint64 rowid);

// Every row of every table of the database as stored, one text a row
// ("TABLE|NAME=value|...|_row=1|_pre=0"), but for the versions a write moves: what a
// form wrote, it changed.
QStringList storedData();

} // namespace test
