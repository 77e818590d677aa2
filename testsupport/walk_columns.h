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
    QStringList ownValues;              // what the form's own entries (no table's field) held
    QSet<const db::Field*> changed;     // the fields typed in (not taken back) and picked
    QSet<QString> changedColumns;       // TABLE:COLUMN of those of a table
    // A new record the form added as it opened (table, row): its columns are the
    // form's to prime (its links, its kind), what it shows is compared elsewhere.
    std::pair<QString, qint64> added;
};
// The form's controls as OK is about to be pressed; `changed` the fields the user
// changed there.
TypedAtOk typedAtOk(ui::FormWindow& f, const QSet<const db::Field*>& changed);
// A field the user changed there, taken while the form is open: a field of a
// table by its column, one of the form's own (a place picked, a kind of change
// ticked) by what it holds, which the OK may write into another record.
void noteChanged(TypedAtOk& typed, const db::Field& f);

// Every column of every stored row an OK changed, against what was there, what was
// typed and what the program names as worked out: a column of a control the form
// shows (typed); one now holding what an entry of the form's own held (typed
// there, written elsewhere: the crew-list texts); one a derivation named in the
// program (db::derives) works out from a field the user changed there or that the
// same OK changed; a link a relation carries from a parent's field the OK changed;
// one the rules say the form means to change. Any other was written unasked: a
// line each.
// Whether the column `table`:`column` is one an OK of `form` works out (a derivation
// named in the program writes it) or means to change (the rules): a copy that
// follows its source, which another writer's value is not kept over.
bool workedOut(const QString& form, const QString& table, const QString& column, const Rules& rules);

QStringList columnsUnaccounted(const QString& what, const QString& form, const Stored& before,
                               const Stored& after, const TypedAtOk& typed, const Rules& rules);

} // namespace test::walk
