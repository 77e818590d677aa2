#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_value;

namespace db {

class Field;

// How a number column is read and written back. The program keeps a number as a
// whole count of its field's units (hundredths of an hour, tenths of a litre); a
// value another program stored otherwise (10132.5 tenths of a hectopascal, 31.4159
// tenths of a litre, a text) is read as the nearest whole unit (half away from
// zero), so that it shows as its picture shows it. A write over a stored row puts
// back a field's stored value exactly as it stands unless the field now holds
// another value than the one read from it: what the user did not change is kept,
// and the unchanged-row guard finds no difference in it.

// The units a stored value reads as: the one rule of every read.
qint64 storedUnits(sqlite3_value* value);

// Makes the rule known to SQL on a connection that writes rows (the store's), as
// the function the expressions below name.
[[nodiscard]] bool registerStoredNumbers(sqlite3* db);

// What a write over a stored row puts into the column of `field` from parameter
// `parameter`: the parameter, but for a number column whose stored value reads as
// the parameter, that stored value as it stands.
QString writtenValue(const Field& field, int parameter);
// Whether that write changes the column: the guard that leaves a row as it stands
// when no column would change.
QString changesColumn(const Field& field, int parameter);

} // namespace db
