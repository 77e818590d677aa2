#include "keln7.h"

KELN_DEFINE_LIBRARY(KELN7, "keln7.INI")
