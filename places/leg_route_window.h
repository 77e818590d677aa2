#pragma once

#include <QString>

// "Derrota seguida": the route followed on a leg, taken from a stored route, from a
// GPS route or track file, or from a map file of other software linked to the leg.
// The caller leaves the voyage in the VIAJESCAB buffer and the leg in VIAJESTRA.
namespace places {

struct LegRouteOptions {
    QString procedure;            // the procedure the window belongs to
    bool offersGpsFile = true;    // the GPS file tick (the voyage under way has none)
};

// Runs the window modally. Whatever is ticked is written in one transaction, or
// nothing is: the window then stays open.
void runLegRouteWindow(const LegRouteOptions& options);

} // namespace places
