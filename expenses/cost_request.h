#pragma once

#include "stats/cost_loaders.h"

#include <array>
#include <functional>
#include <optional>

// What the three cost request windows ask and how a request becomes a run: the
// filters (one at a time, a leg keeping the engine it was chosen through), the
// descriptions of what was chosen, the title line, and the chain of loaders and
// listings a "Listar" runs.
namespace expenses {

enum class CostFilterKind { Engine, Leg, SecondaryEngine, Part, Accessory, Voyage, CrewMember };
inline constexpr int kCostFilterKinds = 7;

class CostFilterChoice {
public:
    qint32 id(CostFilterKind kind) const { return ids_[index(kind)]; }
    const QString& description(CostFilterKind kind) const { return descriptions_[index(kind)]; }

    // An id accepted with the description of its record: above 0 it clears every
    // other filter (a leg keeps its engine); 0 blanks its own description.
    void accept(CostFilterKind kind, qint32 id, const QString& description);
    void clear();

    stats::CostFilters filters() const;
    // What the run is limited to, as the listings name it: the description of the
    // last filter set in the order engine, leg, secondary engine, part, accessory,
    // crew member, voyage (a leg chosen through its engine: the leg's).
    QString filterText() const;

private:
    static int index(CostFilterKind kind) { return int(kind); }
    std::array<qint32, kCostFilterKinds> ids_{};
    std::array<QString, kCostFilterKinds> descriptions_;
};

// The description of a filter's record read by its id; none when the register
// holds no such record. The tables' buffers are left as they were.
std::optional<QString> filterDescription(CostFilterKind kind, qint32 id);

// The concept (chain by concept) or maintenance type (chain by type) a request is
// limited to: its text, none when it is not in the register; the all-text for 0.
std::optional<QString> typeDescription(stats::CostChainKind kind, qint32 type);
QString allTypesText(stats::CostChainKind kind);

// The listings' title line of a request.
QString costTitleLine(stats::CostChainKind kind, qint32 type, const QString& typeText);

// One "Listar": the loaders of its chain, then each listing ticked (the cost
// tables only in the first window), then the percentage and supplier reports,
// the next once the previous preview is closed. A cancelled or empty step does
// not stop it; a read that fails does (what was printed rests on every row). The
// chain is the window's own value.
struct CostChain {
    using Step = std::function<void(stats::CostRun&)>;
    QList<Step> steps;
    void run(stats::CostRun& run) const;
};
CostChain costChain(stats::CostChainKind kind, const stats::CostRunParameters& parameters);

} // namespace expenses
