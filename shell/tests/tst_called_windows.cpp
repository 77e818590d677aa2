// Every window one window calls (a form, a pick list, a step), as each of its
// callers calls it (to add, to change, to delete, to pick, or with a button of
// its own), reached as a user reaches it, cancelled and then confirmed: the
// caller's buffers of every table are, once it returns, what they were as it was
// called, but for what the called window is meant to give back (the record a pick
// list chose, with the rows it joins; the record a form added). Every call made
// meanwhile, nested ones and the calls of the windows' own lookups among them, is
// looked at the same way. The windows and their callers are those the walk finds
// from the menus and panels on the sample logbook.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "platform/db/table.h"
#include "platform/db/view.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

using namespace test::walk;
using namespace shelltest;

class CalledWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCalledWindowLeavesItsCallersRecords_data();
    void everyCalledWindowLeavesItsCallersRecords();
};

namespace {

const Survey& survey()
{
    static const Survey found = [] {
        test::Fixture fixture;
        addSample();
        Driver driver(fixture, rules());
        const Survey none;
        Walk filler(driver, none);
        driver.fill = [&filler](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
        return discover(driver, startingProcedures());
    }();
    return found;
}

// What a called window gives back besides the row its list or form holds, and why.
const QHash<QString, QString> alsoAnswered = {
    {"BrowseViajesPasa", "VIAJESPASA"},   // the voyage's crew row made of the person chosen
};

QList<db::Record> everyBuffer()
{
    QList<db::Record> buffers;
    for (const db::Table* t : db::Table::all())
        buffers << t->save();
    return buffers;
}

// Whether the window is the one a procedure opens: its own, or the form a named
// entry of it opens (a series' "UpdateDetDerroteros:Ingreso" opens the waypoint
// form "UpdateDetDerroteros").
bool isWindowOf(const ui::Window& w, const QString& procedure)
{
    return w.procedureName() == procedure || procedure.startsWith(w.procedureName() + QLatin1Char(':'));
}

// Watches every call of a procedure by another while it lives: the caller's
// buffers as the call begins against what they hold as it returns.
class CallWatch : public QObject {
public:
    CallWatch()
    {
        qApp->installEventFilter(this);
        ui::setCallWatch([this](const QString& procedure, bool returning) {
            if (!returning) {
                calls_.append({procedure, int(GLOBALREQUEST), everyBuffer(), {}});
                return;
            }
            const Call call = calls_.takeLast();
            const QList<db::Record> after = everyBuffer();
            const bool completed = GLOBALRESPONSE == sys::RequestCompleted;
            QStringList changed;
            for (qsizetype i = 0; i < db::Table::all().size(); ++i) {
                db::Table* t = db::Table::all()[i];
                if (call.before.value(i) != after.value(i) && !(completed && call.answers.contains(t)))
                    changed << t->label();
            }
            if (!changed.isEmpty())
                problems << QStringLiteral("%1 (request %2, response %3) changed its caller's %4")
                                .arg(procedure)
                                .arg(call.request)
                                .arg(int(GLOBALRESPONSE))
                                .arg(changed.join(u','));
        });
    }
    ~CallWatch() override { ui::setCallWatch({}); }

    QStringList problems;

protected:
    // What a called window is meant to give back, as it shows: a pick list the row
    // it chooses (and the rows joined to it), a form asked to add the record added.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !calls_.isEmpty())
            if (auto* w = qobject_cast<ui::Window*>(watched);
                w && w->isRunningModally() && isWindowOf(*w, calls_.last().procedure)) {
                if (auto* list = qobject_cast<ui::ListWindow*>(w); list && list->isSelecting()) {
                    calls_.last().answers = list->list().view().tables();
                    if (db::Table* also = db::Table::find(alsoAnswered.value(w->procedureName())))
                        calls_.last().answers << also;
                }
                else if (auto* form = qobject_cast<ui::FormWindow*>(w); form && form->request() == sys::InsertRecord)
                    calls_.last().answers = {&form->table()};
            }
        return false;
    }

private:
    struct Call {
        QString procedure;
        int request = 0;
        QList<db::Record> before;
        QList<db::Table*> answers;
    };
    QList<Call> calls_;
};

// A call as the walk found it: the caller and how it calls (its list's own
// request, or the caption of a button and the request it passes).
QString callNamed(const QString& caller, const Trigger& t)
{
    static const QHash<int, QString> requests = {
        {sys::InsertRecord, QStringLiteral("to add")},   {sys::ChangeRecord, QStringLiteral("to change")},
        {sys::DeleteRecord, QStringLiteral("to delete")}, {sys::SelectRecord, QStringLiteral("to pick")},
        {sys::ViewRecord, QStringLiteral("to view")},
    };
    QString how = t.caption.isEmpty() ? requests.value(t.request, QStringLiteral("request %1").arg(t.request))
                                      : QStringLiteral("\"%1\"").arg(t.caption);
    if (!t.table.isEmpty())
        how += QStringLiteral(" on its ") + t.table + (t.ordinal > 0 ? QStringLiteral("#%1").arg(t.ordinal + 1) : QString());
    if (t.nth > 0)
        how += QStringLiteral(" #%1").arg(t.nth + 1);
    return QStringLiteral("from %1, %2").arg(caller, how);
}

// Each window called, with each of its callers.
QList<std::pair<QString, std::pair<QString, Trigger>>> everyCall()
{
    QList<std::pair<QString, std::pair<QString, Trigger>>> calls;
    QStringList called = survey().callers.uniqueKeys();
    called.sort();
    for (const QString& c : called) {
        QList<std::pair<QString, Trigger>> callers = survey().callers.values(c);
        std::sort(callers.begin(), callers.end(), [](const auto& a, const auto& b) {
            return callNamed(a.first, a.second) < callNamed(b.first, b.second);
        });
        for (const auto& caller : callers)
            calls << std::pair{c, caller};
    }
    return calls;
}

} // namespace

void CalledWindowsTest::everyCalledWindowLeavesItsCallersRecords_data()
{
    QTest::addColumn<int>("call");
    const auto calls = everyCall();
    for (int i = 0; i < calls.size(); ++i)
        if (inThisShare(i))
            QTest::newRow(qPrintable(calls[i].first + QStringLiteral(" ")
                                     + callNamed(calls[i].second.first, calls[i].second.second)))
                << i;
}

void CalledWindowsTest::everyCalledWindowLeavesItsCallersRecords()
{
    QFETCH(int, call);
    const Survey& s = survey();
    const auto calls = everyCall();
    const QString called = calls[call].first;
    const auto [caller, trigger] = calls[call].second;
    test::Fixture fixture;
    addSample();
    Driver driver(fixture, rules());
    Walk filler(driver, s);
    driver.fill = [&filler](ui::FormWindow& f) {
        filler.typeAll(f, 9, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    CallWatch watch;
    int opened = 0;
    for (const bool confirm : {false, true}) {
        driver.reach(s.pathTo.value(caller), [&](ui::Window& w) {
            const bool reached = driver.call(w, trigger, trigger.request, 0, called, [&](ui::Window& c) {
                ++opened;
                if (!confirm)
                    return;   // closed untouched, as the user cancels it
                if (auto* list = qobject_cast<ui::ListWindow*>(&c); list && list->isSelecting()) {
                    if (!list->list().isEmpty())
                        list->selectRecord();
                } else if (auto* form = qobject_cast<ui::FormWindow*>(&c); form && form->request() != sys::ViewRecord) {
                    filler.typeAll(*form, 3, called);
                    filler.ok(*form, called);
                }
            });
            Q_UNUSED(reached);
        });
    }
    // a call that opens no window (a delete) is looked at all the same
    QVERIFY2(watch.problems.isEmpty(), qPrintable(watch.problems.join(QStringLiteral("\n   "))));
    if (opened == 0)
        QSKIP("no window opened on the sample logbook from this caller");
}

KELN_TEST_MAIN(CalledWindowsTest)
#include "tst_called_windows.moc"
