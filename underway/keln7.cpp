/*
 * Defines the storage behind the variables that the voyage windows share, and exports under a
 * plain C name a call that only forwards.
 */
#include "keln7.h"

#include "live_notes.h"

KELN_DEFINE_LIBRARY(KELN7, "keln7.INI")

namespace KELN7::MOD {
db::Long CODIDENTVIAJE;
db::Long LUGPARTIDA;
db::Date FECHA;
db::Time HORA;
db::Long NAFTA;
db::Long FECMOT;
db::Time HORMOT;
db::Long VIAJEPLANI;
db::Long FECLLEGADA;
db::Time HORLLEGADA;
db::String MARDETE{1};
db::Long TIEDETE;
db::Short MARCONSU;
db::Long LUGDESTINO;
} // namespace KELN7::MOD

extern "C" Q_DECL_EXPORT int KELN7_giveEntriesTheirVoyagesBoat()
{
    return underway::giveEntriesTheirVoyagesBoat();
}
