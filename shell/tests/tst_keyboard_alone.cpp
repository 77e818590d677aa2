// The program with the keyboard alone, in every window it opens, in both editions:
// the windows are reached as the form walk reaches them (the menus' and the panels'
// procedures, and every window they call, on the manual's sample logbook and on the
// states of the data a user brings about). In each, Tab reaches every button that
// shows, and Enter on it presses it. Every form that adds its record as it opens
// and has records of its own saved before its OK (through the lists it holds) asks
// before Esc takes them away with it, as "Cancelar" asks; No keeps all of it, Yes
// leaves the data as they were before the form opened.
#include "netbook_screen.h"
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/frame.h"
#include "shell/panels.h"

#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>

#include <algorithm>

using namespace shelltest;
using namespace test::walk;

namespace {

// The buttons of a window a user presses: its own, not the parts of Qt's controls
// (a tab bar's arrows, a table's corner), nor the boxes and radio buttons, which
// are entries.
QList<QAbstractButton*> buttonsOf(ui::Window& w)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !qobject_cast<QTabBar*>(b->parentWidget())
            && !qobject_cast<QAbstractItemView*>(b->parentWidget()) && !b->objectName().startsWith(QLatin1String("qt_")))
            buttons << b;
    return buttons;
}

QString named(const QAbstractButton* b)
{
    const QString caption = captionOf(b);
    return caption.isEmpty() ? QStringLiteral("(a button without a caption)") : QLatin1Char('"') + caption + u'"';
}

// The controls Tab goes through from `start` until it comes back to one it went
// through (a control that keeps the focus on Tab among others ends it too: named in
// `trap`).
QSet<QWidget*> tabCycle(ui::Window& w, QWidget* start, QString* trap)
{
    QSet<QWidget*> seen;
    start->setFocus(Qt::TabFocusReason);
    QWidget* at = w.focusWidget();
    for (int i = 0; at && i < 1000; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = w.focusWidget();
        if (next == at) {
            // the window's only control, or one that takes the Tab for itself
            const QList<QWidget*> controls = w.findChildren<QWidget*>();
            const bool alone = std::count_if(controls.begin(), controls.end(), [&w](const QWidget* c) {
                                   return c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(&w) && c->isEnabled();
                               }) == 1;
            if (alone && at->focusPolicy() & Qt::TabFocus)
                seen << at;
            else
                *trap = QString::fromLatin1(at->metaObject()->className());
            break;
        }
        if (!next || seen.contains(next))
            break;
        seen << next;
        at = next;
    }
    return seen;
}

// Whether Enter on the button, with the focus on it, presses it: the main keyboard's
// and the numeric keypad's alike. What pressing it would do is kept from happening:
// its signals are blocked, and the press is seen as the button, made checkable for
// the while, turning checked.
bool enterPresses(QAbstractButton* b)
{
    const QSignalBlocker quiet(b);
    const bool checkable = b->isCheckable();
    const bool checked = b->isChecked();
    b->setCheckable(true);
    bool pressed = true;
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        b->setChecked(false);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, key, modifiers);
        pressed = pressed && b->isChecked();
    }
    b->setChecked(checked);
    b->setCheckable(checkable);
    return pressed;
}

// Tab to every button that shows in the window (each tab of its tabs in front in
// turn), and Enter on each.
void tryTheKeys(ui::Window& w, QStringList& problems, int& buttons)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    QApplication::setActiveWindow(w.window());
    QWidget* focus = w.focusWidget();
    QSet<QWidget*> reached;
    QStringList traps;
    for (QAbstractButton* b : buttonsOf(w)) {
        showTabOf(b);
        if (!b->isVisibleTo(&w) || !b->isEnabled())
            continue;
        ++buttons;
        if (!reached.contains(b)) {
            QString trap;
            reached += tabCycle(w, b, &trap);
            if (!trap.isEmpty() && !traps.contains(trap)) {
                traps << trap;
                problems << QStringLiteral("%1: Tab stays on a %2").arg(w.procedureName(), trap);
            }
        }
        if (!reached.contains(b))
            problems << QStringLiteral("%1: Tab never reaches %2").arg(w.procedureName(), named(b));
        if (!enterPresses(b))
            problems << QStringLiteral("%1: Enter does not press %2").arg(w.procedureName(), named(b));
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (active)
        QApplication::setActiveWindow(active);
}

// A form on a new record that it added as it opened: a new record that another
// form's OK added, or one the form's own OK would write, is not one of them.
ui::FormWindow* onItsNewRecord(ui::Window& w)
{
    auto* form = qobject_cast<ui::FormWindow*>(&w);
    return form && form->request() == sys::InsertRecord && form->table().access().isPreAdded() ? form : nullptr;
}

// A stored row as test::storedData() gives it, named by its table and number,
// whatever it holds.
QString whichRow(const QString& row)
{
    static const QRegularExpression number(QStringLiteral("\\|_row=(\\d+)(\\||$)"));
    return row.section(u'|', 0, 0) + QStringLiteral("#") + number.match(row).captured(1);
}

QSet<QString> whichRows(const QStringList& rows)
{
    QSet<QString> which;
    for (const QString& row : rows)
        which << whichRow(row);
    return which;
}

// The row the form added for its new record.
bool isItsRecord(const QString& row, const ui::FormWindow& form)
{
    return whichRow(row)
        == QStringLiteral("%1#%2").arg(form.table().storage().label()).arg(form.table().access().preAddedRowid());
}

// What `after` lacks of `before`, and what it has more.
std::pair<QStringList, QStringList> difference(const QStringList& before, const QStringList& after)
{
    QStringList gone, added;
    for (const QString& row : before)
        if (!after.contains(row))
            gone << row;
    for (const QString& row : after)
        if (!before.contains(row))
            added << row;
    return {gone, added};
}

// Esc on the form as it opened: it closes without a question, taking its own
// record and what it put there itself as it opened (a planned task's lines), and
// nothing that was there before the user went to it (`beforeReached`).
void escapeUntouched(test::RecordingPort& port, ui::FormWindow& form, const QStringList& beforeReached,
                     QStringList& problems)
{
    const QString name = form.procedureName();
    const QStringList atOpen = test::storedData();
    QStringList own;
    for (const QString& row : atOpen)
        if (isItsRecord(row, form))
            own << row;
    const QPointer<ui::Window> open(&form);
    port.clear();
    QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape);
    if (!port.isEmpty())
        problems << QStringLiteral("%1: Esc as it opened says \"%2\"").arg(name, port.last().text);
    if (open && open->isVisible()) {
        problems << QStringLiteral("%1: Esc as it opened leaves it open").arg(name);
        return;
    }
    const auto [gone, added] = difference(atOpen, test::storedData());
    const QSet<QString> thereBefore = whichRows(beforeReached);
    const bool ownGone = !own.isEmpty() && gone.contains(own.first());
    const bool othersKept = std::none_of(gone.begin(), gone.end(), [&](const QString& row) {
        return thereBefore.contains(whichRow(row));
    });
    if (!ownGone || !othersKept || !added.isEmpty())
        problems << QStringLiteral("%1: Esc as it opened took %2 rows away (%3) and added %4")
                        .arg(name)
                        .arg(gone.size())
                        .arg(gone.join(QStringLiteral("; ")))
                        .arg(added.size());
}

// A record saved through each list the form holds, then Esc and "Cancelar", each
// answered No, then Esc answered Yes. False when no list of the form saved a
// record of its own (it is not one of the forms that can have them).
bool escapeAsksAsCancel(Driver& d, ui::FormWindow& form, const QStringList& beforeReached, QStringList& problems)
{
    const QString name = form.procedureName();
    const QStringList atOpen = test::storedData();
    for (ui::ListPanel* p : form.findChildren<ui::ListPanel*>())
        if (!p->isReadOnly() && !p->formProcedure().isEmpty()) {
            showTabOf(p);
            d.addRow(form, p->list(), p);
        }
    const QStringList withRecords = test::storedData();
    if (withRecords == atOpen)
        return false;
    test::RecordingPort& port = d.fixture().port();
    const QPointer<ui::Window> open(&form);
    const auto question = [&](const std::function<void()>& door, bool yes, const QString& how) {
        port.clear();
        port.answer({yes});
        door();
        if (port.messages().size() != 1 || port.last().buttons != sys::Buttons::YesNo || port.pendingAnswers()) {
            problems << QStringLiteral("%1: %2 asks no question before taking away what was saved for the new record "
                                       "(%3 messages)")
                            .arg(name, how)
                            .arg(port.messages().size());
            return QString();
        }
        return port.last().caption + u'|' + port.last().text;
    };
    const auto escape = [&] { QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape); };
    const QString onEscape = question(escape, false, QStringLiteral("Esc"));
    if (!open || !open->isVisible() || test::storedData() != withRecords) {
        problems << QStringLiteral("%1: Esc answered No did not keep the form and its records").arg(name);
        return true;
    }
    const QString onCancel = question([&] { form.cancelButton()->click(); }, false, QStringLiteral("\"Cancelar\""));
    if (!open || !open->isVisible() || test::storedData() != withRecords) {
        problems << QStringLiteral("%1: \"Cancelar\" answered No did not keep the form and its records").arg(name);
        return true;
    }
    if (onEscape != onCancel)
        problems << QStringLiteral("%1: Esc asks \"%2\", \"Cancelar\" asks \"%3\"").arg(name, onEscape, onCancel);
    QStringList own;
    for (const QString& row : atOpen)
        if (isItsRecord(row, form))
            own << row;
    question(escape, true, QStringLiteral("Esc"));
    if (open && open->isVisible()) {
        problems << QStringLiteral("%1: Esc answered Yes left the form open").arg(name);
        return true;
    }
    // The new record goes with every row saved since it opened; what was there
    // before the user went to it stays (as the windows it called left it: a place
    // a waypoint renamed).
    const QStringList after = test::storedData();
    const QSet<QString> thereAtOpen = whichRows(atOpen), left = whichRows(after);
    QStringList wentWrongly, leftBehind;
    for (const QString& row : beforeReached)
        if (!left.contains(whichRow(row)))
            wentWrongly << row;
    for (const QString& row : after)
        if (!thereAtOpen.contains(whichRow(row)))
            leftBehind << row;
    if (!wentWrongly.isEmpty() || !leftBehind.isEmpty() || left.contains(whichRow(own.value(0))))
        problems << QStringLiteral("%1: Esc answered Yes took away %2 rows there before (%3) and left %4 saved since (%5)%6")
                        .arg(name)
                        .arg(wentWrongly.size())
                        .arg(wentWrongly.join(QStringLiteral("; ")))
                        .arg(leftBehind.size())
                        .arg(leftBehind.join(QStringLiteral("; ")))
                        .arg(left.contains(whichRow(own.value(0))) ? QStringLiteral(", and its own record") : QString());
    return true;
}

// How a user reaches each form on a new record: a caller's insert.
QMap<QString, Path> pathsToNewRecords(const Survey& s)
{
    QMap<QString, Path> paths;
    for (auto it = s.callers.constBegin(); it != s.callers.constEnd(); ++it) {
        const auto& [caller, trigger] = it.value();
        if (trigger.request != sys::InsertRecord || paths.contains(it.key()) || !s.pathTo.contains(caller))
            continue;
        Path path = s.pathTo.value(caller);
        path.steps << Step{trigger, it.key()};
        paths.insert(it.key(), path);
    }
    return paths;
}

} // namespace

class KeyboardAloneTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowByKeyboard_data() { addEditions(); }
    void everyWindowByKeyboard();
};

// Esc closes every list window of the frame, opened afresh, whatever has the focus
// in it (a list, a filter's entry, a button).
static void escapeClosesEveryList(Driver& driver, const QSet<QString>& procedures, QStringList& problems)
{
    QStringList sorted(procedures.begin(), procedures.end());
    sorted.sort();
    for (const QString& procedure : std::as_const(sorted)) {
        const QPointer<ui::Window> w = driver.openInArea(procedure);
        if (!w)
            continue;
        if (!qobject_cast<ui::ListWindow*>(w.data())) {
            w->subWindow()->close();
            test::runQueuedWork();
            continue;
        }
        QWidget* focus = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        test::runQueuedWork();
        if (w && w->outerWidget()->isVisible()) {
            problems << QStringLiteral("%1: Esc leaves the list window open").arg(procedure);
            w->subWindow()->close();
            test::runQueuedWork();
        }
    }
}

void KeyboardAloneTest::everyWindowByKeyboard()
{
    QFETCH(bool, panels);
    {
        // the edition whose windows are reached
        test::Fixture fixture;
        QVERIFY(startedFrame(panels));
    }
    QStringList problems;
    QSet<QString> tried;
    QSet<QString> newRecordForms;   // the forms that add their record as they open
    QStringList asking;             // those whose Esc can take records of their own away
    int buttons = 0;
    Survey sample;
    QList<Survey> surveys;
    QList<const DataState*> states{nullptr};
    for (const DataState& s : dataStates())
        states << &s;
    for (const DataState* state : states) {
        test::Fixture fixture;
        addSample();
        Driver driver(fixture, rules());
        const Survey none;
        Walk filler(driver, none);
        driver.fill = [&filler](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
        const auto keys = [&](ui::Window& w) {
            if (!tried.contains(w.procedureName())) {
                tried << w.procedureName();
                tryTheKeys(w, problems, buttons);
            }
        };
        driver.whenReached = keys;
        if (!state && panels)
            for (const shell::Panel& p : shell::panels())
                if (ui::Window* w = driver.openInArea(QString::fromLatin1(p.name))) {
                    keys(*w);
                    w->subWindow()->close();
                }
        bringAbout(state, driver, sample);
        QList<const Survey*> earlier;
        for (const Survey& s : surveys)
            earlier << &s;
        surveys << discover(driver, state ? state->starts : startingProcedures(), earlier);
        if (!state)
            sample = surveys.first();
        driver.whenReached = {};
        if (!state)
            escapeClosesEveryList(driver, tried, problems);
        // the forms a caller of this state opens on a new record
        const QMap<QString, Path> paths = pathsToNewRecords(surveys.last());
        for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
            if (newRecordForms.contains(it.key()))
                continue;
            bool onNew = false;
            const QStringList beforeReached = test::storedData();
            driver.reach(it.value(), [&](ui::Window& w) {
                if (ui::FormWindow* form = onItsNewRecord(w); form && w.procedureName() == it.key()) {
                    onNew = true;
                    escapeUntouched(fixture.port(), *form, beforeReached, problems);
                }
            });
            if (!onNew)
                continue;
            newRecordForms << it.key();
            const QStringList beforeAgain = test::storedData();
            driver.reach(it.value(), [&](ui::Window& w) {
                if (ui::FormWindow* form = onItsNewRecord(w);
                    form && w.procedureName() == it.key() && escapeAsksAsCancel(driver, *form, beforeAgain, problems))
                    asking << it.key();
            });
        }
    }
    asking.sort();
    qInfo().noquote() << tried.size() << "windows," << buttons << "buttons;" << newRecordForms.size()
                      << "forms on a new record, those whose Esc asks first:" << asking.join(QStringLiteral(", "));
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(tried.size() > 100, qPrintable(QString::number(tried.size())));
    QVERIFY2(asking.contains(QStringLiteral("UpdateBarcos")), qPrintable(asking.join(QStringLiteral(", "))));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
}

KELN_TEST_MAIN(KeyboardAloneTest)
#include "tst_keyboard_alone.moc"
