#include "schema_upgrade.h"

#include "field.h"
#include "statement.h"
#include "table.h"

#include <QList>
#include <sqlite3.h>

namespace db {
namespace {

struct WholeColumn {
    const Decimal* field;
    int version;
};

QList<WholeColumn>& wholeColumns()
{
    static QList<WholeColumn> columns;
    return columns;
}

qint64 scaleOf(int places)
{
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    return scale;
}

// Whether the main database holds the table with that column: a table made later
// is made with its decimals.
bool holds(sqlite3* db, const QString& table, const QString& column)
{
    Statement info(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoted(table)), false);
    while (info.step() == SQLITE_ROW)
        if (info.text(1).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool keptWholeBefore(const Decimal& field, int version)
{
    wholeColumns().append({&field, version});
    return true;
}

bool upgradeFrom(sqlite3* db, int from)
{
    for (const WholeColumn& c : std::as_const(wholeColumns())) {
        if (c.version <= from)
            continue;
        const QString table = c.field->table()->storage().label();
        if (!holds(db, table, c.field->name()))
            continue;
        const QString column = quoted(c.field->name());
        if (execute(db, QStringLiteral("UPDATE main.%1 SET %2 = %2 * %3")
                            .arg(quoted(table), column)
                            .arg(scaleOf(c.field->places())))
            != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace db
