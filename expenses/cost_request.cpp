/*
 * Turns what the user chose for a cost report into filters, texts and a chain of steps, and runs
 * that chain. CostFilterChoice keeps an id and a description for each kind of filter, and the
 * lookup functions give the texts for those ids and for the cost types. costChain decides from the
 * kind of report and its parameters which steps are needed, loaders first and printouts after.
 * CostChain::run then passes one CostRun through the steps, so the printouts find in it what the
 * loaders put there.
 */
#include "cost_request.h"

#include "cost_listings.h"
#include "cost_tables.h"

#include "stats/catalogue_texts.h"
#include "stats/supplier_performance.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/read_failure.h"

namespace expenses {
namespace {

// Gives "X Modelo: Y S/N: Z". The labels stay even when a field is blank.
QString brandModelSerial(const db::TextField& brand, const db::TextField& model, const db::TextField& serial)
{
    return db::clipped(brand) + QStringLiteral(" Modelo: ") + db::clipped(model) + QStringLiteral(" S/N: ") +
           db::clipped(serial);
}

// A type that is not found gives an empty text, so a part or accessory can still be described by
// its brand, model and serial number.
QString typeText(db::FileManager& access, db::IntegerField& id, qint64 value, db::Key& key,
                 const db::TextField& text)
{
    return stats::recordText(access, id, value, key, [&] { return db::clipped(text); }).value_or(QString());
}

} // namespace

// A positive id replaces the other filters, except that a leg keeps the engine chosen before it.
// Engine 3 and then leg 5 leaves both; voyage 7 after that leaves only the voyage. Choosing the
// engine after the leg drops the leg.
void CostFilterChoice::accept(CostFilterKind kind, qint32 id, const QString& description)
{
    // No selection: only this kind is emptied and the other filters stay. The id is stored as it
    // came, negative or zero, and the readers below count only positive ones.
    if (id <= 0) {
        ids_[index(kind)] = id;
        descriptions_[index(kind)].clear();
        return;
    }
    // Copied before clear(), which would wipe them.
    const qint32 engine = ids_[index(CostFilterKind::Engine)];
    const QString engineText = descriptions_[index(CostFilterKind::Engine)];
    clear();
    if (kind == CostFilterKind::Leg) {
        ids_[index(CostFilterKind::Engine)] = engine;
        descriptions_[index(CostFilterKind::Engine)] = engineText;
    }
    ids_[index(kind)] = id;
    descriptions_[index(kind)] = description;
}

void CostFilterChoice::clear()
{
    ids_.fill(0);
    for (QString& d : descriptions_)
        d.clear();
}

stats::CostFilters CostFilterChoice::filters() const
{
    // A negative id becomes 0, so the run sees it as no filter. The values below go in by position
    // and are all integers, so the compiler would not notice two of them swapped.
    const auto positive = [this](CostFilterKind k) { return qMax(0, id(k)); };
    return {positive(CostFilterKind::Engine),    positive(CostFilterKind::Leg),
            positive(CostFilterKind::SecondaryEngine), positive(CostFilterKind::Part),
            positive(CostFilterKind::Accessory), positive(CostFilterKind::Voyage),
            positive(CostFilterKind::CrewMember)};
}

QString CostFilterChoice::filterText() const
{
    QString text;
    // The last positive kind in this order gives the text. Leg comes after Engine, so when both
    // are set the leg's description is the one shown. With no filter the text is empty.
    for (CostFilterKind k : {CostFilterKind::Engine, CostFilterKind::Leg, CostFilterKind::SecondaryEngine,
                             CostFilterKind::Part, CostFilterKind::Accessory, CostFilterKind::CrewMember,
                             CostFilterKind::Voyage})
        if (id(k) > 0)
            text = description(k);
    return text.left(80);
}

// Finds the record of the given id and builds its text from the file's fields inside the callback,
// while that record is current. The result is empty when there is no such record, which callers
// can tell from a record with a blank text.
std::optional<QString> filterDescription(CostFilterKind kind, qint32 id)
{
    switch (kind) {
    case CostFilterKind::Engine:
        return stats::recordText(Access::MOTORES, MOT::CODIDENTMOT, id, MOT::PORCODINTERNO,
                                 [] { return brandModelSerial(MOT::MARCA, MOT::MODELO, MOT::NROSERIE); });
    case CostFilterKind::Leg:
        return stats::recordText(Access::PATAS, PAT::CODIDENTPAT, id, PAT::PORCODINTERNO,
                                 [] { return brandModelSerial(PAT::MARCA, PAT::MODELO, PAT::NROSERIE); });
    case CostFilterKind::SecondaryEngine:
        return stats::recordText(Access::MOTORSEC, MTS::CODIDENTSEC, id, MTS::PORCODINTERNO,
                                 [] { return brandModelSerial(MTS::MARCA, MTS::MODELO, MTS::NROSERIE); });
    case CostFilterKind::Part:
        return stats::recordText(Access::PARTES, PAR::CODIDENTPAR, id, PAR::PORCODINTERNO, [] {
            // The part's type is looked up in its own file from within the part's callback, giving
            // "T Marca: X Modelo: Y S/N: Z".
            return typeText(Access::TIPOSPAR, TPA::NROTIPPARTE, PAR::NROTIPPARTE.get(), TPA::PORNROINTTP,
                            TPA::DESCRIPCION)
                + QStringLiteral(" Marca: ") + brandModelSerial(PAR::MARCA, PAR::MODELO, PAR::NROSERIE);
        });
    case CostFilterKind::Accessory:
        return stats::recordText(Access::ACCESORIOS, ACC::CODIDENTACC, id, ACC::PORCODINTERNO, [] {
            return typeText(Access::TIPOSACC, TIA::NROINTTIPACC, ACC::NROINTTIPACC.get(), TIA::PORNROINTTIPACC,
                            TIA::DESCRIPCION)
                + QStringLiteral(" Marca: ") + brandModelSerial(ACC::MARCA, ACC::MODELO, ACC::NROSERIE);
        });
    case CostFilterKind::Voyage:
        return stats::recordText(Access::VIAJESCAB, VCB::CODIDENTVIAJE, id, VCB::PORVIAJE,
                                 [] { return db::clipped(VCB::DESCRIPCION); });
    case CostFilterKind::CrewMember:
        return stats::recordText(Access::TRIPULANTES, TRI::CODIDENTTRIPU, id, TRI::PORCODIGO,
                                 [] { return db::clipped(TRI::APEYNOMBRE); });
    }
    return std::nullopt;
}

QString allTypesText(stats::CostChainKind kind)
{
    return kind == stats::CostChainKind::ByMaintenanceType ? QStringLiteral("Todos los gastos de mantenimiento")
                                                           : QStringLiteral("Todos los gastos");
}

std::optional<QString> typeDescription(stats::CostChainKind kind, qint32 type)
{
    // Type 0 stands for all the types and needs no lookup, so it always has a text.
    if (type == 0)
        return allTypesText(kind);
    if (kind == stats::CostChainKind::ByMaintenanceType)
        return stats::maintenanceTypeText(type);
    return stats::conceptText(type);
}

QString costTitleLine(stats::CostChainKind kind, qint32 type, const QString& typeText)
{
    const QString text = db::clipped(typeText);
    switch (kind) {
    case stats::CostChainKind::General: return QStringLiteral("Listado completo de gastos");
    case stats::CostChainKind::ByConcept: return type != 0 ? QStringLiteral("Gastos de ") + text : text;
    case stats::CostChainKind::ByMaintenanceType: return QStringLiteral("Gastos de ") + text;
    }
    return {};
}

void CostChain::run(stats::CostRun& run) const
{
    // the listings are printed from every cost item or not at all
    const db::ReadWatch reads;
    for (const Step& step : steps) {
        step(run);
        // Checked after each step, so a failed read in a loader stops the chain before anything is
        // printed from partial rows. A failure during a printout likewise holds back those that
        // follow.
        if (reads.failed())
            return;
    }
}

// Builds the steps without running them. The parameters are read here only, so changing them later
// does not alter the chain. By concept with only byDate set, it gives six steps: fuel, expenses,
// works, the listing by date, percentages and suppliers.
CostChain costChain(stats::CostChainKind kind, const stats::CostRunParameters& p)
{
    using stats::CostRun;
    const stats::LoaderOptions options{.kind = kind};
    CostChain chain;
    // The options are captured by value because the steps run after this function has returned.
    // Fuel is left out of a maintenance report, and purchases are loaded only for the general one.
    if (kind != stats::CostChainKind::ByMaintenanceType)
        chain.steps.append([options](CostRun& run) { stats::loadFuel(run, options); });
    if (kind == stats::CostChainKind::General)
        chain.steps.append([options](CostRun& run) { stats::loadPurchases(run, options); });
    chain.steps.append([options](CostRun& run) { stats::loadExpenses(run, options); });
    chain.steps.append([options](CostRun& run) { stats::loadWorks(run, options); });
    if (p.byDate)
        chain.steps.append([](CostRun& run) { printCostListing(CostListing::ByDate, run); });
    if (p.byClass) {
        // The same request for a listing by class gives the mixed listing in a general report and
        // the single-kind one in the others.
        const CostListing listing = kind == stats::CostChainKind::General  ? CostListing::ByClass
                                    : kind == stats::CostChainKind::ByConcept ? CostListing::ByConcept
                                                                              : CostListing::ByMaintenanceType;
        chain.steps.append([listing](CostRun& run) { printCostListing(listing, run); });
    }
    // The tables belong to the general report; for the other kinds their two flags have no effect.
    if (kind == stats::CostChainKind::General) {
        if (p.summaryTable)
            chain.steps.append([](CostRun& run) { printCostTable(CostTable::ByClass, run); });
        if (p.detailedTable)
            chain.steps.append([](CostRun& run) { printCostTable(CostTable::ByTask, run); });
    }
    // These two close every chain, whichever printouts were asked for.
    chain.steps.append([](CostRun& run) { stats::printCostPercentages(run, stats::PercentageForm::Listing); });
    chain.steps.append([](CostRun& run) { stats::printSupplierPerformance(run, stats::SupplierForm::Listing); });
    return chain;
}

} // namespace expenses
