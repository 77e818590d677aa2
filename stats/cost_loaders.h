#pragma once

#include "cost_rows.h"

#include "platform/ui/process.h"

#include <functional>

// The loaders that gather a run's cost rows, each a process with its progress
// window: the fuel of each leg, the purchases of the boat and its components, the
// expenses and the works. They only append rows to their run; every record buffer
// they read through is as it was when they end. A loader that finds nothing shows
// message 22, one cancelled keeps the rows appended so far; either way its chain
// goes on.
namespace stats {

// Which chain a loader serves: the general one, the one by expense concept (works
// take the concept of their maintenance type) or the one by maintenance type
// (expenses take the type of their concept).
enum class CostChainKind { General, ByConcept, ByMaintenanceType };

struct LoaderOptions {
    CostChainKind kind = CostChainKind::General;
    // The statistics' rows: no filters, no minutes for a work without a task, no
    // engine on an engine's purchase row.
    bool statistics = false;
};

using LoaderOutcome = ui::Process::Outcome;

// "Procesando consumo de combustible"
LoaderOutcome loadFuel(CostRun& run, const LoaderOptions& options = {});
// "Procesando compras realizadas"
LoaderOutcome loadPurchases(CostRun& run, const LoaderOptions& options = {});
// "Procesando gastos realizados"
LoaderOutcome loadExpenses(CostRun& run, const LoaderOptions& options = {});
// "Procesando trabajos realizados"
LoaderOutcome loadWorks(CostRun& run, const LoaderOptions& options = {});

// The purchases of the boat in the BARCOS buffer that the period and filters take,
// in the walk's order: the boat, each engine with its own parts and then its legs
// with theirs, the secondary engines with their parts, the accessories, the
// equipment. A part fitted on a leg is the leg's: it comes once, after its leg.
void walkPurchases(const CostRunParameters& parameters, const LoaderOptions& options,
                   const std::function<void(CostRow)>& take);

// What an expense or a work is charged to: the same seven links a run can be
// limited to; and the owners of its part when it has one still in the register.
using CostLinks = CostFilters;
struct PartOwners {
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondaryEngine = 0;
};
// Whether a run's filters take an item: always without filters, else when any set
// filter names it (an engine, leg or secondary engine also through the item's part).
bool filtersTake(const CostFilters& filters, const CostLinks& item, const PartOwners* partOwners);

} // namespace stats
