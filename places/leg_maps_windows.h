#pragma once

#include <QString>
#include <functional>

// The files of other software (charts, tracks, photos, documents) linked to a
// leg, and the form of one link. A leg's files are those of its voyage that carry
// its departure date and time; the leg is the one the caller leaves in the
// VIAJESTRA buffer, under the voyage in the VIAJESCAB buffer. The live voyage's
// windows are these, declared with their own names.
namespace places {

struct LegMapsDeclared {
    QString procedure = QStringLiteral("BrowseViajesMpxTramo");
    QString form = QStringLiteral("ViajesMPxTramo:Ficha");
    // Where the route is chosen for a leg that has no points yet.
    QString routeWindow = QStringLiteral("TramoDerrota:Ventana");
    // The voyage whose files are listed; none: the one in the VIAJESCAB buffer.
    std::function<qint64()> voyage{};
};

// Runs the list of a leg's files as the procedure declared.
void runLegMaps(const LegMapsDeclared& declared);
// Runs the form of one link under a procedure name of its own.
void runLegMapForm(const QString& procedure);

} // namespace places
