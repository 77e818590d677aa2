/*
 * Defines the one copy of the variables that keln5.h only declares.
 */
#include "keln5.h"

KELN_DEFINE_LIBRARY(KELN5, "keln5.INI")

namespace KELN5::MOD {
db::String LONGLETRA{1};
db::String LATLETRA{1};
db::Long CODIDRIO;
db::Long NRODERROTERO;
db::String LUGARDESDE{50};
db::String LUGARHASTA{50};
} // namespace KELN5::MOD
