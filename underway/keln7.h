#pragma once

#include "platform/db/field.h"
#include "platform/sys/library_entries.h"

// keln7: the voyage under way.
KELN_DECLARE_LIBRARY(KELN7)

// The start-up's mend of entries saved under way without their boat
// (underway::giveEntriesTheirVoyagesBoat) by its plain name, for the main
// programs, which load this library once their frame has been seen.
namespace KELN7 {
inline constexpr char kGiveEntriesTheirVoyagesBoatEntry[] = "KELN7_giveEntriesTheirVoyagesBoat";
using GiveEntriesTheirVoyagesBoatEntry = int();
} // namespace KELN7

// The library's own variables, through which the windows of the voyage under way
// hand the current voyage and leg to one another (keln3 and keln4 have variables
// of the same names: each library keeps its own). They serve one chain of
// windows at a time; the entry loads them from the data every time it starts.
namespace KELN7::MOD {
// The module leg: the current voyage and its current leg's departure place, date
// and time. On return from the choice window CODIDENTVIAJE is its answer too
// (0 a new voyage, -1 close). LUGPARTIDA 0: the leg has no place of embarkation
// yet, so nothing may depart.
extern db::Long CODIDENTVIAJE;
extern db::Long LUGPARTIDA;
extern db::Date FECHA;
extern db::Time HORA;
// Litres of fuel: in the tanks before departure, then those a refuelling adds.
extern db::Long NAFTA;
// Engine start recorded by step 1 of the check list (0: none).
extern db::Long FECMOT;
extern db::Time HORMOT;
// The planned voyage chosen to be carried out (0: none).
extern db::Long VIAJEPLANI;
// Arrival of the current leg (0: not arrived).
extern db::Long FECLLEGADA;
extern db::Time HORLLEGADA;
// What the stop and resume windows answer: 'X' a stop saved, blank a resume.
extern db::String MARDETE;
// Minutes of the stop just closed.
extern db::Long TIEDETE;
// 1 when the consumption of the current leg counts as saved.
extern db::Short MARCONSU;
// Destination of the current leg.
extern db::Long LUGDESTINO;
} // namespace KELN7::MOD
