// The maintenance-cost comparison the works list prints after its works: the
// current boat's works of the list's period into a run of their own, then
// "Comparativo de gastos de mantenimiento" over them, also when the copy was
// cancelled (on the works copied so far).
#include "data/dictionary.h"
#include "platform/db/read_failure.h"
#include "platform/ui/procedures.h"
#include "stats/cost_loaders.h"
#include "stats/cost_percentages.h"
#include "works/keln4.h"

void ProcesoTrabajosManteCompleto()
{
    // the period is copied as the copy starts: the works list may move it meanwhile
    stats::CostRunParameters p;
    p.from = qint32(KELN4::MOD::DESDE.get());
    p.to = qint32(KELN4::MOD::HASTA.get());
    p.boat = qint32(GLO::NROINTERNO.get());
    stats::CostRun run(p);
    // a work's row as every cost run has it; the comparison reads only its date,
    // description, amount, task and maintenance type
    const db::ReadWatch reads;
    stats::loadWorks(run);
    if (!reads.failed())   // printed from every work or not at all
        stats::printCostPercentages(run, stats::PercentageForm::Works);
}

KELN_PROCEDURE(ProcesoTrabajosManteCompleto)
