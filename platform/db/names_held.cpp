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

// A table whose records may share a name, by its own declaration.
struct MayRepeat {
    Table* table;
    const char* why;
};

QList<MayRepeat>& namesMayRepeat()
{
    static QList<MayRepeat> declared;
    return declared;
}

bool repeats(const Table& table)
{
    return std::any_of(namesMayRepeat().cbegin(), namesMayRepeat().cend(),
                       [&](const MayRepeat& m) { return &m.table->storage() == &table.storage(); });
}

// The table's name field where a key of its own orders its records by it alone.
const Field* keyedName(const Table& table)
{
    const Field* name = recordNamesOf(table).name;
    if (!name)
        return nullptr;
    const int at = cellIndex(table, name);
    for (const Key* key : table.keys())
        if (key->components().size() == 1 && cellIndex(table, key->components().first().field) == at)
            return name;
    return nullptr;
}

// What names a record of the table: its name, and the records it is named among
// (a province's country, held by the province or read through it for those that
// name it), as its own fields.
struct NameOfRecord {
    QList<const Field*> fields;   // the record's own fields of the whole name
    QList<const Field*> names;    // of them, the names themselves
    const Table* within = nullptr;   // the record named among, as the message names it
    bool repeats = false;         // records may share it
};

bool sameFields(const NameOfRecord& a, const NameOfRecord& b)
{
    return a.fields.size() == b.fields.size()
        && std::all_of(a.fields.cbegin(), a.fields.cend(), [&](const Field* f) { return b.fields.contains(f); });
}

QList<NameOfRecord> namesOfRecords(const Table& table)
{
    QList<NameOfRecord> found;
    const auto add = [&found](const NameOfRecord& n) {
        const auto same = [&n](const NameOfRecord& o) { return sameFields(o, n); };
        if (std::none_of(found.cbegin(), found.cend(), same))
            found << n;
    };
    for (const Relation* r : relationsOf(table)) {
        if (!byName(*r))
            continue;
        NameOfRecord n;
        for (const LinkPair& link : r->links) {
            n.fields << ownField(link);
            if (isTheName(link))
                n.names << link.parent;
            else if (link.through)
                n.within = link.throughKey->table();
        }
        add(n);
    }
    if (const Field* name = keyedName(table)) {
        // a record is named among those of the records its delete goes with
        NameOfRecord n;
        n.repeats = repeats(table);
        for (const Relation& r : relations()) {
            if (&r.child->storage() != &table.storage() || &r.parent->storage() == &table.storage()
                || r.onDelete != Rule::Cascade || byName(r) || childrenStandAlone(r))
                continue;
            for (const LinkPair& link : r.links)
                if (!n.fields.contains(link.child))
                    n.fields << link.child;
            if (!n.within)
                n.within = r.parent;
        }
        n.fields << name;
        n.names << name;
        add(n);
    }
    return found;
}

// `twin`: the other record's name as it is stored. A stored record renamed onto it
// is told how the two become one (an earlier release let them be two).
QString twinRefusal(const NameOfRecord& n, const Table& table, const QString& twin, bool adding)
{
    const RecordNames names = recordNamesOf(table);
    QString within;
    if (n.within) {
        const RecordNames other = recordNamesOf(*n.within);
        within = other.feminine ? QStringLiteral(" en la misma %1").arg(other.one)
                                : QStringLiteral(" en el mismo %1").arg(other.one);
    }
    const bool f = names.feminine;
    QString refusal = QStringLiteral("Ya hay %1 %2 %3 «%4»%5: donde se %6 nombra por su nombre no se sabría cuál es. "
                                     "Elija otro nombre.")
                          .arg(f ? QStringLiteral("otra") : QStringLiteral("otro"), names.one,
                               f ? QStringLiteral("llamada") : QStringLiteral("llamado"), twin, within,
                               f ? QStringLiteral("la") : QStringLiteral("lo"));
    if (!adding)
        refusal += QStringLiteral(" Si es %1 mism%2 %3, para unir%4 pase a «%5» lo que nombra a est%6 y elimine est%6.")
                       .arg(f ? QStringLiteral("la") : QStringLiteral("el"), f ? QStringLiteral("a") : QStringLiteral("o"),
                            names.one, f ? QStringLiteral("las") : QStringLiteral("los"), twin,
                            f ? QStringLiteral("a") : QStringLiteral("e"));
    return refusal;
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

// The fields of `fields`, each compared with the buffer's as a key compares it, or
// as the rule compares a name (`names`), joined for a statement's WHERE from
// parameter `first` on.
QString equalities(const QList<const Field*>& fields, int first, bool names)
{
    QStringList equal;
    for (const Field* f : fields) {
        const QString column = quoted(f->name());
        if (!f->isText())
            equal << QStringLiteral("%1=?%2").arg(column).arg(first++);
        else if (names)
            equal << QStringLiteral("%1=?%2 COLLATE %3").arg(column).arg(first++).arg(QLatin1String(kNameCollation));
        else   // as it stands, but for trailing blanks
            equal << QStringLiteral("rtrim(%1,' ')=rtrim(?%2,' ')").arg(column).arg(first++);
    }
    return equal.join(QLatin1String(" AND "));
}

void bindFields(Statement& s, int first, Table& table, const QList<const Field*>& fields)
{
    for (const Field* f : fields)
        KeySql::bindField(s, first++, *table.fields()[cellIndex(table, f)]);
}

// Whether the record stored at `ownRow` holds the buffer's name as it stands, among
// the same records: a record stored beside a twin before the rule keeps it so. None
// when it could not be read (said).
std::optional<bool> keepsStoredName(Table& table, const NameOfRecord& n, qint64 ownRow)
{
    FileManager& access = table.access();
    Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 WHERE _row=?1 AND %2")
                                                .arg(access.sqlTable(), equalities(n.fields, 2, false)));
    s.bind(1, ownRow);
    bindFields(s, 2, table, n.fields);
    return rowThere(s, access);
}

// The record as a parent: a name, and its own. Empty when it holds.
std::optional<QString> asNamed(Table& table, const Record& record, qint64 ownRow, bool adding, const Field** refused)
{
    for (const NameOfRecord& n : namesOfRecords(table)) {
        for (const Field* name : n.names)
            if (foldedName(cellText(table, record, name)).isEmpty()) {
                *refused = name;
                return blankRefusal(table);
            }
        if (n.repeats)
            continue;
        FileManager& access = table.access();
        if (!access.ensureOpen())
            return std::nullopt;
        if (!adding && ownRow != 0) {
            const std::optional<bool> kept = keepsStoredName(table, n, ownRow);
            if (!kept)
                return std::nullopt;
            if (*kept)
                continue;
        }
        Statement& s = Store::instance().cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND _row<>?%4 LIMIT 1")
                                                    .arg(quoted(n.names.first()->name()), access.sqlTable(),
                                                         equalities(n.fields, 1, true))
                                                    .arg(n.fields.size() + 1));
        bindFields(s, 1, table, n.fields);
        s.bind(int(n.fields.size()) + 1, ownRow);
        const int rc = s.step();
        const QString twin = rc == SQLITE_ROW ? clipped(s.text(0)) : QString();
        s.reset();
        if (isReadError(rc)) {
            reportReadFailure(access.errors(), access.table(), rc);
            return std::nullopt;
        }
        if (rc == SQLITE_ROW) {
            *refused = n.names.first();
            return twinRefusal(n, table, twin, adding || ownRow == 0);
        }
    }
    return QString();
}

// The record as a child: what it names by a name is there. Empty when it holds.
std::optional<QString> asNaming(Table& table, const Record& record, qint64 ownRow, bool adding, const Field** refused)
{
    for (const Relation& r : relations()) {
        if (&r.child->storage() != &table.storage() || !byName(r) || childrenStandAlone(r))
            continue;
        bool named = true;
        for (const LinkPair& link : r.links)
            if (isTheName(link))
                named = named && !foldedName(cellText(table, record, link.child)).isEmpty();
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
        if (!*there) {
            for (const LinkPair& link : r.links)
                if (isTheName(link) && !*refused)
                    *refused = link.child;
            return namesNothingRefusal(r, table, record);
        }
    }
    return QString();
}

} // namespace

void declareNamesMayRepeat(Table& table, const char* why)
{
    namesMayRepeat().append({&table, why});
}

bool foldNamesToStore(Table& table, qint64 ownRow, bool adding)
{
    QList<const Field*> names;
    for (const NameOfRecord& n : namesOfRecords(table))
        for (const Field* name : n.names)
            if (!n.repeats && !names.contains(name))
                names << name;
    // a name stored as it was typed before names were folded stays so until the
    // record is given another
    return giveStoredForm(table, names, ownRow, adding, [](const QString& typed) { return foldedName(typed); });
}

std::optional<QString> nameRefusal(Table& table, qint64 ownRow, bool adding, Field** refused)
{
    const Record record = table.save();
    const Field* name = nullptr;
    std::optional<QString> refusal = asNamed(table, record, ownRow, adding, &name);
    if (refusal && refusal->isEmpty())
        refusal = asNaming(table, record, ownRow, adding, &name);
    if (refused && name)
        *refused = table.fields()[cellIndex(table, name)];
    return refusal;
}

Found findByName(Table& table, const Field& name, const QString& typed, const Field* within, qint64 withinValue)
{
    FileManager& access = table.access();
    if (!access.ensureOpen())
        return Found::Unreadable;
    QString where = QStringLiteral("%1=?1 COLLATE %2").arg(quoted(name.name()), QLatin1String(kNameCollation));
    if (within)
        where += QStringLiteral(" AND %1=?2").arg(quoted(within->name()));
    Statement& s = Store::instance().cached(
        QStringLiteral("SELECT _row FROM %1 WHERE %2 LIMIT 2").arg(access.sqlTable(), where));
    s.bind(1, typed);
    if (within)
        s.bind(2, withinValue);
    QList<qint64> rows;
    int rc = SQLITE_ROW;
    while ((rc = s.step()) == SQLITE_ROW)
        rows << s.int64(0);
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(access.errors(), access.table(), rc);
        return Found::Unreadable;
    }
    if (rows.size() != 1 || foldedName(typed).isEmpty())
        return Found::No;
    Position at;
    at.rowid = rows.first();
    if (access.TryReget(at) == sys::Benign)
        return Found::Yes;
    return access.readFailed() ? Found::Unreadable : Found::No;
}

} // namespace db
