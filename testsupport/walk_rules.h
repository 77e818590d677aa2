#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace ui {
class Window;
}

namespace test::walk {

// What a test that walks the forms of a program tells the walk about that program,
// which the walk cannot find out from the windows: each rule with the reason it
// holds, so that the test file reads as the list of what is walked and why.
//
// What a user does on a window before it leads on: a choice ticked, a place picked.
// The walk does it on the window before it presses a button there.
struct Preparation {
    QString window;
    std::function<void(ui::Window&)> prepare;
};

// What a form shows and the records then hold otherwise on purpose: the control
// (its table and field, as the walk names it) of that form alone.
struct KnownDifference {
    QString form;
    QString key;
    QString why;
};

// What a form opened on a stored record changes when OK is pressed with nothing
// typed: columns of a stored row, or one row added under the form's own record (the
// columns of the row added that hold the named columns of the form's record).
struct MeantChange {
    QString form;
    QString table;
    QStringList columns;
    QList<std::pair<QString, QString>> rowAddedUnder;   // (column of the row added, column of the form's record)
    QString why;
};

// A link of a form's record that the walk's logbook leaves naming no record (the
// column of the form's table that makes it): nothing stored for the walk to move
// under what the form takes through it.
struct UnnamedSource {
    QString form;    // empty: every form of the table
    QString table;
    QString column;
    QString why;
};

struct Rules {
    QList<Preparation> preparations;
    // the questions a user answers Yes to go on to a window (any other is answered No)
    QStringList yesToGoOn;
    // fields a form writes from others it shows, never from what another station
    // left in them (table, column)
    QList<std::pair<QString, QString>> derivedFields;
    QList<KnownDifference> knownDifferences;
    QList<MeantChange> meantChanges;
    QList<UnnamedSource> unnamedSources;
};

} // namespace test::walk
