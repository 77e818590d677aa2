#include "logbook_account.h"

#include "change_marks.h"
#include "connection.h"
#include "delete_plan.h"
#include "field.h"
#include "key.h"
#include "relation.h"
#include "schema_upgrade.h"
#include "statement.h"
#include "store.h"
#include "table.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <vector>

namespace db {
namespace {

QHash<const Field*, QStringList>& blankAlike()
{
    static QHash<const Field*, QStringList> fields;
    return fields;
}

QHash<const Table*, AccountNames>& declaredAccountNames()
{
    static QHash<const Table*, AccountNames> names;
    return names;
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The columns by which a row is known: the table's primary key, else its first
// unique key; none when it has neither.
QList<const Field*> keyFields(const Table& table)
{
    const Key* key = table.primaryKey();
    if (!key)
        for (const Key* k : table.keys())
            if (k->isUnique()) {
                key = k;
                break;
            }
    QList<const Field*> fields;
    if (key)
        for (const KeyComponent& c : key->components())
            fields << c.field;
    return fields;
}

// The columns of a record as the dictionary declares them, in record order.
QList<const Field*> recordFields(const Table& table)
{
    QList<const Field*> fields(table.fields().begin(), table.fields().end());
    for (const Field* memo : table.memos())
        fields << memo;
    return fields;
}

// A table as one side of the account holds it: whether it is there, and its
// columns, each with what a row holds where a side lacks the column (its default).
struct Side {
    QString schema;
    QString label;
    int version = Store::kSchemaVersion;   // of the data, whose values are read as this version keeps them
    bool has = false;
    QHash<QString, QPair<QString, QString>> columns;   // upper-case name -> (name, default as SQL)
    QStringList order;                                  // the names as the table lists them

    bool holds(const QString& column) const { return columns.contains(column.toUpper()); }
    QString defaultOf(const QString& column) const { return columns.value(column.toUpper()).second; }
    // The column of the row `alias`, as this version keeps it (a decimal an earlier
    // version kept whole, scaled as the upgrade scales it); `missing` where this side
    // lacks it.
    QString value(const QString& alias, const QString& column, const QString& missing) const
    {
        if (!holds(column))
            return missing;
        const QString read = alias + QLatin1Char('.') + quoted(columns.value(column.toUpper()).first);
        const qint64 scale = version < Store::kSchemaVersion ? upgradeScale(label, column, version) : 1;
        return scale == 1 ? read : QStringLiteral("(%1 * %2)").arg(read).arg(scale);
    }
    // A bookkeeping column (a mark, the pre-added flag): 0 where it is missing, as
    // a row of a table that never had it was written unmarked and whole.
    QString bookkeeping(const QString& alias, const char* column) const
    {
        return value(alias, QString::fromLatin1(column), QStringLiteral("0"));
    }
    QString row(const QString& alias) const
    {
        return alias + (holds(QStringLiteral("_row")) ? QStringLiteral("._row") : QStringLiteral(".rowid"));
    }
};

// The data version of the database of a schema, as the store keeps it (0: none
// written, a database the program did not make, read as this version's).
std::optional<int> versionOf(sqlite3* db, const QString& schema)
{
    Statement s(db, QStringLiteral("PRAGMA %1.user_version").arg(quoted(schema)), false);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    const int version = int(s.int64(0));
    return version >= 1 ? version : Store::kSchemaVersion;
}

std::optional<Side> readSide(sqlite3* db, const QString& schema, const QString& label, int version)
{
    Side side;
    side.schema = schema;
    side.label = label;
    side.version = version;
    Statement s(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(schema), quoted(label)), false);
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW) {
        side.has = true;
        const QString name = s.text(1);
        const bool text = s.text(2).contains(QLatin1String("TEXT"), Qt::CaseInsensitive);
        const QString given = s.isNull(4) ? (text ? QStringLiteral("''") : QStringLiteral("0")) : s.text(4);
        side.columns.insert(name.toUpper(), {name, given});
        side.order << name;
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return side;
}

bool isBookkeeping(const QString& column)
{
    return column.startsWith(QLatin1Char('_'));
}

// The record's own columns either side holds: the dictionary's, in record order,
// then any other column of either side. A column neither holds reads alike on both.
QStringList recordColumns(const Table& table, const Side& here, const Side& there)
{
    QStringList columns;
    QSet<QString> taken;
    const auto take = [&](const QString& name) {
        if (isBookkeeping(name) || taken.contains(name.toUpper()) || (!here.holds(name) && !there.holds(name)))
            return;
        taken.insert(name.toUpper());
        columns << name;
    };
    for (const Field* f : recordFields(table))
        take(f->name());
    for (const QString& name : here.order)
        take(name);
    for (const QString& name : there.order)
        take(name);
    return columns;
}

// What a row holds in a column where its side lacks it: the default of the side
// that has it.
QString missingValue(const QString& column, const Side& here, const Side& there)
{
    return here.holds(column) ? here.defaultOf(column) : there.holds(column) ? there.defaultOf(column) : QStringLiteral("0");
}

// What is compared of a column: its text as written (a key's collation folds case
// and accents, a change of either is a change), a value the program writes by
// itself as a blank.
QString compared(const Table& table, const QString& column, const QString& value)
{
    const Field* field = table.field(column);
    const auto same = field ? blankAlike().constFind(field) : blankAlike().constEnd();
    if (same == blankAlike().constEnd())
        return value + QLatin1String(" COLLATE BINARY");
    QStringList values;
    for (const QString& v : *same)
        values << literal(v);
    return QStringLiteral("(CASE WHEN %1 IN (%2) THEN '' ELSE %1 COLLATE BINARY END)")
        .arg(value, values.join(QLatin1String(", ")));
}

// What a row holds on some columns as one number, for finding the rows of the other
// side that may hold alike by an index of numbers rather than of whole rows: the
// type and bytes of each value, FNV-1a. Two rows alike have one digest; rows with one
// digest are compared value by value all the same.
constexpr char kDigest[] = "keln_digest";

void digest(sqlite3_context* context, int count, sqlite3_value** values)
{
    quint64 hash = 14695981039346656037ull;
    const auto add = [&hash](const unsigned char* bytes, int size) {
        for (int i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (int i = 0; i < count; ++i) {
        const unsigned char type = static_cast<unsigned char>(sqlite3_value_type(values[i]));
        add(&type, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(values[i]);
            add(reinterpret_cast<const unsigned char*>(&n), sizeof n);
        } else if (type != SQLITE_NULL) {
            const unsigned char* text = sqlite3_value_text(values[i]);
            add(text, sqlite3_value_bytes(values[i]));
            const unsigned char end = 0;
            add(&end, 1);
        }
    }
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(hash));
}

// The text a delete is noted by, of the row `alias` on `side`: its key's values,
// or, without a key, its number and the digest of every value of the record in
// record order (a note as short as a key's, kept in an index as cheaply).
QString noteText(const Table& table, const Side& side, const Side& other, const QString& alias)
{
    const QList<const Field*> key = keyFields(table);
    QStringList parts;
    for (const Field* f : key.isEmpty() ? recordFields(table) : key)
        parts << side.value(alias, f->name(), missingValue(f->name(), side, other));
    if (!key.isEmpty()) {
        for (QString& part : parts)
            part = QStringLiteral("quote(%1)").arg(part);
        return parts.join(QLatin1String("||','||"));
    }
    return QStringLiteral("quote(%1)||':'||%2(%3)")
        .arg(side.row(alias), QLatin1String(kDigest), parts.join(QLatin1String(", ")));
}

// The relation through which a field of `table` links to the record whose field
// `shown` is shown in its place: the parent's field the link holds.
const Field* linkedParentField(const Table& table, const NamingPart& part)
{
    if (part.by)
        return part.by;
    for (const Relation& r : relations())
        if (&r.child->storage() == &table.storage() && &r.parent->storage() == &part.shown->table()->storage())
            for (const LinkPair& link : r.links)
                if (link.child == part.field && !link.through)
                    return link.parent;
    return nullptr;
}

struct Namer {
    sqlite3* db;
    QHash<QString, int> versions;   // schema -> its data version
    QHash<QString, Side> sides;     // "schema.table" -> as read

    const Side* sideOf(const QString& schema, const QString& label)
    {
        const QString at = schema + QLatin1Char('.') + label;
        if (!sides.contains(at)) {
            const std::optional<Side> read = readSide(db, schema, label, versions.value(schema));
            if (!read)
                return nullptr;
            sides.insert(at, *read);
        }
        return &sides[at];
    }

    // The text of one naming part of the row `alias` on `side`, as SQL.
    QString partText(const Table& table, const Side& side, const QString& alias, const NamingPart& part)
    {
        if (!part.field || !side.holds(part.field->name()))
            return QStringLiteral("''");
        const QString own = side.value(alias, part.field->name(), QStringLiteral("''"));
        if (!part.shown)
            return own;
        const Field* parentField = linkedParentField(table, part);
        const Side* parent = parentField ? sideOf(side.schema, part.shown->table()->storage().label()) : nullptr;
        if (!parent || !parent->has || !parent->holds(parentField->name()) || !parent->holds(part.shown->name()))
            return QStringLiteral("''");
        // a key leaves out its empty values: saying the value is none lets its index serve
        return QStringLiteral("coalesce((SELECT p.%1 FROM %2.%3 AS p WHERE p.%4 = %5 AND p.%4 <> %6 LIMIT 1), '')")
            .arg(quoted(part.shown->name()), side.schema, quoted(part.shown->table()->storage().label()),
                 quoted(parentField->name()), own, parentField->isText() ? QStringLiteral("''") : QStringLiteral("0"));
    }

    // ", text, text…" of every naming part and the context, for a SELECT.
    QString texts(const Table& table, const Side& side, const QString& alias)
    {
        const AccountNames names = accountNamesOf(table);
        QString out;
        for (const NamingPart& part : names.parts)
            out += QLatin1String(", ") + partText(table, side, alias, part);
        if (names.context.field)
            out += QLatin1String(", ") + partText(table, side, alias, names.context);
        return out;
    }
};

qsizetype namingCount(const Table& table)
{
    const AccountNames names = accountNamesOf(table);
    return names.parts.size() + (names.context.field ? 1 : 0);
}

QStringList textsOf(const Statement& s, int first, qsizetype count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << s.text(first + i);
    return texts;
}

// Whether the statement ran to its end.
bool ran(sqlite3* db, const QString& sql)
{
    return execute(db, sql) == SQLITE_OK;
}

// Called by SQLite now and then while the account runs: a non-zero answer
// interrupts it.
int askToGoOn(void* goOn)
{
    return (*static_cast<const std::function<bool()>*>(goOn))() ? 0 : 1;
}

} // namespace

// What one pass over a table here, each row beside the copy's row of its number,
// counts as it goes: so that neither side is read again only to be counted, nor the
// copy read again to find rows whose number this PC lacks when it lacks none.
struct PassTally {
    qint64 here = 0;         // rows here (not pre-added)
    qint64 numbered = 0;     // rows here with a row of the copy under their number
    qint64 numberedPre = 0;  // of those, the copy's pre-added ones
};

constexpr char kKeep[] = "keln_keep";

// keln_keep(here pre-added, the copy has the number, the copy's row pre-added, alike):
// whether the row goes into the rows looked at further (a row here the copy lacks
// or holds otherwise, or the copy's row where this PC's is pre-added), counted.
void keep(sqlite3_context* context, int, sqlite3_value** values)
{
    PassTally& tally = *static_cast<PassTally*>(sqlite3_user_data(context));
    const bool herePre = sqlite3_value_int64(values[0]) != 0;
    const bool numbered = sqlite3_value_int64(values[1]) != 0;
    const bool copyPre = numbered && sqlite3_value_int64(values[2]) != 0;
    const bool alike = numbered && !copyPre && sqlite3_value_int64(values[3]) != 0;
    tally.here += herePre ? 0 : 1;
    tally.numbered += numbered ? 1 : 0;
    tally.numberedPre += copyPre ? 1 : 0;
    sqlite3_result_int(context, herePre ? (numbered && !copyPre) : !alike);
}

namespace {

// A table of this many rows is read in shares of its row numbers, side by side, each
// share on a connection of its own: the one pass over every row of both sides is
// most of an account's time, and a logbook's largest table (its route points) most
// of that. Below it a share's own connection costs more than it saves.
qint64 rowsReadInShares = 20000;

// What one share of the first pass found: the rows it keeps (number, digests, paired,
// taken), its tally, and how many rows of the copy lie among its numbers.
struct Share {
    qint64 from = 0;
    qint64 to = 0;
    std::vector<std::array<qint64, 5>> kept;
    PassTally tally;
    qint64 copyRows = 0;
    QString error;   // empty: read to its end
};

int stopWhenAsked(void* stop)
{
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// One share, on a connection of its own to both databases: `select` with ?1 and ?2
// its first and last row number, then `copyCount` of the copy's rows among them.
void readShare(Share& share, const QString& here, const QString& copy, const QString& select, const QString& copyCount,
               const std::atomic<bool>& stop)
{
    Connection c(here, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    const auto failed = [&](const QString& path) { share.error = QStringLiteral("%1: %2").arg(path, c.error()); };
    if (!c.get())
        return failed(here);
    sqlite3* db = c.get();
    sqlite3_progress_handler(db, 10000, stopWhenAsked, const_cast<std::atomic<bool>*>(&stop));
    if (!registerRowDigest(db)
        || sqlite3_create_function(db, kKeep, 4, SQLITE_UTF8, &share.tally, keep, nullptr, nullptr) != SQLITE_OK)
        return failed(here);
    {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS copy"), false);
        attach.bind(1, QString::fromUtf8(immutableUri(copy)));
        if (attach.step() != SQLITE_DONE)
            return failed(copy);
    }
    {
        Statement s(db, select, false);
        s.bind(1, share.from);
        s.bind(2, share.to);
        int rc = SQLITE_ERROR;
        while ((rc = s.step()) == SQLITE_ROW)
            share.kept.push_back({s.int64(0), s.int64(1), s.int64(2), s.int64(3), s.int64(4)});
        if (rc != SQLITE_DONE)
            return failed(here);
    }
    if (!copyCount.isEmpty()) {
        Statement s(db, copyCount, false);
        s.bind(1, share.from);
        s.bind(2, share.to);
        if (s.step() != SQLITE_ROW)
            return failed(copy);
        share.copyRows = s.int64(0);
    }
}

// The shares of the row numbers `first` to `last`, one per helper: the first from
// the lowest number there can be and the last to the highest, so that together they
// hold every row of the copy too.
std::vector<Share> sharesOf(qint64 first, qint64 last)
{
    const int count = std::clamp(QThread::idealThreadCount(), 2, 4);
    const qint64 span = (last - first) / count + 1;
    std::vector<Share> shares(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        shares[size_t(i)].from = i == 0 ? std::numeric_limits<qint64>::min() : first + i * span;
        shares[size_t(i)].to = i == count - 1 ? std::numeric_limits<qint64>::max() : first + (i + 1) * span - 1;
    }
    return shares;
}

// Reads the shares side by side. A caller that keeps a window answering (`ask`)
// leaves the reading to the helpers and answers between looks at them; false when
// it said to stop.
bool readShares(std::vector<Share>& shares, const QString& here, const QString& copy, const QString& select,
                const QString& copyCount, const std::function<bool()>& ask)
{
    std::atomic<bool> stop{false};
    std::vector<std::future<void>> running;
    const size_t first = ask ? 0 : 1;
    for (size_t i = first; i < shares.size(); ++i)
        running.push_back(std::async(std::launch::async, [&, i] { readShare(shares[i], here, copy, select, copyCount, stop); }));
    if (ask) {
        for (auto& r : running)
            while (r.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                if (!stop && !ask())
                    stop = true;
    } else {
        readShare(shares[0], here, copy, select, copyCount, stop);
    }
    for (auto& r : running)
        r.get();
    return !stop;
}

} // namespace

void setRowsReadInShares(qint64 rows)
{
    rowsReadInShares = rows;
}

bool registerRowDigest(sqlite3* db)
{
    return sqlite3_create_function(db, kDigest, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, digest, nullptr,
                                   nullptr)
        == SQLITE_OK;
}

bool writtenByItself(const Field& field, const QStringList& sameAsBlank)
{
    blankAlike().insert(&field, sameAsBlank);
    return true;
}

bool isWrittenByItself(const Field& field)
{
    return blankAlike().contains(&field);
}

void declareAccountNames(Table& table, std::initializer_list<NamingPart> parts, NamingPart context)
{
    declaredAccountNames().insert(&table, AccountNames{QList<NamingPart>(parts), context});
}

AccountNames accountNamesOf(const Table& declaration)
{
    const Table& table = declaration.storage();
    const Field* name = recordNamesOf(table).name;
    if (!name)
        if (const auto it = declaredAccountNames().constFind(&table); it != declaredAccountNames().constEnd())
            return *it;
    AccountNames names;
    if (name) {
        names.parts << NamingPart{name};
        names.datesWhenUnnamed = true;
    }
    const Field* date = nullptr;
    const Field* time = nullptr;
    for (const Field* f : table.fields()) {
        if (!date && f->type() == FieldType::Date)
            date = f;
        if (!time && f->type() == FieldType::Time)
            time = f;
    }
    if (date)
        names.parts << NamingPart{date};
    if (date && time)
        names.parts << NamingPart{time};
    return names;
}

QString deletesTableSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(tbl TEXT NOT NULL, rowkey TEXT NOT NULL, at INTEGER NOT NULL); "
                          "CREATE INDEX IF NOT EXISTS %2 ON %1(tbl, rowkey)")
        .arg(QLatin1String(kDeletesTable), quoted(QLatin1String(kDeletesTable) + QLatin1String("_key")));
}

QString deleteNoteSql(const Table& declaration, const QString& from)
{
    const Table& table = declaration.storage();
    Side side;   // the table as the program makes it: every column there
    for (const Field* f : recordFields(table))
        side.columns.insert(f->name().toUpper(), {f->name(), QString()});
    side.columns.insert(QStringLiteral("_ROW"), {QStringLiteral("_row"), QString()});
    return QStringLiteral("SELECT %1 FROM %2 AS old WHERE old._row = ?1 AND old._pre = 0")
        .arg(noteText(table, side, side, QStringLiteral("old")), from);
}

QStringList formerDeleteNoteTriggers(const Table& table)
{
    const QString label = table.storage().label();
    return {QStringLiteral("_keln_gone_") + label, QStringLiteral("_keln_gone_row_") + label};
}

std::optional<Account> accountAgainst(const QString& here, const QString& copy, const QList<const Table*>& tables,
                                      QString* error, const std::function<bool()>& goOn, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    Connection c(here, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    if (!c.get()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(here, c.error());
        return std::nullopt;
    }
    bool stopped = false;
    const std::function<bool()> ask = [&] {
        stopped = stopped || !goOn();
        return !stopped;
    };
    if (goOn)
        sqlite3_progress_handler(c.get(), 10000, askToGoOn, const_cast<std::function<bool()>*>(&ask));
    const auto failed = [&](const QString& path) -> std::optional<Account> {
        if (stopped) {
            if (cancelled)
                *cancelled = true;
            if (error)
                *error = QStringLiteral("se canceló");
        } else if (error) {
            *error = QStringLiteral("%1: %2").arg(path, c.error());
        }
        return std::nullopt;
    };
    sqlite3* db = c.get();
    if (!registerRowDigest(db))
        return failed(here);
    PassTally tally;
    if (sqlite3_create_function(db, kKeep, 4, SQLITE_UTF8, &tally, keep, nullptr, nullptr) != SQLITE_OK)
        return failed(here);
    {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS copy"), false);
        attach.bind(1, QString::fromUtf8(immutableUri(copy)));
        if (attach.step() != SQLITE_DONE)
            return failed(copy);
    }
    const QString writers = QLatin1String(kWritersTable), changes = QLatin1String(kChangesTable),
                  deletes = QLatin1String(kDeletesTable);
    const auto pathOf = [&](const QString& schema) { return schema == QLatin1String("main") ? here : copy; };
    Namer namer{db, {}, {}};
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("copy")}) {
        const std::optional<int> version = versionOf(db, schema);
        if (!version)
            return failed(pathOf(schema));
        namer.versions.insert(schema, *version);
    }

    // The writers whose marks decide, by number, and how far each side has seen each
    // one's work, by identity. A writer of an earlier data version decides nothing.
    QHash<QString, bool> deletesNoted;   // schema -> the side notes its deletes
    Account account;
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("copy")}) {
        const std::optional<Side> w = readSide(db, schema, writers, namer.versions.value(schema));
        const std::optional<Side> n = readSide(db, schema, changes, namer.versions.value(schema));
        const std::optional<Side> d = readSide(db, schema, deletes, namer.versions.value(schema));
        if (!w || !n || !d)
            return failed(pathOf(schema));
        deletesNoted.insert(schema, d->has);
        const QString decided = QStringLiteral("temp.") + quoted(QStringLiteral("writers_") + schema);
        const QString seen = QStringLiteral("temp.") + quoted(QStringLiteral("seen_") + schema);
        if (!ran(db, QStringLiteral("CREATE TABLE %1(n INTEGER PRIMARY KEY, id TEXT NOT NULL)").arg(decided))
            || !ran(db, QStringLiteral("CREATE TABLE %1(id TEXT PRIMARY KEY, at INTEGER NOT NULL)").arg(seen)))
            return failed(pathOf(schema));
        if (!w->has || !n->has)
            continue;
        if (w->holds(QLatin1String(kWriterVersionColumn))
            && (!ran(db, QStringLiteral("INSERT INTO %1 SELECT n, id FROM %2.%3 WHERE %4 >= %5")
                             .arg(decided, schema, writers, QLatin1String(kWriterVersionColumn))
                             .arg(kMarksDecideFrom))
                || !ran(db, QStringLiteral("INSERT INTO %1 SELECT w.id, max(n.at) FROM %2.%3 AS n JOIN %4 AS w "
                                           "ON w.n = n.writer GROUP BY w.id")
                                .arg(seen, schema, changes, decided))))
            return failed(pathOf(schema));
        if (schema == QLatin1String("copy")) {
            Statement s(db, QStringLiteral("SELECT coalesce(max(at), 0) FROM copy.%1").arg(changes), false);
            if (s.step() != SQLITE_ROW)
                return failed(copy);
            account.latestThere = s.int64(0);
        }
    }

    for (const Table* table : tables) {
        // asked between two tables too: SQLite asks only within a long statement
        if (goOn && !ask())
            return failed(here);
        TableAccount out;
        const QString label = table->storage().label();
        const std::optional<Side> h = readSide(db, QStringLiteral("main"), label, namer.versions.value(QStringLiteral("main")));
        if (!h)
            return failed(here);
        const std::optional<Side> t = readSide(db, QStringLiteral("copy"), label, namer.versions.value(QStringLiteral("copy")));
        if (!t)
            return failed(copy);
        const Side& ours = *h;
        const Side& theirs = *t;
        const QString name = quoted(label);
        const auto count = [&](const Side& side, qint64* n) {
            Statement s(db, QStringLiteral("SELECT count(*) FROM %1.%2 AS r NOT INDEXED WHERE %3 = 0")
                                .arg(side.schema, name, side.bookkeeping(QStringLiteral("r"), "_pre")),
                        false);
            if (s.step() != SQLITE_ROW)
                return false;
            *n = s.int64(0);
            return true;
        };
        if (!ours.has) {
            if (theirs.has && !count(theirs, &out.there))
                return failed(copy);
            account.tables << out;
            continue;
        }
        const QStringList columns = recordColumns(*table, ours, theirs);
        const auto valueOf = [&](const Side& side, const QString& alias, const QString& column) {
            return compared(*table, column, side.value(alias, column, missingValue(column, ours, theirs)));
        };
        QList<int> every;
        for (int i = 0; i < columns.size(); ++i)
            every << i;
        QList<int> keyed;
        for (const Field* f : keyFields(*table))
            if (const qsizetype i = columns.indexOf(f->name()); i >= 0)
                keyed << int(i);
        if (keyed.isEmpty())
            keyed = every;
        // What a row holds on the columns numbered `on`, as one number (digest()),
        // and whether two rows hold alike there.
        const auto digestOf = [&](const Side& side, const QString& alias, const QList<int>& on) {
            QStringList values;
            for (int i : on)
                values << valueOf(side, alias, columns[i]);
            return values.isEmpty() ? QStringLiteral("0")
                                    : QStringLiteral("%1(%2)").arg(QLatin1String(kDigest), values.join(QLatin1String(", ")));
        };
        const auto alike = [&](const QString& a, const QString& b, const QList<int>& on) {
            QStringList same;
            for (int i : on)
                same << valueOf(theirs, b, columns[i]) + QLatin1String(" IS ") + valueOf(ours, a, columns[i]);
            return same.isEmpty() ? QStringLiteral("1") : same.join(QLatin1String(" AND "));
        };
        const auto remade = [&](const QString& table, const QString& sql) {
            return ran(db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(table)) && ran(db, sql);
        };
        // The rows here that the copy's row of the same number does not hold alike,
        // or that no row of the copy has the number of, with what they hold on every
        // column (d) and on the key (k); and whether the copy has a row of that number.
        // One pass over the table here, each row beside the copy's row of its number,
        // which also counts the rows of both (the copy's rows whose number this PC
        // lacks are counted apart, from the copy's count of every row): `taken` says a
        // row here that is no pre-added one, `paired` a row of the copy (not
        // pre-added) under its number.
        tally = PassTally{};
        qint64 copyRows = -1;
        {
            const QString hPre = ours.bookkeeping(QStringLiteral("h"), "_pre");
            const QString cPre = theirs.has ? theirs.bookkeeping(QStringLiteral("c"), "_pre") : QStringLiteral("0");
            const QString numbered =
                theirs.has ? theirs.row(QStringLiteral("c")) + QLatin1String(" IS NOT NULL") : QStringLiteral("0");
            QString select = QStringLiteral("SELECT %1 AS r, %2 AS d, %3 AS k, (%4 AND %5 = 0) AS paired, %6 = 0 AS "
                                            "taken FROM main.%7 AS h")
                                 .arg(ours.row(QStringLiteral("h")), digestOf(ours, QStringLiteral("h"), every),
                                      digestOf(ours, QStringLiteral("h"), keyed), numbered, cPre, hPre, name);
            if (theirs.has)
                select += QStringLiteral(" LEFT JOIN copy.%1 AS c ON %2 = %3")
                              .arg(name, theirs.row(QStringLiteral("c")), ours.row(QStringLiteral("h")));
            select += QStringLiteral(" WHERE %1(%2, %3, %4, %5)")
                          .arg(QLatin1String(kKeep), hPre, numbered, cPre,
                               theirs.has ? alike(QStringLiteral("h"), QStringLiteral("c"), every) : QStringLiteral("0"));
            qint64 first = 0;
            qint64 last = -1;
            {
                // each alone, so that each is read at one end of the table
                Statement s(db, QStringLiteral("SELECT (SELECT min(%1) FROM main.%2 AS h), (SELECT max(%1) FROM main.%2 AS h)")
                                    .arg(ours.row(QStringLiteral("h")), name),
                            false);
                if (s.step() != SQLITE_ROW)
                    return failed(here);
                if (!s.isNull(0)) {
                    first = s.int64(0);
                    last = s.int64(1);
                }
            }
            if (last - first + 1 < rowsReadInShares) {
                if (!remade(QStringLiteral("ours"), QStringLiteral("CREATE TABLE temp.ours AS ") + select))
                    return failed(here);
                if (theirs.has) {
                    Statement s(db, QStringLiteral("SELECT count(*) FROM copy.%1 NOT INDEXED").arg(name), false);
                    if (s.step() != SQLITE_ROW)
                        return failed(copy);
                    copyRows = s.int64(0);
                }
            } else {
                std::vector<Share> shares = sharesOf(first, last);
                const QString copyCount = theirs.has
                    ? QStringLiteral("SELECT count(*) FROM copy.%1 AS c WHERE %2 BETWEEN ?1 AND ?2")
                          .arg(name, theirs.row(QStringLiteral("c")))
                    : QString();
                if (!readShares(shares, here, copy,
                                select + QStringLiteral(" AND %1 BETWEEN ?1 AND ?2").arg(ours.row(QStringLiteral("h"))),
                                copyCount, goOn ? ask : std::function<bool()>()))
                    stopped = true;
                if (stopped)
                    return failed(here);
                for (const Share& share : shares)
                    if (!share.error.isEmpty()) {
                        if (error)
                            *error = share.error;
                        return std::nullopt;
                    }
                // made as the read makes it, with its columns' types: the copy's rows
                // are looked up by these columns through indexes that expect them
                if (!remade(QStringLiteral("ours"), QStringLiteral("CREATE TABLE temp.ours AS %1 LIMIT 0").arg(select))
                    || !ran(db, QStringLiteral("BEGIN")))
                    return failed(here);
                Statement insert(db, QStringLiteral("INSERT INTO temp.ours VALUES (?1, ?2, ?3, ?4, ?5)"), false);
                copyRows = theirs.has ? 0 : -1;
                for (const Share& share : shares) {
                    for (const auto& row : share.kept) {
                        for (int i = 0; i < 5; ++i)
                            insert.bind(i + 1, row[size_t(i)]);
                        if (insert.step() != SQLITE_DONE) {
                            (void)ran(db, QStringLiteral("ROLLBACK"));
                            return failed(here);
                        }
                        insert.reset();
                    }
                    tally.here += share.tally.here;
                    tally.numbered += share.tally.numbered;
                    tally.numberedPre += share.tally.numberedPre;
                    if (theirs.has)
                        copyRows += share.copyRows;
                }
                if (!ran(db, QStringLiteral("COMMIT")))
                    return failed(here);
            }
            if (!ran(db, QStringLiteral("CREATE INDEX temp.ours_d ON ours(d)"))
                || !ran(db, QStringLiteral("CREATE INDEX temp.ours_k ON ours(k)")))
                return failed(here);
        }
        out.here = tally.here;
        // Every row of the copy has a row here under its number (the common case: one
        // logbook and a copy of it) when the copy holds no more rows than were met
        // beside this PC's: then the copy's rows no row here holds alike are those
        // met above, and the copy is not read again.
        const bool everyNumberHere = theirs.has && copyRows == tally.numbered;
        if (everyNumberHere)
            out.there = copyRows - tally.numberedPre;
        else if (theirs.has && !count(theirs, &out.there))
            return failed(copy);
        // The copy's rows no row here of the same number holds alike: those of the
        // numbers above, and those of numbers no row here has.
        if (theirs.has
            && (!remade(QStringLiteral("theirs"),
                        everyNumberHere
                            ? QStringLiteral("CREATE TABLE temp.theirs AS SELECT %1 AS r, %2 AS d, %3 AS k FROM temp.ours "
                                             "AS o JOIN copy.%4 AS c ON %1 = o.r WHERE o.paired")
                                  .arg(theirs.row(QStringLiteral("c")), digestOf(theirs, QStringLiteral("c"), every),
                                       digestOf(theirs, QStringLiteral("c"), keyed), name)
                            : QStringLiteral("CREATE TABLE temp.theirs AS SELECT %1 AS r, %2 AS d, %3 AS k FROM copy.%4 "
                                             "AS c WHERE %5 = 0 AND (%1 IN (SELECT r FROM temp.ours WHERE paired) OR NOT "
                                             "EXISTS (SELECT 1 FROM main.%4 AS h WHERE %6 = %1 AND %7 = 0))")
                                  .arg(theirs.row(QStringLiteral("c")), digestOf(theirs, QStringLiteral("c"), every),
                                       digestOf(theirs, QStringLiteral("c"), keyed), name,
                                       theirs.bookkeeping(QStringLiteral("c"), "_pre"), ours.row(QStringLiteral("h")),
                                       ours.bookkeeping(QStringLiteral("h"), "_pre")))
                || !ran(db, QStringLiteral("CREATE INDEX temp.theirs_d ON theirs(d)"))
                || !ran(db, QStringLiteral("CREATE INDEX temp.theirs_k ON theirs(k)"))))
            return failed(copy);
        // Of those, the rows here no row of the copy holds alike: looked for by what
        // they hold, whatever their numbers, each found or not in one look however
        // many rows are alike (the digest only finds the candidates; the values
        // decide).
        if (!remade(QStringLiteral("differs"),
                    theirs.has
                        ? QStringLiteral("CREATE TABLE temp.differs AS SELECT o.r AS r, o.k AS k FROM temp.ours AS o JOIN "
                                         "main.%1 AS h ON %2 = o.r WHERE o.taken AND NOT EXISTS (SELECT 1 FROM temp.theirs "
                                         "AS t JOIN copy.%1 AS c ON %3 = t.r WHERE t.d = o.d AND %4)")
                              .arg(name, ours.row(QStringLiteral("h")), theirs.row(QStringLiteral("c")),
                                   alike(QStringLiteral("h"), QStringLiteral("c"), every))
                        : QStringLiteral("CREATE TABLE temp.differs AS SELECT r, k FROM temp.ours WHERE taken")))
            return failed(here);

        // Rows here the copy lacks or holds otherwise, but those whose writer's work
        // the copy holds up to that row's moment or later, and those the program
        // delivered with the table, untouched since.
        const QString by = ours.bookkeeping(QStringLiteral("h"), kWriterColumn);
        const QString at = ours.bookkeeping(QStringLiteral("h"), kMomentColumn);
        const QString writerHere = QStringLiteral("(SELECT w.id FROM temp.writers_main AS w WHERE w.n = %1)").arg(by);
        const QString decides = QStringLiteral("(%1 > 0 AND %2 IS NOT NULL)").arg(by, writerHere);
        const QString seenThere =
            QStringLiteral("(%1 AND coalesce((SELECT s.at FROM temp.seen_copy AS s WHERE s.id = %2), 0) >= %3)")
                .arg(decides, writerHere, at);
        const QString delivered = QStringLiteral("(%1 = 0 AND %2 = %3)").arg(by, at).arg(kDeliveredMoment);
        // A row here that no deciding mark says was changed here (written before the
        // marks, or by a writer of an earlier data version) is the copy's change when
        // the copy's row (of the same number, or of the same key) carries the mark of
        // a deciding writer whose work there this PC has not seen: the other PC
        // changed it since, and this PC's row is the stale one it replaced.
        QString changedThere = QStringLiteral("0");
        if (theirs.has) {
            const QString cBy = theirs.bookkeeping(QStringLiteral("c"), kWriterColumn);
            const QString cAt = theirs.bookkeeping(QStringLiteral("c"), kMomentColumn);
            const QString writerThere = QStringLiteral("(SELECT w.id FROM temp.writers_copy AS w WHERE w.n = %1)").arg(cBy);
            const QString unseenHere =
                QStringLiteral("(%1 > 0 AND %2 IS NOT NULL AND coalesce((SELECT s.at FROM temp.seen_main AS s WHERE "
                               "s.id = %2), 0) < %3 AND %4 = 0)")
                    .arg(cBy, writerThere, cAt, theirs.bookkeeping(QStringLiteral("c"), "_pre"));
            changedThere =
                QStringLiteral("(NOT %1 AND (EXISTS (SELECT 1 FROM copy.%2 AS c WHERE %3 = %4 AND %5) OR EXISTS "
                               "(SELECT 1 FROM temp.theirs AS t JOIN copy.%2 AS c ON %3 = t.r WHERE t.k = o.k AND %6 "
                               "AND %5)))")
                    .arg(decides, name, theirs.row(QStringLiteral("c")), ours.row(QStringLiteral("h")), unseenHere,
                         alike(QStringLiteral("h"), QStringLiteral("c"), keyed));
        }
        // The texts that name a row of a side: looked up for the few rows named, not
        // for every row counted (each text may be a record the row links to).
        const auto namingTexts = [&](const Side& side, const QString& alias, qint64 row) -> std::optional<QStringList> {
            Statement s(db, QStringLiteral("SELECT 0%1 FROM %2.%3 AS %4 WHERE %5 = ?1")
                                .arg(namer.texts(*table, side, alias), side.schema, name, alias, side.row(alias)),
                        false);
            s.bind(1, row);
            if (s.step() != SQLITE_ROW)
                return std::nullopt;
            return textsOf(s, 1, namingCount(*table));
        };
        {
            Statement s(db, QStringLiteral("SELECT CASE WHEN %1 THEN %2 ELSE 0 END, %3 FROM temp.differs AS o JOIN main.%4 "
                                           "AS h ON %3 = o.r WHERE NOT %5 AND NOT %6 AND NOT %7 ORDER BY 1 DESC, %3 DESC")
                                .arg(decides, at, ours.row(QStringLiteral("h")), name, seenThere, delivered, changedThere),
                        false);
            QList<qint64> named;
            int rc = SQLITE_ERROR;
            while ((rc = s.step()) == SQLITE_ROW) {
                if (out.changed == 0)
                    out.latest = s.int64(0);
                if (named.size() < 2)
                    named << s.int64(1);
                ++out.changed;
            }
            if (rc != SQLITE_DONE)
                return failed(here);
            for (qint64 row : std::as_const(named)) {
                const std::optional<QStringList> texts = namingTexts(ours, QStringLiteral("h"), row);
                if (!texts)
                    return failed(here);
                out.latestChanged << *texts;
            }
        }
        // A record of one row on each side (the settings): what of it differs.
        if (out.changed == 1 && out.here == 1 && out.there <= 1) {
            QStringList differ;
            for (const QString& column : columns)
                differ << QStringLiteral("NOT (%1 IS %2), %3")
                              .arg(valueOf(ours, QStringLiteral("h"), column),
                                   theirs.has ? QStringLiteral("coalesce(%1, %2)")
                                                    .arg(valueOf(theirs, QStringLiteral("c"), column),
                                                         compared(*table, column, missingValue(column, ours, theirs)))
                                              : compared(*table, column, missingValue(column, ours, theirs)),
                                   ours.value(QStringLiteral("h"), column, missingValue(column, ours, theirs)));
            QString from = QStringLiteral("main.%1 AS h").arg(name);
            if (theirs.has)
                from += QStringLiteral(" LEFT JOIN copy.%1 AS c ON %2 = 0").arg(name, theirs.bookkeeping(QStringLiteral("c"), "_pre"));
            Statement s(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 LIMIT 1")
                                .arg(differ.join(QLatin1String(", ")), from, ours.bookkeeping(QStringLiteral("h"), "_pre")),
                        false);
            if (s.step() == SQLITE_ROW)
                for (int i = 0; i < columns.size(); ++i)
                    if (s.int64(2 * i) != 0)
                        out.differingColumns << qMakePair(columns[i], s.text(2 * i + 1));
        }

        // Rows the copy holds that went here: noted as they went (a note the copy
        // does not share), or once held here (the writer's work up to that row's
        // moment is here) and not held now under its number, which would make it a
        // change of that row.
        if (theirs.has) {
            const QList<const Field*> key = keyFields(*table);
            // the copy's rows no row here holds alike: on the key, or, without one,
            // on every column
            const bool byKey = !key.isEmpty();
            if (!remade(QStringLiteral("gone"),
                        QStringLiteral("CREATE TABLE temp.gone AS SELECT t.r AS r FROM temp.theirs AS t JOIN copy.%1 AS c "
                                       "ON %2 = t.r WHERE NOT EXISTS (SELECT 1 FROM temp.ours AS o JOIN main.%1 AS h ON "
                                       "%3 = o.r WHERE o.taken AND o.%4 = t.%4 AND %5)")
                            .arg(name, theirs.row(QStringLiteral("c")), ours.row(QStringLiteral("h")),
                                 byKey ? QStringLiteral("k") : QStringLiteral("d"),
                                 alike(QStringLiteral("h"), QStringLiteral("c"), byKey ? keyed : every))))
                return failed(here);
            QStringList went;
            if (deletesNoted.value(QStringLiteral("main"))) {
                const QString rowkey = noteText(*table, theirs, ours, QStringLiteral("c"));
                const QString notShared = deletesNoted.value(QStringLiteral("copy"))
                    ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM copy.%1 AS e WHERE e.tbl = d.tbl AND "
                                     "e.rowkey = d.rowkey AND e.at = d.at)").arg(deletes)
                    : QString();
                went << QStringLiteral("EXISTS (SELECT 1 FROM main.%1 AS d WHERE d.tbl = %2 AND d.rowkey = %3%4)")
                            .arg(deletes, literal(label), rowkey, notShared);
            }
            const QString cBy = theirs.bookkeeping(QStringLiteral("c"), kWriterColumn);
            const QString cAt = theirs.bookkeeping(QStringLiteral("c"), kMomentColumn);
            const QString writerThere = QStringLiteral("(SELECT w.id FROM temp.writers_copy AS w WHERE w.n = %1)").arg(cBy);
            QString heldHere = QStringLiteral("(%1 > 0 AND %2 IS NOT NULL AND coalesce((SELECT s.at FROM temp.seen_main "
                                              "AS s WHERE s.id = %2), 0) >= %3)")
                                   .arg(cBy, writerThere, cAt);
            if (key.isEmpty())
                heldHere += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM main.%1 AS h WHERE %2 = %3 AND %4 = 0)")
                                .arg(name, ours.row(QStringLiteral("h")), theirs.row(QStringLiteral("c")),
                                     ours.bookkeeping(QStringLiteral("h"), "_pre"));
            went << QStringLiteral("(%1)").arg(heldHere);
            Statement s(db, QStringLiteral("SELECT %1 FROM copy.%2 AS c WHERE %1 IN (SELECT r FROM temp.gone) AND (%3) "
                                           "ORDER BY %1")
                                .arg(theirs.row(QStringLiteral("c")), name, went.join(QLatin1String(" OR "))),
                        false);
            QList<qint64> named;
            int rc = SQLITE_ERROR;
            while ((rc = s.step()) == SQLITE_ROW) {
                if (named.size() < 2)
                    named << s.int64(0);
                ++out.deleted;
            }
            if (rc != SQLITE_DONE)
                return failed(copy);
            for (qint64 row : std::as_const(named)) {
                const std::optional<QStringList> texts = namingTexts(theirs, QStringLiteral("c"), row);
                if (!texts)
                    return failed(copy);
                out.someDeleted << *texts;
            }
        }
        account.tables << out;
    }
    return account;
}

} // namespace db
