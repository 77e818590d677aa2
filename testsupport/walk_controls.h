#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
class FieldControl;
class FormWindow;
struct Lookup;
}

namespace test::walk {

// What a form's screen shows and how the form walk types into it, for every kind
// of control a form has: entries (through their pictures), notes, boxes, radio
// groups, choices, and codes picked with a button. Controls a form builds outside
// these kinds are not typed into.

// The name of a control a walk of another form on the same record knows it by: its
// table and field, or (a value of the form's own) its prompt and its place among
// the controls of the same prompt.
QString keyOf(const ui::FormWindow& form, const ui::FieldControl& c);
// What a control shows, as the user reads it.
QString shownText(const QWidget* w);
QLabel* promptOf(const ui::FormWindow& form, const QWidget* w);
QString lookupKey(const ui::FormWindow& form, const ui::Lookup& l);

using Screen = QMap<QString, QString>;

// What the form shows. A box of the form's own is an order to it (write the
// readings into the boat, make the boat the default one), not a value it keeps;
// and a window called on no record (an import) shows values of its own only as
// working values, none of which it keeps: `recordOnly` leaves them out. A control
// the form hides (a separator with the fields at fixed positions) shows nothing.
Screen screenOf(const ui::FormWindow& form, bool recordOnly = false);

// What each entry of the form holds, read as its field reads it: the columns of
// the rows a save wrote that hold one of these are the ones the form shows.
struct Entry {
    QString key;
    QString value;
    QString table;    // the table and column of its field; empty: a value of the form's own
    QString column;
    bool picked = false;   // one of another table's records, checked against it at OK
    bool time = false;     // shown as a time of day
};
QList<Entry> entriesOf(ui::FormWindow& form);

// Whether the user can type into (or click) the control now.
bool editable(const ui::FormWindow& form, const ui::FieldControl& c);
// The texts to try in an entry, the likeliest first: what it holds moved on a
// little (a date a day on, a time a minute on, a number one or two on), or a text
// of the walk's own.
QStringList candidates(ui::FieldControl& c, int salt);
// A number typed, as its field keeps it; other texts trimmed.
QString normalized(ui::FieldControl& c, const QString& text);

// Types a text over what an entry holds and leaves it, as Tab does.
void retype(QLineEdit* edit, const QString& text);
// What a control shows, to be put back: an entry's or a note's text, a box's tick,
// the option or the row chosen.
QVariant stateOf(const QWidget* w);
// Puts back what a control showed, as the user would: typing, clicking, choosing.
void putBack(ui::FormWindow& form, ui::FieldControl& c, const QVariant& state);

} // namespace test::walk
