#pragma once

#include "platform/sys/library_entries.h"

// keln7: the voyage under way.
KELN_DECLARE_LIBRARY(KELN7)
