#pragma once

#include "platform/db/field.h"
#include "platform/sys/library_entries.h"

// keln4: maintenance works, incidents and defaults; expenses, obligations and cost listings.
KELN_DECLARE_LIBRARY(KELN4)

namespace KELN4 {
// The library's own variables, one set for every window of the library, whichever
// started it: works browses and reports open together share one period.
namespace MOD {
extern db::Date DESDE;     // first day of the period (included)
extern db::Date HASTA;     // last day of the period (included)
extern db::String PROVE;   // the supplier of the supplier listing: the beginning of its name (blank: none)
extern db::String PROVEF;  // the same beginning, handed beside it
extern db::String DESCRIPCION;   // the problem type of the one-type incident listing (its description)
} // namespace MOD
} // namespace KELN4
