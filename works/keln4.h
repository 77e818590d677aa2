#pragma once

#include "platform/sys/library_entries.h"

// keln4: maintenance works, incidents and defaults; expenses, obligations and cost listings.
KELN_DECLARE_LIBRARY(KELN4)
