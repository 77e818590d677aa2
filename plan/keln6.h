#pragma once

#include "platform/db/dec.h"
#include "platform/sys/library_entries.h"

// keln6: scheduled maintenance and inventory.
KELN_DECLARE_LIBRARY(KELN6)

// The start-up's overdue scan (plan::markOverdueTasks) by its plain name, for the
// main programs, which load this library once their frame has been seen.
namespace KELN6 {
inline constexpr char kMarkOverdueTasksEntry[] = "KELN6_markOverdueTasks";
using MarkOverdueTasksEntry = bool(qint32 boatId, qint32 today);
// Whether the plan row in the PROGMANT buffer is overdue now, judged by the rule
// of the scan (plan::isPlanRowOverdue) rather than by the mark stored with it: for
// data that can only be read, whose marks the scan could not write.
inline constexpr char kIsPlanRowOverdueEntry[] = "KELN6_isPlanRowOverdue";
using IsPlanRowOverdueEntry = bool(qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter);
} // namespace KELN6

namespace KELN6 {
// The plan row a plan list hands to AltaTrabajos to be performed: its id (0 or
// less: a work tied to no plan row), its boat (the work's), its catalogue task and
// its component ids.
// The form copies them as it opens, so that a second plan list setting them
// meanwhile never changes which row a form performs. Other libraries have
// variables of the same names; these are keln6's.
namespace MOD {
extern qint32 CODINTMANTE;
extern qint32 CODIDENT;
extern qint32 CODIDENTTAM;
extern qint32 CODIDENTMOT;
extern qint32 CODIDENTPAT;
extern qint32 CODIDENTSEC;
extern qint32 CODIDENTACC;
extern qint32 CODIDENTPAR;
} // namespace MOD
} // namespace KELN6
