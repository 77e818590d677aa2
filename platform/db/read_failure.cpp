#include "read_failure.h"

#include "database_reason.h"
#include "delete_plan.h"
#include "store.h"
#include "table.h"

#include "platform/sys/error_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSet>
#include <functional>
#include <sqlite3.h>

namespace db {
namespace {

// The tables whose failed reads were told since the user last acted. Watching the
// user's keys and clicks costs nothing while no table is on it.
class ToldTables : public QObject {
public:
    bool contains(const QString& table)
    {
        forgetOnNewStore();
        return tables_.contains(table);
    }

    void add(const QString& table)
    {
        // Without an application nobody acts: every failure is told.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        forgetOnNewStore();
        if (tables_.isEmpty())
            app->installEventFilter(this);
        tables_.insert(table);
    }

    // While a failure is being told, the key or click that answers its box is no
    // new action of the user.
    void telling(bool on) { telling_ += on ? 1 : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool acts = event->type() == QEvent::MouseButtonPress
            || (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat());
        if (acts && telling_ == 0)
            forget();
        return QObject::eventFilter(watched, event);
    }

private:
    void forget()
    {
        tables_.clear();
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    // A store opened again (another data folder, data brought back) is read afresh.
    void forgetOnNewStore()
    {
        const quint64 generation = Store::instance().generation();
        if (generation != generation_) {
            forget();
            generation_ = generation;
        }
    }

    QSet<QString> tables_;
    quint64 generation_ = 0;
    int telling_ = 0;
};

ToldTables& told()
{
    static ToldTables* tables = new ToldTables;   // lives as long as the program
    return *tables;
}

// Tells what befell a table, unless what `toldAs` names was told since the user last
// acted.
void tellOnce(const QString& toldAs, sys::ErrorManager& errors, const Table& table, const QString& reason,
              const std::function<void()>& raise)
{
    ToldTables& tables = told();
    if (tables.contains(toldAs))
        return;
    // Said before the box shows: a read of the same table while it is up stays quiet.
    tables.add(toldAs);
    errors.setFile(theRecords(table));
    errors.setErrorText(reason);
    tables.telling(true);
    raise();
    tables.telling(false);
}

// Counts a failed read of a table and tells it, unless it was told since the user
// last acted.
void tellFailure(sys::ErrorManager& errors, const Table& table, const QString& reason,
                 const std::function<void()>& raise)
{
    Store::instance().noteReadFailure();
    tellOnce(table.storage().label(), errors, table, reason, raise);
}

// Tables that cannot be made for one reason (a full disk) are all one trouble to
// the user: a window that reads six of them says it once, naming the first.
QString unmadeFor(const QString& reason)
{
    return QStringLiteral("\n(not made) ") + reason;   // no table's label begins so
}

} // namespace

bool isReadError(int resultCode)
{
    return resultCode != SQLITE_ROW && resultCode != SQLITE_DONE;
}

void reportReadFailure(sys::ErrorManager& errors, const Table& table, int resultCode)
{
    const int primary = resultCode & 0xff;
    tellFailure(errors, table, databaseReason(resultCode),
                [&] { errors.raise(primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? 28 : 1); });
}

void reportUnmadeTable(sys::ErrorManager& errors, const Table& table, int message, const QString& reason)
{
    Store::instance().noteReadFailure();
    tellOnce(unmadeFor(reason), errors, table, reason, [&] { errors.raiseAsNotice(message); });
}

void reportTableStandingIn(sys::ErrorManager& errors, const Table& table, const QString& reason)
{
    tellOnce(unmadeFor(reason), errors, table, reason, [&] { errors.raiseAsNotice(10); });
}

ReadWatch::ReadWatch() : start_(Store::instance().readFailures()) {}

bool ReadWatch::failed() const
{
    return Store::instance().readFailures() != start_;
}

void ReadWatch::restart()
{
    start_ = Store::instance().readFailures();
}

} // namespace db
