/*
 * Gives the library its exported entries and the storage for the variables that hand a plan row
 * over to be performed. The entries have C linkage, so that they can be looked up by plain name,
 * and pass their arguments straight to the plan functions.
 */
#include "keln6.h"

#include "overdue.h"

#include <type_traits>

KELN_DEFINE_LIBRARY(KELN6, "keln6.INI")

namespace KELN6::MOD {
qint32 CODINTMANTE = 0;
qint32 CODIDENT = 0;
qint32 CODIDENTTAM = 0;
qint32 CODIDENTMOT = 0;
qint32 CODIDENTPAT = 0;
qint32 CODIDENTSEC = 0;
qint32 CODIDENTACC = 0;
qint32 CODIDENTPAR = 0;
} // namespace KELN6::MOD

extern "C" Q_DECL_EXPORT bool KELN6_markOverdueTasks(qint32 boatId, qint32 today)
{
    return plan::markOverdueTasks(boatId, today);
}

extern "C" Q_DECL_EXPORT bool KELN6_isPlanRowOverdue(qint32 today, const db::Dec& hourMeter,
                                                    const db::Dec& distanceCounter)
{
    return plan::isPlanRowOverdue(today, hourMeter, distanceCounter);
}
// the type the main programs call it by
static_assert(std::is_same_v<decltype(KELN6_isPlanRowOverdue), KELN6::IsPlanRowOverdueEntry>);
