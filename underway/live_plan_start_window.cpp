// A planned voyage carried out live: the plan's header with the departure check
// list of a new voyage, on the plan's departure leg. Until "Partir" the plan stays
// as planned: what a step saves stays with the plan, as a change made in the
// plan's own forms would, and "Cancelar" or the close box leave it a plan.
#include "keln7.h"
#include "live_plan_start.h"
#include "live_state.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

void AltaTravesiaActualdesdePlani()
{
    using namespace KELN7;
    const qint32 plan = qint32(MOD::VIAJEPLANI.get());
    if (!underway::readHeader(plan) || VCB::MARACTU != voyages::kPlanned) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // the voyage made now shows what its boat has now; "Rol listo" or "Partir" keep it
    voyages::presetEquipmentOfBoat(qint32(VCB::CODIDENT.get()));
    underway::clearModuleLeg();
    MOD::CODIDENTVIAJE = plan;
    MOD::LUGPARTIDA = underway::planDeparturePlace();
    underway::runDepartureChecklist({QStringLiteral("AltaTravesiaActualdesdePlani"),
                                     QStringLiteral("Nueva travesía planificada del "), &underway::startPlannedVoyage,
                                     [] { return true; }, false, voyages::Moment{db::today(), db::clockTime()}});
}

KELN_PROCEDURE(AltaTravesiaActualdesdePlani)
