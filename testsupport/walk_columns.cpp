/*
 * Checks that an OK wrote just the columns it had a reason to write. typedAtOk notes what the form
 * shows and what the user changed, and must run while the form is still open, before the OK;
 * columnsUnaccounted then compares the stored rows of before and after and drops each written
 * column that one of its reasons explains. The two halves meet in texts of the form TABLE:COLUMN,
 * made by columnOf or in the same way, with the column in capitals.
 */
#include "walk_columns.h"

#include "walk_controls.h"

#include "platform/db/derived_values.h"
#include "platform/db/field.h"
#include "platform/db/relation.h"
#include "platform/db/file_manager.h"
#include "platform/db/table.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"

#include <algorithm>

namespace test::walk {

namespace {

// An alias's fields are its base table's columns, where its rows are stored.
QString columnOf(const db::Field& f)
{
    const db::Table* t = f.table();
    // An entry of the form's own has no table and gives an empty text, which equals no
    // TABLE:COLUMN.
    if (!t)
        return {};
    if (const db::Table* base = t->aliasOf()) {
        auto* field = const_cast<db::Field*>(&f);
        // The alias's field and the stored one share a position: ORDEN, second in TDPUNTOS2, gives
        // TDPUNTOS:ORDEN. The cast is there because the lists hold non-const pointers; nothing is
        // changed through it. A position the base lacks gives null, and the alias's own label is
        // used below.
        const db::Field* stored = t->fields().contains(field) ? base->fields().value(t->fields().indexOf(field))
                                                              : base->memos().value(t->memos().indexOf(field));
        if (stored)
            return base->label() + u':' + stored->name().toUpper();
    }
    return t->label() + u':' + f.name().toUpper();
}

} // namespace

TypedAtOk typedAtOk(ui::FormWindow& f, const QSet<const db::Field*>& changed)
{
    // Named so that it lasts until the function returns; an unnamed one would end on this line.
    const ui::InRecordsOf in(&f);
    TypedAtOk typed;
    for (const db::Field* c : changed)
        noteChanged(typed, *c);
    // For any other request the pair stays an empty table and row 0, which matches no written row.
    if (f.request() == sys::InsertRecord)
        typed.added = {f.table().label(), f.table().access().currentRowid()};
    // Hidden and read-only controls count as well: the field's table is all that is asked.
    for (const ui::FieldControl* c : f.controls())
        if (c->field().table())
            typed.shown << columnOf(c->field());
    for (const auto& [own, column] : f.ownWrites())
        typed.ownWrites << std::pair{own, columnOf(*column)};
    return typed;
}

void noteChanged(TypedAtOk& typed, const db::Field& f)
{
    // The pointer tells two fields apart, the column does not: NOMBRE of TDPUNTOS and of its alias
    // are two entries here and one in changedColumns.
    typed.changed << &f;
    if (f.table())
        typed.changedColumns << columnOf(f);
}

bool workedOut(const QString& form, const QString& table, const QString& column, const Rules& rules)
{
    // A declaration is enough here, whether or not a field it follows has changed;
    // columnsUnaccounted asks for that too. Columns in the rules are matched in capitals.
    const QString key = table + u':' + column.toUpper();
    const std::vector<db::Derivation> derivations = db::derivationsOf(form);
    return std::any_of(derivations.begin(), derivations.end(),
                       [&](const db::Derivation& d) { return columnOf(*d.written) == key; })
           || std::any_of(rules.meantChanges.begin(), rules.meantChanges.end(), [&](const MeantChange& m) {
                  return m.form == form && m.table == table && m.columns.contains(column.toUpper());
              });
}

QStringList columnsUnaccounted(const QString& what, const QString& form, const Stored& before,
                               const Stored& after, const TypedAtOk& typed, const Rules& rules)
{
    const QList<Written> written = changedRows(before, after);
    // Filled from all the rows before any is judged, since a column may follow one written in a
    // later row.
    QSet<QString> changedHere;
    for (const Written& w : written)
        for (const QString& column : w.columns)
            changedHere << w.table + u':' + column.toUpper();
    // (the fields a derivation follows are the dictionary's, alive as long as the
    // program; the form's own ones are only compared)
    const auto changedThere = [&](const db::Field* f) {
        // An entry of the form's own can match by its pointer alone. A column matches whichever
        // row of its table was written.
        return typed.changed.contains(f) || changedHere.contains(columnOf(*f));
    };
    QStringList found;
    for (const Written& w : written) {
        if (std::pair{w.table, w.row} == typed.added)
            continue;
        const QStringList columns = after.value(w.table).value(w.row).columns;
        const QStringList values = after.value(w.table).value(w.row).values;
        for (const QString& column : w.columns) {
            const QString key = w.table + u':' + column.toUpper();
            if (typed.shown.contains(key) || typed.changedColumns.contains(key))
                continue;
            const QString now = values.value(columns.indexOf(column)).trimmed();
            // The inner w is a pair of entry and column, not the written row outside. The entry
            // must have been changed, not merely declared.
            if (std::any_of(typed.ownWrites.begin(), typed.ownWrites.end(), [&](const auto& w) {
                    return w.second == key && typed.changed.contains(w.first);
                }))
                continue;
            const std::vector<db::Derivation> derivations = db::derivationsOf(form);
            if (std::any_of(derivations.begin(), derivations.end(), [&](const db::Derivation& d) {
                    return columnOf(*d.written) == key
                           && std::any_of(d.follows.begin(), d.follows.end(), changedThere);
                }))
                continue;
            const auto& relations = db::relations();
            // A cascade, for instance: an OK that changes TDPADRES:CODIGO from 5 to 7 also writes
            // TDHIJOS:PADRE. The parent's column must be among those written; having been typed in
            // is not enough.
            if (std::any_of(relations.begin(), relations.end(), [&](const db::Relation& r) {
                    return std::any_of(r.links.begin(), r.links.end(), [&](const db::LinkPair& l) {
                        return columnOf(*l.child) == key && changedHere.contains(columnOf(*db::ownField(l)));
                    });
                }))
                continue;
            if (std::any_of(rules.meantChanges.begin(), rules.meantChanges.end(), [&](const MeantChange& m) {
                    return m.form == form && m.table == w.table && m.columns.contains(column.toUpper());
                }))
                continue;
            // Read at the positions of the row as it is now; a row that was not there before shows
            // an empty old value.
            const QStringList was = before.value(w.table).value(w.row).values;
            found << QStringLiteral("%1 wrote %2 row %3 %4: \"%5\" -> \"%6\", neither typed there nor worked out "
                                    "from what was")
                         .arg(what, w.table)
                         .arg(w.row)
                         .arg(column, was.value(columns.indexOf(column)).trimmed(), now);
        }
    }
    // Empty when every written column had its reason.
    return found;
}

} // namespace test::walk
