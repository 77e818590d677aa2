#pragma once

#include <QtGlobal>

#include <optional>

class QString;

namespace db {

class Field;
class Table;

// Whether row `ownRow` of `table` holds `given` in `field` as it stands now (both
// clipped alike): a text stored before a rule gave it its present form (a name
// folded, a file named relative to the data folder) stays so until the record is
// given another. None when the row could not be read, said to the table's errors.
std::optional<bool> storedAsGiven(Table& table, const Field& field, qint64 ownRow, const QString& given);

} // namespace db
