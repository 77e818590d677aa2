#pragma once

#include "cost_rows.h"

// The cost statistics of a period: the loaders without filters append the
// purchases, the expenses, the works and the fuel of the current boat to a run of
// their own, then the percentage and supplier reports print it. A cancelled or
// empty step does not stop the chain.
namespace stats {

// The run, once the reports are closed (for whoever looks at what was printed).
CostRun runCostStatistics(qint32 from, qint32 to, qint32 boat);

} // namespace stats
