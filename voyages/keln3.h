#pragma once

#include "platform/db/field.h"
#include "platform/sys/library_entries.h"

// keln3: places and GPS files, voyages, crew and logbook, voyage statistics.
KELN_DECLARE_LIBRARY(KELN3)

// The start-up's sweep of a killed folder attach (voyages::removeUnclaimedCopies)
// by its plain name, for the main programs, which load this library once their
// frame has been seen.
namespace KELN3 {
inline constexpr char kRemoveUnclaimedCopiesEntry[] = "KELN3_removeUnclaimedCopies";
using RemoveUnclaimedCopiesEntry = void();
} // namespace KELN3

// The library's own variables, through which its windows hand values to each
// other and to its reports (keln4 has variables of the same names: each library
// keeps its own).
namespace KELN3::MOD {
// The leg whose official crew list is printed: its departure place, date and time.
extern db::Long LUGPARROL;
extern db::Date FECPARROL;
extern db::Time HORPARROL;
// The period of the period reports (both days included) and their place and
// waterway filter (0: none). Nothing resets them: they keep the last values set.
extern db::Date DESDE;
extern db::Date HASTA;
extern db::Long CODLUG;
extern db::Long CODRIO;
// The date, time and place a new file of a voyage starts with: the voyage's
// start from its files list, a logbook entry's own from the entry's form.
extern db::Date ULTFECHA;
extern db::Time ULTHORA;
extern db::Long ULTLUGAR;
} // namespace KELN3::MOD
