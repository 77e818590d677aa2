#pragma once

#include "platform/sys/library_entries.h"

// keln6: scheduled maintenance and inventory.
KELN_DECLARE_LIBRARY(KELN6)
