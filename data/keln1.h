#pragma once

#include "platform/sys/library_entries.h"

// keln1: the data dictionary, the globals and the access objects.
KELN_DECLARE_LIBRARY(KELN1)

namespace KELN1 {
// As at load: globals blank, record buffers clear, request codes 0.
void clearGlobalsAndBuffers();
}
