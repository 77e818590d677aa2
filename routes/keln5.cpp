#include "keln5.h"

KELN_DEFINE_LIBRARY(KELN5, "keln5.INI")
