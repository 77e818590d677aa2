/*
 * Decides from an incident's number and solution date whether it can still be solved, and words
 * the refusal.
 */
#include "incident_rules.h"

namespace works {

SolvingRefusal solvingRefusal(qint32 incident, qint32 solutionDate)
{
    // Tested before the date, so number 0 gives NoIncident whatever date comes with it.
    if (incident == 0)
        return SolvingRefusal::NoIncident;
    if (solutionDate > 0)
        return SolvingRefusal::AlreadySolved;
    return SolvingRefusal::None;
}

QString solvingMessage(SolvingRefusal refusal)
{
    return refusal == SolvingRefusal::AlreadySolved ? QStringLiteral("Este incidente o problema ya fue solucionado!")
                                                    : QString();
}

} // namespace works
