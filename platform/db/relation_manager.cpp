#include "relation_manager.h"

#include "delete_plan.h"
#include "leftovers.h"
#include "linked_rows.h"
#include "one_transaction.h"
#include "read_failure.h"
#include "relation.h"
#include "row_shown.h"
#include "store.h"

#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace db {
namespace {

// How a rule's walk through the children ended.
enum class Outcome { Done, Refused, Failed };

// The rows of a relation's children that hold the given parent values.
std::optional<QList<qint64>> childrenOf(const Relation& r, const Record& parentValues)
{
    const std::optional<QList<LinkedRow>> linked = linkedRows(r, parentValues);
    if (!linked)
        return std::nullopt;
    QList<qint64> rows;
    rows.reserve(linked->size());
    for (const LinkedRow& row : *linked)
        rows << row.rowid;
    return rows;
}

// A link read through another of the parent's fields changes with that field.
bool linksChanged(const Relation& r, const Record& before, const Record& after)
{
    for (const LinkPair& link : r.links) {
        const int i = cellIndex(*r.parent, db::ownField(link));
        if (!(before[i] == after[i]))
            return true;
    }
    return false;
}

// Whether a change of a record reaches its children through a relation.
bool carriesLinks(const Table& table, const Record& before, const Record& after)
{
    for (const Relation* r : relationsOf(table))
        if (r->onUpdate != Rule::None && linksChanged(*r, before, after))
            return true;
    return false;
}

void raiseAbout(Table& table, int message)
{
    sys::ErrorManager& e = table.access().errors();
    e.setFile(theRecords(table));
    e.raise(message);
}

// A delete refused: message 30, naming the records that hold it as the questions
// name records, never by the tables' file names.
void raiseRefusal(Table& refusing, const QString& holding)
{
    sys::ErrorManager& e = refusing.access().errors();
    e.setFile(holding);
    e.raise(30);
}

// The field of a table's own buffer at the place of a relation's linking field:
// the alias's own where the relation is its base's.
Field& ownField(Table& table, const Field* link)
{
    return *table.fields()[cellIndex(table, link)];
}

// A child's linking field takes its parent's new value, whatever their types.
void copyLink(Field& child, const Field& parentField, const Cell& value)
{
    if (child.isText())
        child.setText(parentField.isText() ? value.text : QString::number(value.number));
    else if (parentField.isText())
        child.setNumber(Dec::parse(value.text).value_or(Dec()));
    else if (parentField.type() == FieldType::Decimal)
        child.setNumber(Dec::fromUnits(value.number, static_cast<const Decimal&>(parentField).places()));
    else
        child.setNumber(Dec(value.number));
}

// The stored record at a row, without touching any buffer. `failed`: it could not
// be read (the user has been told), which is not to say that it is gone.
bool storedRecord(FileManager& access, qint64 rowid, Record* out, bool* failed = nullptr)
{
    const int id = access.SaveFile();
    Position p;
    p.rowid = rowid;
    const bool found = access.TryReget(p) == sys::Benign;
    if (found)
        *out = access.table().save();
    if (failed)
        *failed = access.readFailed();
    access.RestoreFile(id);
    return found;
}

// The first restrict a delete met: what the refusal names when the record's whole
// plan finds none (another station removed them since).
struct FirstRefusal {
    Table* by = nullptr;
    QString holding;
};

Outcome deleteTree(FileManager& access, FirstRefusal& refused, WriteGroup& group, bool itself);
Outcome carryLinks(FileManager& access, const Record& before, const Record& after, bool report);

// Each of a relation's child rows (the rows given), read into the child's buffer in
// turn and handed to `step`, until a step ends otherwise than Done: a row an earlier
// relation of the same write took already is passed by, one that cannot be read
// fails. The child's buffer and reading position are put back.
Outcome forEachChild(const Relation& r, const QList<qint64>& rows,
                     const std::function<Outcome(FileManager&, const VersionRead&)>& step)
{
    FileManager& child = r.child->access();
    const int saved = child.SaveFile();
    Outcome outcome = Outcome::Done;
    for (qint64 row : rows) {
        Position p;
        p.rowid = row;
        VersionRead read;
        if (child.TryReget(p, read) != sys::Benign) {
            if (child.readFailed()) {
                outcome = Outcome::Failed;
                break;
            }
            continue;   // already gone through an earlier relation
        }
        outcome = step(child, read);
        if (outcome != Outcome::Done)
            break;
    }
    child.RestoreFile(saved);
    return outcome;
}

// The child row `row`, in the child's buffer as read, takes its parent's new linking
// values, read from the buffer of `parent` (an alias's own where the relation is its
// base's), or none when no parent is given; the change goes on through its own
// relations.
Outcome relink(const Relation& r, FileManager& child, const VersionRead& row, Table* parent, bool report)
{
    const Record before = r.child->save();
    const Record parentRecord = parent ? parent->save() : Record();
    QList<Cell> values;
    for (const LinkPair& link : r.links) {
        if (!parent)
            continue;
        const std::optional<Cell> value = linkValue(link, *parent, parentRecord);
        if (!value)
            return Outcome::Failed;
        values << *value;
    }
    // the child as read in the change's transaction, its links carried
    const auto carry = [&] {
        for (qsizetype i = 0; i < r.links.size(); ++i) {
            const LinkPair& link = r.links[i];
            if (parent)
                copyLink(*link.child, *link.parent, values[i]);
            else
                link.child->clear();
        }
    };
    return child.RereadAndWrite(row, carry, report ? FileManager::Refusal::Said : FileManager::Refusal::Silent,
                                FileManager::Carried::LinksOnly) == sys::Benign ? carryLinks(child, before, r.child->save(), report)
                                                                     : Outcome::Failed;
}

// Applies one relation's delete rule to the children of the record in the parent's
// buffer (`itself`: the record the delete was asked for). A restrict that finds
// children is noted, unsaid: the caller names every record that holds the delete
// once it is undone.
Outcome deleteChildren(const Relation& r, const Record& parent, FirstRefusal& refused, WriteGroup& group,
                       bool itself)
{
    const std::optional<QList<qint64>> children = childrenOf(r, parent);
    if (!children)
        return Outcome::Failed;
    const QList<qint64>& rows = *children;
    if (rows.isEmpty())
        return Outcome::Done;
    if (r.onDelete == Rule::Restrict) {
        refused = {r.child, holdingRecords(r, parent, rows.size(), itself)};
        return Outcome::Refused;
    }
    // The children go (or change) before the parent: a later refusal undoes them.
    if (!group.severalWrites())
        return Outcome::Failed;
    return forEachChild(r, rows, [&](FileManager& child, const VersionRead& row) {
        return r.onDelete == Rule::Cascade ? deleteTree(child, refused, group, false)
                                           : relink(r, child, row, nullptr, true);
    });
}

// Deletes the record last read by an access object, its relations applied first,
// depth first. Runs inside the caller's write group.
Outcome deleteTree(FileManager& access, FirstRefusal& refused, WriteGroup& group, bool itself)
{
    Record parent;
    bool failed = false;
    if (!storedRecord(access, access.currentRowid(), &parent, &failed))
        return failed ? Outcome::Failed : Outcome::Done;   // unreadable, or nothing left to delete
    // The table's own rule, or its base's for an alias, with the record in the
    // buffer that rule reads.
    Table& owner = access.table().relate().deleteRoutine() || !access.table().isAlias()
        ? access.table() : *access.table().aliasOf();
    if (const std::function<bool()>& routine = owner.relate().deleteRoutine()) {
        // the record being deleted stays the one read, whatever the routine reads
        const int kept = owner.access().SaveFile();
        owner.restore(parent);
        const bool done = routine();
        owner.access().RestoreFile(kept);
        if (!done)
            return Outcome::Refused;
    }
    for (const Relation* r : relationsOf(access.table())) {
        if (r->onDelete == Rule::None)
            continue;
        const Outcome o = deleteChildren(*r, parent, refused, group, itself);
        if (o != Outcome::Done)
            return o;
    }
    if (access.TryDeleteRecord() == sys::Benign)
        return Outcome::Done;
    // a record the store cannot delete (a full disk): the user learns why
    reportStoreFailure(access, 11);
    return Outcome::Failed;
}

// A delete refused by the records that hold it, said once it is undone: every one
// of them, as the question before it names them.
void sayRefused(Table& table, qint64 rowid, const FirstRefusal& first)
{
    if (!first.by)
        return;   // refused by a table's own rule, which said why
    const DeletePlan plan(table, rowid, false);
    if (plan.refusedBy())
        raiseRefusal(*plan.refusedBy(), plan.refusal());
    else if (!plan.failed())
        raiseRefusal(*first.by, first.holding);
}

// Carries a record's changed linking fields (stored as `before`, written as
// `after`) to its children, and on through their own relations.
Outcome carryLinks(FileManager& access, const Record& before, const Record& after, bool report)
{
    for (const Relation* r : relationsOf(access.table())) {
        if (r->onUpdate == Rule::None || !linksChanged(*r, before, after))
            continue;
        const std::optional<QList<qint64>> children = childrenOf(*r, before);
        if (!children)
            return Outcome::Failed;
        const QList<qint64>& rows = *children;
        if (rows.isEmpty())
            continue;
        if (r->onUpdate == Rule::Restrict) {
            if (report)
                raiseAbout(*r->child, 31);
            return Outcome::Refused;
        }
        Table* parent = r->onUpdate == Rule::Cascade ? &access.table() : nullptr;
        const Outcome outcome = forEachChild(*r, rows, [&](FileManager& child, const VersionRead& row) {
            return relink(*r, child, row, parent, report);
        });
        if (outcome != Outcome::Done)
            return outcome;
    }
    return Outcome::Done;
}

} // namespace

RelationManager::RelationManager(FileManager& access) : access_(&access) {}

// A transaction that could not start (another program held the data for longer
// than the lock wait) says so with message 21.
bool RelationManager::started(bool ok)
{
    if (ok)
        return true;
    reportStoreFailure(*access_, 21);
    return false;
}

sys::Level RelationManager::Open()
{
    sys::Level level = access_->Open();
    for (const Relation* r : relationsOf(table()))
        r->child->access().Open();
    for (Table* parent : parentsOf(table()))
        parent->access().Open();
    return level;
}

void RelationManager::Close()
{
    access_->Close();
    for (const Relation* r : relationsOf(table()))
        r->child->access().Close();
    for (Table* parent : parentsOf(table()))
        parent->access().Close();
}

bool RelationManager::ConfirmDelete()
{
    if (!access_->ensureOpen())
        return false;
    DeletePlan plan(*access_);
    return ConfirmDelete(plan);
}

bool RelationManager::ConfirmDelete(const DeletePlan& plan)
{
    if (plan.failed())
        return false;
    if (Table* refusing = plan.refusedBy()) {
        raiseRefusal(*refusing, plan.refusal());
        return false;
    }
    // a row another station changed since the list showed it is not what the user
    // chose to delete
    if (!asShownForDelete())
        return false;
    // the row the list highlighted, as it showed it, when a list asked for this delete
    if (access_->errors().raiseWithLine(9, RowShownForDelete::of(table(), access_->currentRowid())) != sys::Benign)
        return false;
    return (!plan.takesAlong() && plan.consequences().isEmpty())
        || sys::askDefaultingToNo(plan.question(table()), plan.caption(table()), sys::Icon::Warning);
}

sys::Level RelationManager::Delete(bool ask)
{
    if (ask && !ConfirmDelete())
        return sys::Cancel;
    if (!access_->ensureOpen())
        return sys::Notify;
    for (;;) {
        const Record buffer = table().save();
        const qint64 rowid = access_->currentRowid();
        const qint64 version = access_->currentVersion();
        WriteGroup t;
        if (!started(t.started()))
            return sys::Notify;
        // changed since the question, or since the list showed it
        if (!asShownForDelete()) {
            t.rollback();
            return sys::Notify;
        }
        FirstRefusal refused;
        Outcome outcome;
        {
            const DeleteUnderWay underWay(table(), rowid);
            outcome = deleteTree(*access_, refused, t, true);
            if (outcome == Outcome::Done && t.commit())
                return sys::Benign;
        }
        // a commit the store refuses (a full disk) says why before asking again
        if (outcome == Outcome::Done)
            reportStoreFailure(*access_, 11);
        t.rollback();
        table().restore(buffer);
        access_->setCurrent(rowid, version);
        if (outcome == Outcome::Refused) {
            sayRefused(table(), rowid, refused);
            return sys::Notify;
        }
        if (access_->errors().raise(33) != sys::Benign)
            return sys::Notify;
    }
}

bool RelationManager::asShownForDelete()
{
    const qint64 rowid = access_->currentRowid();
    const std::optional<qint64> shown = RowShownForDelete::versionOf(table(), rowid);
    if (!shown || access_->storedAsRead(VersionRead(rowid, *shown)))
        return true;
    // a delete's own words: message 7 speaks of changes typed in a form, to restore
    sys::notify(QStringLiteral("Este registro fue modificado por otra estación después de ser mostrado, y no fue "
                               "eliminado. Revise cómo quedó y vuelva a eliminarlo si aún lo desea."),
                QStringLiteral("Registro no fue Borrado"));
    return false;
}

sys::Level RelationManager::Update(const VersionRead& read, bool fromForm)
{
    if (!access_->ensureOpen())
        return sys::Notify;
    access_->holdTo(read);
    const qint64 rowid = access_->currentRowid();
    const qint64 version = access_->currentVersion();
    Record before;
    if (!storedRecord(*access_, rowid, &before))
        before = table().save();
    WriteGroup t;
    if (!started(t.started()))
        return sys::Notify;
    // A change of linking fields goes on to the children: the record's own write is
    // undone when a child's is refused.
    if (carriesLinks(table(), before, table().save()) && !started(t.severalWrites()))
        return sys::Notify;
    // A refused write has said why (and shows the record as stored now).
    if ((fromForm ? access_->UpdateFromForm(read) : access_->Update(read)) != sys::Benign)
        return sys::Notify;
    const Outcome outcome = carryLinks(*access_, before, table().save(), true);
    if (outcome == Outcome::Done && t.commit())
        return sys::Benign;
    // a commit the store refuses (a full disk) says why; nothing of it holds
    if (outcome == Outcome::Done)
        reportStoreFailure(*access_, 25);
    t.rollback();
    access_->setCurrent(rowid, version);   // the stored record is the one read before
    if (outcome == Outcome::Refused) {
        // The linking fields go back to their stored values; the rest stays as typed.
        for (const Relation* r : relationsOf(table()))
            for (const LinkPair& link : r->links)
                ownField(table(), db::ownField(link)).restore(before[cellIndex(table(), db::ownField(link))]);
    }
    return sys::Notify;
}

sys::Level RelationManager::Save(const VersionRead& read, bool fromForm)
{
    if (access_->isPreAdded())
        return access_->Insert();
    return Update(read, fromForm);
}

sys::Level RelationManager::CancelAutoInc()
{
    if (!access_->isPreAdded())
        return sys::Benign;
    const Record buffer = table().save();
    access_->setCurrent(access_->preAddedRowid(), 0);
    WriteGroup t;
    if (!started(t.started()))
        return sys::Notify;
    const qint64 rowid = access_->preAddedRowid();
    FirstRefusal refused;
    Outcome outcome;
    {
        const DeleteUnderWay underWay(table(), rowid);
        outcome = deleteTree(*access_, refused, t, true);
        if (outcome == Outcome::Done && t.commit()) {
            access_->forgetPreAdded();
            return sys::Benign;
        }
    }
    if (outcome == Outcome::Done)
        reportStoreFailure(*access_, 11);
    t.rollback();
    table().restore(buffer);
    if (outcome == Outcome::Refused)
        sayRefused(table(), rowid, refused);
    return sys::Notify;
}

namespace {

QHash<const Table*, std::function<bool()>>& leftoverRoutines()
{
    static QHash<const Table*, std::function<bool()>> routines;
    return routines;
}

// A pre-added record read into its buffer, with what its table's leftover routine
// removes with it, all or nothing.
bool removeLeftover(RelationManager& relate)
{
    const std::function<bool()> routine = leftoverRoutines().value(&relate.table());
    if (!routine)
        return relate.Delete(false) == sys::Benign;
    Transaction t;
    if (!t.started())
        return false;
    if (!routine() || relate.Delete(false) != sys::Benign) {
        t.rollback();
        return false;
    }
    if (t.commit())
        return true;
    // the store refused to keep it (a full disk): the record stays for the next start
    reportStoreFailure(relate.access(), 11);
    return false;
}

} // namespace

void setLeftoverRoutine(Table& table, std::function<bool()> routine)
{
    if (routine)
        leftoverRoutines().insert(&table, std::move(routine));
    else
        leftoverRoutines().remove(&table);
}

int removePreAddedLeftovers()
{
    Store& store = Store::instance();
    if (!store.isOpen()) {
        const Store::OpenResult opened = store.open();
        if (opened == Store::OpenResult::CannotCreate || opened == Store::OpenResult::CannotOpen
            || opened == Store::OpenResult::Newer)
            return 0;
    }
    if (store.isReadOnly())
        return 0;
    QSet<QString> existing;
    {
        Statement s(store.handle(), QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table'"), false);
        while (s.step() == SQLITE_ROW)
            existing.insert(s.text(0));
    }
    int removed = 0;
    for (Table* table : Table::all()) {
        if (table->isAlias() || table->isTextFile() || table->fileRule() == FileRule::Variable
            || !existing.contains(table->label()))
            continue;
        FileManager& access = table->access();
        // A table is made ready for use (its columns and keys checked) only when it
        // holds leftovers: the start need not do that for every table. A table whose
        // mark cannot be read so is made ready and looked at as before.
        {
            Statement any(store.handle(),
                          QStringLiteral("SELECT 1 FROM main.%1 WHERE _pre<>0 LIMIT 1").arg(quoted(table->label())), false);
            const int rc = any.isValid() ? any.step() : SQLITE_ROW;
            if (rc == SQLITE_DONE)
                continue;
            if (isReadError(rc)) {
                // a damaged table is said as the program starts
                reportReadFailure(access.errors(), access.table(), rc);
                continue;
            }
        }
        if (!access.ensureOpen())
            continue;
        QList<qint64> rows;
        {
            Statement s(store.handle(), QStringLiteral("SELECT _row FROM %1 WHERE _pre<>0").arg(access.sqlTable()), false);
            int rc;
            while ((rc = s.step()) == SQLITE_ROW)
                rows << s.int64(0);
            if (isReadError(rc))
                reportReadFailure(access.errors(), access.table(), rc);
        }
        for (qint64 row : rows) {
            const int saved = access.SaveFile();
            Position p;
            p.rowid = row;
            if (access.TryReget(p) == sys::Benign && removeLeftover(table->relate()))
                ++removed;
            access.RestoreFile(saved);
        }
    }
    return removed;
}

} // namespace db
