/*
 * Defines the library that keln4.h declares, with the name keln4.INI.
 */
#include "keln4.h"

KELN_DEFINE_LIBRARY(KELN4, "keln4.INI")
