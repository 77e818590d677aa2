#include "names_held.h"

#include "delete_plan.h"
#include "file_manager.h"
#include "key_sql.h"
#include "linked_rows.h"
#include "read_failure.h"
#include "relation.h"
#include "store.h"

#include <QStringList>
#include <sqlite3.h>

namespace db {
namespace {

// Whether a relation names its parent by a text that a change carries.
bool byName(const Relation& r)
{
    if (r.onUpdate != Rule::Cascade)
        return false;
    for (const LinkPair& link : r.links)
        if (!link.through && link.parent->isText())
            return true;
    return false;
}

// The parent's own fields of a relation's whole link.
QList<const Field*> ownFields(const Relation& r)
{
    QList<const Field*> fields;
    for (const LinkPair& link : r.links)
        fields << ownField(link);
    return fields;
}

} // namespace

std::optional<const Relation*> nameHeldByAnother(Table& table, qint64 ownRow)
{
    QList<QList<const Field*>> checked;
    const Record record = table.save();
    for (const Relation* r : relationsOf(table)) {
        if (!byName(*r))
            continue;
        const QList<const Field*> fields = ownFields(*r);
        if (checked.contains(fields))
            continue;
        checked << fields;
        bool named = false;
        for (const LinkPair& link : r->links)
            if (!link.through && link.parent->isText())
                named = named || !record.value(cellIndex(table, link.parent)).text.trimmed().isEmpty();
        if (!named)
            continue;
        FileManager& access = table.access();
        if (!access.ensureOpen())
            return std::nullopt;
        QStringList equal;
        for (qsizetype i = 0; i < fields.size(); ++i)
            equal << QStringLiteral("%1=?%2").arg(quoted(fields[i]->name())).arg(i + 1);
        Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND _row<>?%3 LIMIT 1")
                                                    .arg(access.sqlTable(), equal.join(QLatin1String(" AND ")))
                                                    .arg(fields.size() + 1));
        int i = 1;
        for (const Field* f : fields)
            KeySql::bindField(s, i++, *table.fields()[cellIndex(table, f)]);
        s.bind(i, ownRow);
        const int rc = s.step();
        s.reset();
        if (rc == SQLITE_ROW)
            return r;
        if (isReadError(rc)) {
            reportReadFailure(access.errors(), access.table(), rc);
            return std::nullopt;
        }
    }
    return nullptr;
}

QString nameHeldMessage(const Relation& r, const Table& table)
{
    const RecordNames names = recordNamesOf(table);
    QString name;
    QString within;
    for (const LinkPair& link : r.links) {
        if (link.through) {
            const RecordNames other = recordNamesOf(*link.throughKey->table());
            within = other.feminine ? QStringLiteral(" en la misma %1").arg(other.one)
                                    : QStringLiteral(" en el mismo %1").arg(other.one);
        } else if (name.isEmpty() && link.parent->isText()) {
            name = table.fields()[cellIndex(table, link.parent)]->text().trimmed();
        }
    }
    const bool f = names.feminine;
    return QStringLiteral("Ya hay %1 %2 %3 «%4»%5: donde se %6 nombra por su nombre no se sabría cuál es. "
                          "Elija otro nombre.")
        .arg(f ? QStringLiteral("otra") : QStringLiteral("otro"), names.one,
             f ? QStringLiteral("llamada") : QStringLiteral("llamado"), name, within,
             f ? QStringLiteral("la") : QStringLiteral("lo"));
}

} // namespace db
