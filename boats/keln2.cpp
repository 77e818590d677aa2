#include "keln2.h"

KELN_DEFINE_LIBRARY(KELN2, "keln2.INI")

namespace MOD {
db::Long CODIDENTMOT;
db::Long CODIDENTPAT;
db::Long CODIDENTSEC;
db::Long CODIDENTACC;
db::Long CODIDENTPAR;
}
