#pragma once

#include <QString>
#include <QtGlobal>

// The rules of incidents and problems, apart from any window: which incident a
// work may be recorded for.
namespace works {

// Whether the register may open the solving form on the highlighted incident.
enum class SolvingRefusal {
    None,           // pending, of the current boat: the form opens
    NoIncident,     // nothing highlighted: nothing happens
    AlreadySolved,  // it has a solution date
    OtherBoat,      // the current boat's works never solve another boat's incident
};
SolvingRefusal solvingRefusal(qint32 incident, qint32 incidentsBoat, qint32 solutionDate, qint32 currentBoat);
// What the user is told (empty: nothing); another boat's incident names its boat,
// `incidentsBoat`, which the register shows in its row.
QString solvingMessage(SolvingRefusal refusal, const QString& incidentsBoat = {});

} // namespace works
