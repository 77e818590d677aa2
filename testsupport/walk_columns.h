#pragma once

#include "walk_rows.h"
#include "walk_rules.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace db {
class Field;
}
namespace ui {
class FormWindow;
}

namespace test::walk {

// What a form showed and what the user changed there as OK was pressed: what
// every column its OK wrote is accounted for by.
struct TypedAtOk {
    QSet<QString> shown;                // TABLE:COLUMN of every control of a table's field
    QSet<const db::Field*> changed;     // the fields typed in (not taken back) and picked
    QSet<QString> changedColumns;       // TABLE:COLUMN of those of a table
    // What the form declares its OK writes of an entry of its own (no record's
    // field) into a column: (the entry's field, TABLE:COLUMN).
    QList<std::pair<const db::Field*, QString>> ownWrites;
    // A new record the form added as it opened (table, row): its columns are the
    // form's to prime (its links, its kind), what it shows is compared elsewhere.
    std::pair<QString, qint64> added;
};
// The form's controls as OK is about to be pressed; `changed` the fields the user
// changed there.
TypedAtOk typedAtOk(ui::FormWindow& f, const QSet<const db::Field*>& changed);
// A field the user changed there, taken while the form is open: a field of a
// table by its column, one of the form's own (a place picked, a kind of change
// ticked) by itself, which the OK may write into another record as the form
// declares (FormWindow::writesInto).
void noteChanged(TypedAtOk& typed, const db::Field& f);

// Whether the column `table`:`column` is one an OK of `form` works out (a derivation
// the program declares for that form writes it) or means to change (the rules): a
// copy that follows its source, which another writer's value is not kept over.
bool workedOut(const QString& form, const QString& table, const QString& column, const Rules& rules);

// Every column of every stored row an OK changed, against what was there, what was
// typed and what the program declares as worked out there: a column of a control
// the form shows (typed); one the form declares it writes from an entry of its own
// typed in (the crew-list texts); one a derivation declared for that form
// (db::derivesIn, db::derives) works out from a field the user changed there or
// that the same OK changed; a link a relation carries from a parent's field the OK
// changed; one the rules say the form means to change. A derivation declared for
// another form is no excuse, nor is a value that equals what an entry holds. Any
// other was written unasked: a line each.
QStringList columnsUnaccounted(const QString& what, const QString& form, const Stored& before,
                               const Stored& after, const TypedAtOk& typed, const Rules& rules);

} // namespace test::walk
