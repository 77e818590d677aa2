#pragma once

#include "platform/sys/library_entries.h"

// keln3: places and GPS files, voyages, crew and logbook, voyage statistics.
KELN_DECLARE_LIBRARY(KELN3)
