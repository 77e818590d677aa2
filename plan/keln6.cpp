#include "keln6.h"

KELN_DEFINE_LIBRARY(KELN6, "keln6.INI")
