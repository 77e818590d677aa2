/*
 * Keeps one program-wide list of declared fields and, before a write, hands those of the written
 * table to giveStoredForm with the conversion to apply.
 */
#include "file_columns.h"

#include "clipped.h"
#include "field.h"
#include "linked_rows.h"
#include "stored_text.h"
#include "table.h"

#include "platform/sys/kept_paths.h"

namespace db {
namespace {

QList<const Field*>& declared()
{
    // Built on the first call, so a declaration made during static initialization already finds
    // the list.
    static QList<const Field*> fields;
    return fields;
}

} // namespace

void declareNamesAFile(Field& field)
{
    // Only the address is compared and kept; declaring a field twice leaves one entry.
    if (!declared().contains(&field))
        declared() << &field;
}

const QList<const Field*>& fileColumns()
{
    return declared();
}

bool namesAFile(const Field& field)
{
    return declared().contains(&field);
}

bool keepFileNamesRelative(Table& table, qint64 ownRow, bool adding)
{
    QList<const Field*> ofTheTable;
    for (const Field* field : declared())
        if (field->table() == &table)
            ofTheTable << field;
    // The text is clipped first, so keptFileName gets the clipped name.
    return giveStoredForm(table, ofTheTable, ownRow, adding,
                          [](const QString& given) { return sys::keptFileName(clipped(given)); });
}

} // namespace db
