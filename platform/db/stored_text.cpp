/*
 * Puts texts of a record buffer into the form a rule gives them, going to the database only when
 * that form differs from the text and an existing row may already hold the text. A text the row
 * holds unchanged is left as it is.
 */
#include "stored_text.h"

#include "clipped.h"
#include "field.h"
#include "file_manager.h"
#include "linked_rows.h"
#include "read_failure.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <sqlite3.h>

#include <optional>

namespace db {
namespace {

// Whether row `ownRow` of `table` holds `given` in `field` as it stands now (both
// clipped alike); none when the row could not be read.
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
    // The text is copied out first, as SQLite's column values do not outlive the reset.
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(access.errors(), access.table(), rc);
        return std::nullopt;
    }
    // A row no longer there gives false, so the rule's form is applied as for a changed text.
    return rc == SQLITE_ROW && clipped(stored) == clipped(given);
}

} // namespace

// Stops at the first failed read; fields already handled keep their new form in the buffer.
bool giveStoredForm(Table& table, const QList<const Field*>& fields, qint64 ownRow, bool adding,
                    const std::function<QString(const QString& given)>& storedForm)
{
    for (const Field* declared : fields) {
        Field& field = *table.fields()[cellIndex(table, declared)];
        const QString given = field.text();
        const QString form = storedForm(given);
        if (form == clipped(given))
            continue;
        if (!adding && ownRow != 0) {
            const std::optional<bool> asStored = storedAsGiven(table, field, ownRow, given);
            if (!asStored)
                return false;
            if (*asStored)
                continue;
        }
        field.setText(form);
    }
    return true;
}

} // namespace db
