/*
 * Takes snapshots of the stored rows, tells which of them a step wrote, and writes to a row itself
 * in place of another station. The map from storedRows feeds changedRows and writtenRows as their
 * before and after, and gives writeEveryColumn the values other rows hold. The writers find a
 * table by name, read the row into that table's own fields, change a field and update, so they
 * save and restore the record around attempts that may be refused. Which columns they may touch
 * depends on the keys, the links between records and the derived fields in the rules. A separate
 * comparison, differences, works on rows given as text and reports what a form was not meant to
 * change.
 */
#include "walk_rows.h"
#include "testsupport/version_now.h"

#include "orphans.h"
#include "stored_rows.h"

#include "platform/db/change_marks.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/table.h"

#include <algorithm>

namespace test::walk {

Stored storedRows()
{
    Stored all;
    test::forEachStoredRow([&all](const test::StoredRowText& stored) {
        // Rows of tables that db::Table does not know are left out, so a lookup by table name in
        // the result may find nothing.
        if (!db::Table::find(stored.table))
            return;
        StoredRow row;
        qint64 rowid = 0;
        for (int c = 0; c < stored.columns.size(); ++c) {
            if (stored.columns[c] == QLatin1String("_row"))
                rowid = stored.values[c].toLongLong();
            if (stored.columns[c] == QLatin1String("_ver"))
                row.version = stored.values[c].toLongLong();
            if (stored.columns[c] == QLatin1String(db::kWriterColumn))
                row.writer = stored.values[c].toLongLong();
            if (stored.columns[c] == QLatin1String(db::kMomentColumn))
                row.moment = stored.values[c].toLongLong();
            // Names with a leading underscore stay out of the columns compared later. A write that
            // moves nothing but the version therefore leaves two snapshots with equal columns, and
            // shows only in the version kept apart.
            if (stored.columns[c].startsWith(u'_'))
                continue;
            row.columns << stored.columns[c];
            row.values << stored.values[c];
        }
        all[stored.table].insert(rowid, row);
    });
    return all;
}

namespace {

// Goes through the rows of the later snapshot that the earlier one also has; rows added or removed
// in between are not reported. With unchangedToo, a row whose version moved while its columns
// stayed equal is reported with an empty column list.
QList<Written> rowsWritten(const Stored& before, const Stored& after, bool unchangedToo)
{
    QList<Written> changed;
    for (auto t = after.constBegin(); t != after.constEnd(); ++t)
        for (auto r = t->constBegin(); r != t->constEnd(); ++r) {
            const auto table = before.constFind(t.key());
            if (table == before.constEnd() || !table->contains(r.key()))
                continue;
            const StoredRow* old = &*table->constFind(r.key());
            Written w{t.key(), r.key(), {}};
            // Values are compared by position, so both snapshots must list a table's columns in
            // the same order. A column past the end of the old row counts as changed.
            for (int c = 0; c < r->columns.size(); ++c)
                if (c >= old->values.size() || old->values[c] != r->values[c])
                    w.columns << r->columns[c];
            if (!w.columns.isEmpty() || (unchangedToo && old->version != r->version))
                changed << w;
        }
    // Sorted by table and then row, so that the result does not hang on the order the snapshots
    // are walked in.
    std::sort(changed.begin(), changed.end(),
              [](const Written& a, const Written& b) { return std::pair(a.table, a.row) < std::pair(b.table, b.row); });
    return changed;
}

} // namespace

QList<Written> changedRows(const Stored& before, const Stored& after)
{
    return rowsWritten(before, after, false);
}

QList<Written> writtenRows(const Stored& before, const Stored& after)
{
    return rowsWritten(before, after, true);
}

// Compares field addresses, so the field must be the table's own object, as fieldNamed returns it,
// and not one of the same name from elsewhere.
bool inAKey(const db::Table& table, const db::Field& field)
{
    for (const db::Key* k : table.keys())
        for (const db::KeyComponent& c : k->components())
            if (c.field == &field)
                return true;
    return false;
}

// Ignores case and looks through the ordinary fields before the memos; null when neither has the
// name.
db::Field* fieldNamed(db::Table& table, const QString& name)
{
    for (db::Field* f : table.fields())
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    for (db::Field* f : table.memos())
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Changes the field in memory only and returns what its setter answers; the caller does the
// update. A time kept in a field of another type moves by 6000 instead of 1, since a step of 1 is
// too small for a time shown in minutes.
bool changeField(db::Field& f, bool shownAsTime)
{
    if (shownAsTime && f.type() != db::FieldType::Time)
        return f.setNumber(f.number() + db::Dec(6000));
    switch (f.type()) {
    case db::FieldType::String:
    case db::FieldType::Memo: {
        const int room = static_cast<db::TextField&>(f).size();
        if (room < 4)
            return false;   // a flag or a code of a few letters, held to its values
        // Cut to the field's size: with room for 4 it becomes "Otra". A field that already holds
        // this text is set to the same again, which writeEveryColumn checks for after the call.
        return f.setText(QStringLiteral("Otra estación").left(room));
    }
    case db::FieldType::Time:
        // A time of zero is set to 3600001 outright; any other moves on by 6000.
        return f.setNumber(f.number().isZero() ? db::Dec(3600001) : f.number() + db::Dec(6000));
    default:
        return f.setNumber(f.number() + db::Dec(1));
    }
}

// An unknown table or column gives a null string, while a row that cannot be read gives "(no
// row)", so the two can be told apart.
QString storedText(const QString& tableName, qint64 row, const QString& column)
{
    db::Table* table = db::Table::find(tableName);
    db::Field* f = table ? fieldNamed(*table, column) : nullptr;
    if (!f)
        return {};
    const db::KeptFile kept(table->access());
    db::Position at;
    at.rowid = row;
    return table->access().TryReget(at) == sys::Benign ? f->text() : QStringLiteral("(no row)");
}

namespace {

// Whether another station may change the field without changing what the row is
// known by or what it names: in no unique key, not the text leading a key, neither
// a link to another record nor what another record names it by.
bool onlyOrders(const db::Table& table, const db::Field& field)
{
    // In a key that is not unique, a number may lead and a text may come second; a text in first
    // place, or any field of a unique key, fails.
    for (const db::Key* k : table.keys())
        for (qsizetype i = 0; i < k->components().size(); ++i)
            if (k->components()[i].field == &field && (k->isUnique() || (i == 0 && field.isText())))
                return false;
    const QString sqlTable = orphans::tableOf(&table).access().sqlTable();
    // Links are matched by SQL table and field name rather than by address, so a link declared
    // through another table object over the same SQL table still counts.
    const auto same = [&](const db::Table* t, const db::Field* f) {
        return orphans::tableOf(t).access().sqlTable() == sqlTable
            && f->name().compare(field.name(), Qt::CaseInsensitive) == 0;
    };
    for (const FieldLink& link : orphans::links())
        for (const FieldLink::Pair& pair : link.pairs)
            if (same(link.child, pair.child) || same(link.parent, pair.parent))
                return false;
    return true;
}

} // namespace

// Writes one column and stops at the first the update accepts, trying the preferred names before
// the rest. The entries of spared and timeShown must read "TABLE:COLUMN", with the table spelled
// as in tableName and the column in capitals, since they are looked up exactly. With orderOnly,
// key fields that pass onlyOrders may be written too.
std::optional<OtherWrite> writeElsewhere(const QString& tableName, qint64 row, const QStringList& preferred,
                                         const QSet<QString>& spared, const QSet<QString>& timeShown,
                                         const Rules& rules, bool orderOnly)
{
    db::Table* table = db::Table::find(tableName);
    if (!table)
        return std::nullopt;
    db::FileManager& access = table->access();
    const db::KeptFile kept(access);
    db::Position at;
    at.rowid = row;
    if (access.TryReget(at) != sys::Benign)
        return std::nullopt;
    const db::Record asStored = table->save();
    QList<db::Field*> order;
    for (const QString& name : preferred)
        if (db::Field* f = fieldNamed(*table, name); f && !order.contains(f))
            order << f;
    for (db::Field* f : table->fields() + table->memos())
        if (!order.contains(f))
            order << f;
    for (db::Field* f : order) {
        const QString column = f->name().toUpper();
        const bool derived = std::any_of(rules.derivedFields.begin(), rules.derivedFields.end(), [&](const auto& d) {
            return d.first == tableName && d.second.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (derived || (inAKey(*table, *f) && !(orderOnly && onlyOrders(*table, *f)))
            || spared.contains(tableName + u':' + column))
            continue;
        // Each attempt starts from the record as it was read, so a value refused for one field is
        // not carried into the update for the next.
        table->restore(asStored);
        if (!changeField(*f, timeShown.contains(tableName + u':' + column)))
            continue;
        if (access.TryUpdate(test::versionNow(access)) == sys::Benign)
            return OtherWrite{tableName, row, column, f->text().trimmed(), test::rowVersion(*table, row)};
        (void)access.TryReget(at);
    }
    // nothing of it takes another value: it is written again as it is
    if (!test::changeElsewhere(*table, row))
        return std::nullopt;
    // An empty column name tells the caller that the row was written without any column of its own
    // being chosen.
    return OtherWrite{tableName, row, {}, {}, test::rowVersion(*table, row)};
}

// Under Kept, a field in no key is free even if it is a link, because onlyOrders is asked about
// key fields alone. Under the other rule, a Long that comes second in a key of two that is not
// unique is free, and so is one that makes up such a key alone; a Long leading the two stays, as
// does a key field of any other type.
bool staysNamed(const db::Table& table, const db::Field& f, Names names)
{
    if (names == Names::Kept)
        return inAKey(table, f) && !onlyOrders(table, f);
    // a code in a key is another record's it only points at (a leg's destination)
    // unless it names the record or leads a key of several fields (the record's
    // owner)
    return std::any_of(table.keys().begin(), table.keys().end(), [&](const db::Key* k) {
        const QList<db::KeyComponent>& parts = k->components();
        const bool in = std::any_of(parts.begin(), parts.end(), [&](const db::KeyComponent& c) { return c.field == &f; });
        return in && (f.type() != db::FieldType::Long || k->isUnique() || (parts.size() > 1 && parts.first().field == &f));
    });
}

// True when some field is held under Kept but free under Pointers, that is, when a
// writeEveryColumn run with Pointers can reach a column that a run with Kept skips.
bool pointersMoveMore(const QString& tableName)
{
    const db::Table* table = db::Table::find(tableName);
    if (!table)
        return false;
    const QList<db::Field*> fields = table->fields();
    return std::any_of(fields.begin(), fields.end(), [&](const db::Field* f) {
        return staysNamed(*table, *f, Names::Kept) && !staysNamed(*table, *f, Names::Pointers);
    });
}

// Unlike writeElsewhere, goes on after a success: each accepted column stays written and the next
// update builds on it, so the result holds one entry per column, each with the row version read
// after its write. Here spared holds bare column names, in any case.
QList<OtherWrite> writeEveryColumn(const QString& tableName, qint64 row, const QStringList& first,
                                   const QStringList& spared, const Stored& stored, const Rules& rules, Names names)
{
    QList<OtherWrite> wrote;
    db::Table* table = db::Table::find(tableName);
    if (!table)
        return wrote;
    db::FileManager& access = table->access();
    const db::KeptFile kept(access);
    db::Position at;
    at.rowid = row;
    if (access.TryReget(at) != sys::Benign)
        return wrote;
    QList<db::Field*> order;
    for (const QString& name : first)
        if (db::Field* f = fieldNamed(*table, name); f && !order.contains(f))
            order << f;
    for (db::Field* f : table->fields() + table->memos())
        if (!order.contains(f))
            order << f;
    const QHash<qint64, StoredRow> rows = stored.value(tableName);
    // the field takes the value and the row is written with it, or it is as stored
    const auto written = [&](db::Field& f, const auto& put) {
        const db::Record asStored = table->save();
        const QString was = f.text().trimmed();
        // The text must differ from what was there before an update is tried; otherwise setting a
        // value the field already holds would be reported as a change.
        if (put() && f.text().trimmed() != was && access.TryUpdate(test::versionNow(access)) == sys::Benign)
            return true;
        (void)access.TryReget(at);
        // The row is read again first and the saved record put back over it, so the fields end
        // with the values they had before the attempt.
        table->restore(asStored);
        return false;
    };
    for (db::Field* f : std::as_const(order)) {
        const QString column = f->name().toUpper();
        const bool derived = std::any_of(rules.derivedFields.begin(), rules.derivedFields.end(), [&](const auto& d) {
            return d.first == tableName && d.second.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (derived || staysNamed(*table, *f, names) || spared.contains(column, Qt::CaseInsensitive))
            continue;
        // Three sources are tried in turn until one is written: a plain change, another code from
        // the field's list, then, for fields that are not text, a value from the snapshot's other
        // rows. The last serves links, where a number one higher may name no record.
        bool changed = written(*f, [&] { return changeField(*f, false); });
        // a code held to a list of codes takes another of them
        for (const db::FieldRule* rule : db::rulesOf(*table))
            if (rule->field == f && rule->kind == db::FieldRule::OneOf)
                for (const QString& code : rule->values)
                    if (!changed && code != f->text().trimmed())
                        changed = written(*f, [&] { return f->setText(code); });
        // the value it holds in another row names a record that is there
        for (auto r = rows.constBegin(); !changed && !f->isText() && r != rows.constEnd(); ++r) {
            const auto c = std::find_if(r->columns.begin(), r->columns.end(), [&](const QString& name) {
                return name.compare(column, Qt::CaseInsensitive) == 0;
            });
            if (c != r->columns.end())
                changed = written(*f, [&] { return f->setText(r->values.value(c - r->columns.begin()).trimmed()); });
        }
        if (changed)
            wrote << OtherWrite{tableName, row, column, f->text().trimmed(), test::rowVersion(*table, row)};
    }
    return wrote;
}

// The rows of a copy of the database by table and row ("TABLE _row=N"), with their
// columns.
QHash<QString, QStringList> rowsByKey(const QStringList& rows)
{
    // "BOATS|_row=5|NAME=x" is kept under "BOATS _row=5" with the columns "_row=5" and "NAME=x".
    // Rows of one table without a _row column share a key, and the last of them replaces the
    // others.
    QHash<QString, QStringList> found;
    for (const QString& row : rows) {
        const QStringList columns = row.split(u'|');
        const auto at = std::find_if(columns.begin(), columns.end(),
                                     [](const QString& c) { return c.startsWith(QLatin1String("_row=")); });
        found.insert(columns.first() + u' ' + (at == columns.end() ? QString() : *at), columns.mid(1));
    }
    return found;
}

namespace {

// A stored row's columns by name.
QHash<QString, QString> valuesOf(const QStringList& columns)
{
    QHash<QString, QString> values;
    // Splits at the first equals sign only, so "NOTE=a=b" gives NOTE the value "a=b".
    for (const QString& c : columns)
        values.insert(c.section(u'=', 0, 0), c.section(u'=', 1));
    return values;
}

} // namespace

// Lists rows gone, rows added and columns changed, apart from those the rules name for this form.
// The form's own record is looked up in the later copy, because a row it adds must carry that
// record's values as they are after the save.
QStringList differences(const QStringList& before, const QStringList& after, const QString& form,
                        const std::pair<QString, qint64>& own, const Rules& rules)
{
    const QHash<QString, QStringList> was = rowsByKey(before), is = rowsByKey(after);
    const QHash<QString, QString> ownRecord =
        valuesOf(is.value(QStringLiteral("%1 _row=%2").arg(own.first).arg(own.second)));
    // each row the form is meant to add, once
    QList<const MeantChange*> toAdd;
    for (const MeantChange& m : rules.meantChanges)
        if (m.form == form && !m.rowAddedUnder.isEmpty())
            toAdd << &m;
    QStringList found;
    for (auto it = was.constBegin(); it != was.constEnd(); ++it)
        if (!is.contains(it.key()))
            found << QStringLiteral("%1 gone").arg(it.key());
    for (auto it = is.constBegin(); it != is.constEnd(); ++it) {
        const QString table = it.key().section(u' ', 0, 0);
        const auto meant = [&](const QString& column) {
            return std::any_of(rules.meantChanges.begin(), rules.meantChanges.end(), [&](const MeantChange& m) {
                return form == m.form && table == m.table && m.columns.contains(column);
            });
        };
        if (!was.contains(it.key())) {
            const QHash<QString, QString> added = valuesOf(*it);
            // An added row is expected if its table fits and every linked column equals the one in
            // the form's own record. If that record is not in the later copy, no addition is
            // expected.
            const auto expected = std::find_if(toAdd.begin(), toAdd.end(), [&](const MeantChange* m) {
                return m->table == table && !ownRecord.isEmpty()
                       && std::all_of(m->rowAddedUnder.begin(), m->rowAddedUnder.end(), [&](const auto& link) {
                              return added.value(link.first) == ownRecord.value(link.second);
                          });
            });
            if (expected == toAdd.end())
                found << QStringLiteral("%1 added").arg(it.key());
            else
                toAdd.erase(expected);
            // The matched entry has been taken off the list, so one rule excuses one row: if two
            // rows fit the same single entry, the second is reported as added.
            continue;
        }
        const QStringList old = was.value(it.key());
        // Columns are compared as whole "NAME=value" texts by position, and the name before the
        // equals sign decides whether the change was meant. A NAME going from a to b reads "BOATS
        // _row=5 NAME=a -> NAME=b".
        for (int c = 0; c < it->size(); ++c)
            if ((c >= old.size() || old[c] != it->at(c)) && !meant(it->at(c).section(u'=', 0, 0)))
                found << QStringLiteral("%1 %2 -> %3").arg(it.key(), c < old.size() ? old[c] : QString(), it->at(c));
    }
    // The rows come out of hashes in no fixed order; sorting makes the list the same from run to
    // run.
    found.sort();
    return found;
}

} // namespace test::walk
