#include "linked_rows.h"

#include "file_manager.h"
#include "key_sql.h"
#include "read_failure.h"
#include "relation.h"
#include "store.h"

#include <QStringList>
#include <sqlite3.h>

namespace db {
namespace {

// Binds a parent's linking value for comparison with a child field of perhaps
// another type.
void bindLink(Statement& s, int index, const Cell& parentCell, const Field& parentField, const Field& child)
{
    if (child.isText()) {
        s.bind(index, parentField.isText() ? parentCell.text
                                           : (parentField.type() == FieldType::Decimal
                                                  ? Dec::fromUnits(parentCell.number, static_cast<const Decimal&>(parentField).places()).toString()
                                                  : QString::number(parentCell.number)));
        return;
    }
    Dec value;
    if (parentField.isText())
        value = Dec::parse(parentCell.text).value_or(Dec());
    else if (parentField.type() == FieldType::Decimal)
        value = Dec::fromUnits(parentCell.number, static_cast<const Decimal&>(parentField).places());
    else
        value = Dec(parentCell.number);
    if (child.type() == FieldType::Decimal)
        s.bind(index, value.rescaled(static_cast<const Decimal&>(child).places()).units());
    else
        s.bind(index, value.toInt());
}

} // namespace

int cellIndex(const Table& table, const Field* field)
{
    const qsizetype i = table.fields().indexOf(const_cast<Field*>(field));
    return i >= 0 ? int(i) : int(table.fields().size() + table.memos().indexOf(const_cast<Field*>(field)));
}

std::optional<QList<LinkedRow>> linkedRows(const Relation& r, const Record& parent, const QList<const Field*>& wanted)
{
    FileManager& child = r.child->access();
    if (!child.ensureOpen())
        return std::nullopt;
    QStringList columns{QStringLiteral("_row")};
    for (const Field* f : wanted)
        columns << quoted(f->name());
    QStringList conditions;
    int i = 1;
    for (const LinkPair& link : r.links)
        conditions << QStringLiteral("%1=?%2").arg(quoted(link.child->name())).arg(i++);
    const KeySql& k = KeySql::of(r.childKey);
    Statement& s = Store::instance().cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5")
                                                .arg(columns.join(QLatin1Char(',')), child.sqlTable(),
                                                     conditions.join(QLatin1String(" AND ")), k.partialAnd(),
                                                     k.orderBy(true)));
    i = 1;
    for (const LinkPair& link : r.links)
        bindLink(s, i++, parent[cellIndex(*r.parent, link.parent)], *link.parent, *link.child);
    const qsizetype cells = r.child->fields().size() + r.child->memos().size();
    QList<LinkedRow> rows;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        LinkedRow row;
        row.rowid = s.int64(0);
        if (!wanted.isEmpty()) {
            row.cells.resize(cells);
            int column = 1;
            for (const Field* f : wanted) {
                Cell& cell = row.cells[cellIndex(*r.child, f)];
                if (f->isText())
                    cell.text = s.text(column);
                else
                    cell.number = s.int64(column);
                ++column;
            }
        }
        rows << std::move(row);
    }
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(child.errors(), child.table(), rc);
        return std::nullopt;
    }
    return rows;
}

} // namespace db
