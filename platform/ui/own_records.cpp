#include "own_records.h"

#include "window.h"

#include "platform/db/file_manager.h"
#include "platform/db/table.h"

#include <QHash>
#include <QThread>
#include <QTimer>
#include <QSet>

namespace ui {
namespace {

struct Contexts {
    RecordContext current = 0;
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
        contexts().switchTo(w->recordContext());
    }
}

InRecordsOf::InRecordsOf(RecordContext context) : switched_(true), previous_(contexts().current)
{
    contexts().switchTo(context);
}

InRecordsOf::~InRecordsOf()
{
    if (switched_)
        contexts().switchTo(previous_);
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
    if (const auto it = c.used.find(context); it != c.used.end()) {
        const QSet<db::Table*> tables = it.value();
        c.used.erase(it);
        for (db::Table* t : tables)
            c.release(t);
    }
    if (context != c.current)
        c.kept.remove(context);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {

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
    if (const Window* w = windowOf(receiver))
        target = w->recordContext();
    else if (userInput(event))
        target = 0;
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
