#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace db {

class Field;
class Table;

// Gives each of `fields` of the record in `table`'s buffer the form a rule stores
// its text in (`storedForm`: a name folded, a file named relative to the data
// folder), but where row `ownRow` of a record changed (not `adding`) holds the text
// as it stands (both clipped alike): a text stored before the rule gave it its
// present form stays so until the record is given another. False when the row
// could not be read, said to the table's errors.
bool giveStoredForm(Table& table, const QList<const Field*>& fields, qint64 ownRow, bool adding,
                    const std::function<QString(const QString& given)>& storedForm);

} // namespace db
