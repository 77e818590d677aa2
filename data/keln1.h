#pragma once

#include "platform/sys/library_entries.h"

// keln1: the data dictionary, the globals and the access objects.
KELN_DECLARE_LIBRARY(KELN1)

namespace KELN1 {
// The error manager through which the data layer reports: keln1's own, bound when
// the library loads (the program's, handed over by INIT, holds the same table).
sys::ErrorManager& dataErrors();
// As at load: globals blank, record buffers clear, request codes 0.
void clearGlobalsAndBuffers();
}
