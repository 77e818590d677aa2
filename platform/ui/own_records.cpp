#include "own_records.h"

#include "window.h"

#include "platform/db/file_manager.h"
#include "platform/db/table.h"

#include <QHash>

namespace ui {
namespace {

struct Contexts {
    RecordContext current = 0;
    // how many open windows hold each table
    QHash<db::Table*, int> held;
    QHash<const Window*, QList<db::Table*>> holders;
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
        current = context;
    }
};

Contexts& contexts()
{
    static Contexts c;
    return c;
}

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
        ++c.held[t];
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
    for (db::Table* t : tables) {
        if (--c.held[t] > 0)
            continue;
        // Held by no window any longer: the buffers stay as the context in front
        // left them, and what the others kept of the table goes.
        c.held.remove(t);
        for (auto& kept : c.kept)
            kept.remove(t);
    }
}

bool isHeld(const db::Table& table)
{
    return contexts().held.contains(const_cast<db::Table*>(&table));
}

void startRecordContext(RecordContext context)
{
    Contexts& c = contexts();
    if (context == c.current)
        return;
    QHash<db::Table*, db::FileManager::State>& states = c.kept[context];
    states.clear();
    for (auto it = c.held.constBegin(); it != c.held.constEnd(); ++it)
        states.insert(it.key(), it.key()->access().state());
}

void endRecordContext(RecordContext context)
{
    if (context != 0 && context != contexts().current)
        contexts().kept.remove(context);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    const InRecordsOf in(receiver);
    return QApplication::notify(receiver, event);
}

} // namespace ui
