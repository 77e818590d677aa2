#pragma once

#include "platform/sys/library_entries.h"

// keln2: the boat register and its catalogues.
KELN_DECLARE_LIBRARY(KELN2)
