#pragma once

#include <QString>
#include <QtGlobal>

// The rules of incidents and problems, apart from any window: which incident a
// work may be recorded for.
namespace works {

// Whether the register may open the solving form on the highlighted incident.
enum class SolvingRefusal {
    None,           // pending, of whichever boat: the form opens, for a work of its boat
    NoIncident,     // nothing highlighted: nothing happens
    AlreadySolved,  // it has a solution date
};
SolvingRefusal solvingRefusal(qint32 incident, qint32 solutionDate);
// What the user is told (empty: nothing).
QString solvingMessage(SolvingRefusal refusal);

} // namespace works
