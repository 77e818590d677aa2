#pragma once

#include "platform/sys/library_entries.h"

// keln5: charts, stored routes, library, astronomy course and voyage queries.
KELN_DECLARE_LIBRARY(KELN5)
