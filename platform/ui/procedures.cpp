/*
 * Maps procedure names to functions and runs them by name. A call looks its name up, running the
 * library source if one is set and the name is missing, then runs the function between two notices
 * to the watch. Request and response travel through globals, and a call that cannot run still
 * clears the one and answers cancelled in the other.
 */
#include "procedures.h"

#include "own_records.h"
#include "window.h"

#include "platform/sys/error_manager.h"
#include "platform/sys/requests.h"
#include "platform/sys/termination.h"

#include <QHash>

#include <utility>

namespace ui {
namespace {

QHash<QString, ProcedureFunction>& registry()
{
    // Built on first use, since registrations run while libraries initialise their own statics, in
    // no fixed order.
    static QHash<QString, ProcedureFunction> procedures;
    return procedures;
}

QMdiArea* pendingArea = nullptr;

std::function<void(const QString&, bool)>& callWatch()
{
    static std::function<void(const QString&, bool)> watch;
    return watch;
}

std::function<void()>& procedureSource()
{
    static std::function<void()> source;
    return source;
}

ProcedureFunction lookUp(const QString& name)
{
    auto found = registry().constFind(name);
    if (found != registry().constEnd())
        return *found;
    if (procedureSource()) {
        // the libraries are loaded once: a name still missing is not built
        const std::function<void()> load = std::exchange(procedureSource(), {});
        // The source is already emptied here, so a lookup made during loading cannot start a
        // second load.
        load();
        return registry().value(name);
    }
    return nullptr;
}

} // namespace

void registerProcedure(const char* name, ProcedureFunction function)
{
    // A name registered twice keeps the later function.
    registry().insert(QString::fromLatin1(name), function);
}

bool isRegistered(const QString& name)
{
    return lookUp(name) != nullptr;
}

QStringList registeredProcedures()
{
    lookUp(QString());   // the libraries of windows, when they are still to load
    QStringList names = registry().keys();
    names.sort();
    return names;
}

void setProcedureSource(std::function<void()> loadLibraries)
{
    procedureSource() = std::move(loadLibraries);
}

void callProcedure(const QString& name)
{
    if (sys::leaving()) {
        // the rest of a chain gives way to a request to end the program
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    const ProcedureFunction f = lookUp(name);
    if (!f) {
        GLOBALREQUEST = 0;
        sys::ErrorManager errors;
        errors.raise(24, name);
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    if (callWatch())
        callWatch()(name, false);
    {
        // The inner block ends this object before the watch hears of the return.
        const CalledRecords ownRecords;
        f();
    }
    if (callWatch())
        callWatch()(name, true);
}

void setCallWatch(std::function<void(const QString& procedure, bool returning)> watch)
{
    callWatch() = std::move(watch);
}

void startProcedure(const QString& name, QMdiArea* area)
{
    GLOBALREQUEST = 0;
    pendingArea = area;
    const StartedProcedure started;
    callProcedure(name);
    pendingArea = nullptr;
}

QMdiArea* takeMdiArea()
{
    // Cleared as it is taken, so a procedure called from inside the started one gets null and runs
    // modally.
    QMdiArea* area = pendingArea;
    pendingArea = nullptr;
    return area;
}

} // namespace ui
