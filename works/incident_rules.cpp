#include "incident_rules.h"

namespace works {

SolvingRefusal solvingRefusal(qint32 incident, qint32 incidentsBoat, qint32 solutionDate, qint32 currentBoat)
{
    if (incident == 0)
        return SolvingRefusal::NoIncident;
    if (solutionDate > 0)
        return SolvingRefusal::AlreadySolved;
    // the work would be recorded on the current boat, its engine and part ids
    // copied into an incident of a boat that has neither
    if (incidentsBoat != currentBoat)
        return SolvingRefusal::OtherBoat;
    return SolvingRefusal::None;
}

QString solvingMessage(SolvingRefusal refusal, const QString& incidentsBoat)
{
    switch (refusal) {
    case SolvingRefusal::AlreadySolved:
        return QStringLiteral("Este incidente o problema ya fue solucionado!");
    case SolvingRefusal::OtherBoat:
        if (incidentsBoat.isEmpty())
            return QStringLiteral("Este incidente o problema pertenece a otra embarcación!");
        return QStringLiteral("Este incidente o problema pertenece a otra embarcación: el %1.|Para cargar el trabajo "
                              "que lo solucionó, elija el %1 para trabajar.")
            .arg(incidentsBoat);
    default:
        return {};
    }
}

} // namespace works
