#pragma once

#include "platform/db/field.h"
#include "platform/sys/library_entries.h"

// keln5: charts, stored routes, library, astronomy course and voyage queries.
KELN_DECLARE_LIBRARY(KELN5)

namespace KELN5 {
// The library's own variables, one set for every window of the library. Other
// libraries have variables of the same names; these are keln5's.
namespace MOD {
// What the waypoint form remembers of the last waypoint saved with OK, for the
// whole run, so that the next new waypoint starts on its waterway and hemispheres
// (never its position).
extern db::String LONGLETRA;
extern db::String LATLETRA;
extern db::Long CODIDRIO;

// The route waypoints are copied into, and the names of its two places, as the
// route window hands them to the copy window.
extern db::Long NRODERROTERO;
extern db::String LUGARDESDE;
extern db::String LUGARHASTA;
} // namespace MOD
} // namespace KELN5
