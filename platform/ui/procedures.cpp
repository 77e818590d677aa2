#include "procedures.h"

#include "platform/sys/error_manager.h"
#include "platform/sys/requests.h"
#include "platform/sys/termination.h"

#include <QHash>

namespace ui {
namespace {

QHash<QString, ProcedureFunction>& registry()
{
    static QHash<QString, ProcedureFunction> procedures;
    return procedures;
}

QMdiArea* pendingArea = nullptr;

} // namespace

void registerProcedure(const char* name, ProcedureFunction function)
{
    registry().insert(QString::fromLatin1(name), function);
}

bool isRegistered(const QString& name)
{
    return registry().contains(name);
}

void callProcedure(const QString& name)
{
    const ProcedureFunction f = registry().value(name);
    if (sys::leaving()) {
        // the rest of a chain gives way to a request to end the program
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    if (!f) {
        GLOBALREQUEST = 0;
        sys::ErrorManager errors;
        errors.raise(24, name);
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    f();
}

void startProcedure(const QString& name, QMdiArea* area)
{
    GLOBALREQUEST = 0;
    pendingArea = area;
    callProcedure(name);
    pendingArea = nullptr;
}

QMdiArea* takeMdiArea()
{
    QMdiArea* area = pendingArea;
    pendingArea = nullptr;
    return area;
}

} // namespace ui
