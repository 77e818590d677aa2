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
    static QList<const Field*> fields;
    return fields;
}

} // namespace

void declareNamesAFile(Field& field)
{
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
    for (const Field* declaredField : declared()) {
        if (declaredField->table() != &table)
            continue;
        Field& field = *table.fields()[cellIndex(table, declaredField)];
        const QString given = field.text();
        const QString kept = sys::keptFileName(clipped(given));
        if (kept == clipped(given))
            continue;
        if (!adding && ownRow != 0) {
            const std::optional<bool> asStored = storedAsGiven(table, field, ownRow, given);
            if (!asStored)
                return false;
            if (*asStored)
                continue;
        }
        field.setText(kept);
    }
    return true;
}

} // namespace db
