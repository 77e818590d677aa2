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

std::optional<Cell> linkValue(const LinkPair& link, const Table& parent, const Record& record)
{
    if (!link.through)
        return record.value(cellIndex(parent, link.parent));
    const Cell named = record.value(cellIndex(parent, link.through));
    if (named.number == 0 && named.text.trimmed().isEmpty())
        return Cell();   // names no record: nothing to read there
    FileManager& other = link.throughKey->table()->access();
    if (!other.ensureOpen())
        return std::nullopt;
    const Field& target = *link.throughKey->components().first().field;
    Statement& s = Store::instance().cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?1 LIMIT 1")
                                                .arg(quoted(link.parent->name()), other.sqlTable(), quoted(target.name())));
    bindLink(s, 1, named, *link.through, target);
    const int rc = s.step();
    Cell value;
    if (rc == SQLITE_ROW) {
        if (link.parent->isText())
            value.text = s.text(0);
        else
            value.number = s.int64(0);
    }
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(other.errors(), other.table(), rc);
        return std::nullopt;
    }
    return value;
}

std::optional<QList<LinkedRow>> linkedRows(const Relation& r, const Record& parent, const QList<const Field*>& wanted)
{
    QList<Cell> values;
    for (const LinkPair& link : r.links) {
        const std::optional<Cell> value = linkValue(link, *r.parent, parent);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    // 0 or blank names no record, as a form's lookup leaves it alone: a supplier
    // without a name is not the one of every work the owner did himself. A link by
    // name names nothing while its name is blank, whatever it holds beside it: a
    // province without a name is not the one of everyone of its country who gave
    // none.
    bool names = false;
    bool nameBlank = false;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const bool text = r.links[i].parent->isText();
        const bool blank = text ? values[i].text.trimmed().isEmpty() : values[i].number == 0;
        names = names || !blank;
        nameBlank = nameBlank || (text && !r.links[i].through && blank);
    }
    if (!names || nameBlank)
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
    for (qsizetype l = 0; l < r.links.size(); ++l)
        bindLink(s, int(l) + 1, values[l], *r.links[l].parent, *r.links[l].child);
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
