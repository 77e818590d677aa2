/*
 * Defines the library that keln2.h declares, giving it keln2.INI by name.
 */
#include "keln2.h"

KELN_DEFINE_LIBRARY(KELN2, "keln2.INI")
