#include "stored_text.h"

#include "clipped.h"
#include "field.h"
#include "file_manager.h"
#include "read_failure.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <sqlite3.h>

namespace db {

std::optional<bool> storedAsGiven(Table& table, const Field& field, qint64 ownRow, const QString& given)
{
    FileManager& access = table.access();
    if (!access.ensureOpen())
        return std::nullopt;
    Statement& s = Store::instance().cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE _row=?1").arg(quoted(field.name()), access.sqlTable()));
    s.bind(1, ownRow);
    const int rc = s.step();
    const QString stored = rc == SQLITE_ROW ? s.text(0) : QString();
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(access.errors(), access.table(), rc);
        return std::nullopt;
    }
    return rc == SQLITE_ROW && clipped(stored) == clipped(given);
}

} // namespace db
