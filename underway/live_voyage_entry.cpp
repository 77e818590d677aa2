// The one entry of the voyage under way: it reads from the data where the voyage
// stands and opens the window that fits. Started from the menu, the choice and
// the check list run modally and the leg or between-legs window opens beside the
// rest of the program, which stays usable during a leg of hours.
#include "keln7.h"
#include "live_state.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using namespace KELN7;
using underway::LiveState;

const QString legWindow = QStringLiteral("VentanaTramoTravesiaActual");
const QString betweenLegsWindow = QStringLiteral("VentanaDetalleTravesiaActual");

// The module variables serve one chain of windows: while one is open, a second
// start shows it.
bool chainRunning = false;

ui::Window* openChainWindow(QMdiArea* area)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<ui::Window*>(sub->widget()))
            if (w->procedureName() == legWindow || w->procedureName() == betweenLegsWindow)
                return w;
    return nullptr;
}

void open(const QString& procedure, QMdiArea* area)
{
    GLOBALREQUEST = 0;
    if (area)
        ui::startProcedure(procedure, area);
    else
        ui::callProcedure(procedure);
}

// After the check list or the start of a planned voyage: the leg window when a
// leg has departed, nothing when the voyage was cancelled or is still being
// prepared.
void openLegWhenDeparted(QMdiArea* area)
{
    const underway::LiveVoyage live = underway::readLiveVoyage();
    if (!underway::isLegUnderWay(live.state))
        return;
    underway::loadModuleLeg(live);
    open(legWindow, area);
}

void dispatch(QMdiArea* area, const underway::LiveVoyage& live)
{
    switch (live.state) {
    case LiveState::None:
        underway::clearModuleLeg();
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("VentanaSelecNuevaTravesia"));
        if (MOD::CODIDENTVIAJE.get() == -1) {
            MOD::CODIDENTVIAJE = 0;
            return;
        }
        underway::clearModuleLeg();
        GLOBALREQUEST = 0;
        ui::callProcedure(MOD::VIAJEPLANI.get() > 0 ? QStringLiteral("AltaTravesiaActualdesdePlani")
                                                     : QStringLiteral("AltaTravesiaActual"));
        openLegWhenDeparted(area);
        return;
    case LiveState::Preparing:
        // A voyage whose check list was left (the program died, or a planned voyage
        // was made current): its check list takes it up.
        underway::loadModuleLeg(live);
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("AltaTravesiaActual"));
        openLegWhenDeparted(area);
        return;
    case LiveState::BetweenLegs:
        underway::loadModuleLeg(live);
        open(betweenLegsWindow, area);
        return;
    case LiveState::Unreadable:
        // the read has said why: no new voyage is begun beside one that may be under way
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    default:
        underway::loadModuleLeg(live);
        open(legWindow, area);
        return;
    }
}

} // namespace

void VentanaTraveActual()
{
    QMdiArea* area = ui::takeMdiArea();
    sys::clearRequests();
    // One voyage is under way in the whole data: another boat's is the one shown,
    // and the user, who may have come to begin one of the current boat, is told why.
    const underway::LiveVoyage live = underway::readLiveVoyage();
    if (const QString words = underway::otherBoatsVoyageWords(live, GLO::NROINTERNO.get()); !words.isEmpty())
        sys::notify(words);
    if (ui::Window* running = openChainWindow(area)) {
        running->bringForward();
        return;
    }
    if (chainRunning)
        return;
    chainRunning = true;
    dispatch(area, live);
    chainRunning = false;
    GLOBALRESPONSE = sys::RequestCompleted;
}

KELN_PROCEDURE(VentanaTraveActual)
