/*
 * Defines the record buffers, columns and keys of the voyage and crew tables, and the Access and
 * Relate references through which their managers are reached. Namespace-scope objects are
 * initialised from top to bottom, so a table must stand before its columns, the columns before the
 * keys that list them, and a base table before the alias that takes its address. In Access and
 * Relate the leading :: is needed, because a bare name there would mean the reference being
 * declared. Initialisers in other source files must not count on these objects, as the order
 * between source files is not fixed.
 */
#include "voyage_tables.h"

// The id numbered here is repeated as CODIDENTVIAJE in the leg, logbook, photo, crew, crew list,
// stop, route and related-file tables. Deleting a header or changing its id leaves rows there that
// still carry the old value unless they are handled too.
db::Table VIAJESCAB{{.label = "VIAJESCAB", .prefix = "VCB", .display = "ViajesCab"}};
namespace VCB {
db::Long CODIDENTVIAJE{VIAJESCAB, "CODIDENTVIAJE"};
db::Long CODIDENT{VIAJESCAB, "CODIDENT"};
db::Date FECHA{VIAJESCAB, "FECHA", "@d06"};
db::Time HORA{VIAJESCAB, "HORA", "@T01"};
db::String DESCRIPCION{VIAJESCAB, "DESCRIPCION", 50, "@s50"};
db::String VHF{VIAJESCAB, "VHF", 1};
db::String GPS{VIAJESCAB, "GPS", 1};
db::String RADAR{VIAJESCAB, "RADAR", 1};
db::String ELEMSEGU{VIAJESCAB, "ELEMSEGU", 30, "@s30"};
// A day number in a LONG rather than a db::Date, so days left come from plain subtraction: expiry
// on day 80010 seen on day 80000 gives 10. The date picture turns the number into a date for
// display, and its final b shows a zero as blank, not as a date.
db::Long VTOELESEG{VIAJESCAB, "VTOELESEG", "@d06b"};
db::String MARACTU{VIAJESCAB, "MARACTU", 1};
db::Long FECREGEST{VIAJESCAB, "FECREGEST", "@d06b"};
db::Long HORREGEST{VIAJESCAB, "HORREGEST", "@t1b"};
db::Memo NOTA{VIAJESCAB, "NOTA", 1000};
// Primary and without Duplicates, so the id alone names a voyage. AutoNumber supplies the id, so a
// header must have its number before legs, crew or logbook rows can be given it.
db::Key PORVIAJE{VIAJESCAB, "PORVIAJE", "VCB:PorViaje", {CODIDENTVIAJE}, db::Primary | db::AutoNumber};
// The boat comes first, so one boat's voyages lie together in date order. The voyage id at the end
// settles ties: two voyages of boat 2 on the same day, 14 and 15, come out as 14, then 15.
db::Key PORBARCOFECHAVIAJE{VIAJESCAB, "PORBARCOFECHAVIAJE", "VCB:PorBarcoFechaViaje",
            {CODIDENT, FECHA, CODIDENTVIAJE}, db::Duplicates};
db::Key PORFECHA{VIAJESCAB, "PORFECHA", "VCB:PorFecha", {FECHA, HORA}, db::Duplicates};
// Groups voyages by state, blank before 'A' before 'P'. Duplicates is needed because many voyages
// share a state, and so the key does not hold the program to a single 'A' voyage.
db::Key PORACTUAL{VIAJESCAB, "PORACTUAL", "Por actual", {MARACTU}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESCAB = ::VIAJESCAB.access(); }
namespace Relate { db::RelationManager& VIAJESCAB = ::VIAJESCAB.relate(); }

db::Table VIAJESTRA{{.label = "VIAJESTRA", .prefix = "VIA", .display = "ViajesTra"}};
namespace VIA {
db::Long CODIDENTVIAJE{VIAJESTRA, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{VIAJESTRA, "CODLUGPARTIDA", "@n-14"};
db::Date FECHAPARTIDA{VIAJESTRA, "FECHAPARTIDA", "@d06b"};
db::Time HORAPARTIDA{VIAJESTRA, "HORAPARTIDA", "@T01b"};
db::Long CODLUGDESTINO{VIAJESTRA, "CODLUGDESTINO", "@n-14"};
db::Date FECHALLEGADA{VIAJESTRA, "FECHALLEGADA", "@d06b"};
db::Time HORALLEGADA{VIAJESTRA, "HORALLEGADA", "@T01b"};
db::Decimal KMINICIAL{VIAJESTRA, "KMINICIAL", 5, 2, "@n-11.1b"};
// Hours and minutes written as h.mm, not a decimal fraction: 1.30 is one hour and thirty minutes.
// Two readings cannot be subtracted directly, since 2.10 less 1.50 gives 0.60 while the time
// between them is 20 minutes; turn both into minutes first. TOTALHRS has the same form.
db::Decimal HRSINICIAL{VIAJESTRA, "HRSINICIAL", 4, 2, "@n10.2b"};
db::Decimal COMBCONSUMO{VIAJESTRA, "COMBCONSUMO", 5, 1, "@n8.1"};
db::Decimal TOTALHRS{VIAJESTRA, "TOTALHRS", 4, 2, "@n10.2b"};
db::Decimal KMSUSO{VIAJESTRA, "KMSUSO", 5, 2, "@n10.2b"};
db::Long NROROL{VIAJESTRA, "NROROL", "@n8b"};
// Holds three decimals while the picture shows two, so a price such as 1.255 has a last digit that
// counts in a calculation but is not seen on the screen.
db::Decimal PRECOMB{VIAJESTRA, "PRECOMB", 5, 3, "@n9.2b"};
// A LONG, so only whole units fit: a level of 100.4 cannot be held here. LTSCOMBFIN has the same
// limit, while LTSCOMBAG and COMBCONSUMO have a decimal place, so figures worked out from all of
// them are no finer than the tank readings.
db::Long LTSCOMBINI{VIAJESTRA, "LTSCOMBINI", "@n9.0b"};
db::Decimal LTSCOMBAG{VIAJESTRA, "LTSCOMBAG", 5, 1, "@n11.1"};
db::Long LTSCOMBFIN{VIAJESTRA, "LTSCOMBFIN", "@n14"};
db::String MARACTU{VIAJESTRA, "MARACTU", 1};
db::Long FECREAPAR{VIAJESTRA, "FECREAPAR", "@d06"};
db::Time HORREAPAR{VIAJESTRA, "HORREAPAR", "@T04b"};
db::Long FECREAMOT{VIAJESTRA, "FECREAMOT", "@d06"};
db::Time HORREAMOT{VIAJESTRA, "HORREAMOT", "@T04"};
db::String MARVIRE{VIAJESTRA, "MARVIRE", 1};
db::String MARDETE{VIAJESTRA, "MARDETE", 1};
db::Long TIEDETE{VIAJESTRA, "TIEDETE"};
db::Memo OBSERV{VIAJESTRA, "OBSERV", 1000};
// The four values that name a leg, with date and time ahead of the place so that a voyage's legs
// read in order of departure. Duplicates means the key does not itself refuse a second leg with
// the same four values.
db::Key PORVIAJE{VIAJESTRA, "PORVIAJE", "VIA:PorViaje",
            {CODIDENTVIAJE, FECHAPARTIDA, HORAPARTIDA, CODLUGPARTIDA}, db::Duplicates};
// The same pattern seen from the arrival end. A zero arrival date sorts ahead of real dates, so
// legs with no arrival entered come first within their voyage.
db::Key PORLLEGADA{VIAJESTRA, "PORLLEGADA", "VIA:PorLlegada",
            {CODIDENTVIAJE, FECHALLEGADA, HORALLEGADA, CODLUGDESTINO}, db::Duplicates};
// Finds legs by departure place only. A leg from place 3 to place 8 is under 3 here and under 8 in
// PORLUGARLLEGADA, so a search for the legs that touch a place has to go through both keys.
db::Key PORLUGAR{VIAJESTRA, "PORLUGAR", "VIA:PorLugar", {CODLUGPARTIDA}, db::Duplicates};
db::Key PORLUGARLLEGADA{VIAJESTRA, "PORLUGARLLEGADA", "VIA:PorLugarLlegada", {CODLUGDESTINO}, db::Duplicates};
// Holds the date without the time, so legs that leave on the same day are in no promised order.
// Read through PORVIAJE where the order within the day matters.
db::Key PORFECHA{VIAJESTRA, "PORFECHA", "VIA:PorFecha", {FECHAPARTIDA}, db::Duplicates};
// The voyage leads, so the current leg of a known voyage is reached with its id and 'A'. Without
// the voyage the mark alone cannot be looked up by this key.
db::Key PORACTUAL{VIAJESTRA, "PORACTUAL", "Por actual", {CODIDENTVIAJE, MARACTU}, db::Duplicates};
// Reaches the same rows as the first part of PORVIAJE but sets no order among the legs of a
// voyage, so it suits work on all of them and not a listing by date.
db::Key PORCODIGO{VIAJESTRA, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESTRA = ::VIAJESTRA.access(); }
namespace Relate { db::RelationManager& VIAJESTRA = ::VIAJESTRA.relate(); }

// Sets the disk name itself, and it is not the label in lower case: VIAJESDET lives in
// viajesde.tps. The route table VIAJESDT, whose label differs by one letter, lives in
// viajesdt.tps; mixing up the two would join logbook columns to route data.
db::Table VIAJESDET{{.label = "VIAJESDET", .prefix = "VDT", .file = "viajesde.tps"}};
namespace VDT {
db::Long CODIDENTVIAJE{VIAJESDET, "CODIDENTVIAJE"};
db::Date FECHA{VIAJESDET, "FECHA", "@d06b"};
db::Time HORA{VIAJESDET, "HORA", "@T01"};
db::Long CODLUGAR{VIAJESDET, "CODLUGAR", "@n-14"};
db::String CONDRIO{VIAJESDET, "CONDRIO", 50, "@s50"};
db::Decimal ALTRIO{VIAJESDET, "ALTRIO", 3, 2, "@n7.2b"};
db::String CONDTIEMPO{VIAJESDET, "CONDTIEMPO", 50, "@s50"};
db::Decimal TEMPERATURA{VIAJESDET, "TEMPERATURA", 2, 1, "@n-5.1b"};
db::Decimal HUMEDAD{VIAJESDET, "HUMEDAD", 3, 2, "@n3.0b"};
db::Decimal PRESION{VIAJESDET, "PRESION", 3, 1, "@n5.0b"};
db::String CONDVIENTO{VIAJESDET, "CONDVIENTO", 50, "@s50"};
db::String CUADVTO{VIAJESDET, "CUADVTO", 2, "@s2"};
db::Decimal VELVIENTO{VIAJESDET, "VELVIENTO", 3, 2, "@n4.0b"};
db::Long CODIDENT{VIAJESDET, "CODIDENT"};
db::Decimal DISTORIG{VIAJESDET, "DISTORIG", 5, 2, "@n-13.2b"};
db::Memo NOTAS{VIAJESDET, "NOTAS", 1000};
// Puts a voyage's logbook entries in time order; the place is last and only separates entries of
// the same moment.
db::Key PORVIAJE{VIAJESDET, "PORVIAJE", "VDT:PorViaje", {CODIDENTVIAJE, FECHA, HORA, CODLUGAR}, db::Duplicates};
db::Key PORLUGAR{VIAJESDET, "PORLUGAR", "VDT:PorLugar", {CODLUGAR}, db::Duplicates};
db::Key PORFECHA{VIAJESDET, "PORFECHA", "VDT:PorFecha", {FECHA, HORA}, db::Duplicates};
db::Key PORCODIGO{VIAJESDET, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESDET = ::VIAJESDET.access(); }
namespace Relate { db::RelationManager& VIAJESDET = ::VIAJESDET.relate(); }

// The columns and keys below repeat those of VIAJESDET one for one, in name, type, size and order,
// because both describe the same file. A change to a logbook column has to be made in both lists.
// Each line must also name DETAVIAJE as its table, since a line copied with VIAJESDET would be
// tied to the base table's buffer.
db::Table DETAVIAJE{{.label = "DETAVIAJE", .prefix = "DET", .aliasOf = &VIAJESDET}};
namespace DET {
db::Long CODIDENTVIAJE{DETAVIAJE, "CODIDENTVIAJE"};
db::Date FECHA{DETAVIAJE, "FECHA", "@d06b"};
db::Time HORA{DETAVIAJE, "HORA", "@T01"};
db::Long CODLUGAR{DETAVIAJE, "CODLUGAR", "@n-14"};
db::String CONDRIO{DETAVIAJE, "CONDRIO", 50, "@s50"};
db::Decimal ALTRIO{DETAVIAJE, "ALTRIO", 3, 2, "@n7.2b"};
db::String CONDTIEMPO{DETAVIAJE, "CONDTIEMPO", 50, "@s50"};
db::Decimal TEMPERATURA{DETAVIAJE, "TEMPERATURA", 2, 1, "@n-5.1b"};
db::Decimal HUMEDAD{DETAVIAJE, "HUMEDAD", 3, 2, "@n3.0b"};
db::Decimal PRESION{DETAVIAJE, "PRESION", 3, 1, "@n5.0b"};
db::String CONDVIENTO{DETAVIAJE, "CONDVIENTO", 50, "@s50"};
db::String CUADVTO{DETAVIAJE, "CUADVTO", 2, "@s2"};
db::Decimal VELVIENTO{DETAVIAJE, "VELVIENTO", 3, 2, "@n4.0b"};
db::Long CODIDENT{DETAVIAJE, "CODIDENT"};
db::Decimal DISTORIG{DETAVIAJE, "DISTORIG", 5, 2, "@n-13.2b"};
db::Memo NOTAS{DETAVIAJE, "NOTAS", 1000};
db::Key PORVIAJE{DETAVIAJE, "PORVIAJE", "DET:PorViaje", {CODIDENTVIAJE, FECHA, HORA, CODLUGAR}, db::Duplicates};
db::Key PORLUGAR{DETAVIAJE, "PORLUGAR", "DET:PorLugar", {CODLUGAR}, db::Duplicates};
db::Key PORFECHA{DETAVIAJE, "PORFECHA", "DET:PorFecha", {FECHA, HORA}, db::Duplicates};
db::Key PORCODIGO{DETAVIAJE, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& DETAVIAJE = ::DETAVIAJE.access(); }
namespace Relate { db::RelationManager& DETAVIAJE = ::DETAVIAJE.relate(); }

db::Table VIAJESFOT{{.label = "VIAJESFOT", .prefix = "VFT", .display = "ViajesFot"}};
namespace VFT {
db::Long CODIDENTVIAJE{VIAJESFOT, "CODIDENTVIAJE"};
db::Date FECHA{VIAJESFOT, "FECHA", "@d06"};
db::Time HORA{VIAJESFOT, "HORA", "@T01"};
db::Long CODLUGAR{VIAJESFOT, "CODLUGAR", "@n-14"};
// Holds a path of up to 255 characters and not the contents, so moving or renaming the file on
// disk leaves the row pointing at the old place.
db::String FOTO{VIAJESFOT, "FOTO", 255, "@s255"};
db::Memo NOTA{VIAJESFOT, "NOTA", 1000};
db::Key PORCODIGO{VIAJESFOT, "PORCODIGO", "VFT:PorCodigo", {CODIDENTVIAJE}, db::Duplicates};
db::Key PORVIAJEYLUGAR{VIAJESFOT, "PORVIAJEYLUGAR", "Por Viaje y Lugar",
            {CODIDENTVIAJE, FECHA, HORA, CODLUGAR}, db::Duplicates | db::KeepsEmpty};
db::Key PORLUGAR{VIAJESFOT, "PORLUGAR", "VFT:PorLugar", {CODLUGAR}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESFOT = ::VIAJESFOT.access(); }
namespace Relate { db::RelationManager& VIAJESFOT = ::VIAJESFOT.relate(); }

db::Table VIAJESPASA{{.label = "VIAJESPASA", .prefix = "PAS", .display = "ViajesPasa"}};
namespace PAS {
db::Long CODIDENTVIAJE{VIAJESPASA, "CODIDENTVIAJE"};
db::Long CODIDENTTRIPU{VIAJESPASA, "CODIDENTTRIPU", "@n-14"};
db::Short CARGO{VIAJESPASA, "CARGO"};
db::Short NIVEL{VIAJESPASA, "NIVEL"};
db::String HABINAU{VIAJESPASA, "HABINAU", 50, "@s50"};
db::String DESCCARGO{VIAJESPASA, "DESCCARGO", 20, "@s20"};
db::Short PUNTAJE{VIAJESPASA, "PUNTAJE"};
db::Memo TAREASIG{VIAJESPASA, "TAREASIG", 1000};
// NIVEL stands before CARGO, so the crew of a voyage is listed by hierarchy and not by position
// id: position 9 at level 1 comes before position 2 at level 3. A key can use only columns of its
// own record, which is why the level is held here as well as in CARGOS; a new level given there
// does not reorder crew already entered unless their rows are rewritten.
db::Key PORVIAJEYCARGO{VIAJESPASA, "PORVIAJEYCARGO", "PAS:PorViajeyCargo",
            {CODIDENTVIAJE, NIVEL, CARGO}, db::Duplicates};
db::Key PORTRIPULANTE{VIAJESPASA, "PORTRIPULANTE", "PAS:PorTripulante", {CODIDENTTRIPU}, db::Duplicates};
db::Key PORCARGO{VIAJESPASA, "PORCARGO", "Por cargo", {CARGO}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESPASA = ::VIAJESPASA.access(); }
namespace Relate { db::RelationManager& VIAJESPASA = ::VIAJESPASA.relate(); }

db::Table VIAMOVPA{{.label = "VIAMOVPA", .prefix = "VMP", .file = "viamovpa.tps"}};
namespace VMP {
db::Long CODIDENTVIAJE{VIAMOVPA, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{VIAMOVPA, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{VIAMOVPA, "FECHAPARTIDA"};
db::Time HORAPARTIDA{VIAMOVPA, "HORAPARTIDA"};
db::Long CODIDENTTRIPU{VIAMOVPA, "CODIDENTTRIPU", "@n-14"};
db::String CODMOV{VIAMOVPA, "CODMOV", 1};
// A LONG, unlike FECHAPARTIDA, which is a db::Date, though both hold days. Day numbers rise with
// time, so the column still sorts by date in PORVIAJEYTRAMO.
db::Long FECHMOV{VIAMOVPA, "FECHMOV", "@d06b"};
db::Time HORAMOV{VIAMOVPA, "HORAMOV", "@t1"};
db::Short CARGO{VIAMOVPA, "CARGO"};
db::Short NIVEL{VIAMOVPA, "NIVEL"};
db::String HABINAU{VIAMOVPA, "HABINAU", 50, "@s50"};
db::String DESCCARGO{VIAMOVPA, "DESCCARGO", 20};
db::Short PUNTAJE{VIAMOVPA, "PUNTAJE"};
db::Memo TAREASIG{VIAMOVPA, "TAREASIG", 1000};
db::Memo CAUSA{VIAMOVPA, "CAUSA", 1000};
// Here the place stands before the date, unlike in VIA::PORVIAJE, so fields must be filled and
// ranges set in this key's own order. The changes of one leg still lie together in order of time,
// but the legs do not: one from place 7 on Monday and one from place 3 on Tuesday come out with
// place 3 first.
db::Key PORVIAJEYTRAMO{VIAMOVPA, "PORVIAJEYTRAMO", "Por viaje y tramo",
            {CODIDENTVIAJE, CODLUGPARTIDA, FECHAPARTIDA, HORAPARTIDA, FECHMOV, HORAMOV}, db::Duplicates};
db::Key PORTRIPULANTE{VIAMOVPA, "PORTRIPULANTE", "VMP:PorTripulante", {CODIDENTTRIPU}, db::Duplicates};
// the crew changes that give a position: a position held on a voyage cannot go
db::Key PORCARGO{VIAMOVPA, "PORCARGO", "VMP:PorCargo", {CARGO}, db::Duplicates};
}
namespace Access { db::FileManager& VIAMOVPA = ::VIAMOVPA.access(); }
namespace Relate { db::RelationManager& VIAMOVPA = ::VIAMOVPA.relate(); }

// Lets two crew changes be held at once, for instance to compare a new movement with one already
// on file without losing the record being edited. Its columns must follow any change made to those
// of VIAMOVPA.
db::Table MOVTRIPU{{.label = "MOVTRIPU", .prefix = "MTV", .aliasOf = &VIAMOVPA}};
namespace MTV {
db::Long CODIDENTVIAJE{MOVTRIPU, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{MOVTRIPU, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{MOVTRIPU, "FECHAPARTIDA"};
db::Time HORAPARTIDA{MOVTRIPU, "HORAPARTIDA"};
db::Long CODIDENTTRIPU{MOVTRIPU, "CODIDENTTRIPU", "@n-14"};
db::String CODMOV{MOVTRIPU, "CODMOV", 1};
db::Long FECHMOV{MOVTRIPU, "FECHMOV", "@d06b"};
db::Time HORAMOV{MOVTRIPU, "HORAMOV", "@t1"};
db::Short CARGO{MOVTRIPU, "CARGO"};
db::Short NIVEL{MOVTRIPU, "NIVEL"};
db::String HABINAU{MOVTRIPU, "HABINAU", 50, "@s50"};
db::String DESCCARGO{MOVTRIPU, "DESCCARGO", 20};
db::Short PUNTAJE{MOVTRIPU, "PUNTAJE"};
db::Memo TAREASIG{MOVTRIPU, "TAREASIG", 1000};
db::Memo CAUSA{MOVTRIPU, "CAUSA", 1000};
db::Key PORVIAJEYTRAMO{MOVTRIPU, "PORVIAJEYTRAMO", "Por viaje y tramo",
            {CODIDENTVIAJE, CODLUGPARTIDA, FECHAPARTIDA, HORAPARTIDA, FECHMOV, HORAMOV}, db::Duplicates};
db::Key PORTRIPULANTE{MOVTRIPU, "PORTRIPULANTE", "MTV:PorTripulante", {CODIDENTTRIPU}, db::Duplicates};
db::Key PORCARGO{MOVTRIPU, "PORCARGO", "MTV:PorCargo", {CARGO}, db::Duplicates};
}
namespace Access { db::FileManager& MOVTRIPU = ::MOVTRIPU.access(); }
namespace Relate { db::RelationManager& MOVTRIPU = ::MOVTRIPU.relate(); }

db::Table VIAJESROL{{.label = "VIAJESROL", .prefix = "VIR", .display = "ViajesRol"}};
namespace VIR {
db::Long CODIDENTVIAJE{VIAJESROL, "CODIDENTVIAJE"};
db::Long CODIDENT{VIAJESROL, "CODIDENT"};
db::Long CODLUGPARTIDA{VIAJESROL, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{VIAJESROL, "FECHAPARTIDA"};
db::Time HORAPARTIDA{VIAJESROL, "HORAPARTIDA"};
db::String LUGEMBA{VIAJESROL, "LUGEMBA", 50, "@s50"};
db::String LUGDEST{VIAJESROL, "LUGDEST", 60, "@s60"};
db::Memo ITIIDA{VIAJESROL, "ITIIDA", 1000};
db::Memo ITIVTA{VIAJESROL, "ITIVTA", 1000};
// Primary, so a leg has at most one crew list. There is no AutoNumber here: the four values must
// be copied from the leg before the row is added, and a change to the leg's departure place, date
// or time has to be carried over or the list no longer matches it.
db::Key PORVIAJE{VIAJESROL, "PORVIAJE", "VIR:PorViaje",
            {CODIDENTVIAJE, FECHAPARTIDA, HORAPARTIDA, CODLUGPARTIDA}, db::Primary};
db::Key PORCODIGO{VIAJESROL, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESROL = ::VIAJESROL.access(); }
namespace Relate { db::RelationManager& VIAJESROL = ::VIAJESROL.relate(); }

db::Table VIAJESST{{.label = "VIAJESST", .prefix = "VPA", .display = "ViajesSt"}};
namespace VPA {
db::Long CODIDENTVIAJE{VIAJESST, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{VIAJESST, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{VIAJESST, "FECHAPARTIDA"};
db::Time HORAPARTIDA{VIAJESST, "HORAPARTIDA"};
db::Long FECSTOP{VIAJESST, "FECSTOP", "@d06"};
db::Time HORSTOP{VIAJESST, "HORSTOP", "@T01"};
db::Long FECARR{VIAJESST, "FECARR", "@d06b"};
db::Time HORARR{VIAJESST, "HORARR", "@T01b"};
db::Long TIEDETE{VIAJESST, "TIEDETE"};
db::Memo OBSERV{VIAJESST, "OBSERV", 1000};
// Opens with the leg's four values in the same order as VIA::PORVIAJE, then the moment of the
// stop, so fixing the first four gives the stops of one leg from first to last.
db::Key PORVIAJE{VIAJESST, "PORVIAJE", "VPA:PorViaje",
            {CODIDENTVIAJE, FECHAPARTIDA, HORAPARTIDA, CODLUGPARTIDA, FECSTOP, HORSTOP}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESST = ::VIAJESST.access(); }
namespace Relate { db::RelationManager& VIAJESST = ::VIAJESST.relate(); }

db::Table VIAJESDT{{.label = "VIAJESDT", .prefix = "VDD", .file = "viajesdt.tps"}};
namespace VDD {
db::Long CODIDENTVIAJE{VIAJESDT, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{VIAJESDT, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{VIAJESDT, "FECHAPARTIDA"};
db::Time HORAPARTIDA{VIAJESDT, "HORAPARTIDA"};
// One decimal place lets a point go between two others without renumbering: 3.5 sorts between 3
// and 4. The order has meaning only within a leg, as each leg has its own sequence.
db::Decimal NROORDEN{VIAJESDT, "NROORDEN", 4, 1, "@n-10.1"};
db::Long FECHMOV{VIAJESDT, "FECHMOV"};
db::Time HORAMOV{VIAJESDT, "HORAMOV"};
// Zero means that the point is at no known place, so code that looks up the place, or searches by
// PORLUGAR, must leave zero out rather than treat it as an id.
db::Long CODINTLUG{VIAJESDT, "CODINTLUG", "@n5b"};
db::String CODIGOGPS{VIAJESDT, "CODIGOGPS", 10, "@s10"};
// Longitude is split into parts without a sign; the side of the meridian is in LONGLETRA. A value
// of -58.5 degrees is held as 58 degrees, 30 minutes and 'O', so the letter must be applied before
// any arithmetic. Latitude follows the same pattern with 'N' and 'S'.
db::Decimal LONGGR{VIAJESDT, "LONGGR", 2, 0, "@n03"};
db::Decimal LONGMIN{VIAJESDT, "LONGMIN", 2, 0, "@n02"};
db::Decimal LONGSEG{VIAJESDT, "LONGSEG", 2, 0, "@n03"};
db::String LONGLETRA{VIAJESDT, "LONGLETRA", 1, "@s1"};
db::Decimal LATGR{VIAJESDT, "LATGR", 2, 0, "@n03"};
db::Decimal LATMIN{VIAJESDT, "LATMIN", 2, 0, "@n02"};
db::Decimal LATSEG{VIAJESDT, "LATSEG", 2, 0, "@n03"};
db::String LATLETRA{VIAJESDT, "LATLETRA", 1, "@s1"};
db::Decimal RUMBOASEGUIR{VIAJESDT, "RUMBOASEGUIR", 3, 2, "@n6.2b"};
db::Decimal DISTPXPTO{VIAJESDT, "DISTPXPTO", 4, 2, "@n10.2b"};
db::Decimal DISTTOTAL{VIAJESDT, "DISTTOTAL", 6, 2, "@n12.2b"};
db::Decimal DISTTRA{VIAJESDT, "DISTTRA", 6, 2};
// The unit is stored in the row with its distance, as UNIVELOTRA is with its speed, so each figure
// must be read with its own label; a new unit in the settings does not convert points already
// saved. Five characters hold the default labels "kms." and "km/h".
db::String UNIDISTTRA{VIAJESDT, "UNIDISTTRA", 5};
db::Decimal VELOTRA{VIAJESDT, "VELOTRA", 4, 2};
db::String UNIVELOTRA{VIAJESDT, "UNIVELOTRA", 5};
db::Decimal ALTRIO{VIAJESDT, "ALTRIO", 3, 2, "@n7.2b"};
db::Decimal TEMPERATURA{VIAJESDT, "TEMPERATURA", 2, 1, "@n-5.1b"};
db::Long TIMETRA{VIAJESDT, "TIMETRA", "@n8b"};
db::Long TIMETOT{VIAJESDT, "TIMETOT", "@n11b"};
// From here to ITFGPSFECYHOR the columns are text kept beside the typed ones, such as ITFGPSPROF
// beside ALTRIO. They are separate values, so correcting a number does not change the text, and
// arithmetic belongs on the typed columns.
db::String ITFGPSNOM{VIAJESDT, "ITFGPSNOM", 20};
db::String ITFGPSPOS{VIAJESDT, "ITFGPSPOS", 40};
db::String ITFGPSRBO{VIAJESDT, "ITFGPSRBO", 20};
db::String ITFGPSDAPX{VIAJESDT, "ITFGPSDAPX", 20};
db::String ITFGPSLON{VIAJESDT, "ITFGPSLON", 20};
db::String ITFGPSLONAC{VIAJESDT, "ITFGPSLONAC", 20};
db::String ITFGPSTITR{VIAJESDT, "ITFGPSTITR", 20};
db::String ITFGPSTIAC{VIAJESDT, "ITFGPSTIAC", 20};
db::String ITFGPSPROF{VIAJESDT, "ITFGPSPROF", 20};
db::String ITFGPSTMP{VIAJESDT, "ITFGPSTMP", 20};
db::String ITFGPSVELO{VIAJESDT, "ITFGPSVELO", 20};
db::String ITFGPSFECYHOR{VIAJESDT, "ITFGPSFECYHOR", 30};
db::Memo NOTAS{VIAJESDT, "NOTAS", 1000};
// Has the same leg order as VMP::PORVIAJEYTRAMO, place before date, and ends with NROORDEN, so the
// points of a leg are read in route order whatever their recorded times.
db::Key PORVIAJEYTRAMO{VIAJESDT, "PORVIAJEYTRAMO", "Por viaje y tramo",
            {CODIDENTVIAJE, CODLUGPARTIDA, FECHAPARTIDA, HORAPARTIDA, NROORDEN}, db::Duplicates};
db::Key PORFECHA{VIAJESDT, "PORFECHA", "Por fecha", {FECHMOV, HORAMOV}, db::Duplicates};
db::Key PORLUGAR{VIAJESDT, "PORLUGAR", "Por lugar", {CODINTLUG}, db::Duplicates};
db::Key PORIDGPS{VIAJESDT, "PORIDGPS", "Por id de gps", {CODIGOGPS}, db::Duplicates};
db::Key PORCODIGO{VIAJESDT, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& VIAJESDT = ::VIAJESDT.access(); }
namespace Relate { db::RelationManager& VIAJESDT = ::VIAJESDT.relate(); }

// Lets one route point be held while a neighbour is read, as a calculation between two points
// needs. Its columns and keys mirror those of VIAJESDT and have to be changed with them.
db::Table DERROVIA{{.label = "DERROVIA", .prefix = "DER", .aliasOf = &VIAJESDT}};
namespace DER {
db::Long CODIDENTVIAJE{DERROVIA, "CODIDENTVIAJE"};
db::Long CODLUGPARTIDA{DERROVIA, "CODLUGPARTIDA"};
db::Date FECHAPARTIDA{DERROVIA, "FECHAPARTIDA"};
db::Time HORAPARTIDA{DERROVIA, "HORAPARTIDA"};
db::Decimal NROORDEN{DERROVIA, "NROORDEN", 4, 1, "@n-10.1"};
db::Long FECHMOV{DERROVIA, "FECHMOV"};
db::Time HORAMOV{DERROVIA, "HORAMOV"};
db::Long CODINTLUG{DERROVIA, "CODINTLUG", "@n5b"};
db::String CODIGOGPS{DERROVIA, "CODIGOGPS", 10, "@s10"};
db::Decimal LONGGR{DERROVIA, "LONGGR", 2, 0, "@n03"};
db::Decimal LONGMIN{DERROVIA, "LONGMIN", 2, 0, "@n02"};
db::Decimal LONGSEG{DERROVIA, "LONGSEG", 2, 0, "@n03"};
db::String LONGLETRA{DERROVIA, "LONGLETRA", 1, "@s1"};
db::Decimal LATGR{DERROVIA, "LATGR", 2, 0, "@n03"};
db::Decimal LATMIN{DERROVIA, "LATMIN", 2, 0, "@n02"};
db::Decimal LATSEG{DERROVIA, "LATSEG", 2, 0, "@n03"};
db::String LATLETRA{DERROVIA, "LATLETRA", 1, "@s1"};
db::Decimal RUMBOASEGUIR{DERROVIA, "RUMBOASEGUIR", 3, 2, "@n6.2b"};
db::Decimal DISTPXPTO{DERROVIA, "DISTPXPTO", 4, 2, "@n10.2b"};
db::Decimal DISTTOTAL{DERROVIA, "DISTTOTAL", 6, 2, "@n12.2b"};
db::Decimal DISTTRA{DERROVIA, "DISTTRA", 6, 2};
db::String UNIDISTTRA{DERROVIA, "UNIDISTTRA", 5};
db::Decimal VELOTRA{DERROVIA, "VELOTRA", 4, 2};
db::String UNIVELOTRA{DERROVIA, "UNIVELOTRA", 5};
db::Decimal ALTRIO{DERROVIA, "ALTRIO", 3, 2, "@n7.2b"};
db::Decimal TEMPERATURA{DERROVIA, "TEMPERATURA", 2, 1, "@n-5.1b"};
db::Long TIMETRA{DERROVIA, "TIMETRA", "@n8b"};
db::Long TIMETOT{DERROVIA, "TIMETOT", "@n11b"};
db::String ITFGPSNOM{DERROVIA, "ITFGPSNOM", 20};
db::String ITFGPSPOS{DERROVIA, "ITFGPSPOS", 40};
db::String ITFGPSRBO{DERROVIA, "ITFGPSRBO", 20};
db::String ITFGPSDAPX{DERROVIA, "ITFGPSDAPX", 20};
db::String ITFGPSLON{DERROVIA, "ITFGPSLON", 20};
db::String ITFGPSLONAC{DERROVIA, "ITFGPSLONAC", 20};
db::String ITFGPSTITR{DERROVIA, "ITFGPSTITR", 20};
db::String ITFGPSTIAC{DERROVIA, "ITFGPSTIAC", 20};
db::String ITFGPSPROF{DERROVIA, "ITFGPSPROF", 20};
db::String ITFGPSTMP{DERROVIA, "ITFGPSTMP", 20};
db::String ITFGPSVELO{DERROVIA, "ITFGPSVELO", 20};
db::String ITFGPSFECYHOR{DERROVIA, "ITFGPSFECYHOR", 30};
db::Memo NOTAS{DERROVIA, "NOTAS", 1000};
db::Key PORVIAJEYTRAMO{DERROVIA, "PORVIAJEYTRAMO", "Por viaje y tramo",
            {CODIDENTVIAJE, CODLUGPARTIDA, FECHAPARTIDA, HORAPARTIDA, NROORDEN}, db::Duplicates};
db::Key PORFECHA{DERROVIA, "PORFECHA", "Por fecha", {FECHMOV, HORAMOV}, db::Duplicates};
db::Key PORLUGAR{DERROVIA, "PORLUGAR", "Por lugar", {CODINTLUG}, db::Duplicates};
db::Key PORIDGPS{DERROVIA, "PORIDGPS", "Por id de gps", {CODIGOGPS}, db::Duplicates};
db::Key PORCODIGO{DERROVIA, "PORCODIGO", "Por codigo de viaje", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& DERROVIA = ::DERROVIA.access(); }
namespace Relate { db::RelationManager& DERROVIA = ::DERROVIA.relate(); }

db::Table VIAJESMP{{.label = "VIAJESMP", .prefix = "VPM", .display = "ViajesMp"}};
namespace VPM {
db::Long CODIDENTVIAJE{VIAJESMP, "CODIDENTVIAJE"};
db::Date FECHA{VIAJESMP, "FECHA"};
db::Time HORA{VIAJESMP, "HORA"};
db::String ARCHIVO{VIAJESMP, "ARCHIVO", 255, "@s255"};
db::Memo NOTA{VIAJESMP, "NOTA", 1000};
db::Key PORCODIGO{VIAJESMP, "PORCODIGO", "VPM:PorCodigo", {CODIDENTVIAJE}, db::Duplicates};
// Despite its name this key has no place, as the table has no place column: it orders a voyage's
// files by date and time alone. The key of the same name in VFT does end with CODLUGAR.
db::Key PORVIAJEYLUGAR{VIAJESMP, "PORVIAJEYLUGAR", "Por Viaje y Lugar",
            {CODIDENTVIAJE, FECHA, HORA}, db::Duplicates | db::KeepsEmpty};
}
namespace Access { db::FileManager& VIAJESMP = ::VIAJESMP.access(); }
namespace Relate { db::RelationManager& VIAJESMP = ::VIAJESMP.relate(); }

db::Table TRIPULANTES{{.label = "TRIPULANTES", .prefix = "TRI", .display = "Tripulantes"}};
namespace TRI {
db::Long CODIDENTTRIPU{TRIPULANTES, "CODIDENTTRIPU"};
db::String APEYNOMBRE{TRIPULANTES, "APEYNOMBRE", 30, "@s30"};
db::String DOMICILIO{TRIPULANTES, "DOMICILIO", 50, "@s50"};
db::String LOCALIDAD{TRIPULANTES, "LOCALIDAD", 50, "@s50"};
// a province's and its country's names, as long as theirs: a name carried whole
db::String PROVINCIA{TRIPULANTES, "PROVINCIA", 40, "@s40"};
db::String PAIS{TRIPULANTES, "PAIS", 40, "@s40"};
db::String TELEFONOS{TRIPULANTES, "TELEFONOS", 50, "@s50"};
db::String CODPOSTAL{TRIPULANTES, "CODPOSTAL", 20, "@s20"};
db::String EMAIL{TRIPULANTES, "EMAIL", 40, "@s40"};
db::String ACTIVIDAD{TRIPULANTES, "ACTIVIDAD", 40, "@s40"};
db::Long NRODNI{TRIPULANTES, "NRODNI", "@n11b"};
db::String NROPASAPORTE{TRIPULANTES, "NROPASAPORTE", 15, "@s20"};
db::String NACIONALIDAD{TRIPULANTES, "NACIONALIDAD", 40, "@s20"};
// As long as HABINAU in VIAJESPASA and VIAMOVPA, so a licence copied from the pool to a voyage or
// a crew change is not cut short. Lengthening it here means lengthening it there.
db::String HABINAU{TRIPULANTES, "HABINAU", 50, "@s50"};
db::Date FECNAC{TRIPULANTES, "FECNAC", "@d06b"};
db::String SEXO{TRIPULANTES, "SEXO", 1, "@s1"};
db::String FOTO{TRIPULANTES, "FOTO", 255, "@s255"};
db::Memo COMENTARIOS{TRIPULANTES, "COMENTARIOS", 1000};
db::Key PORCODIGO{TRIPULANTES, "PORCODIGO", "TRI:PorCodigo", {CODIDENTTRIPU}, db::Primary | db::AutoNumber};
// Names may repeat, so a name found here does not settle who the member is; other tables refer to
// the member by CODIDENTTRIPU.
db::Key PORAPELLIDO{TRIPULANTES, "PORAPELLIDO", "TRI:PorApellido", {APEYNOMBRE}, db::Duplicates};
// The country leads because province names repeat between countries: Córdoba in Argentina and
// Córdoba in Spain stay apart. The country alone also selects its crew members. Both parts are
// names and not ids, so a renamed province or country is no longer matched until these rows are
// changed too.
db::Key PORPROVINCIA{TRIPULANTES, "PORPROVINCIA", "TRI:PorProvincia", {PAIS, PROVINCIA}, db::Duplicates};
}
namespace Access { db::FileManager& TRIPULANTES = ::TRIPULANTES.access(); }
namespace Relate { db::RelationManager& TRIPULANTES = ::TRIPULANTES.relate(); }

db::Table CARGOS{{.label = "CARGOS", .prefix = "CTP", .display = "Cargos"}};
namespace CTP {
db::Short CARGO{CARGOS, "CARGO"};
// Twenty characters, the same as DESCCARGO in the voyage crew and crew change tables, so a
// position's name fits there whole.
db::String DESCARGO{CARGOS, "DESCARGO", 20, "@s20"};
db::Short NIVEL{CARGOS, "NIVEL", "@n3b"};
db::Key PORCARGO{CARGOS, "PORCARGO", "Por cargo", {CARGO}, db::Primary | db::AutoNumber};
// Lists positions by level and, within a level, by name. The level is not unique, so two positions
// may share one.
db::Key PORJERARQUIA{CARGOS, "PORJERARQUIA", "Por jerarquia", {NIVEL, DESCARGO}, db::Duplicates};
db::Key PORDESCARGO{CARGOS, "PORDESCARGO", "Por descripcion", {DESCARGO}, db::Duplicates};
}
namespace Access { db::FileManager& CARGOS = ::CARGOS.access(); }
namespace Relate { db::RelationManager& CARGOS = ::CARGOS.relate(); }

db::Table TRIPXDEF{{.label = "TRIPXDEF", .prefix = "TPF", .display = "Tripxdef"}};
namespace TPF {
db::Long CODIDENT{TRIPXDEF, "CODIDENT"};
db::Long CODIDENTTRIPU{TRIPXDEF, "CODIDENTTRIPU", "@n-14"};
db::Short CARGO{TRIPXDEF, "CARGO"};
db::Short NIVEL{TRIPXDEF, "NIVEL"};
// Boat, level, position: the same order after the first column as PAS::PORVIAJEYCARGO, so a boat's
// default crew and a voyage's crew are listed alike.
db::Key PORBARCOYCARGO{TRIPXDEF, "PORBARCOYCARGO", "Por barco y cargo", {CODIDENT, NIVEL, CARGO}, db::Duplicates};
// Positions are also held in VIAJESPASA and VIAMOVPA, each with its own PORCARGO key, so finding
// out whether a position is in use takes a lookup in all three tables.
db::Key PORCARGO{TRIPXDEF, "PORCARGO", "PorCargo", {CARGO}, db::Duplicates};
db::Key PORTRIPULANTE{TRIPXDEF, "PORTRIPULANTE", "TPF:PorTripulante", {CODIDENTTRIPU}, db::Duplicates};
}
namespace Access { db::FileManager& TRIPXDEF = ::TRIPXDEF.access(); }
namespace Relate { db::RelationManager& TRIPXDEF = ::TRIPXDEF.relate(); }
