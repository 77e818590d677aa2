#pragma once

#include "boats/catalogue_windows.h"

namespace places {

// The list of waterways by name with "Situarse en:", its form's buttons, the
// select button under the select request and "Cerrar": the pick list and the
// upper half of the waterways window.
boats::CatalogueList waterwayList(const char* procedure);

} // namespace places
