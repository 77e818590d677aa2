/*
 * Collects one boat's costs for a period into a local run and prints two reports from it. The run
 * is returned on both paths, also when a failed read stops the printing.
 */
#include "statistics_chain.h"

#include "cost_loaders.h"
#include "cost_percentages.h"
#include "supplier_performance.h"

#include "platform/db/read_failure.h"

namespace stats {

CostRun runCostStatistics(qint32 from, qint32 to, qint32 boat)
{
    CostRunParameters p;
    p.from = from;
    p.to = to;
    p.boat = boat;
    CostRun run(p);
    const LoaderOptions options{.statistics = true};
    // the statistics are printed from every cost item or not at all
    const db::ReadWatch reads;
    loadPurchases(run, options);
    loadExpenses(run, options);
    loadWorks(run, options);
    loadFuel(run, options);
    // Checked once after the four loaders, as the watch was set up before the first of them.
    if (reads.failed())
        return run;
    printCostPercentages(run, PercentageForm::Statistics);
    printSupplierPerformance(run, SupplierForm::Statistics);
    return run;
}

} // namespace stats
