#include "linked_rows.h"

#include "file_manager.h"
#include "key_sql.h"
#include "read_failure.h"
#include "relation.h"
#include "store.h"

#include <QStringList>
#include <algorithm>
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
    // A base's field in an alias's record (a relation's link, looked up through the
    // alias) is at the same place as in the base's: both declare the same record.
    const Table& declaring = field->table() && field->table() != &table
            && &field->table()->storage() == &table.storage()
        ? *field->table()
        : table;
    const qsizetype i = declaring.fields().indexOf(const_cast<Field*>(field));
    return i >= 0 ? int(i) : int(declaring.fields().size() + declaring.memos().indexOf(const_cast<Field*>(field)));
}

std::optional<QList<LinkedRow>> linkedRows(const Relation& r, const Record& parent, const QList<const Field*>& wanted)
{
    // 0 or blank names no record, as a form's lookup leaves it alone: a supplier
    // without a name is not the one of every work the owner did himself.
    const bool names = std::any_of(r.links.begin(), r.links.end(), [&](const LinkPair& link) {
        const Cell& cell = parent[cellIndex(*r.parent, link.parent)];
        return link.parent->isText() ? !cell.text.trimmed().isEmpty() : cell.number != 0;
    });
    if (!names)
        return QList<LinkedRow>();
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
