#include "logbook_account.h"

#include "bound_sql.h"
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
#include <QMutex>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <utility>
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

// What a row holds in a column its table lacks: what every version makes a row hold
// where nothing was written.
BoundSql emptyValueOf(const Field& field)
{
    return field.isText() ? "''" : "0";
}

// `alias`.`column`, both the program's.
BoundSql columnOf(const char* alias, const char* column)
{
    return BoundSql(alias) + "." + BoundSql(column);
}

// `alias`.`name`, a name of the dictionary.
BoundSql columnOf(const char* alias, const QString& name)
{
    return BoundSql(alias) + "." + BoundSql::name(name);
}

// A table as one side of the account holds it: whether it is there, and which of the
// dictionary's columns and the program's bookkeeping columns it has.
struct Side {
    const char* schema = "main";   // "main" (this PC) or "copy"
    QString label;
    int version = Store::kSchemaVersion;   // of the data, whose values are read as this version keeps them
    bool has = false;
    QSet<QString> columns;   // upper case

    bool holds(const QString& column) const { return columns.contains(column.toUpper()); }
    BoundSql table() const { return BoundSql(schema) + "." + BoundSql::name(label); }
    // The field of the row `alias`, as this version keeps it (a decimal an earlier
    // version kept whole, scaled as the upgrade scales it); what a row holds where
    // nothing was written where this side lacks it.
    BoundSql value(const char* alias, const Field& field) const
    {
        if (!holds(field.name()))
            return emptyValueOf(field);
        const BoundSql read = columnOf(alias, field.name());
        const qint64 scale = version < Store::kSchemaVersion ? upgradeScale(label, field.name(), version) : 1;
        return scale == 1 ? read : "(" + read + " * " + BoundSql::value(scale) + ")";
    }
    // A bookkeeping column (a mark, the pre-added flag): `missing` where it is lacking,
    // as a row of a table that never had it was written unmarked and whole.
    BoundSql bookkeeping(const char* alias, const char* column, const char* missing = "0") const
    {
        return holds(QLatin1String(column)) ? columnOf(alias, column) : BoundSql(missing);
    }
    BoundSql row(const char* alias) const { return columnOf(alias, holds(QStringLiteral("_row")) ? "_row" : "rowid"); }
};

// The data version of the database of a schema, as the store keeps it (0: none
// written, a database the program did not make, read as this version's).
std::optional<int> versionOf(sqlite3* db, const char* schema)
{
    Statement s(db, QStringLiteral("PRAGMA %1.user_version").arg(QLatin1String(schema)), false);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    const int version = int(s.int64(0));
    return version >= 1 ? version : Store::kSchemaVersion;
}

std::optional<Side> readSide(sqlite3* db, const char* schema, const QString& label, int version)
{
    Side side;
    side.schema = schema;
    side.label = label;
    side.version = version;
    Statement s = (BoundSql("SELECT name FROM pragma_table_info(") + BoundSql::value(label) + ", "
                   + BoundSql::value(QLatin1String(schema)) + ")")
                      .prepare(db);
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW) {
        side.has = true;
        side.columns.insert(s.text(0).toUpper());
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return side;
}

// What is compared of a field: its text as written (a key's collation folds case
// and accents, a change of either is a change), a value the program writes by
// itself as a blank.
BoundSql compared(const Field& field, const BoundSql& value)
{
    const auto same = blankAlike().constFind(&field);
    if (same == blankAlike().constEnd())
        return value + " COLLATE BINARY";
    QList<BoundSql> values;
    for (const QString& v : *same)
        values << BoundSql::value(v);
    return "(CASE WHEN " + value + " IN (" + BoundSql::joined(values, ", ") + ") THEN '' ELSE " + value
        + " COLLATE BINARY END)";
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

BoundSql digestOf(const QList<BoundSql>& values)
{
    return values.isEmpty() ? BoundSql("0") : BoundSql(kDigest) + "(" + BoundSql::joined(values, ", ") + ")";
}

// The text a delete is noted by, of the row `alias` on `side`: its key's values,
// or, without a key, its number and the digest of every value of the record in
// record order (a note as short as a key's, kept in an index as cheaply).
BoundSql noteText(const Table& table, const Side& side, const char* alias)
{
    const QList<const Field*> key = keyFields(table);
    QList<BoundSql> parts;
    for (const Field* f : key.isEmpty() ? recordFields(table) : key)
        parts << side.value(alias, *f);
    if (!key.isEmpty()) {
        for (BoundSql& part : parts)
            part = "quote(" + part + ")";
        return BoundSql::joined(parts, "||','||");
    }
    return "quote(" + side.row(alias) + ")||':'||" + digestOf(parts);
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

// The texts that name a record in the account, read from either side.
struct Namer {
    sqlite3* db;
    QHash<QString, int> versions;   // schema -> its data version
    QHash<QString, Side> sides;     // "schema.table" -> as read

    const Side* sideOf(const char* schema, const QString& label)
    {
        const QString at = QLatin1String(schema) + QLatin1Char('.') + label;
        if (!sides.contains(at)) {
            const std::optional<Side> read = readSide(db, schema, label, versions.value(QLatin1String(schema)));
            if (!read)
                return nullptr;
            sides.insert(at, *read);
        }
        return &sides[at];
    }

    // The text of one naming part of the row `alias` on `side`, as SQL.
    BoundSql partText(const Table& table, const Side& side, const char* alias, const NamingPart& part)
    {
        if (!part.field || !side.holds(part.field->name()))
            return "''";
        const BoundSql own = side.value(alias, *part.field);
        if (!part.shown)
            return own;
        const Field* parentField = linkedParentField(table, part);
        const Side* parent = parentField ? sideOf(side.schema, part.shown->table()->storage().label()) : nullptr;
        if (!parent || !parent->has || !parent->holds(parentField->name()) || !parent->holds(part.shown->name()))
            return "''";
        // a key leaves out its empty values: saying the value is none lets its index serve
        const BoundSql linked = columnOf("p", parentField->name());
        return "coalesce((SELECT " + columnOf("p", part.shown->name()) + " FROM " + parent->table()
            + " AS p WHERE " + linked + " = " + own + " AND " + linked + " <> " + emptyValueOf(*parentField)
            + " LIMIT 1), '')";
    }

    // ", text, text…" of every naming part and the context, for a SELECT.
    BoundSql texts(const Table& table, const Side& side, const char* alias)
    {
        const AccountNames names = accountNamesOf(table);
        BoundSql out;
        for (const NamingPart& part : names.parts)
            out += ", " + partText(table, side, alias, part);
        if (names.context.field)
            out += ", " + partText(table, side, alias, names.context);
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

// Opens a connection to this PC's data with the copy beside them, read as a file
// nobody changes, and the functions the account's statements call: nothing, with
// the reason, when either cannot be read.
bool attachCopy(sqlite3* db, const QString& copy)
{
    Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS copy"), false);
    attach.bind(1, QString::fromUtf8(immutableUri(copy)));
    return attach.step() == SQLITE_DONE;
}

// One share, on a connection of its own to both databases: `select` with its first
// and last row number bound after its own values, then `copyCount` of the copy's
// rows among them.
void readShare(Share& share, const QString& here, const QString& copy, const BoundSql& select,
               const BoundSql& copyCount, const std::atomic<bool>& stop)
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
    if (!attachCopy(db, copy))
        return failed(copy);
    const auto inShare = [&share](const BoundSql& sql) {
        return sql + BoundSql::value(share.from) + " AND " + BoundSql::value(share.to);
    };
    {
        Statement s = inShare(select).prepare(db);
        int rc = SQLITE_ERROR;
        while ((rc = s.step()) == SQLITE_ROW)
            share.kept.push_back({s.int64(0), s.int64(1), s.int64(2), s.int64(3), s.int64(4)});
        if (rc != SQLITE_DONE)
            return failed(here);
    }
    if (!copyCount.isEmpty()) {
        Statement s = inShare(copyCount).prepare(db);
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
bool readShares(std::vector<Share>& shares, const QString& here, const QString& copy, const BoundSql& select,
                const BoundSql& copyCount, const std::function<bool()>& ask)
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

// The mark of the row `alias` of `side`, as the account reads it against what the
// other side has seen: `joins` find its writer (alias `w`) and how far the other
// side has seen that writer's work (alias `s`); the rest say what they found.
struct MarkRead {
    BoundSql joins;
    BoundSql marked;     // a writer that marked, of any release, wrote the row
    BoundSql decides;    // and its marks decide (an identity drawn at random)
    // The other side never held the row as it stands: it has seen none of that
    // writer's work up to the row's moment. Whatever release marked it.
    BoundSql unseen;
    // The other side holds that writer's work up to the row's moment or later, and
    // the writer decides: the row as it stands is known there.
    BoundSql seen;
    BoundSql moment;     // the row's moment when its writer decides, else 0
};

MarkRead markOf(const Side& side, const char* alias, const char* w, const char* s)
{
    const bool here = qstrcmp(side.schema, "main") == 0;
    const BoundSql by = side.bookkeeping(alias, kWriterColumn);
    const BoundSql at = side.bookkeeping(alias, kMomentColumn);
    MarkRead mark;
    mark.joins = " LEFT JOIN " + BoundSql(here ? "temp.writers_main" : "temp.writers_copy") + " AS " + BoundSql(w)
        + " ON " + columnOf(w, "n") + " = " + by + " AND " + by + " > 0 LEFT JOIN "
        + BoundSql(here ? "temp.seen_copy" : "temp.seen_main") + " AS " + BoundSql(s) + " ON " + columnOf(s, "id")
        + " = " + columnOf(w, "id");
    mark.marked = "(" + columnOf(w, "id") + " IS NOT NULL)";
    mark.decides = "coalesce(" + columnOf(w, "decides") + ", 0)";
    mark.unseen = "(" + mark.marked + " AND coalesce(" + columnOf(s, "at") + ", 0) < " + at + ")";
    mark.seen = "(" + mark.decides + " AND coalesce(" + columnOf(s, "at") + ", 0) >= " + at + ")";
    mark.moment = "CASE WHEN " + mark.decides + " THEN " + at + " ELSE 0 END";
    return mark;
}

// The digest of a record kept as its base (kBaseColumn), over every field of the
// dictionary in record order, each as the account compares it: `read` gives a field.
BoundSql recordDigest(const Table& table, const std::function<BoundSql(const Field&)>& read)
{
    QList<BoundSql> values;
    for (const Field* f : recordFields(table.storage()))
        values << compared(*f, read(*f));
    return digestOf(values);
}

// The account of two databases, this PC's and a copy's, on one connection: its
// steps, each deciding one thing, and where a step failed.
class Comparison {
public:
    Comparison(const QString& here, const QString& copy, const std::function<bool()>& goOn)
        : here_(here), copy_(copy), goOn_(goOn), connection_(here, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI)
    {
        ask_ = [this] {
            stopped_ = stopped_ || !goOn_();
            return !stopped_;
        };
    }

    // The connection, the copy beside this PC's data, and each one's data version.
    bool open();
    // Whose marks decide, and how far each side has seen each writer's work.
    bool readWriters(Account& account);
    std::optional<TableAccount> accountOf(const Table& table);

    bool stopped() const { return stopped_; }
    QString error() const { return error_; }

private:
    friend class TableComparison;
    bool failed(const QString& path)
    {
        if (error_.isEmpty())
            error_ = stopped_ ? QStringLiteral("se canceló") : QStringLiteral("%1: %2").arg(path, connection_.error());
        return false;
    }
    bool failedHere() { return failed(here_); }
    bool failedThere() { return failed(copy_); }
    sqlite3* db() const { return connection_.get(); }
    bool asked() { return !goOn_ || ask_(); }

    QString here_;
    QString copy_;
    std::function<bool()> goOn_;
    std::function<bool()> ask_;
    bool stopped_ = false;
    Connection connection_;
    QString error_;
    PassTally tally_;
    Namer namer_{nullptr, {}, {}};
    QHash<QString, bool> deletesNoted_;   // schema -> the side notes its deletes
};

bool Comparison::open()
{
    if (!db())
        return failedHere();
    if (goOn_)
        sqlite3_progress_handler(db(), 10000, askToGoOn, &ask_);
    if (!registerRowDigest(db())
        || sqlite3_create_function(db(), kKeep, 4, SQLITE_UTF8, &tally_, keep, nullptr, nullptr) != SQLITE_OK)
        return failedHere();
    if (!attachCopy(db(), copy_))
        return failedThere();
    namer_.db = db();
    for (const char* schema : {"main", "copy"}) {
        const std::optional<int> version = versionOf(db(), schema);
        if (!version)
            return failed(qstrcmp(schema, "main") == 0 ? here_ : copy_);
        namer_.versions.insert(QLatin1String(schema), *version);
    }
    return true;
}

// Of each side, its writers by their number there (temp.writers_main and
// temp.writers_copy: n, id, decides) and how far it has seen each writer's work,
// by identity (temp.seen_main and temp.seen_copy: id, at), the latest moment of that
// writer noted in any table: a side that never held a row a writer wrote at some
// moment has noted none of that writer's work so far. Every writer that marked is
// there; a writer of an earlier data version decides nothing more: its identity
// could be another PC's too (change_marks.h).
bool Comparison::readWriters(Account& account)
{
    const QString writers = QLatin1String(kWritersTable), changes = QLatin1String(kChangesTable);
    for (const char* schema : {"main", "copy"}) {
        const bool here = qstrcmp(schema, "main") == 0;
        const int version = namer_.versions.value(QLatin1String(schema));
        const std::optional<Side> w = readSide(db(), schema, writers, version);
        const std::optional<Side> n = readSide(db(), schema, changes, version);
        const std::optional<Side> d = readSide(db(), schema, QLatin1String(kDeletesTable), version);
        if (!w || !n || !d)
            return here ? failedHere() : failedThere();
        deletesNoted_.insert(QLatin1String(schema), d->has);
        const BoundSql known = here ? "temp.writers_main" : "temp.writers_copy";
        const BoundSql seen = here ? "temp.seen_main" : "temp.seen_copy";
        if (!("CREATE TABLE " + known + "(n INTEGER PRIMARY KEY, id TEXT NOT NULL, decides INTEGER NOT NULL)").run(db())
            || !("CREATE TABLE " + seen + "(id TEXT PRIMARY KEY, at INTEGER NOT NULL)").run(db()))
            return here ? failedHere() : failedThere();
        if (!w->has || !n->has)
            continue;
        const BoundSql ofItsVersion = w->holds(QLatin1String(kWriterVersionColumn))
            ? BoundSql::name(QLatin1String(kWriterVersionColumn)) + " >= " + BoundSql::value(kMarksDecideFrom)
            : BoundSql("0");
        if (!("INSERT INTO " + known + " SELECT n, id, " + ofItsVersion + " FROM " + w->table()).run(db())
            || !("INSERT INTO " + seen + " SELECT w.id, max(n.at) FROM " + n->table() + " AS n JOIN " + known
                 + " AS w ON w.n = n.writer GROUP BY w.id")
                    .run(db()))
            return here ? failedHere() : failedThere();
        if (!here) {
            Statement s = ("SELECT coalesce(max(at), 0) FROM " + n->table()).prepare(db());
            if (s.step() != SQLITE_ROW)
                return failedThere();
            account.latestThere = s.int64(0);
        }
    }
    return true;
}

// One table of the account: as each side holds it, the record's columns either side
// holds and those of its key, and the steps that find what of it this PC would lose.
class TableComparison {
public:
    TableComparison(Comparison& account, const Table& table, Side ours, Side theirs)
        : a_(account), db_(account.db()), table_(table), ours_(std::move(ours)), theirs_(std::move(theirs))
    {
        for (const Field* f : recordFields(table))
            if (ours_.holds(f->name()) || theirs_.holds(f->name()))
                every_ << f;
        for (const Field* f : keyFields(table))
            if (every_.contains(f))
                keyed_ << f;
        if (keyed_.isEmpty())
            keyed_ = every_;
    }

    // The copy's rows of a table this PC lacks.
    bool countThere(TableAccount& out) { return !theirs_.has || count(theirs_, &out.there) || a_.failedThere(); }
    // Which rows: the rows here that the copy's row of the same number does not hold
    // alike, and the copy's rows no row here of the same number holds alike.
    bool pairRowsByNumber(TableAccount& out);
    bool copyRowsHeldOtherwise(TableAccount& out);
    // Of those, the rows here no row of the copy holds alike, whatever its number.
    bool rowsTheCopyLacks();
    bool anyLacked() const { return anyLacked_; }
    // The copy's rows that stand for each of them, and what their marks say.
    bool counterparts();
    // Whose change each of them is: the rows counted as this PC's, and named.
    bool whoseChanges(TableAccount& out);
    // A record of one row on each side (the settings): what of it differs.
    bool settingsThatDiffer(TableAccount& out);
    // The copy's rows that went here.
    bool rowsGoneHere(TableAccount& out);

private:
    BoundSql whoseChange(const MarkRead& mark) const;
    // What is compared of a field of the row `alias` of `side`, and what a row holds
    // on some fields as one number (digest()); whether two rows hold alike there.
    BoundSql valueOf(const Side& side, const char* alias, const Field& field) const
    {
        return compared(field, side.value(alias, field));
    }
    BoundSql digestOn(const Side& side, const char* alias, const QList<const Field*>& on) const
    {
        QList<BoundSql> values;
        for (const Field* f : on)
            values << valueOf(side, alias, *f);
        return digestOf(values);
    }
    BoundSql alike(const char* here, const char* there, const QList<const Field*>& on) const
    {
        QList<BoundSql> same;
        for (const Field* f : on)
            same << valueOf(theirs_, there, *f) + " IS " + valueOf(ours_, here, *f);
        return BoundSql::joined(same, " AND ", "1");
    }
    // The temporary table `name` made anew by `sql`.
    bool remade(const char* name, const BoundSql& sql)
    {
        return ("DROP TABLE IF EXISTS temp." + BoundSql(name)).run(db_) && sql.run(db_);
    }
    bool count(const Side& side, qint64* n)
    {
        Statement s = ("SELECT count(*) FROM " + side.table() + " AS r NOT INDEXED WHERE "
                       + side.bookkeeping("r", "_pre") + " = 0")
                          .prepare(db_);
        if (s.step() != SQLITE_ROW)
            return false;
        *n = s.int64(0);
        return true;
    }
    // The texts that name a row of a side: looked up for the few rows named, not
    // for every row counted (each text may be a record the row links to).
    std::optional<QStringList> namingTexts(const Side& side, const char* alias, qint64 row)
    {
        Statement s = ("SELECT 0" + a_.namer_.texts(table_, side, alias) + " FROM " + side.table() + " AS "
                       + BoundSql(alias) + " WHERE " + side.row(alias) + " = " + BoundSql::value(row))
                          .prepare(db_);
        if (s.step() != SQLITE_ROW)
            return std::nullopt;
        return textsOf(s, 1, namingCount(table_));
    }

    Comparison& a_;
    sqlite3* db_;
    const Table& table_;
    Side ours_;
    Side theirs_;
    QList<const Field*> every_;   // the record's fields either side holds, in record order
    QList<const Field*> keyed_;   // those of its key (every field without one)
    qint64 copyRows_ = -1;        // the copy's rows met in the first pass (-1: it lacks the table)
    bool anyLacked_ = false;      // some row here the copy lacks or holds otherwise
};

// One pass over the table here, each row beside the copy's row of its number, which
// also counts the rows of both (the copy's rows whose number this PC lacks are
// counted apart, from the copy's count of every row). It keeps in temp.ours the rows
// here that the copy's row of the same number does not hold alike, or that no row of
// the copy has the number of, with what they hold on every column (d) and on the key
// (k): `taken` says a row here that is no pre-added one, `paired` a row of the copy
// (not pre-added) under its number. A large table is read in shares side by side.
bool TableComparison::pairRowsByNumber(TableAccount& out)
{
    PassTally& tally = a_.tally_;
    tally = PassTally{};
    const BoundSql hPre = ours_.bookkeeping("h", "_pre");
    const BoundSql cPre = theirs_.has ? theirs_.bookkeeping("c", "_pre") : BoundSql("0");
    const BoundSql numbered = theirs_.has ? theirs_.row("c") + " IS NOT NULL" : BoundSql("0");
    BoundSql select = "SELECT " + ours_.row("h") + " AS r, " + digestOn(ours_, "h", every_) + " AS d, "
        + digestOn(ours_, "h", keyed_) + " AS k, (" + numbered + " AND " + cPre + " = 0) AS paired, " + hPre
        + " = 0 AS taken FROM " + ours_.table() + " AS h";
    if (theirs_.has)
        select += " LEFT JOIN " + theirs_.table() + " AS c ON " + theirs_.row("c") + " = " + ours_.row("h");
    select += " WHERE " + BoundSql(kKeep) + "(" + hPre + ", " + numbered + ", " + cPre + ", "
        + (theirs_.has ? alike("h", "c", every_) : BoundSql("0")) + ")";
    qint64 first = 0;
    qint64 last = -1;
    {
        // each alone, so that each is read at one end of the table
        Statement s = ("SELECT (SELECT min(" + ours_.row("h") + ") FROM " + ours_.table() + " AS h), (SELECT max("
                       + ours_.row("h") + ") FROM " + ours_.table() + " AS h)")
                          .prepare(db_);
        if (s.step() != SQLITE_ROW)
            return a_.failedHere();
        if (!s.isNull(0)) {
            first = s.int64(0);
            last = s.int64(1);
        }
    }
    if (last - first + 1 < rowsReadInShares) {
        if (!remade("ours", "CREATE TABLE temp.ours AS " + select))
            return a_.failedHere();
        if (theirs_.has) {
            Statement s = ("SELECT count(*) FROM " + theirs_.table() + " NOT INDEXED").prepare(db_);
            if (s.step() != SQLITE_ROW)
                return a_.failedThere();
            copyRows_ = s.int64(0);
        }
    } else {
        std::vector<Share> shares = sharesOf(first, last);
        const BoundSql copyCount = theirs_.has ? "SELECT count(*) FROM " + theirs_.table() + " AS c WHERE "
                + theirs_.row("c") + " BETWEEN "
                                               : BoundSql();
        if (!readShares(shares, a_.here_, a_.copy_, select + " AND " + ours_.row("h") + " BETWEEN ", copyCount,
                        a_.goOn_ ? a_.ask_ : std::function<bool()>()))
            a_.stopped_ = true;
        if (a_.stopped_)
            return a_.failedHere();
        for (const Share& share : shares)
            if (!share.error.isEmpty()) {
                a_.error_ = share.error;
                return false;
            }
        // made as the read makes it, with its columns' types: the copy's rows are
        // looked up by these columns through indexes that expect them
        if (!remade("ours", "CREATE TABLE temp.ours AS " + select + " LIMIT 0") || !BoundSql("BEGIN").run(db_))
            return a_.failedHere();
        Statement insert(db_, QStringLiteral("INSERT INTO temp.ours VALUES (?1, ?2, ?3, ?4, ?5)"), false);
        copyRows_ = theirs_.has ? 0 : -1;
        for (const Share& share : shares) {
            for (const auto& row : share.kept) {
                for (int i = 0; i < 5; ++i)
                    insert.bind(i + 1, row[size_t(i)]);
                if (insert.step() != SQLITE_DONE) {
                    (void)BoundSql("ROLLBACK").run(db_);
                    return a_.failedHere();
                }
                insert.reset();
            }
            tally.here += share.tally.here;
            tally.numbered += share.tally.numbered;
            tally.numberedPre += share.tally.numberedPre;
            if (theirs_.has)
                copyRows_ += share.copyRows;
        }
        if (!BoundSql("COMMIT").run(db_))
            return a_.failedHere();
    }
    if (!BoundSql("CREATE INDEX temp.ours_d ON ours(d)").run(db_) || !BoundSql("CREATE INDEX temp.ours_k ON ours(k)").run(db_))
        return a_.failedHere();
    out.here = tally.here;
    return true;
}

// The copy's rows no row here of the same number holds alike (temp.theirs): those of
// the numbers the first pass kept, and those of numbers no row here has. Every row
// of the copy has a row here under its number (the common case: one logbook and a
// copy of it) when the copy holds no more rows than the pass met beside this PC's:
// then they are those met there, and the copy is not read again.
bool TableComparison::copyRowsHeldOtherwise(TableAccount& out)
{
    if (!theirs_.has)
        return true;
    const PassTally& tally = a_.tally_;
    const bool everyNumberHere = copyRows_ == tally.numbered;
    if (everyNumberHere)
        out.there = copyRows_ - tally.numberedPre;
    else if (!count(theirs_, &out.there))
        return a_.failedThere();
    const BoundSql columns = "SELECT " + theirs_.row("c") + " AS r, " + digestOn(theirs_, "c", every_) + " AS d, "
        + digestOn(theirs_, "c", keyed_) + " AS k FROM ";
    const BoundSql made = everyNumberHere
        ? "CREATE TABLE temp.theirs AS " + columns + "temp.ours AS o JOIN " + theirs_.table() + " AS c ON "
            + theirs_.row("c") + " = o.r WHERE o.paired"
        : "CREATE TABLE temp.theirs AS " + columns + theirs_.table() + " AS c WHERE " + theirs_.bookkeeping("c", "_pre")
            + " = 0 AND (" + theirs_.row("c") + " IN (SELECT r FROM temp.ours WHERE paired) OR NOT EXISTS (SELECT 1 FROM "
            + ours_.table() + " AS h WHERE " + ours_.row("h") + " = " + theirs_.row("c") + " AND "
            + ours_.bookkeeping("h", "_pre") + " = 0))";
    if (!remade("theirs", made) || !BoundSql("CREATE INDEX temp.theirs_d ON theirs(d)").run(db_)
        || !BoundSql("CREATE INDEX temp.theirs_k ON theirs(k)").run(db_))
        return a_.failedThere();
    return true;
}

// Looked for by what they hold, whatever their numbers, each found or not in one
// look however many rows are alike (the digest only finds the candidates; the values
// decide): temp.differs (r, k).
bool TableComparison::rowsTheCopyLacks()
{
    const BoundSql made = theirs_.has
        ? "CREATE TABLE temp.differs AS SELECT o.r AS r, o.k AS k FROM temp.ours AS o JOIN " + ours_.table() + " AS h ON "
            + ours_.row("h") + " = o.r WHERE o.taken AND NOT EXISTS (SELECT 1 FROM temp.theirs AS t JOIN "
            + theirs_.table() + " AS c ON " + theirs_.row("c") + " = t.r WHERE t.d = o.d AND " + alike("h", "c", every_)
            + ")"
        : BoundSql("CREATE TABLE temp.differs AS SELECT r, k FROM temp.ours WHERE taken");
    if (!remade("differs", made))
        return a_.failedHere();
    Statement any = BoundSql("SELECT EXISTS (SELECT 1 FROM temp.differs)").prepare(db_);
    if (any.step() != SQLITE_ROW)
        return a_.failedHere();
    anyLacked_ = any.int64(0) != 0;
    return true;
}

// The copy's rows that stand for each row here the copy lacks (temp.counterparts):
// its row of the same number, and those of the same key no row here holds alike,
// each the same record (made at one moment, or both before the marks); whether its
// mark proves it changed there (a writer whose work this PC has not seen so far), and
// the content that change found (kBaseColumn; 0: none kept).
bool TableComparison::counterparts()
{
    if (!theirs_.has)
        return remade("counterparts", "CREATE TABLE temp.counterparts(r INTEGER, changed INTEGER, base INTEGER)")
            || a_.failedHere();
    const MarkRead theirMark = markOf(theirs_, "c", "wc", "sc");
    const BoundSql found = "SELECT o.r AS r, " + theirMark.unseen + " AS changed, "
        + theirs_.bookkeeping("c", kBaseColumn) + " AS base FROM temp.differs AS o JOIN " + ours_.table() + " AS h ON "
        + ours_.row("h") + " = o.r JOIN ";
    // a row made apart under the same number on each PC is another record
    const BoundSql sameRecord = theirs_.bookkeeping("c", "_pre") + " = 0 AND " + theirs_.bookkeeping("c", kMadeColumn)
        + " = " + ours_.bookkeeping("h", kMadeColumn);
    return (remade("counterparts",
                   "CREATE TABLE temp.counterparts AS " + found + theirs_.table() + " AS c ON " + theirs_.row("c") + " = "
                       + ours_.row("h") + theirMark.joins + " WHERE " + sameRecord + " UNION ALL " + found
                       + "temp.theirs AS t ON t.k = o.k JOIN " + theirs_.table() + " AS c ON " + theirs_.row("c")
                       + " = t.r" + theirMark.joins + " WHERE " + sameRecord + " AND " + alike("h", "c", keyed_))
            && BoundSql("CREATE INDEX temp.counterparts_r ON counterparts(r)").run(db_))
        || a_.failedThere();
}

// Whose change each row here the copy lacks or holds otherwise is, the one rule over
// the marks of every release (logbook_account.h): this PC's, both's, the copy's
// alone, or undecided. Nobody's, the rows the program delivered with the table,
// untouched since.
enum Whose : qint64 { Nobodys = 0, ThisPcs = 1, Both = 2, Undecided = 3 };

BoundSql TableComparison::whoseChange(const MarkRead& mark) const
{
    const BoundSql delivered = "(" + ours_.bookkeeping("h", kWriterColumn) + " = 0 AND "
        + ours_.bookkeeping("h", kMomentColumn) + " = " + BoundSql::value(kDeliveredMoment) + ")";
    const auto is = [](Whose whose) { return BoundSql::value(qint64(whose)); };
    return "CASE WHEN " + delivered + " THEN " + is(Nobodys)
        // never held there as it stands: this PC's, and both's when the copy's row
        // was never held here either
        + " WHEN " + mark.unseen + " THEN CASE WHEN p.changed THEN " + is(Both) + " ELSE " + is(ThisPcs) + " END"
        // held there, as a writer that decides says: the copy's row is later work
        + " WHEN " + mark.decides + " THEN " + is(Nobodys)
        // the copy changed it since, over what an earlier release of this PC wrote
        + " WHEN p.changed AND " + mark.marked + " THEN " + is(Nobodys)
        // written before the marks: the copy's change of this very content, or of
        // another one, or of one its release did not keep (the digest only of the
        // few rows that come this far)
        + " WHEN p.changed AND " + recordDigest(table_, [this](const Field& f) { return ours_.value("h", f); })
        + " IN (SELECT q.base FROM temp.counterparts AS q WHERE q.r = o.r AND q.changed) THEN " + is(Nobodys)
        + " WHEN p.based THEN " + is(Both) + " WHEN p.changed THEN " + is(Undecided) + " ELSE " + is(ThisPcs) + " END";
}

bool TableComparison::whoseChanges(TableAccount& out)
{
    const MarkRead mark = markOf(ours_, "h", "wh", "sh");
    const BoundSql theirs =
        "(SELECT r, max(changed) AS changed, max(changed AND base <> 0) AS based FROM temp.counterparts GROUP BY r)";
    Statement s = ("SELECT * FROM (SELECT " + whoseChange(mark) + " AS whose, " + mark.moment + " AS moment, "
                   + ours_.row("h") + " AS r FROM temp.differs AS o JOIN " + ours_.table() + " AS h ON " + ours_.row("h")
                   + " = o.r" + mark.joins + " LEFT JOIN " + theirs + " AS p ON p.r = o.r) WHERE whose <> "
                   + BoundSql::value(qint64(Nobodys)) + " ORDER BY moment DESC, r DESC")
                      .prepare(db_);
    QList<qint64> alone, both, undecided;
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW) {
        const qint64 row = s.int64(2);
        ++out.changed;
        switch (Whose(s.int64(0))) {
        case ThisPcs:
            if (alone.isEmpty())
                out.latest = s.int64(1);
            if (alone.size() < 2)
                alone << row;
            break;
        case Both:
            ++out.onBoth;
            if (both.size() < 2)
                both << row;
            break;
        default:
            ++out.undecided;
            if (undecided.size() < 2)
                undecided << row;
            break;
        }
    }
    if (rc != SQLITE_DONE)
        return a_.failedHere();
    for (const auto& [rows, names] : {std::pair{&alone, &out.latestChanged}, std::pair{&both, &out.someOnBoth},
                                      std::pair{&undecided, &out.someUndecided}})
        for (qint64 row : std::as_const(*rows)) {
            const std::optional<QStringList> texts = namingTexts(ours_, "h", row);
            if (!texts)
                return a_.failedHere();
            *names << *texts;
        }
    return true;
}

bool TableComparison::settingsThatDiffer(TableAccount& out)
{
    if (out.changed != 1 || out.here != 1 || out.there > 1)
        return true;
    QList<BoundSql> differ;
    for (const Field* f : std::as_const(every_)) {
        const BoundSql theirs = theirs_.has ? "coalesce(" + valueOf(theirs_, "c", *f) + ", "
                + compared(*f, emptyValueOf(*f)) + ")"
                                            : compared(*f, emptyValueOf(*f));
        differ << "NOT (" + valueOf(ours_, "h", *f) + " IS " + theirs + "), " + ours_.value("h", *f);
    }
    BoundSql from = ours_.table() + " AS h";
    if (theirs_.has)
        from += " LEFT JOIN " + theirs_.table() + " AS c ON " + theirs_.bookkeeping("c", "_pre") + " = 0";
    Statement s = ("SELECT " + BoundSql::joined(differ, ", ") + " FROM " + from + " WHERE "
                   + ours_.bookkeeping("h", "_pre") + " = 0 LIMIT 1")
                      .prepare(db_);
    if (s.step() == SQLITE_ROW)
        for (qsizetype i = 0; i < every_.size(); ++i)
            if (s.int64(int(2 * i)) != 0)
                out.differingColumns << qMakePair(every_[i]->name(), s.text(int(2 * i + 1)));
    return true;
}

// Rows the copy holds that went here: noted as they went (a note the copy does not
// share), or once held here (a writer that decides has its work up to that row's
// moment here) and
// not held now under its number, which would make it a change of that row. Of the
// copy's rows no row here holds alike: on the key, or, without one, on every column.
bool TableComparison::rowsGoneHere(TableAccount& out)
{
    if (!theirs_.has)
        return true;
    const QList<const Field*> key = keyFields(table_);
    const bool byKey = !key.isEmpty();
    if (!remade("gone", "CREATE TABLE temp.gone AS SELECT t.r AS r FROM temp.theirs AS t JOIN " + theirs_.table()
                            + " AS c ON " + theirs_.row("c") + " = t.r WHERE NOT EXISTS (SELECT 1 FROM temp.ours AS o JOIN "
                            + ours_.table() + " AS h ON " + ours_.row("h") + " = o.r WHERE o.taken AND "
                            + BoundSql(byKey ? "o.k = t.k" : "o.d = t.d") + " AND "
                            + alike("h", "c", byKey ? keyed_ : every_) + ")"))
        return a_.failedHere();
    QList<BoundSql> went;
    if (a_.deletesNoted_.value(QStringLiteral("main"))) {
        const BoundSql deletes = BoundSql::name(QLatin1String(kDeletesTable));
        const BoundSql notShared = a_.deletesNoted_.value(QStringLiteral("copy"))
            ? " AND NOT EXISTS (SELECT 1 FROM copy." + deletes
                + " AS e WHERE e.tbl = d.tbl AND e.rowkey = d.rowkey AND e.at = d.at)"
            : BoundSql();
        went << "EXISTS (SELECT 1 FROM main." + deletes + " AS d WHERE d.tbl = " + BoundSql::value(ours_.label)
                    + " AND d.rowkey = " + noteText(table_, theirs_, "c") + notShared + ")";
    }
    const MarkRead theirMark = markOf(theirs_, "c", "wc", "sc");
    BoundSql heldHere = theirMark.seen;
    if (!byKey)
        heldHere += " AND NOT EXISTS (SELECT 1 FROM " + ours_.table() + " AS h WHERE " + ours_.row("h") + " = "
            + theirs_.row("c") + " AND " + ours_.bookkeeping("h", "_pre") + " = 0)";
    went << "(" + heldHere + ")";
    Statement s = ("SELECT " + theirs_.row("c") + " FROM " + theirs_.table() + " AS c" + theirMark.joins + " WHERE "
                   + theirs_.row("c") + " IN (SELECT r FROM temp.gone) AND (" + BoundSql::joined(went, " OR ")
                   + ") ORDER BY 1")
                      .prepare(db_);
    QList<qint64> named;
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW) {
        if (named.size() < 2)
            named << s.int64(0);
        ++out.deleted;
    }
    if (rc != SQLITE_DONE)
        return a_.failedThere();
    for (qint64 row : std::as_const(named)) {
        const std::optional<QStringList> texts = namingTexts(theirs_, "c", row);
        if (!texts)
            return a_.failedThere();
        out.someDeleted << *texts;
    }
    return true;
}

std::optional<TableAccount> Comparison::accountOf(const Table& table)
{
    // asked between two tables too: SQLite asks only within a long statement
    if (!asked()) {
        failedHere();
        return std::nullopt;
    }
    TableAccount out;
    const QString label = table.storage().label();
    const std::optional<Side> ours = readSide(db(), "main", label, namer_.versions.value(QStringLiteral("main")));
    const std::optional<Side> theirs = readSide(db(), "copy", label, namer_.versions.value(QStringLiteral("copy")));
    if (!ours || !theirs) {
        ours ? failedThere() : failedHere();
        return std::nullopt;
    }
    TableComparison compared(*this, table, *ours, *theirs);
    if (!ours->has) {
        if (!compared.countThere(out))
            return std::nullopt;
        return out;
    }
    if (!compared.pairRowsByNumber(out) || !compared.copyRowsHeldOtherwise(out) || !compared.rowsTheCopyLacks()
        || (compared.anyLacked() && (!compared.counterparts() || !compared.whoseChanges(out))) || !compared.settingsThatDiffer(out) || !compared.rowsGoneHere(out))
        return std::nullopt;
    return out;
}

} // namespace

BoundSql baseKeptOnChange(const Table& declaration)
{
    const Table& table = declaration.storage();
    if (table.fileRule() == FileRule::Variable)
        return {};
    // made once a table: every change of a row passes here
    static QMutex guard;
    static QHash<const Table*, BoundSql> made;
    const QMutexLocker lock(&guard);
    if (const auto it = made.constFind(&table); it != made.constEnd())
        return *it;
    const BoundSql base = BoundSql::name(QLatin1String(kBaseColumn));
    return *made.insert(&table, base + " = CASE WHEN " + BoundSql::name(QLatin1String(kWriterColumn)) + " = 0 THEN "
                                    + recordDigest(table, [](const Field& f) { return BoundSql::name(f.name()); })
                                    + " ELSE " + base + " END");
}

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
        side.columns.insert(f->name().toUpper());
    side.columns.insert(QStringLiteral("_ROW"));
    // of the data this version writes: nothing scaled, nothing to bind
    return QStringLiteral("SELECT %1 FROM %2 AS old WHERE old._row = ?1 AND old._pre = 0")
        .arg(noteText(table, side, "old").text(2), from);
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
    Comparison comparison(here, copy, goOn);
    Account account;
    bool whole = comparison.open() && comparison.readWriters(account);
    for (qsizetype i = 0; whole && i < tables.size(); ++i) {
        std::optional<TableAccount> out = comparison.accountOf(*tables[i]);
        whole = out.has_value();
        if (out)
            account.tables << *out;
    }
    if (whole)
        return account;
    if (comparison.stopped() && cancelled)
        *cancelled = true;
    if (error)
        *error = comparison.error();
    return std::nullopt;
}

} // namespace db
