#include "own_records.h"

#include "message_box_port.h"
#include "plain_labels.h"
#include "program_keys.h"
#include "window.h"

#include "platform/db/file_manager.h"
#include "platform/db/table.h"
#include "platform/sys/requests.h"

#include <QHash>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QSet>

namespace ui {
namespace {

// A procedure called by another, running: what its caller's buffers held as it
// was called, what it used meanwhile and what it answers with.
struct Call {
    RecordContext caller = 0;
    QList<std::pair<db::Table*, db::FileManager::State>> kept;
    QSet<db::Table*> touched;
    QList<db::Table*> answered;
};

struct Contexts {
    RecordContext current = 0;
    // the InRecordsOf that said whose records their work is, one inside another
    int declared = 0;
    // a timer or queued call outside every window is being handled
    bool windowless = false;
    std::function<void(const QString&)> strayGuard;
    // the procedures called by others now running, the innermost last
    QList<Call> calls;
    // how many holders keep each table apart: the open windows that hold it (a form
    // its record) and the contexts that have used it
    QHash<db::Table*, int> held;
    QHash<const Window*, QList<db::Table*>> holders;
    // the tables each context (but the program's own) has used while it lives
    QHash<RecordContext, QSet<db::Table*>> used;
    // the tables the program's own context has used since a window of a procedure
    // started from the menu began to be made: its set-up's, which its context takes
    // as its own as it opens
    QSet<db::Table*> setUp;
    // the buffers change hands: what is put back is no use of a table
    bool switching = false;
    // the events being handled, one inside another
    int depth = 0;
    // the state of the held tables kept for each context while another's is in the
    // buffers
    QHash<RecordContext, QHash<db::Table*, db::FileManager::State>> kept;

    void switchTo(RecordContext context)
    {
        if (context == current)
            return;
        // both made first: neither reference is moved by making the other
        kept[current];
        kept[context];
        QHash<db::Table*, db::FileManager::State>& away = kept.find(current).value();
        QHash<db::Table*, db::FileManager::State>& back = kept.find(context).value();
        switching = true;
        for (auto it = held.constBegin(); it != held.constEnd(); ++it) {
            db::FileManager& access = it.key()->access();
            away.insert(it.key(), access.state());
            const auto mine = back.constFind(it.key());
            if (mine != back.constEnd()) {
                access.setState(*mine);
                back.erase(mine);
            } else {
                // a context that has read nothing of the table yet writes no record
                // another one read
                access.clearPosition();
            }
        }
        switching = false;
        current = context;
    }

    void hold(db::Table* table) { ++held[table]; }

    void release(db::Table* table)
    {
        const auto it = held.find(table);
        if (it == held.end() || --it.value() > 0)
            return;
        // Held by nobody any longer: the buffers stay as the context in front left
        // them, and what the others kept of the table goes.
        held.erase(it);
        for (auto& k : kept)
            k.remove(table);
    }

    void use(db::Table& table)
    {
        if (switching)
            return;
        for (Call& call : calls)
            call.touched.insert(&table);
        if (windowless && declared == 0 && strayGuard)
            strayGuard(table.label());
        if (current == 0) {
            setUp.insert(&table);
            return;
        }
        QSet<db::Table*>& mine = used[current];
        if (mine.contains(&table))
            return;
        // From its first use on, the context keeps its own state of the table: the
        // buffers hold it now, and every other context starts from none of its own.
        mine.insert(&table);
        hold(&table);
    }
};

Contexts& contexts()
{
    static Contexts c;
    return c;
}

void noteUse(db::Table& table)
{
    contexts().use(table);
}

// Every use of a table through the data layer reaches the contexts.
const bool watchingUses = (db::Table::setUseHook(&noteUse), true);

} // namespace

RecordContext currentRecordContext()
{
    return contexts().current;
}

Window* windowOf(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent())
        if (auto* w = qobject_cast<const Window*>(o))
            return const_cast<Window*>(w);
    return nullptr;
}

InRecordsOf::InRecordsOf(const QObject* object)
{
    if (const Window* w = windowOf(object)) {
        previous_ = contexts().current;
        switched_ = true;
        ++contexts().declared;
        contexts().switchTo(w->recordContext());
    }
}

InRecordsOf::InRecordsOf(RecordContext context) : switched_(true), previous_(contexts().current)
{
    ++contexts().declared;
    contexts().switchTo(context);
}

InRecordsOf::~InRecordsOf()
{
    if (switched_) {
        --contexts().declared;
        contexts().switchTo(previous_);
    }
}

void setStrayWorkGuard(std::function<void(const QString& table)> guard)
{
    contexts().strayGuard = std::move(guard);
}

CalledRecords::CalledRecords()
{
    Contexts& c = contexts();
    Call call;
    call.caller = c.current;
    const QList<db::Table*>& tables = db::Table::all();
    call.kept.reserve(tables.size());
    for (db::Table* t : tables)
        call.kept.append({t, t->access().state()});
    c.calls.append(std::move(call));
}

CalledRecords::~CalledRecords()
{
    Contexts& c = contexts();
    const Call call = c.calls.takeLast();
    // the caller's records, whatever window had the last event as the call returned
    c.switchTo(call.caller);
    const bool completed = GLOBALRESPONSE == sys::RequestCompleted;
    c.switching = true;
    for (const auto& [table, state] : call.kept) {
        if (completed && call.answered.contains(table))
            continue;
        db::FileManager& access = table->access();
        if (call.touched.contains(table) || !access.standsAs(state))
            access.setState(state);
    }
    c.switching = false;
    // what it answers with is what the procedure calling it holds now
    if (completed && !c.calls.isEmpty())
        for (db::Table* t : call.answered)
            c.calls.last().touched.insert(t);
}

void answerCaller(const QList<db::Table*>& tables)
{
    Contexts& c = contexts();
    if (c.calls.isEmpty())
        return;
    for (db::Table* t : tables)
        if (t && !c.calls.last().answered.contains(t))
            c.calls.last().answered.append(t);
}

void holdTables(const Window& window, const QList<db::Table*>& tables)
{
    Contexts& c = contexts();
    releaseTables(window);
    const InRecordsOf in(window.recordContext());
    QList<db::Table*> unique;
    for (db::Table* t : tables)
        if (t && !unique.contains(t))
            unique << t;
    // A table held for the first time: the buffers hold the state of the window's
    // context now, and every other context starts from none of its own.
    for (db::Table* t : std::as_const(unique))
        c.hold(t);
    c.holders.insert(&window, unique);
}

void releaseTables(const Window& window)
{
    Contexts& c = contexts();
    const auto it = c.holders.constFind(&window);
    if (it == c.holders.constEnd())
        return;
    const QList<db::Table*> tables = *it;
    c.holders.erase(it);
    for (db::Table* t : tables)
        c.release(t);
}

bool isHeld(const db::Table& table)
{
    return contexts().held.contains(const_cast<db::Table*>(&table));
}

void beginProcedureSetUp()
{
    Contexts& c = contexts();
    if (c.current == 0)
        c.setUp.clear();
}

void startRecordContext(RecordContext context)
{
    Contexts& c = contexts();
    if (context == c.current)
        return;
    // what its set-up read is the procedure's own from now on
    if (c.current == 0) {
        QSet<db::Table*>& mine = c.used[context];
        for (db::Table* t : std::as_const(c.setUp))
            if (!mine.contains(t)) {
                mine.insert(t);
                c.hold(t);
            }
        c.setUp.clear();
    }
    QHash<db::Table*, db::FileManager::State>& states = c.kept[context];
    states.clear();
    for (auto it = c.held.constBegin(); it != c.held.constEnd(); ++it)
        states.insert(it.key(), it.key()->access().state());
}

void endRecordContext(RecordContext context)
{
    Contexts& c = contexts();
    if (context == 0)
        return;
    // Ending while its records are in the buffers (its last window deleted in its
    // own event): the program's own come back, and nothing is kept, held or noted
    // any longer for a context that is no more.
    if (context == c.current)
        c.switchTo(0);
    if (const auto it = c.used.find(context); it != c.used.end()) {
        const QSet<db::Table*> tables = it.value();
        c.used.erase(it);
        for (db::Table* t : tables)
            c.release(t);
    }
    c.kept.remove(context);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    showLabelsAsWritten();
    answerKeysEverywhere();
    titleBoxesByTheirWindow();
}

namespace {

// Work Qt delivers later, by a timer or as a queued call: outside every window it
// is the program's own, whoever had the last event.
bool delayedWork(const QEvent* event)
{
    return event->type() == QEvent::Timer || event->type() == QEvent::MetaCall;
}

// What the user does to the program itself (its menus, its frame): the program's
// own context, not the one of the window that had the last event.
bool userInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

void afterDelay(QObject* window, int ms, std::function<void()> work)
{
    QTimer::singleShot(ms, window, [window, work = std::move(work)] {
        const InRecordsOf in(window);
        work();
    });
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    Contexts& c = contexts();
    RecordContext target = c.current;
    const bool wasWindowless = c.windowless;
    if (const Window* w = windowOf(receiver)) {
        target = w->recordContext();
        c.windowless = false;
    } else if (userInput(event)) {
        target = 0;
    } else if (delayedWork(event)) {
        target = 0;
        c.windowless = true;
    }
    const auto windowlessBack = qScopeGuard([&c, wasWindowless] { c.windowless = wasWindowless; });
    // Straight from an event loop, the buffers stay with the context the event
    // reached until an event reaches another: a window in front pays nothing for
    // the windows beside it. An event sent from inside another's handling (a
    // close sent by a delete, a message's own loop), or from outside every loop,
    // gives the buffers back as it returns to whoever sent it.
    const bool lasting = c.depth == 0 && QThread::currentThread()->loopLevel() > 0;
    if (lasting) {
        c.switchTo(target);
        ++c.depth;
        const bool done = QApplication::notify(receiver, event);
        --c.depth;
        return done;
    }
    const RecordContext previous = c.current;
    c.switchTo(target);
    ++c.depth;
    const bool done = QApplication::notify(receiver, event);
    --c.depth;
    c.switchTo(previous);
    return done;
}

} // namespace ui
