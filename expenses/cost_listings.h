#pragma once

#include "stats/cost_rows.h"

// The cost listings of a run, item by item with a total per month: by date, by
// class (purchases, each maintenance type, each expense concept), by expense
// concept alone and by maintenance type alone. Each is a report over the run's
// boat, previewed as "Listado completo de gastos" with its rows exportable; it
// reads the run's rows and sums into its own variables, writing nothing.
namespace expenses {

enum class CostListing { ByDate, ByClass, ByConcept, ByMaintenanceType };

// The procedure name a listing runs under ("ListadoGastosCompleto", …).
QString procedureOfListing(CostListing listing);

// Runs a listing to its preview; returns when the preview is closed.
void printCostListing(CostListing listing, const stats::CostRun& run);

} // namespace expenses
