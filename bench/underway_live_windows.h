#pragma once

#include "voyages/voyage_records.h"

#include <QString>
#include <functional>

namespace bench {

// The windows of the leg under way reached from its buttons (the logbook's hub,
// notes and file notes, crew changes, crew-list data, the leg's files and route
// window) each up to shown; the crew list of a leg with 30 crew and 100 crew
// moves laid out; a stored route of 1,000 points copied into a leg. `opening`
// measures one procedure up to shown; `report` prints a figure against 100 ms.
void duringTheLeg(const voyages::LegKey& leg, const std::function<double(const QString&)>& opening,
                  const std::function<void(const char*, double)>& report);

} // namespace bench
