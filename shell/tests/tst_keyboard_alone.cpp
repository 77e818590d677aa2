// The program with the keyboard alone, in every window it opens, in both editions:
// the windows are reached as the form walk reaches them (the menus' and the panels'
// procedures, and every window they call, on the manual's sample logbook and on the
// states of the data a user brings about), and every window of any other kind the
// program shows, as it shows it, inside the frame's window area and on its own
// (progress windows, the print preview, the panels, the backup and copy windows).
// In each (keys_tried.h), every button that shows is reached by Tab (or by a letter
// or keys of its own), Enter on it presses it, the control with the focus looks
// otherwise than without it (as the window opens, before any key, too; a list
// without rows too), no Tab stops where the focus shows nothing, Enter on a drop
// list moves on, and the arrows in a group of options where nothing is chosen
// choose; every command of a list window has its letter or stands within a few
// Tabs of its list (the utilities' own windows: tst_utility_keys). Every form that
// adds its record as it opens and has records of its own saved before its OK
// (through the lists it holds) asks before Esc takes them away with it, as
// "Cancelar" asks; No keeps all of it, Yes leaves the data as they were before the
// form opened.
#include "keys_tried.h"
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
#include "platform/ui/own_records.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace keystest;
using namespace shelltest;
using namespace test::walk;

namespace {

// The most Tabs (or Shift+Tabs) a command of a list window may stand from its list
// without a letter of its own: a user going from the row chosen to the command
// counts no further.
constexpr int kReachOfTheList = 12;

// The list a command acts on: the list of the panel it stands in (a voyage's legs),
// else the window's own.
QWidget* listOf(ui::ListWindow& w, const QWidget* command)
{
    for (const QWidget* p = command->parentWidget(); p && p != &w; p = p->parentWidget())
        if (const auto* panel = qobject_cast<const ui::ListPanel*>(p))
            return const_cast<ui::ListPanel*>(panel)->list().tableView();
    return w.list().tableView();
}

// Every command of a list window that shows, above its list (its period, its
// filters), beside it or below it, has its letter held with Alt, or stands within
// reach of the list by Tab one way or the other.
void tryTheReachOfTheList(ui::ListWindow& w, QStringList& problems)
{
    QWidget* view = w.list().tableView();
    if (!view || !view->isVisibleTo(&w) || !(view->focusPolicy() & Qt::TabFocus))
        return;
    QList<QWidget*> order;
    view->setFocus(Qt::TabFocusReason);
    for (QWidget* at = w.focusWidget(); at && order.size() < 500 && !order.contains(at); at = w.focusWidget()) {
        order << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    for (int i = 0; i < order.size(); ++i) {
        auto* b = qobject_cast<QAbstractButton*>(order.at(i));
        if (!b || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)
            || !QKeySequence::mnemonic(b->text()).isEmpty())
            continue;
        QWidget* itsList = listOf(w, b);
        const int list = order.indexOf(itsList);
        if (list < 0)
            continue;
        const int size = int(order.size());
        const int steps = std::min((i - list + size) % size, (list - i + size) % size);
        if (steps > kReachOfTheList)
            problems << QStringLiteral("%1: \"%2\" stands %3 Tabs from its list and has no letter")
                            .arg(w.procedureName(), b->text())
                            .arg(steps);
    }
    view->setFocus(Qt::OtherFocusReason);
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
    void everyKindOfWindow_data();
    void everyKindOfWindow();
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
                tryTheKeys(w, problems, buttons, false);
                if (auto* list = qobject_cast<ui::ListWindow*>(&w))
                    tryTheReachOfTheList(*list, problems);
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

// The doors through which the program shows windows that are not those the walk
// reaches (a listing's progress window and its preview, the panels, the backup and
// copy windows), and the places list as a window opens it to choose, with a tab
// that lists nothing until an option is chosen: each inside the frame's window
// area and on its own. `shows` names the kinds the door must have shown, so that a
// door that shows nothing is not taken for one whose windows answer.
void KeyboardAloneTest::everyKindOfWindow_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<bool>("inFrame");
    QTest::addColumn<QStringList>("shows");
    const QStringList listing{"ui::ProgressWindow", "ui::ReportPreview"};
    for (const bool inFrame : {true, false}) {
        const QString where = inFrame ? QStringLiteral(", in the frame") : QStringLiteral(", on its own");
        QTest::newRow(qPrintable(QStringLiteral("a listing") + where)) << QStringLiteral("listing") << inFrame << listing;
        QTest::newRow(qPrintable(QStringLiteral("places to choose") + where))
            << QStringLiteral("places") << inFrame << QStringList{};
        QTest::newRow(qPrintable(QStringLiteral("panels") + where))
            << QStringLiteral("panels") << inFrame << QStringList{"shell::PanelWindow"};
        QTest::newRow(qPrintable(QStringLiteral("backup and copies") + where))
            << QStringLiteral("copies") << inFrame << QStringList{};
    }
}

void KeyboardAloneTest::everyKindOfWindow()
{
    QFETCH(QString, door);
    QFETCH(bool, inFrame);
    QFETCH(QStringList, shows);
    test::Fixture fixture;
    addSample();
    QStringList problems;
    int buttons = 0;
    ShownWindows shown(problems, buttons);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1200, 900);
    frame.show();
    // the platform's preview, not the tests' port that keeps previews unseen
    ui::setPrintPort(nullptr);
    const auto ports = qScopeGuard([&] { ui::setPrintPort(&fixture.printing()); });
    // the windows called on their own, in their turn
    std::optional<test::WindowScript> called;
    if (!inFrame)
        called.emplace();
    const auto tryCalled = [&](const QString& procedure) {
        called->then(procedure, [&](ui::Window& w) { shown.tryOnce(w); });
        ui::callProcedure(procedure);
    };
    const auto tryInFrame = [&](const QString& procedure) {
        ui::startProcedure(procedure, area);
        test::runQueuedWork();
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->widget())
                shown.tryOnce(*w->widget());
        area->closeAllSubWindows();
        test::runQueuedWork();
    };
    if (door == QLatin1String("listing")) {
        // a listing as a window's button starts it, over the window in the frame or
        // over the window called on its own; its progress window tried while the
        // records are read
        ui::Process::setBatchHook([&](ui::Process& p) {
            if (p.progressWindow())
                shown.tryOnce(*p.progressWindow());
        });
        const auto hook = qScopeGuard([] { ui::Process::setBatchHook({}); });
        const auto print = [&](ui::Window& w) {
            shown.tryOnce(w);
            test::click(w, QStringLiteral("Imprimir"));
        };
        if (inFrame) {
            ui::startProcedure(QStringLiteral("BrowseLugares"), area);
            test::runQueuedWork();
            QVERIFY(area->activeSubWindow());
            print(*static_cast<ui::Window*>(area->activeSubWindow()->widget()));
            area->closeAllSubWindows();
        } else {
            called->then(QStringLiteral("BrowseLugares"), print);
            ui::callProcedure(QStringLiteral("BrowseLugares"));
        }
    } else if (door == QLatin1String("places")) {
        if (inFrame) {
            tryInFrame(QStringLiteral("BrowseLugares"));
        } else {
            // as a window that needs a place opens it: "Seleccionar" shown
            GLOBALREQUEST = sys::SelectRecord;
            tryCalled(QStringLiteral("BrowseLugares"));
        }
    } else if (door == QLatin1String("panels")) {
        for (const shell::Panel& p : shell::panels()) {
            const QString name = QString::fromLatin1(p.name);
            if (inFrame) {
                tryInFrame(name);
            } else {
                shell::PanelWindow panel(name);
                panel.show();
                test::runQueuedWork();
                shown.tryOnce(panel);
            }
        }
    } else {
        for (const char* procedure : {"resguardo", "RestaurarBases", "TraerBaseDeOtraPC"}) {
            if (inFrame)
                tryInFrame(QString::fromLatin1(procedure));
            else
                tryCalled(QString::fromLatin1(procedure));
        }
    }
    if (called)
        KELN_VERIFY_WINDOWS(*called);
    test::runQueuedWork();
    qInfo().noquote() << shown.windows.join(QStringLiteral(", ")) << "-" << buttons << "buttons";
    for (const QString& kind : shows)
        QVERIFY2(shown.kinds.contains(kind), qPrintable(kind + QStringLiteral(" never shown: ")
                                                          + QStringList(shown.kinds.begin(), shown.kinds.end()).join(u' ')));
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
}

KELN_TEST_MAIN(KeyboardAloneTest)
#include "tst_keyboard_alone.moc"
