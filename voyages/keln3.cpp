/*
 * Holds the storage for the library's hand-over variables and exports its start-up sweep.
 */
#include "keln3.h"

#include "folder_attach.h"

KELN_DEFINE_LIBRARY(KELN3, "keln3.INI")

namespace KELN3::MOD {
db::Long LUGPARROL;
db::Date FECPARROL;
db::Time HORPARROL;
db::Date DESDE;
db::Date HASTA;
db::Long CODLUG;
db::Long CODRIO;
db::Date ULTFECHA;
db::Time ULTHORA;
db::Long ULTLUGAR;
} // namespace KELN3::MOD

// C linkage keeps this symbol spelled exactly as kRemoveUnclaimedCopiesEntry; rename both
// together.
extern "C" Q_DECL_EXPORT void KELN3_removeUnclaimedCopies()
{
    voyages::removeUnclaimedCopies();
}
