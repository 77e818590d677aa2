#include "file_columns.h"

#include "clipped.h"
#include "field.h"
#include "file_manager.h"
#include "linked_rows.h"
#include "read_failure.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include "platform/sys/kept_paths.h"

#include <sqlite3.h>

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
            FileManager& access = table.access();
            if (!access.ensureOpen())
                return false;
            Statement& s = Store::instance().cached(
                QStringLiteral("SELECT %1 FROM %2 WHERE _row=?1").arg(quoted(field.name()), access.sqlTable()));
            s.bind(1, ownRow);
            const int rc = s.step();
            const QString stored = rc == SQLITE_ROW ? s.text(0) : QString();
            s.reset();
            if (isReadError(rc)) {
                reportReadFailure(access.errors(), access.table(), rc);
                return false;
            }
            if (rc == SQLITE_ROW && clipped(stored) == clipped(given))
                continue;
        }
        field.setText(kept);
    }
    return true;
}

} // namespace db
