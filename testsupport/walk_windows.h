#pragma once

#include "walk_rules.h"

#include <QHash>
#include <QMdiArea>
#include <QMultiHash>
#include <QSet>
#include <QStringList>
#include <functional>

class QAbstractButton;

namespace db {
class RowsRead;
}

namespace ui {
class BrowseList;
class FormWindow;
class ListWindow;
class Window;
}

namespace test {
class Fixture;
}

namespace test::walk {

// How the form walk reaches windows as a user does: a procedure of the menus or of
// the panels started in the frame's area, then one window called from another
// through a list's request or a button. It reaches what the windows themselves
// offer; it does not invent data a window needs and has no window to make (the
// test brings the data about through the program's windows: see the data states of
// the walk's test).

// What a window does to call another: a request on one of its lists (its own, or
// the n-th list inside it over a table), through the list's own buttons or a
// button of the window's by its caption.
struct Trigger {
    QString table = {};     // the list's table; empty: the window's own list
    int ordinal = 0;        // among the window's lists over that table
    QString caption = {};   // empty: the list's own request
    int request = 0;
    int nth = 0;            // among the buttons of that caption beside that list
    friend bool operator==(const Trigger&, const Trigger&) = default;
};

struct Step {
    Trigger trigger;
    QString window;   // the window it opens
};

// How a user reaches a window: a procedure of the menus or panels, then steps.
struct Path {
    QString start;
    QList<Step> steps;
};

struct Survey {
    QStringList forms;                       // every form, by its window's procedure
    QHash<QString, QString> tableOf;         // form -> its table
    QSet<QString> onNewRecord;               // forms reached on a record they add
    QSet<QString> modeless;                  // forms that open beside the other windows of the frame
    QHash<QString, QString> framedLists;     // lists the menus or panels open beside the others -> their table
    QHash<QString, Path> pathTo;             // window -> how it is reached
    QMultiHash<QString, std::pair<QString, Trigger>> callers;   // window -> (caller, trigger)
};

// The caption a user reads on a button (an icon's name when it shows none).
QString captionOf(const QAbstractButton* b);
// The buttons with a caption beside a list: inside its panel, or in the window and
// in none of its panels.
QList<QAbstractButton*> buttonsBeside(QWidget& scope, ui::Window& window, const QString& caption);
// The list a trigger acts on in a window.
ui::BrowseList* listOf(ui::Window& w, const Trigger& t, QWidget** scope = nullptr);
// The trigger of a button: the list it stands with, its caption.
Trigger triggerOf(ui::Window& w, QAbstractButton* b, int request);
// The tab a control stands on in front, as the user goes there to use it.
void showTabOf(QWidget* control);
// The buttons a window calls other windows with (not those that end it), on
// whichever tab they stand.
QList<QAbstractButton*> callingButtons(ui::Window& w);

// Opens windows as a user does: a procedure of the menus started in the frame's
// area, then one window called from another. Every window called modally is
// given what the caller expects of it; a pick list a lookup opens by itself is
// answered with a record; anything else is closed and named. Whatever the walk
// does in a window it does with that window's records in the buffers, as the
// window's own events would.
class Driver {
public:
    using OnWindow = std::function<void(ui::Window&)>;

    Driver(test::Fixture& fixture, const Rules& rules);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    test::Fixture& fixture() { return fixture_; }
    const Rules& rules() const { return rules_; }
    QMdiArea& area() { return area_; }
    QStringList unexpected;
    int picks = 0;       // records chosen in pick lists a lookup opened
    int emptyPicks = 0;  // pick lists a lookup opened with nothing to choose

    // Opens the window at the end of `path` and runs `onWindow` on it. False when
    // a step did not open its window.
    bool reach(const Path& path, const OnWindow& onWindow);
    // In `caller`, calls a window with a request through a trigger, the row `row`
    // (0: the first) highlighted in the trigger's list, and runs `onCalled` on the
    // window named `expect` (any, when empty). False when it did not open.
    bool call(ui::Window& caller, const Trigger& t, int request, qint64 row, const QString& expect,
              const OnWindow& onCalled);
    // Starts a procedure of the menus and runs `onWindow` on the first window it
    // opens.
    bool start(const QString& procedure, const OnWindow& onWindow) { return reach(Path{procedure, {}}, onWindow); }
    // Opens a procedure's window in the frame's area and leaves it open there: as
    // the menu entry does, or, given a panel and the caption of its button, with a
    // click on that button of the panel, as the panel edition does (the panel closed
    // again). Null when no window of that procedure opened.
    ui::Window* openInArea(const QString& procedure, const QString& panel = {}, const QString& button = {});
    // Presses a button of a window, its tab in front: the window it opens, at once
    // or once `w` has returned to the procedure that opened it, is given to `then`
    // (filled in and OK pressed, when none is given).
    void press(ui::Window& w, const QString& caption, const OnWindow& then = {});
    // A list gets a row as a user adds one: through the list's insert request, and
    // while it has none still, through the buttons beside it.
    void addRow(ui::Window& caller, ui::BrowseList& list, QWidget* scope);
    // What the user does on a window before it leads on (the rules' preparations).
    void readyToGoOn(ui::Window& w) const;

    // What the walk does with a window called over another as it shows (the hook it
    // installs): a test with a hook of its own hands it the windows it opens while
    // it has the walk fill a window in.
    void take(ui::Window* w) { shown(w); }

    // Every window at the end of a path, as it has opened and before anything is
    // done in it (set by a test that looks at the windows themselves).
    OnWindow whenReached;
    // While whenReached runs: every stored row read into a buffer since the path
    // began (its first window's procedure started), the window reached's among them.
    const db::RowsRead* rowsReadOnTheWay() const { return readOnTheWay_; }
    // After every OK a form of the walk pressed, named as the walk names the
    // step (set by a test that looks at what each save left stored).
    std::function<void(const QString& what)> afterSave;
    // The row a call highlights in its list when the path names none (set by a test
    // that reaches windows on chosen records: another boat's); -1 or unset, the
    // first.
    std::function<int(ui::BrowseList&)> rowToCall;
    // Every pick list a lookup opens by itself, as it shows and before the walk
    // answers it with a record it offers (set by a test that looks at what each
    // offers).
    std::function<void(ui::ListWindow&)> beforePick;

    // What a user types into a new record to have one (set by the walk).
    std::function<void(ui::FormWindow&)> fill;
    // Forms that open again by themselves after their OK, for the next record of a
    // series: closed untouched.
    QSet<QString> series;
    // While a form's OK runs: the next step it opens (a GPS file's import after
    // its settings) is closed untouched, and named here.
    bool okFollowers = false;
    QStringList leftUntouched;

private:
    // A window that lists a period shows all of it, as "Todas" does (or the widest
    // period it offers: the consumptions of the last year).
    static void prepare(ui::Window& w);
    void shown(ui::Window* w);

    test::Fixture& fixture_;
    const Rules& rules_;
    QMdiArea area_;
    OnWindow expected_;
    QString expectedName_;   // the window `expected_` is for (empty: any)
    bool closing_ = false;   // the walk closes a window it is done with
    const db::RowsRead* readOnTheWay_ = nullptr;
};

// Every window a user reaches from `starts`, and how: each window reached is
// opened, and each of its buttons pressed with a probe, which names the window the
// button calls without opening it. A call that `earlier` surveys made is not
// followed again.
Survey discover(Driver& d, const QStringList& starts, const QList<const Survey*>& earlier = {});

// The forms the procedures of the registry open on the data as it stands (some
// open only with a voyage under way), called with no request and with each request
// a caller may pass (a form that opens only on one is a form all the same).
QSet<QString> formsOfTheRegistry();

} // namespace test::walk
