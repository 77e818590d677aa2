// The route followed on the current leg and the files of other software linked
// to it: the places' windows of a leg's route, declared under the voyage under
// way's own names. The list is the live voyage's (the module voyage), and a leg
// without points chooses its route in the window without the GPS file, which the
// voyage under way loads elsewhere.
#include "keln7.h"

#include "places/leg_maps_windows.h"
#include "places/leg_route_window.h"
#include "platform/ui/procedures.h"

void BrowseViajesMpxTramoTravActual()
{
    places::LegMapsDeclared declared;
    declared.procedure = QStringLiteral("BrowseViajesMpxTramoTravActual");
    declared.form = QStringLiteral("ViajesMPxTramoTravActual:Ficha");
    declared.routeWindow = QStringLiteral("TramoDerrotaTravActual:Ventana");
    declared.voyage = [] { return KELN7::MOD::CODIDENTVIAJE.get(); };
    places::runLegMaps(declared);
}

void ViajesMPxTramoTravActualFicha() { places::runLegMapForm(QStringLiteral("ViajesMPxTramoTravActual:Ficha")); }

void TramoDerrotaTravActualVentana()
{
    places::runLegRouteWindow({QStringLiteral("TramoDerrotaTravActual:Ventana"), false});
}

KELN_PROCEDURE(BrowseViajesMpxTramoTravActual)
KELN_PROCEDURE_NAMED("ViajesMPxTramoTravActual:Ficha", ViajesMPxTramoTravActualFicha)
KELN_PROCEDURE_NAMED("TramoDerrotaTravActual:Ventana", TramoDerrotaTravActualVentana)
