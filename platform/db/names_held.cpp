#include "names_held.h"

#include "clipped.h"
#include "collation.h"
#include "delete_plan.h"
#include "file_manager.h"
#include "key_sql.h"
#include "linked_rows.h"
#include "read_failure.h"
#include "relation.h"
#include "store.h"
#include "stored_text.h"

#include <QStringList>
#include <algorithm>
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

// The name itself among a link's pairs: a text of the record's own, not one read
// through another of its fields (a province's country).
bool isTheName(const LinkPair& link)
{
    return !link.through && link.parent->isText();
}

QString cellText(const Table& table, const Record& record, const Field* field)
{
    return record.value(cellIndex(table, field)).text;
}

// Runs a statement that answers whether a row is there; none when it could not be
// read (said).
std::optional<bool> rowThere(Statement& s, FileManager& reading)
{
    const int rc = s.step();
    s.reset();
    if (rc == SQLITE_ROW)
        return true;
    if (isReadError(rc)) {
        reportReadFailure(reading.errors(), reading.table(), rc);
        return std::nullopt;
    }
    return false;
}

// How a value compared with a stored one of the field is compared: a text as a key
// compares it (an expression of a column compares otherwise).
QString collated(const Field& field)
{
    return field.isText() ? QStringLiteral(" COLLATE ") + QLatin1String(kCollation) : QString();
}

QString blankRefusal(const Table& table)
{
    const RecordNames names = recordNamesOf(table);
    const bool f = names.feminine;
    return QStringLiteral("Falta el nombre: %1 %2 se nombra por su nombre, y uno en blanco no nombraría a %3. "
                          "Escriba su nombre.")
        .arg(f ? QStringLiteral("una") : QStringLiteral("un"), names.one,
             f ? QStringLiteral("ninguna") : QStringLiteral("ninguno"));
}

// A table's name known by its own declaration, not by a relation.
struct KnownByName {
    Table* table;
    Field* name;
};

QList<KnownByName>& knownByName()
{
    static QList<KnownByName> known;
    return known;
}

// What names a record of the table: its name, and the record named beside it that
// the whole link names too (a province's country), as its own fields; each with
// the relation that carries it (none for a name known by declaration).
struct NameOfRecord {
    const Relation* relation = nullptr;
    QList<const Field*> fields;   // the record's own fields of the whole link
    QList<const Field*> names;    // of them, the names themselves
};

QList<NameOfRecord> namesOfRecords(const Table& table)
{
    QList<NameOfRecord> found;
    for (const Relation* r : relationsOf(table)) {
        if (!byName(*r))
            continue;
        NameOfRecord n{r, {}, {}};
        for (const LinkPair& link : r->links) {
            n.fields << ownField(link);
            if (isTheName(link))
                n.names << link.parent;
        }
        const auto same = [&n](const NameOfRecord& o) { return o.fields == n.fields; };
        if (std::none_of(found.cbegin(), found.cend(), same))
            found << n;
    }
    for (const KnownByName& k : knownByName())
        if (&k.table->storage() == &table.storage())
            found << NameOfRecord{nullptr, {k.name}, {k.name}};
    return found;
}

QString twinRefusal(const NameOfRecord& n, const Table& table, const Record& record)
{
    const RecordNames names = recordNamesOf(table);
    const QString name = n.names.isEmpty() ? QString() : cellText(table, record, n.names.first()).trimmed();
    QString within;
    if (n.relation)
        for (const LinkPair& link : n.relation->links)
            if (link.through) {
                const RecordNames other = recordNamesOf(*link.throughKey->table());
                within = other.feminine ? QStringLiteral(" en la misma %1").arg(other.one)
                                        : QStringLiteral(" en el mismo %1").arg(other.one);
            }
    const bool f = names.feminine;
    return QStringLiteral("Ya hay %1 %2 %3 «%4»%5: donde se %6 nombra por su nombre no se sabría cuál es. "
                          "Elija otro nombre.")
        .arg(f ? QStringLiteral("otra") : QStringLiteral("otro"), names.one,
             f ? QStringLiteral("llamada") : QStringLiteral("llamado"), name, within,
             f ? QStringLiteral("la") : QStringLiteral("lo"));
}

QString namesNothingRefusal(const Relation& r, const Table& child, const Record& record)
{
    const RecordNames names = recordNamesOf(*r.parent);
    QString name;
    QString within;
    for (const LinkPair& link : r.links) {
        const QString value = cellText(child, record, link.child).trimmed();
        if (isTheName(link) && name.isEmpty())
            name = value;
        else if (link.through && !value.isEmpty())
            within = QStringLiteral(" en «%1»").arg(value);
    }
    const bool f = names.feminine;
    return QStringLiteral("No hay %1 %2 %3 «%4»%5: nombre %6 de %7 que hay, o %8.")
        .arg(f ? QStringLiteral("ninguna") : QStringLiteral("ningún"), names.one,
             f ? QStringLiteral("llamada") : QStringLiteral("llamado"), name, within,
             f ? QStringLiteral("una") : QStringLiteral("uno"), f ? QStringLiteral("las") : QStringLiteral("los"),
             f ? QStringLiteral("ninguna") : QStringLiteral("ninguno"));
}

// The record as a parent: a name, and its own. Empty when it holds.
std::optional<QString> asNamed(Table& table, const Record& record, qint64 ownRow)
{
    for (const NameOfRecord& n : namesOfRecords(table)) {
        const QList<const Field*>& fields = n.fields;
        for (const Field* name : n.names)
            if (cellText(table, record, name).trimmed().isEmpty())
                return blankRefusal(table);
        FileManager& access = table.access();
        if (!access.ensureOpen())
            return std::nullopt;
        QStringList equal;
        for (qsizetype i = 0; i < fields.size(); ++i)
            equal << (fields[i]->isText() ? QStringLiteral("%1=?%2 COLLATE %3")
                                                .arg(quoted(fields[i]->name()))
                                                .arg(i + 1)
                                                .arg(QLatin1String(kNameCollation))
                                          : QStringLiteral("%1=?%2").arg(quoted(fields[i]->name())).arg(i + 1));
        Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND _row<>?%3 LIMIT 1")
                                                    .arg(access.sqlTable(), equal.join(QLatin1String(" AND ")))
                                                    .arg(fields.size() + 1));
        int i = 1;
        for (const Field* f : fields)
            KeySql::bindField(s, i++, *table.fields()[cellIndex(table, f)]);
        s.bind(i, ownRow);
        const std::optional<bool> twin = rowThere(s, access);
        if (!twin)
            return std::nullopt;
        if (*twin)
            return twinRefusal(n, table, record);
    }
    return QString();
}

// The record as a child: what it names by a name is there. Empty when it holds.
std::optional<QString> asNaming(Table& table, const Record& record, qint64 ownRow, bool adding)
{
    for (const Relation& r : relations()) {
        if (&r.child->storage() != &table.storage() || !byName(r) || childrenStandAlone(r))
            continue;
        bool named = true;
        for (const LinkPair& link : r.links)
            if (isTheName(link))
                named = named && !cellText(table, record, link.child).trimmed().isEmpty();
        if (!named)
            continue;
        FileManager& access = table.access();
        if (!access.ensureOpen())
            return std::nullopt;
        const auto bindChildren = [&](Statement& s, int first) {
            for (const LinkPair& link : r.links)
                KeySql::bindField(s, first++, *table.fields()[cellIndex(table, link.child)]);
        };
        if (!adding && ownRow != 0) {
            // a change that keeps the names it had is held to nothing new
            QStringList equal;
            int i = 2;
            for (const LinkPair& link : r.links)
                equal << QStringLiteral("%1=?%2").arg(quoted(link.child->name())).arg(i++);
            Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 WHERE _row=?1 AND %2")
                                                        .arg(access.sqlTable(), equal.join(QLatin1String(" AND "))));
            s.bind(1, ownRow);
            bindChildren(s, 2);
            const std::optional<bool> kept = rowThere(s, access);
            if (!kept)
                return std::nullopt;
            if (*kept)
                continue;
        }
        // A name is matched as the relation matches it, so that the record found
        // is the one whose change or delete reaches this one.
        FileManager& parent = r.parent->access();
        if (!parent.ensureOpen())
            return std::nullopt;
        QString from = parent.sqlTable() + QStringLiteral(" p");
        QStringList equal;
        int i = 1;
        for (const LinkPair& link : r.links) {
            if (!link.through) {
                equal << QStringLiteral("p.%1=?%2%3").arg(quoted(link.parent->name())).arg(i++).arg(collated(*link.parent));
                continue;
            }
            FileManager& other = link.throughKey->table()->access();
            if (!other.ensureOpen())
                return std::nullopt;
            const QString q = QStringLiteral("q%1").arg(i);
            from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3=p.%4")
                        .arg(other.sqlTable(), q, quoted(link.throughKey->components().first().field->name()),
                             quoted(link.through->name()));
            equal << QStringLiteral("ifnull(%1.%2,%3)=?%4%5")
                         .arg(q, quoted(link.parent->name()),
                              link.parent->isText() ? QStringLiteral("''") : QStringLiteral("0"))
                         .arg(i++)
                         .arg(collated(*link.parent));
        }
        Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                                    .arg(from, equal.join(QLatin1String(" AND "))));
        bindChildren(s, 1);
        const std::optional<bool> there = rowThere(s, parent);
        if (!there)
            return std::nullopt;
        if (!*there)
            return namesNothingRefusal(r, table, record);
    }
    return QString();
}

} // namespace

void declareKnownByName(Table& table, Field& name, const char*)
{
    knownByName().append({&table, &name});
}

bool foldNamesToStore(Table& table, qint64 ownRow, bool adding)
{
    QList<const Field*> names;
    for (const NameOfRecord& n : namesOfRecords(table))
        for (const Field* name : n.names)
            if (!names.contains(name))
                names << name;
    // a name stored as it was typed before names were folded stays so until the
    // record is given another
    return giveStoredForm(table, names, ownRow, adding, [](const QString& typed) { return foldedName(typed); });
}

std::optional<QString> nameRefusal(Table& table, qint64 ownRow, bool adding)
{
    const Record record = table.save();
    const std::optional<QString> named = asNamed(table, record, ownRow);
    if (!named || !named->isEmpty())
        return named;
    return asNaming(table, record, ownRow, adding);
}

} // namespace db
