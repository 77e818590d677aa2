#pragma once

#include "incident_links.h"

// What recording a work for an incident writes besides the work, in the work's
// transaction: the link between them, and into the incident the engine, secondary
// engine, part and leg the work was done on (zeros too) with its solution date:
// the work's date when this work solved it, else as the other works that solved
// it leave it (applyIncident). Refused, with nothing kept, when another station
// changed the incident meanwhile.
namespace works {

[[nodiscard]] bool solveIncidentWith(IncidentAsRead& incident, qint32 work, bool solved);

} // namespace works
