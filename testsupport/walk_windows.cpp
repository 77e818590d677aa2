#include "walk_windows.h"

#include "fixture.h"
#include "window_script.h"

#include "platform/db/rows_read.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace test::walk {

// The caption a user reads on a button (an icon's name when it shows none).
QString captionOf(const QAbstractButton* b)
{
    return b->text().isEmpty() ? b->accessibleName() : b->text();
}

// The buttons with a caption beside a list: inside its panel, or in the window and
// in none of its panels.
QList<QAbstractButton*> buttonsBeside(QWidget& scope, ui::Window& window, const QString& caption)
{
    const QList<ui::ListPanel*> panels = window.findChildren<ui::ListPanel*>();
    QList<QAbstractButton*> found;
    for (QAbstractButton* b : scope.findChildren<QAbstractButton*>()) {
        if (captionOf(b) != caption)
            continue;
        if (&scope == &window
            && std::any_of(panels.begin(), panels.end(), [b](ui::ListPanel* p) { return p->isAncestorOf(b); }))
            continue;
        found << b;
    }
    return found;
}

// The list a trigger acts on in a window.
ui::BrowseList* listOf(ui::Window& w, const Trigger& t, QWidget** scope)
{
    if (t.table.isEmpty()) {
        if (scope)
            *scope = &w;
        auto* l = qobject_cast<ui::ListWindow*>(&w);
        return l ? &l->list() : nullptr;
    }
    int n = 0;
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
        if (p->list().table().label() == t.table && n++ == t.ordinal) {
            if (scope)
                *scope = p;
            return &p->list();
        }
    return nullptr;
}

// The trigger of a button: the list it stands with, its caption.
Trigger triggerOf(ui::Window& w, QAbstractButton* b, int request)
{
    Trigger t{{}, 0, captionOf(b), request};
    QWidget* scope = &w;
    QHash<QString, int> seen;
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
        const QString table = p->list().table().label();
        const int ordinal = seen[table]++;
        if (p->isAncestorOf(b)) {
            t.table = table;
            t.ordinal = ordinal;
            scope = p;
        }
    }
    t.nth = int(buttonsBeside(*scope, w, t.caption).indexOf(b));
    return t;
}

// The tab a control stands on in front, as the user goes there to use it.
void showTabOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control))
                    tabs->setCurrentIndex(i);
}

// The buttons a window calls other windows with (not those that end it), on
// whichever tab they stand.
QList<QAbstractButton*> callingButtons(ui::Window& w)
{
    QList<QAbstractButton*> found;
    auto* form = qobject_cast<ui::FormWindow*>(&w);
    auto* list = qobject_cast<ui::ListWindow*>(&w);
    // the tabs as the user left them once each was looked at
    QList<std::pair<QTabWidget*, int>> tabs;
    for (QTabWidget* t : w.findChildren<QTabWidget*>())
        tabs << std::pair{t, t->currentIndex()};
    const auto back = qScopeGuard([&tabs] {
        for (const auto& [t, i] : tabs)
            t->setCurrentIndex(i);
    });
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        showTabOf(b);
        if (!b->isVisibleTo(&w) || !b->isEnabled() || b->text().isEmpty())
            continue;
        if (form && (b == form->okButton() || b == form->cancelButton()))
            continue;
        if (list && (b == list->closeButton() || b == list->selectButton()))
            continue;
        found << b;
    }
    return found;
}
void Driver::readyToGoOn(ui::Window& w) const
{
    for (const Preparation& p : rules_.preparations)
        if (w.procedureName() == p.window)
            p.prepare(w);
}

ui::Window* Driver::openInArea(const QString& procedure, const QString& panel, const QString& button)
{
    const QList<QMdiSubWindow*> before = area_.subWindowList();
    GLOBALREQUEST = 0;
    QMdiSubWindow* panelWindow = nullptr;
    if (panel.isEmpty()) {
        ui::startProcedure(procedure, &area_);
    } else {
        ui::startProcedure(panel, &area_);
        for (QMdiSubWindow* sub : area_.subWindowList())
            if (!before.contains(sub) && sub->widget()->objectName() == panel)
                panelWindow = sub;
        if (!panelWindow)
            return nullptr;
        QApplication::setActiveWindow(&area_);
        area_.setActiveSubWindow(panelWindow);
        QAbstractButton* b = test::button(*panelWindow->widget(), button);
        if (!b)
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    test::runQueuedWork();
    ui::Window* opened = nullptr;
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (!before.contains(sub) && sub != panelWindow && sub->widget()->objectName() == procedure)
            opened = qobject_cast<ui::Window*>(sub->widget());
    if (panelWindow)
        panelWindow->close();
    if (opened) {
        // the frame in front, the window the active one in it
        QApplication::setActiveWindow(&area_);
        area_.setActiveSubWindow(opened->subWindow());
    }
    return opened;
}

Driver::Driver(test::Fixture& fixture, const Rules& rules) : fixture_(fixture), rules_(rules)
{
    area_.resize(1200, 800);
    area_.show();
    ui::Window::setShownHook([this](ui::Window* w) { shown(w); });
    ui::setFileChooser([](const ui::FileRequest&) { return QString(); });
    // the questions a user answers Yes to go on to a window, and the one a window
    // on a new record asks as the walk closes it (what was saved for the record
    // goes with it, as the user who cancels it means); any other is answered No
    fixture.port().onMessage = [this, &fixture, &rules](const sys::Message& m) {
        if (m.buttons == sys::Buttons::YesNo
            && (rules.yesToGoOn.contains(m.text) || (closing_ && m.caption.startsWith(QLatin1String("Cancelar ingreso de ")))))
            fixture.port().answerYes();
    };
}

Driver::~Driver()
{
    closing_ = true;
    area_.closeAllSubWindows();
    test::guardUnscriptedWindows();
    ui::setFileChooser({});
}

bool Driver::reach(const Path& path, const OnWindow& onWindow)
{
    bool reached = false;
    const db::RowsRead onTheWay;
    readOnTheWay_ = &onTheWay;
    const auto done = qScopeGuard([this] { readOnTheWay_ = nullptr; });
    const auto from = [&](ui::Window& w, int i, const auto& self) -> void {
        // what the user does in a window, with its records
        const ui::InRecordsOf in(&w);
        prepare(w);
        if (i == path.steps.size()) {
            reached = true;
            if (whenReached)
                whenReached(w);
            onWindow(w);
            return;
        }
        const Step& step = path.steps[i];
        call(w, step.trigger, step.trigger.request, 0, step.window,
             [&](ui::Window& next) { self(next, i + 1, self); });
    };
    const QList<QMdiSubWindow*> before = area_.subWindowList();
    expected_ = [&](ui::Window& w) { from(w, 0, from); };
    GLOBALREQUEST = 0;
    ui::startProcedure(path.start, &area_);
    test::runQueuedWork();
    expected_ = {};
    for (QMdiSubWindow* sub : area_.subWindowList()) {
        if (before.contains(sub))
            continue;
        if (auto* w = qobject_cast<ui::Window*>(sub->widget()); w && !reached) {
            // the frame in front, the window the active one in it
            QApplication::setActiveWindow(&area_);
            area_.setActiveSubWindow(sub);
            from(*w, 0, from);
        }
        closing_ = true;
        sub->close();
        closing_ = false;
    }
    return reached;
}

bool Driver::call(ui::Window& caller, const Trigger& t, int request, qint64 row, const QString& expect,
                  const OnWindow& onCalled)
{
    const ui::InRecordsOf in(&caller);
    QWidget* scope = nullptr;
    ui::BrowseList* list = listOf(caller, t, &scope);
    QAbstractButton* button = nullptr;
    if (!t.caption.isEmpty()) {
        const QList<QAbstractButton*> buttons = buttonsBeside(scope ? *scope : caller, caller, t.caption);
        if (t.nth < 0 || t.nth >= buttons.size())
            return false;   // another window than the one the path went through
        button = buttons[t.nth];
    }
    // the list's tab in front before a row of it is highlighted
    if (list)
        showTabOf(list);
    if (list && row > 0) {
        // the row itself, when the list holds it (not the one after it)
        const auto holds = [list, row] {
            const db::KeptFile kept(list->table().access());
            db::Position at;
            at.rowid = row;
            return list->table().access().TryReget(at) == sys::Benign && list->positionOnBuffer();
        };
        // a row another tab of the list shows (an accessory uninstalled, a task
        // never to be done again): that tab in front, as the user looks there
        const QTabBar* tabs = list->findChild<QTabBar*>();
        const auto onSomeTab = [&] {
            bool on = holds();
            for (int tab = 0; !on && tabs && tab < tabs->count(); ++tab) {
                list->setCurrentTab(tab);
                on = holds();
            }
            return on;
        };
        // a row listed under the record another list highlights (a voyage's
        // leg): that record highlighted first
        bool held = onSomeTab();
        for (ui::BrowseList* other : caller.findChildren<ui::BrowseList*>())
            for (int i = 0; !held && other != list && i < other->rowCount(); ++i) {
                other->setCurrentIndex(i);
                held = onSomeTab();
            }
        if (!held)
            return false;
        const db::KeptFile kept(list->table().access());
        const bool read = list->readSelection();
        if (!read || list->table().access().currentRowid() != row)
            return false;
    } else if (list && !list->isEmpty()) {
        const int chosen = rowToCall ? rowToCall(*list) : -1;
        list->setCurrentIndex(chosen >= 0 && chosen < list->rowCount() ? chosen : 0);
    }
    if (list && list->isEmpty() && request != sys::InsertRecord) {
        addRow(caller, *list, scope ? scope : &caller);
        // a list of what stands under another list's record (a planned voyage's
        // legs) has one once that list has a record
        auto* own = qobject_cast<ui::ListWindow*>(&caller);
        if (list->isEmpty() && own && &own->list() != list && own->list().isEmpty()) {
            addRow(caller, own->list(), &caller);
            addRow(caller, *list, scope ? scope : &caller);
        }
    }
    if (t.caption.isEmpty() && (!list || (request != sys::InsertRecord && list->isEmpty())))
        return false;
    // a button that acts on a row is enabled once its list has one, so it is judged
    // only after the list was given its row
    if (button && !button->isEnabled())
        return false;   // another window than the one the path went through
    if (!t.caption.isEmpty())
        readyToGoOn(caller);
    bool opened = false;
    expectedName_ = expect;
    expected_ = [&](ui::Window& w) {
        if (!expect.isEmpty() && w.procedureName() != expect) {
            unexpected << w.procedureName();
            return;
        }
        opened = true;
        onCalled(w);
    };
    if (button) {
        showTabOf(button);
        button->click();
    } else if (auto* panel = qobject_cast<ui::ListPanel*>(scope)) {
        panel->callForm(request);
    } else if (auto* l = qobject_cast<ui::ListWindow*>(&caller)) {
        l->callForm(request);
    }
    expected_ = {};
    expectedName_.clear();
    return opened;
}

void Driver::press(ui::Window& w, const QString& caption, const OnWindow& then)
{
    const ui::InRecordsOf in(&w);
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (!button && captionOf(b) == caption)
            button = b;
    if (!button) {
        unexpected << QStringLiteral("(no button \"%1\" on %2)").arg(caption, w.procedureName());
        return;
    }
    QPointer<ui::Window> guard(&w);
    expectedName_.clear();
    expected_ = then ? then : OnWindow([this](ui::Window& next) {
        if (auto* f = qobject_cast<ui::FormWindow*>(&next); f && fill)
            fill(*f);
    });
    showTabOf(button);
    button->click();
    // a window still open called none, or has called it already
    if (guard && guard->isVisible())
        expected_ = {};
}

void Driver::addRow(ui::Window& caller, ui::BrowseList& list, QWidget* scope)
{
    if (!fill)
        return;
    const ui::InRecordsOf in(&caller);
    const OnWindow filling = [this](ui::Window& w) {
        if (auto* f = qobject_cast<ui::FormWindow*>(&w); f && f->request() == sys::InsertRecord) {
            series << f->procedureName();
            fill(*f);
        }
    };
    expected_ = filling;
    // a window that closes meanwhile (its record gone) is given no more rows
    const QPointer<ui::BrowseList> alive(&list);
    if (auto* panel = qobject_cast<ui::ListPanel*>(scope))
        panel->callForm(sys::InsertRecord);
    else if (auto* l = qobject_cast<ui::ListWindow*>(&caller))
        l->callForm(sys::InsertRecord);
    if (!alive) {
        expected_ = {};
        return;
    }
    list.refresh();
    for (QAbstractButton* b : callingButtons(caller)) {
        if (!alive || !list.isEmpty())
            break;
        if (scope != &caller && !scope->isAncestorOf(b))
            continue;
        expected_ = filling;
        b->click();
        expected_ = {};
        if (alive)
            list.refresh();
    }
    expected_ = {};
}

void Driver::prepare(ui::Window& w)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if ((b->text() == QLatin1String("Todas") || b->text() == QStringLiteral("En el último año"))
            && b->isEnabled() && b->isVisibleTo(&w)) {
            b->click();
            // and goes to the first of them: a wider period keeps the row a
            // narrower one highlighted
            if (auto* list = qobject_cast<ui::ListWindow*>(&w))
                list->list().top();
            return;
        }
}

void Driver::shown(ui::Window* w)
{
    if (!w->isRunningModally())
        return;
    QPointer<ui::Window> guard(w);
    // the window called is the one in front, as the user works in it, and the
    // one that called it is again once it has closed
    QPointer<QWidget> caller = QApplication::activeWindow();
    const auto backToCaller = qScopeGuard([caller] {
        if (caller)
            QApplication::setActiveWindow(caller);
    });
    QApplication::setActiveWindow(w);
    // the next form of a series that came back after its OK is not the one
    // the caller waits for
    const bool again = series.contains(w->procedureName()) && !expectedName_.isEmpty()
                       && w->procedureName() != expectedName_;
    if (expected_ && !again) {
        const OnWindow action = std::exchange(expected_, {});
        expectedName_.clear();
        action(*w);
    } else if (series.contains(w->procedureName())) {
        // the next of a series, closed untouched
    } else if (auto* list = qobject_cast<ui::ListWindow*>(w); list && list->isSelecting()) {
        if (beforePick)
            beforePick(*list);
        ui::BrowseList& rows = list->list();
        if (!rows.isEmpty()) {
            // another record than the one the list opens on, and another each time
            int row = (picks + 1) % rows.rowCount();
            if (row == rows.currentIndex() && rows.rowCount() > 1)
                row = (row + 1) % rows.rowCount();
            rows.setCurrentIndex(row);
            list->selectRecord();
            ++picks;
        } else {
            ++emptyPicks;
        }
    } else if (!okFollowers) {
        unexpected << w->procedureName();
    } else {
        leftUntouched << w->procedureName();
    }
    closing_ = true;
    if (guard && guard->isVisible() && !guard->close() && guard)
        guard->finish(sys::RequestCancelled);
    closing_ = false;
}

// Every window a user reaches from `starts`, and how: each window reached is
// opened, and each of its buttons pressed with a probe, which names the window the
// button calls without opening it. A call that `earlier` surveys made is not
// followed again.
Survey discover(Driver& d, const QStringList& starts, const QList<const Survey*>& earlier)
{
    Survey s;
    QList<Path> queue;
    for (const QString& start : starts)
        queue << Path{start, {}};
    QSet<QString> visited;
    while (!queue.isEmpty()) {
        const Path path = queue.takeFirst();
        const QString target = path.steps.isEmpty() ? QString() : path.steps.last().window;
        if (!target.isEmpty() && visited.contains(target))
            continue;
        QList<std::pair<Trigger, QString>> calls;
        QString reachedName;
        d.reach(path, [&](ui::Window& w) {
            reachedName = w.procedureName();
            if (visited.contains(reachedName))
                return;
            visited << reachedName;
            s.pathTo.insert(reachedName, path);
            if (auto* form = qobject_cast<ui::FormWindow*>(&w)) {
                s.forms << reachedName;
                s.tableOf.insert(reachedName, form->table().label());
                if (form->request() == sys::InsertRecord)
                    s.onNewRecord << reachedName;
                if (w.subWindow())
                    s.modeless << reachedName;
            }
            if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && w.subWindow() && path.steps.isEmpty())
                s.framedLists.insert(reachedName, l->list().table().label());
            d.readyToGoOn(w);
            // its lists have rows, so that what is done on a row can be seen
            if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && l->list().isEmpty() && !l->isSelecting())
                d.addRow(w, l->list(), &w);
            for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
                if (p->list().isEmpty() && !p->isReadOnly())
                    d.addRow(w, p->list(), p);
            // The lists' own requests, with a probe: what each opens (a list's insert
            // may call another form than its change); a change on a list still empty
            // goes to the list's form.
            const auto listCalls = [&](const QString& table, int ordinal, const QString& formName,
                                       const std::function<void(int)>& request, bool empty) {
                for (int r : {int(sys::InsertRecord), int(sys::ChangeRecord)}) {
                    QList<std::pair<QString, int>> probed;
                    ui::Window::setProbe(
                        [&](ui::Window* called) { probed << std::pair{called->procedureName(), called->request()}; });
                    request(r);
                    ui::Window::setProbe({});
                    if (probed.isEmpty() && r == sys::ChangeRecord && empty)
                        probed << std::pair{formName, r};
                    for (const auto& [called, calledRequest] : probed)
                        calls << std::pair{Trigger{table, ordinal, {}, calledRequest}, called};
                }
            };
            if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && !l->formProcedure().isEmpty()) {
                if (!l->list().isEmpty())
                    l->list().setCurrentIndex(0);
                listCalls({}, 0, l->formProcedure(), [l](int r) { l->callForm(r); }, l->list().isEmpty());
            }
            QHash<QString, int> seen;
            for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>()) {
                const QString table = p->list().table().label();
                const int ordinal = seen[table]++;
                if (p->formProcedure().isEmpty())
                    continue;
                if (!p->list().isEmpty())
                    p->list().setCurrentIndex(0);
                listCalls(table, ordinal, p->formProcedure(), [p](int r) { p->callForm(r); }, p->list().isEmpty());
            }
            QPointer<ui::Window> guard(&w);
            // and last OK, after which a form may open the next step (a GPS file's
            // settings, then its import)
            QList<QAbstractButton*> buttons = callingButtons(w);
            if (auto* form = qobject_cast<ui::FormWindow*>(&w); form && form->okButton()->isVisibleTo(form)
                                                                  && form->okButton()->isEnabled())
                buttons << form->okButton();
            for (QAbstractButton* b : buttons) {
                QPointer<QAbstractButton> button(b);
                QList<std::pair<QString, int>> probed;
                if (button && guard && guard->isVisible())
                    showTabOf(button);
                ui::Window::setProbe([&](ui::Window* called) { probed << std::pair{called->procedureName(), called->request()}; });
                {
                    // what the button wrote is taken back: the windows found after
                    // it see the data as the user left it (a leg not yet closed, a
                    // voyage still to depart)
                    db::Transaction undone;
                    if (button && guard && guard->isVisible())
                        button->click();
                }
                ui::Window::setProbe({});
                if (!guard || !button)
                    break;
                for (const auto& [called, request] : probed)
                    calls << std::pair{triggerOf(w, button, request), called};
            }
        });
        if (reachedName.isEmpty())
            continue;
        // a window reached on a record that stays (a change) before one reached on a
        // new record, which its cancel takes away with what was added under it
        std::stable_sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
            return (a.first.request == sys::ChangeRecord) > (b.first.request == sys::ChangeRecord);
        });
        for (const auto& [trigger, called] : calls) {
            s.callers.insert(called, {reachedName, trigger});
            // a call an earlier survey made leads where it led then
            const bool known = std::any_of(earlier.begin(), earlier.end(), [&](const Survey* e) {
                return e->callers.contains(called, {reachedName, trigger});
            });
            if (!known && !visited.contains(called) && called != reachedName) {
                Path next = s.pathTo.value(reachedName, path);
                next.steps << Step{trigger, called};
                queue << next;
            }
        }
    }
    s.forms.sort();
    return s;
}

QSet<QString> formsOfTheRegistry()
{
    QSet<QString> forms;
    for (const QString& name : ui::registeredProcedures())
        for (const int request : {0, int(sys::InsertRecord), int(sys::ChangeRecord), int(sys::ViewRecord)}) {
            QString window;
            bool isForm = false;
            ui::Window::setProbe([&](ui::Window* w) {
                if (window.isEmpty()) {
                    window = w->procedureName();
                    isForm = qobject_cast<ui::FormWindow*>(w) != nullptr;
                }
            });
            {
                // what a procedure does before its window opens is taken back
                const db::Transaction undone;
                GLOBALREQUEST = request;
                ui::callProcedure(name);
            }
            ui::Window::setProbe({});
            GLOBALREQUEST = 0;
            if (isForm)
                forms << window;
        }
    return forms;
}

} // namespace test::walk
