/*
 * Works out, before a record is deleted, which other records would go with it and which forbid it,
 * and words the answer in Spanish. A DeletePlan reads the record's linking cells, then walk()
 * follows the cascade and restrict relations down from it, filling going_, the groups and the
 * holdings; ended() turns holdings into a refusal. The text methods read those results afterwards.
 * Record names, consequences and the progress maker are declared beforehand in shared registries.
 * DeleteUnderWay objects enter themselves in another shared list, through which
 * goesWithTheDelete() asks whether a row belongs to a delete in progress.
 */
#include "delete_plan.h"

#include "file_manager.h"
#include "linked_rows.h"
#include "read_failure.h"
#include "relation.h"
#include "store.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace db {
namespace {

// Keeps the pointers it is given, not copies of the text, so both strings must live as long as the
// declaration. `name` may be null: records are then worded without a name.
struct Declared {
    const char* one;
    const char* many;
    bool feminine;
    const Field* name;
};

QHash<const Table*, Declared>& declaredNames()
{
    // A static inside the function is built at its first use, so a declaration made during static
    // initialization finds it ready.
    static QHash<const Table*, Declared> names;
    return names;
}

// `say` receives the rows of `table` that go, in ascending order, and returns the lines to add to
// the question.
struct Consequence {
    Table* table;
    std::function<QStringList(const QList<qint64>&, const DeletePlan&)> say;
};

QList<Consequence>& deleteConsequences()
{
    static QList<Consequence> declared;
    return declared;
}

// Relations with any other rule take no part in the plan: their children are neither counted nor
// able to refuse.
bool follows(const Relation& r)
{
    return r.onDelete == Rule::Cascade || r.onDelete == Rule::Restrict;
}

// The cells a walk needs of a table's record: the parent's side of the relations
// it follows, and its name for a refusal that names it.
QList<const Field*> linkingCells(const Table& table)
{
    QList<const Field*> wanted;
    const Field* name = recordNamesOf(table).name;
    if (name && name->table() == &table)   // an alias is named by its base's field, not its own
        wanted << name;
    for (const Relation* r : relationsOf(table)) {
        if (!follows(*r))
            continue;
        for (const LinkPair& link : r->links)
            if (!wanted.contains(ownField(link)))
                wanted << ownField(link);
    }
    return wanted;
}

// The linking cells of the record stored at a row; none when it is not there
// (`failed` when it could not be read: the user has been told).
std::optional<Record> storedCells(Table& table, qint64 rowid, bool* failed)
{
    // A row that is simply not there returns nothing and leaves `failed` as it was; callers tell
    // the two cases apart by that flag.
    FileManager& access = table.access();
    if (!access.ensureOpen()) {
        *failed = true;
        return std::nullopt;
    }
    const QList<const Field*> wanted = linkingCells(table);
    QStringList columns{QStringLiteral("_row")};
    for (const Field* f : wanted)
        columns << quoted(f->name());
    Statement& s = Store::instance().cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE _row=?1").arg(columns.join(QLatin1Char(',')), access.sqlTable()));
    s.bind(1, rowid);
    const int rc = s.step();
    std::optional<Record> cells;
    if (rc == SQLITE_ROW) {
        // The record has room for every field and memo, so cellIndex() positions hold, but only
        // the linking cells are filled. The others must not be read as stored values.
        cells.emplace(table.fields().size() + table.memos().size());
        // Column 0 is _row; the wanted fields follow in the order in which they were appended to
        // the SELECT.
        int column = 1;
        for (const Field* f : wanted) {
            Cell& cell = (*cells)[cellIndex(table, f)];
            if (f->isText())
                cell.text = s.text(column);
            else
                cell.number = s.number(column);
            ++column;
        }
    }
    // The cells are copied out before the reset, and rc keeps the outcome of the step for the test
    // below.
    s.reset();
    if (isReadError(rc)) {
        reportReadFailure(access.errors(), access.table(), rc);
        *failed = true;
    }
    return cells;
}

std::function<std::unique_ptr<CountProgress>()>& countProgressMaker()
{
    // Empty until setCountProgress() is called; plans made before then count without reporting.
    static std::function<std::unique_ptr<CountProgress>()> maker;
    return maker;
}

constexpr qint64 kFollowEvery = 256;   // records counted between two words to the progress

QList<DeleteUnderWay*>& deletesUnderWay()
{
    // Holds plain pointers and owns nothing: each object enters itself when built and leaves when
    // destroyed.
    static QList<DeleteUnderWay*> underWay;
    return underWay;
}

} // namespace

QString theRecords(const Table& table)
{
    const RecordNames names = recordNamesOf(table);
    return (names.feminine ? QStringLiteral("las ") : QStringLiteral("los ")) + names.many;
}

QString recordsAsTable(const Table& table)
{
    const QString many = recordNamesOf(table).many;
    return many.left(1).toUpper() + many.mid(1);
}

QString countedText(qint64 n, const RecordNames& names)
{
    // Only exactly 1 takes the singular: "1 registro", but "0 registros".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? names.one : names.many);
}

QString enumerated(const QStringList& items)
{
    // One item stands as it is and none gives an empty text; three give "a, b y c".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + items.last();
}

QString holdingRecords(const Relation& r, const Record& parent, qint64 children, bool itself)
{
    return countedText(children, recordNamesOf(*r.child)) + QLatin1Char(' ') + heldRecord(r, parent, itself);
}

QString heldRecord(const Relation& r, const Record& parent, bool itself)
{
    // The name comes from the parent's cells, so they must have been read with linkingCells(),
    // which includes it when the field is the table's own. With a blank name, `itself` chooses
    // between "de este" for the record being deleted and "de un" for one further down.
    const RecordNames held = recordNamesOf(*r.parent);
    const QString name = held.name && held.name->table() == r.parent
        ? parent.value(cellIndex(*r.parent, held.name)).text.trimmed()
        : QString();
    QString record;
    if (!name.isEmpty())
        record = QStringLiteral("%1 %2 %3").arg(held.feminine ? QStringLiteral("de la") : QStringLiteral("del"),
                                                held.one, name);
    else if (itself)
        record = QStringLiteral("%1 %2").arg(held.feminine ? QStringLiteral("de esta") : QStringLiteral("de este"),
                                             held.one);
    else
        record = QStringLiteral("%1 %2").arg(held.feminine ? QStringLiteral("de una") : QStringLiteral("de un"),
                                             held.one);
    return record;
}

void setCountProgress(std::function<std::unique_ptr<CountProgress>()> maker)
{
    countProgressMaker() = std::move(maker);
}

void declareRecordNames(Table& table, const char* one, const char* many, bool feminine, const Field* name)
{
    // A second declaration for the same table replaces the first.
    declaredNames().insert(&table, Declared{one, many, feminine, name});
}

bool hasRecordNames(const Table& table)
{
    return declaredNames().contains(&table) || (table.isAlias() && declaredNames().contains(table.aliasOf()));
}

RecordNames recordNamesOf(const Table& table)
{
    // An alias's own names come first, then those of its base, then the generic masculine
    // "registro" without a name field.
    auto it = declaredNames().constFind(&table);
    if (it == declaredNames().constEnd() && table.isAlias())
        it = declaredNames().constFind(table.aliasOf());
    if (it == declaredNames().constEnd())
        return {QStringLiteral("registro"), QStringLiteral("registros"), false, nullptr};
    return {QString::fromUtf8(it->one), QString::fromUtf8(it->many), it->feminine, it->name};
}

DeletePlan::DeletePlan(FileManager& access) : DeletePlan(access.table(), access.currentRowid()) {}

DeletePlan::DeletePlan(Table& table, qint64 rowid, bool followed)
{
    // Progress is followed only if a maker is already set, so counted() can call it without
    // testing it.
    followed_ = followed && countProgressMaker();
    const std::optional<Record> cells = storedCells(table, rowid, &failed_);
    if (!cells)
        return;
    // The record itself is marked before the walk, so a relation that leads back to it neither
    // counts it again nor lets it refuse its own delete.
    going_.insert({&table.storage(), rowid});
    // Group -1 marks the top level: children found there open groups of their own, and a refusal
    // there speaks of "este" record.
    walk(table, *cells, -1);
    progress_.reset();   // the count is over: its window goes before any question
    ended();
}

// A delete refused names every record that holds it, not the first kind alone:
// the user removes them all before it can go.
void DeletePlan::ended()
{
    if (!failed_ && refusedBy_) {
        // `records` and `counted` run in parallel: the counts at one position all hold the record
        // at the same position. Two child tables holding one record thus share a phrase, such as
        // "2 registros y 1 registro de este registro".
        QStringList records;
        QList<QStringList> counted;
        for (const Holding& h : std::as_const(holding_)) {
            const QString text = countedText(h.rows.size(), recordNamesOf(*h.table));
            const qsizetype at = records.indexOf(h.record);
            if (at < 0) {
                records << h.record;
                counted << QStringList{text};
            } else {
                counted[at] << text;
            }
        }
        QStringList parts;
        for (qsizetype i = 0; i < records.size(); ++i)
            parts << enumerated(counted[i]) + QLatin1Char(' ') + records[i];
        refusal_ = enumerated(parts);
    }
    // No totals remain for a delete that will not take place. going_ keeps its rows, which is why
    // consequences() tests for failure and refusal itself.
    if (failed_ || refusedBy_) {
        groups_.clear();
        counts_.clear();
    }
}

// As the delete goes: each relation in order, its children still there when it
// comes to them; a restrict that finds any stops it all, a cascade takes each
// child with its own children first.
void DeletePlan::walk(const Table& table, const Record& cells, int group)
{
    if (failed_)
        return;
    for (const Relation* r : relationsOf(table)) {
        if (!follows(*r) || !holdsRows(*r->child))
            continue;
        // The children are read with their own linking cells, so each can serve as the parent in
        // the next level of the walk without another read.
        const std::optional<QList<LinkedRow>> children = linkedRows(*r, cells, linkingCells(*r->child));
        if (!children) {
            failed_ = true;
            return;
        }
        // Rows are identified by storage table and rowid, so one reached through two tables with
        // the same storage counts once.
        const Table* stored = &r->child->storage();
        if (r->onDelete == Rule::Restrict) {
            // those going through an earlier relation hold nothing; the walk goes on
            // to find every other record that holds it
            QSet<qint64> rows;
            // The order of the relations matters: a child already taken by a cascade does not
            // refuse, while one whose cascade would come later does.
            for (const LinkedRow& child : *children)
                if (!going_.contains({stored, child.rowid}))
                    rows.insert(child.rowid);
            if (rows.isEmpty())
                continue;
            // Keeps the first table that refuses; the later ones are found in holding_.
            if (!refusedBy_)
                refusedBy_ = r->child;
            const QString record = heldRecord(*r, cells, group < 0);
            // Holdings with the same table and wording are merged as sets: rows {4, 7} and {7, 9}
            // make 3 records, not 4. Parents without a name share one wording and so are counted
            // together.
            const auto same = std::find_if(holding_.begin(), holding_.end(), [&](const Holding& h) {
                return h.table == stored && h.record == record;
            });
            if (same == holding_.end())
                holding_.append({stored, record, rows});
            else
                same->rows.unite(rows);
            continue;
        }
        for (const LinkedRow& child : *children) {
            if (going_.contains({stored, child.rowid}))
                continue;   // gone through an earlier relation
            // Marked before going down, so a cycle among the records ends when it comes back to
            // this one.
            going_.insert({stored, child.rowid});
            // Deeper records stay in the group of the top-level child that led to them. With 3
            // children that have 2 children each in another table, the group counts 3 and holds 6
            // within.
            const int within = group < 0 ? groupOf(*r->child) : group;
            counted(within, *r->child);
            walk(*r->child, child.cells, within);
            // Set by a failed read further down or by the user stopping the count; either way each
            // level returns at once.
            if (failed_)
                return;
        }
    }
}

// A table without a record has no children to look for, however many records ask:
// a logbook's entries do not each look for photos none of them has.
bool DeletePlan::holdsRows(Table& table)
{
    const Table* stored = &table.storage();
    // The answer is kept per storage table for the life of the plan, so the query runs at most
    // once for each.
    if (const auto it = holdsRows_.constFind(stored); it != holdsRows_.constEnd())
        return *it;
    // Presumed to hold rows when the table cannot be opened: answering no would skip the relation
    // and hide the failure from the walk.
    bool holds = true;
    FileManager& access = table.access();
    if (access.ensureOpen()) {
        Statement& s = Store::instance().cached(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(access.sqlTable()));
        holds = s.step() != SQLITE_DONE;   // a read that fails is left to the walk, which says so
        s.reset();
    }
    holdsRows_.insert(stored, holds);
    return holds;
}

int DeletePlan::groupOf(const Table& table)
{
    // Gives an index, not a pointer, because appending a group may move the list. Groups keep the
    // order in which they were first met, which is the order of lines().
    for (qsizetype i = 0; i < groups_.size(); ++i)
        if (groups_[i].table == &table.storage())
            return int(i);
    groups_.append(Group{&table.storage(), 0, {}});
    return int(groups_.size() - 1);
}

void DeletePlan::counted(int group, const Table& table)
{
    // The progress object is made at the 256th record, so a smaller delete opens none; after that
    // it hears at 512, 768 and so on.
    if (followed_ && ++reached_ % kFollowEvery == 0) {
        if (!progress_)
            progress_ = countProgressMaker()();
        if (!progress_->reached(reached_))
            failed_ = true;   // stopped by the user: the walk goes no further
    }
    const Table* stored = &table.storage();
    // The total for the table over all groups, which count() returns; the group's own figures
    // below are for the text.
    ++counts_[stored];
    Group& g = groups_[group];
    // A descendant stored in the group's own table adds to the group's count instead of being
    // listed within it.
    if (g.table == stored) {
        ++g.count;
        return;
    }
    for (auto& [t, n] : g.within)
        if (t == stored) {
            ++n;
            return;
        }
    g.within.append({stored, 1});
}

bool DeletePlan::goes(const Table& table, qint64 rowid) const
{
    return going_.contains({&table.storage(), rowid});
}

qint64 DeletePlan::count(const Table& table) const
{
    // A table with nothing going gives 0, as do all tables after a refusal or a failure.
    return counts_.value(&table.storage());
}

void DeletePlan::add(Table& table, const QList<qint64>& rows)
{
    if (failed_)
        return;
    for (const qint64 row : rows) {
        // A row the plan already takes is skipped, so adding it again changes no count.
        if (going_.contains({&table.storage(), row}))
            continue;
        const std::optional<Record> cells = storedCells(table, row, &failed_);
        if (!cells)
            continue;
        going_.insert({&table.storage(), row});
        // An added row is counted under its own table, as a direct child would be. Since this
        // group is not negative, an unnamed record held here is worded "de un", not "de este".
        const int group = groupOf(table);
        counted(group, table);
        walk(table, *cells, group);
        if (failed_)
            break;
    }
    progress_.reset();
    // Runs again over every holding so far, so the refusal covers the first record and the added
    // rows together.
    ended();
}

QStringList DeletePlan::lines() const
{
    QStringList lines;
    for (const Group& g : groups_) {
        // One line for each group, such as "3 registros, con 2 registros y 1 registro", the part
        // after "con" being the deeper records.
        QString line = countedText(g.count, recordNamesOf(*g.table));
        QStringList within;
        for (const auto& [table, n] : g.within)
            within << countedText(n, recordNamesOf(*table));
        if (!within.isEmpty())
            line += QStringLiteral(", con ") + enumerated(within);
        lines << line;
    }
    return lines;
}

void declareDeleteConsequences(Table& table,
                               std::function<QStringList(const QList<qint64>& rows, const DeletePlan& plan)> say)
{
    // Several declarations for one table are all kept and asked in the order they were made; the
    // table's address is kept, so it must outlive the list.
    deleteConsequences().append({&table, std::move(say)});
}

QStringList DeletePlan::consequences() const
{
    QStringList said;
    if (failed_ || refusedBy_)
        return said;
    for (const Consequence& c : deleteConsequences()) {
        QList<qint64> rows;
        // The record being deleted is in going_ too, so consequences declared for its own table
        // are asked for as well.
        for (const QPair<const Table*, qint64>& g : going_)
            if (g.first == &c.table->storage())
                rows << g.second;
        if (rows.isEmpty())
            continue;
        std::sort(rows.begin(), rows.end());
        said << c.say(rows, *this);
    }
    return said;
}

QString DeletePlan::question(const Table& table) const
{
    const RecordNames names = recordNamesOf(table);
    // The name is the field's present text, not a cell read by the plan, so the table's fields
    // must still hold the record the question is about.
    const QString name = names.name ? names.name->text().trimmed() : QString();
    const QString record = name.isEmpty()
        ? QStringLiteral("%1 %2").arg(names.feminine ? QStringLiteral("esta") : QStringLiteral("este"), names.one)
        : QStringLiteral("%1 %2 %3").arg(names.feminine ? QStringLiteral("la") : QStringLiteral("el"), names.one, name);
    // The opening depends on whether other records go along; consequences follow in both cases,
    // and "|" separates the parts.
    QStringList said = takesAlong() ? QStringList{QStringLiteral("Con %1 se eliminarán también:").arg(record)} + lines()
                                    : QStringList{QStringLiteral("Al eliminar %1:").arg(record)};
    said << consequences();
    return said.join(QLatin1Char('|'))
        + QStringLiteral("|¿Desea eliminarl%1 igualmente?").arg(names.feminine ? QLatin1Char('a') : QLatin1Char('o'));
}

QString DeletePlan::caption(const Table& table) const
{
    return QStringLiteral("Eliminar ") + recordNamesOf(table).one;
}

QString DeletePlan::newRecordQuestion(const Table& table) const
{
    const RecordNames names = recordNamesOf(table);
    // Lists the counted records but no consequences, and speaks of the new record without its
    // name.
    return QStringLiteral("Se cargaron para %1 %2:|").arg(names.feminine ? QStringLiteral("esta") : QStringLiteral("este"), names.one)
        + lines().join(QLatin1Char('|'))
        + QStringLiteral("|¿Desea eliminarlos junto con %1 %2?").arg(names.feminine ? QStringLiteral("la") : QStringLiteral("el"), names.one);
}

QString DeletePlan::newRecordCaption(const Table& table) const
{
    return QStringLiteral("Cancelar ingreso de ") + recordNamesOf(table).one;
}

DeleteUnderWay::DeleteUnderWay(Table& table, qint64 rowid) : table_(&table), rowid_(rowid)
{
    // Registers its own address and reads nothing yet; the plan waits for the first question put
    // to goes().
    deletesUnderWay().append(this);
}

DeleteUnderWay::~DeleteUnderWay()
{
    // Without this, goesWithTheDelete() would follow a pointer to an object already gone.
    deletesUnderWay().removeOne(this);
}

bool DeleteUnderWay::goes(const Table& table, qint64 rowid)
{
    // Read once the delete has begun, inside its transaction: what is already gone
    // cannot be put right, and everything still to go is reached from its record.
    if (!plan_)
        plan_ = std::make_unique<DeletePlan>(*table_, rowid_, false);
    return plan_->goes(table, rowid);
}

bool goesWithTheDelete(const Table& table, qint64 rowid)
{
    // Deletes may be nested, so each one under way is asked until one claims the row; with none
    // under way the answer is no.
    for (DeleteUnderWay* d : deletesUnderWay())
        if (d->goes(table, rowid))
            return true;
    return false;
}

} // namespace db
