#include "keln3.h"

KELN_DEFINE_LIBRARY(KELN3, "keln3.INI")
