/*
 * Builds the boat register at program start: each table, then its fields, then the keys that order
 * and find its rows. A field or key takes its table as first argument, and a key lists fields
 * defined above it, so that order has to be kept. Rows refer to one another by plain id values:
 * several components carry the boat's id in CODIDENT, while a leg reaches the boat through its
 * engine and a part through what it is installed on. After each table its file manager and
 * relation manager are bound to references of the same name in Access and Relate.
 */
#include "boat_tables.h"

#include "platform/db/own_rows.h"

// C++ runs the initialisers of one source file in the order written, so the table exists before
// its fields use it. Between source files no order is fixed: a static object elsewhere may take
// the address of a table or field, but must not count on it being constructed.
db::Table BARCOS{{.label = "BARCOS", .prefix = "BAR", .display = "Barcos"}};
namespace BAR {
// The boat's own id here; in the other tables a field of this name is the link to it. The
// namespace keeps them apart, so code outside has to write the prefix.
db::Long CODIDENT{BARCOS, "CODIDENT"};
db::String NOMBRE{BARCOS, "NOMBRE", 30, "@s30"};
db::String CLUB{BARCOS, "CLUB", 30, "@s30"};
db::String REGISTRO{BARCOS, "REGISTRO", 10, "@s10"};
db::String NROREGISTRO{BARCOS, "NROREGISTRO", 20, "@s20"};
db::String PROPIETARIO{BARCOS, "PROPIETARIO", 30, "@s30"};
db::Date FECCOMPRA{BARCOS, "FECCOMPRA", "@d06b"};
db::String ESTADOCPRA{BARCOS, "ESTADOCPRA", 1};
db::Decimal PRECIOCPRA{BARCOS, "PRECIOCPRA", 6, 2, "@n-15.2b"};
// A supplier is matched by its text, not by an id: a name spelled in two ways counts as two
// suppliers. The length equals that of FABRICANTE and PROVEEDOR in the component tables, so the
// same name fits in each.
db::String ASTILLERO{BARCOS, "ASTILLERO", 30, "@s30"};
db::String MARCA{BARCOS, "MARCA", 20, "@s20"};
db::String MODELO{BARCOS, "MODELO", 20, "@s20"};
db::Long FECFABRIC{BARCOS, "FECFABRIC", "@n04b"};
// Holds a TIP::CODINTERNO and has its type, db::UShort, where the other ids here are db::Long;
// change both together.
db::UShort TIPO{BARCOS, "TIPO", "@n02"};
db::Decimal ESLORA{BARCOS, "ESLORA", 3, 2, "@n7.2b"};
db::Decimal MANGA{BARCOS, "MANGA", 3, 2, "@n6.2b"};
db::Decimal PUNTAL{BARCOS, "PUNTAL", 3, 2, "@n6.2b"};
db::Decimal CALADO{BARCOS, "CALADO", 3, 2, "@n5.2b"};
db::Decimal DESPLAZAMIENTO{BARCOS, "DESPLAZAMIENTO", 5, 2, "@n10.2b"};
db::String COLORES{BARCOS, "COLORES", 40, "@s40"};
db::Decimal ALTURA{BARCOS, "ALTURA", 3, 2, "@n6.2b"};
db::Decimal CAPAGUA{BARCOS, "CAPAGUA", 3, 0, "@n-7.0b"};
db::Decimal CAPCOMBUS{BARCOS, "CAPCOMBUS", 3, 0, "@n-7.0b"};
db::Decimal CANMOTORES{BARCOS, "CANMOTORES", 1, 0, "@n1.0b"};
db::String TIPOMOTOR{BARCOS, "TIPOMOTOR", 1};
// Hours and minutes are written h.mm, so plain decimal addition goes wrong past sixty minutes:
// 1.45 plus 0.30 gives 1.75, but the time is 2.15.
db::Decimal HORASINICIO{BARCOS, "HORASINICIO", 4, 2, "@n-10.2b"};
db::Decimal KMINICIO{BARCOS, "KMINICIO", 5, 2, "@n-11.2b"};
// The starting meters have fields of their own, so use since registration is a difference. Convert
// the hours to minutes first: from 10.50 to 12.10 is 1 hour 20, not 1.60.
db::Decimal HSACTUAL{BARCOS, "HSACTUAL", 4, 2, "@n8.0b"};
db::Decimal KMACTUALES{BARCOS, "KMACTUALES", 5, 2, "@n10.0b"};
db::String MATERIAL{BARCOS, "MATERIAL", 40, "@s40"};
db::UShort BANOS{BARCOS, "BANOS", "@n02b"};
db::UShort CAMAROTES{BARCOS, "CAMAROTES", "@n02b"};
db::UShort CAMAS{BARCOS, "CAMAS", "@n02b"};
db::String DOBLECOMAND{BARCOS, "DOBLECOMAND", 1};
db::String FOTO{BARCOS, "FOTO", 255, "@s255"};
db::String BANDERA{BARCOS, "BANDERA", 30, "@s30"};
db::String VHF{BARCOS, "VHF", 1};
db::String GPS{BARCOS, "GPS", 1};
db::String RADAR{BARCOS, "RADAR", 1};
db::String ELEMSEGU{BARCOS, "ELEMSEGU", 30, "@s30"};
// A db::Long with a date picture: it compares as a plain day number, unlike FECCOMPRA, which is a
// db::Date.
db::Long VTOELESEG{BARCOS, "VTOELESEG", "@d06b"};
db::Long LTSCOMBACT{BARCOS, "LTSCOMBACT"};
db::Decimal SUPVELICA{BARCOS, "SUPVELICA", 4, 2, "@n-10.2b"};
db::Long LUGAMARRA{BARCOS, "LUGAMARRA"};
db::Memo OBSERV{BARCOS, "OBSERV", 255};
// The only key of this table without db::Duplicates, so it alone picks out a single boat. Where
// another table has a PORCODINTERNO, it plays the same part.
db::Key PORCODINTERNO{BARCOS, "PORCODINTERNO", "BAR:PorCodInterno", {CODIDENT}, db::Primary | db::AutoNumber};
db::Key PORTIPO{BARCOS, "PORTIPO", "Por tipo embarcacion", {TIPO}, db::Duplicates};
// Two boats may bear the same name, so a match here does not identify a boat; hold on to CODIDENT
// for that.
db::Key PORNOMBRE{BARCOS, "PORNOMBRE", "BAR:PorNombre", {NOMBRE}, db::Duplicates};
db::Key PORMATERIAL{BARCOS, "PORMATERIAL", "BAR:PorMaterial", {MATERIAL}, db::Duplicates};
// the boats moored at a place: a place that is a mooring cannot go
db::Key PORAMARRA{BARCOS, "PORAMARRA", "BAR:PorAmarra", {LUGAMARRA}, db::Duplicates};
db::Key PORASTILLERO{BARCOS, "PORASTILLERO", "BAR:PorAstillero", {ASTILLERO}, db::Duplicates};
}
namespace Access { db::FileManager& BARCOS = ::BARCOS.access(); }
namespace Relate { db::RelationManager& BARCOS = ::BARCOS.relate(); }

db::Table TIPBARCO{{.label = "TIPBARCO", .prefix = "TIP", .display = "TipBarco"}};
namespace TIP {
db::UShort CODINTERNO{TIPBARCO, "CODINTERNO", "@n-14"};
db::String DESCRIPCION{TIPBARCO, "DESCRIPCION", 50, "@s50"};
// Just wide enough for "SI". A type without sails leaves it blank, so test for "SI" and not for a
// "NO".
db::String CONVELAS{TIPBARCO, "CONVELAS", 2};
db::Key PORCODINTERNO{TIPBARCO, "PORCODINTERNO", "TIP:PorCodInterno", {CODINTERNO}, db::Primary | db::AutoNumber};
}
namespace Access { db::FileManager& TIPBARCO = ::TIPBARCO.access(); }
namespace Relate { db::RelationManager& TIPBARCO = ::TIPBARCO.relate(); }

// An uninstalled engine keeps its row, so code that wants the engines now on a boat has to test
// FECBAJA as well as CODIDENT.
db::Table MOTORES{{.label = "MOTORES", .prefix = "MOT", .display = "Motores"}};
namespace MOT {
db::Long CODIDENTMOT{MOTORES, "CODIDENTMOT"};
db::Long CODIDENT{MOTORES, "CODIDENT"};
// A number within one boat, not an id: engine 1 can occur on every boat. An uninstalled engine may
// also share its number with its successor, which the db::Duplicates of PORBARCO permits.
db::Decimal NROMOTOR{MOTORES, "NROMOTOR", 1, 0, "@n1.0"};
db::String MARCA{MOTORES, "MARCA", 20, "@s20"};
db::String FABRICANTE{MOTORES, "FABRICANTE", 30, "@s30"};
db::String MODELO{MOTORES, "MODELO", 20, "@s20"};
db::Long FECFABRIC{MOTORES, "FECFABRIC", "@n04b"};
db::Decimal HP{MOTORES, "HP", 3, 0, "@n6.0b"};
db::String NROSERIE{MOTORES, "NROSERIE", 30, "@s30"};
db::String TIPOCOMB{MOTORES, "TIPOCOMB", 1};
db::String ACEITE{MOTORES, "ACEITE", 20, "@s20"};
db::String TIPOMOTOR{MOTORES, "TIPOMOTOR", 1};
db::Date FECINSTALA{MOTORES, "FECINSTALA", "@d06b"};
db::Decimal HORASINICIO{MOTORES, "HORASINICIO", 4, 2, "@n-10.2b"};
db::Decimal KMINICIO{MOTORES, "KMINICIO", 5, 2, "@n11.2"};
db::Decimal HSACTUAL{MOTORES, "HSACTUAL", 4, 2, "@n10.2"};
db::Decimal KMACTUALES{MOTORES, "KMACTUALES", 5, 2, "@n13.2"};
db::Long CODIDENTSECTO{MOTORES, "CODIDENTSECTO", "@n-14"};
db::Decimal PRECIO{MOTORES, "PRECIO", 6, 2, "@n-15.2b"};
db::String FOTO{MOTORES, "FOTO", 255, "@s255"};
// The list of uninstalled engines asks for a value of at least 1, so 0 drops out and a real day
// number stays. It reaches this field through a db::Long pointer, so a change of type would touch
// that code too.
db::Long FECBAJA{MOTORES, "FECBAJA", "@d06b"};
db::Memo OBSERV{MOTORES, "OBSERV", 255};
db::Key PORCODINTERNO{MOTORES, "PORCODINTERNO", "MOT:PorCodInterno", {CODIDENTMOT}, db::Primary | db::AutoNumber};
// Boat first, then engine number, so the rows (4,1) and (4,2) of boat 4 lie together before (5,1).
// The uninstalled engines are listed in this order with the locator on NROMOTOR; swapping the
// fields would scatter each boat's rows.
db::Key PORBARCO{MOTORES, "PORBARCO", "MOT:PorBarco", {CODIDENT, NROMOTOR}, db::Duplicates};
// What stands in a sector is spread over engines, secondary engines, accessories and equipment,
// each with its own PORSECTOR; a search for the contents of a sector has to ask all four.
db::Key PORSECTOR{MOTORES, "PORSECTOR", "MOT:PorSector", {CODIDENTSECTO}, db::Duplicates};
}
namespace Access { db::FileManager& MOTORES = ::MOTORES.access(); }
namespace Relate { db::RelationManager& MOTORES = ::MOTORES.relate(); }

// No field holds the boat. A leg with CODIDENTMOT 12 belongs to the boat in MOT::CODIDENT of
// engine 12, so losing that engine's row would leave the leg without a boat.
db::Table PATAS{{.label = "PATAS", .prefix = "PAT", .display = "Patas"}};
namespace PAT {
db::Long CODIDENTPAT{PATAS, "CODIDENTPAT"};
db::Long CODIDENTMOT{PATAS, "CODIDENTMOT"};
// Not a link: engine numbers repeat from boat to boat, so the leg's engine is found by
// CODIDENTMOT.
db::Decimal NROMOTOR{PATAS, "NROMOTOR", 1, 0, "@n1.0"};
db::String MARCA{PATAS, "MARCA", 20, "@s20"};
db::String FABRICANTE{PATAS, "FABRICANTE", 30, "@s30"};
db::String MODELO{PATAS, "MODELO", 20, "@s20"};
db::Long FECFABRIC{PATAS, "FECFABRIC", "@n04"};
db::String NROSERIE{PATAS, "NROSERIE", 30, "@s30"};
db::String ACEITE{PATAS, "ACEITE", 20, "@s20"};
db::Date FECINSTALA{PATAS, "FECINSTALA", "@d06b"};
db::Decimal HORASINICIO{PATAS, "HORASINICIO", 4, 2, "@n-10.2b"};
db::Decimal KMINICIO{PATAS, "KMINICIO", 5, 2, "@n-11.2b"};
db::Decimal HSACTUAL{PATAS, "HSACTUAL", 4, 2, "@n10.2"};
db::Decimal KMACTUALES{PATAS, "KMACTUALES", 5, 2, "@n13.2"};
db::String HELICE{PATAS, "HELICE", 30, "@s30"};
db::Decimal PRECIO{PATAS, "PRECIO", 6, 2, "@n-15.2b"};
db::String FOTO{PATAS, "FOTO", 255};
// The date the leg itself left. The list of uninstalled legs tests this field and not the engine's
// FECBAJA, so a leg taken off an engine still in use appears there.
db::Long FECBAJA{PATAS, "FECBAJA", "@d06b"};
db::Memo OBSERV{PATAS, "OBSERV", 255};
db::Key PORCODINTERNO{PATAS, "PORCODINTERNO", "PAT:PorCodInterno", {CODIDENTPAT}, db::Primary | db::AutoNumber};
// The uninstalled legs are listed in this order, grouped by engine id and not by engine number;
// their locator is the key's only field.
db::Key PORMOTOR{PATAS, "PORMOTOR", "PAT:PorMotor", {CODIDENTMOT}, db::Duplicates};
}
namespace Access { db::FileManager& PATAS = ::PATAS.access(); }
namespace Relate { db::RelationManager& PATAS = ::PATAS.relate(); }

db::Table MOTORSEC{{.label = "MOTORSEC", .prefix = "MTS", .display = "MotorSec"}};
namespace MTS {
db::Long CODIDENTSEC{MOTORSEC, "CODIDENTSEC"};
db::String MARCA{MOTORSEC, "MARCA", 20, "@s20"};
db::String FABRICANTE{MOTORSEC, "FABRICANTE", 30, "@s30"};
db::String MODELO{MOTORSEC, "MODELO", 20, "@s20"};
db::Long FECFABRIC{MOTORSEC, "FECFABRIC", "@n04b"};
db::Decimal HP{MOTORSEC, "HP", 3, 0, "@n6.0b"};
db::String NROSERIE{MOTORSEC, "NROSERIE", 30, "@s30"};
db::String TIPOCOMB{MOTORSEC, "TIPOCOMB", 1};
db::String ACEITE{MOTORSEC, "ACEITE", 20, "@s20"};
// ACCESORIOS and EQUIPAMIENTO hold ids of the same classes, so whether a class is in use has to be
// asked of all three tables.
db::Long NROINTTIPACC{MOTORSEC, "NROINTTIPACC", "@n-14"};
db::Date FECINSTALA{MOTORSEC, "FECINSTALA", "@d06b"};
db::Decimal HORASINICIO{MOTORSEC, "HORASINICIO", 4, 2, "@n-10.2b"};
db::Decimal KMINICIO{MOTORSEC, "KMINICIO", 5, 2};
db::Decimal HSACTUAL{MOTORSEC, "HSACTUAL", 4, 2, "@n-10.2"};
db::Decimal KMACTUALES{MOTORSEC, "KMACTUALES", 5, 2};
db::Long CODIDENT{MOTORSEC, "CODIDENT"};
db::Long CODIDENTSECTO{MOTORSEC, "CODIDENTSECTO", "@n-14"};
db::Decimal PRECIO{MOTORSEC, "PRECIO", 6, 2, "@N$-15.2B"};
db::String FOTO{MOTORSEC, "FOTO", 255, "@s255"};
db::Long FECBAJA{MOTORSEC, "FECBAJA", "@d06b"};
db::Memo OBSERV{MOTORSEC, "OBSERV", 255};
db::Key PORCODINTERNO{MOTORSEC, "PORCODINTERNO", "MTS:PorCodInterno", {CODIDENTSEC}, db::Primary | db::AutoNumber};
db::Key PORTIPO{MOTORSEC, "PORTIPO", "MTS:PorTipo", {NROINTTIPACC}, db::Duplicates};
// Groups a boat's secondary engines by class. PORBARCO below covers the same rows on the boat
// alone and promises no order within it.
db::Key POREMBARCACION{MOTORSEC, "POREMBARCACION", "MTS:PorEmbarcacion", {CODIDENT, NROINTTIPACC}, db::Duplicates};
db::Key PORSECTOR{MOTORSEC, "PORSECTOR", "MTS:PorSector", {CODIDENTSECTO}, db::Duplicates};
db::Key PORBARCO{MOTORSEC, "PORBARCO", "MTS:PorBarco", {CODIDENT}, db::Duplicates};
// Searches by the supplier's text as typed. MOTORES and PATAS have a FABRICANTE too but no key on
// it, so theirs cannot be found this way.
db::Key PORFABRICANTE{MOTORSEC, "PORFABRICANTE", "MTS:PorFabricante", {FABRICANTE}, db::Duplicates};
}
namespace Access { db::FileManager& MOTORSEC = ::MOTORSEC.access(); }
namespace Relate { db::RelationManager& MOTORSEC = ::MOTORSEC.relate(); }

db::Table USOMOTSE{{.label = "USOMOTSE", .prefix = "UMS", .display = "Usomotse"}};
namespace UMS {
db::Long NROINTUSOSEC{USOMOTSE, "NROINTUSOSEC"};
// Repeats the boat that the engine's row already gives through CODIDENTSEC. With it here PORBARCO
// finds a boat's uses without a join, but the two have to agree.
db::Long CODIDENT{USOMOTSE, "CODIDENT"};
db::Long CODIDENTSEC{USOMOTSE, "CODIDENTSEC", "@n-14"};
db::Long CODIDENTVIAJE{USOMOTSE, "CODIDENTVIAJE"};
db::Date FECHA{USOMOTSE, "FECHA", "@d06b"};
db::String DESCRIPCION{USOMOTSE, "DESCRIPCION", 50, "@s50"};
// Add these up as minutes: 0.40 and 0.40 make 1.20, not 0.80.
db::Decimal HSUSO{USOMOTSE, "HSUSO", 4, 2, "@n10.2b"};
db::Decimal LTSCOMBUSO{USOMOTSE, "LTSCOMBUSO", 4, 2, "@n-10.2b"};
db::Decimal IMPORTE{USOMOTSE, "IMPORTE", 8, 2, "@n-21.2b"};
db::Key PORNROINTUSOMOT{USOMOTSE, "PORNROINTUSOMOT", "Por nro interno uso motor",
            {NROINTUSOSEC}, db::Primary | db::AutoNumber};
// Date first, so this runs day by day across engines and boats; PORMOTORSEC turns the pair round
// to follow one engine through time.
db::Key PORFECHA{USOMOTSE, "PORFECHA", "UMS:PorFecha", {FECHA, CODIDENTSEC}, db::Duplicates};
db::Key PORMOTORSEC{USOMOTSE, "PORMOTORSEC", "UMS:PorMotorSec", {CODIDENTSEC, FECHA}, db::Duplicates};
// Uses outside a voyage lie together under 0, so a search with a voyage id not yet set would
// return them all.
db::Key PORVIAJE{USOMOTSE, "PORVIAJE", "UMS:PorViaje", {CODIDENTVIAJE, CODIDENTSEC}, db::Duplicates};
db::Key PORBARCO{USOMOTSE, "PORBARCO", "UMS:PorBarco", {CODIDENT, FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& USOMOTSE = ::USOMOTSE.access(); }
namespace Relate { db::RelationManager& USOMOTSE = ::USOMOTSE.relate(); }

db::Table ACCESORIOS{{.label = "ACCESORIOS", .prefix = "ACC", .display = "Accesorios"}};
namespace ACC {
db::Long CODIDENTACC{ACCESORIOS, "CODIDENTACC"};
db::Long NROINTTIPACC{ACCESORIOS, "NROINTTIPACC", "@n-14"};
db::String MARCA{ACCESORIOS, "MARCA", 20, "@s20"};
db::String FABRICANTE{ACCESORIOS, "FABRICANTE", 30, "@s30"};
db::String MODELO{ACCESORIOS, "MODELO", 20, "@s20"};
db::Long FECFABRIC{ACCESORIOS, "FECFABRIC", "@n04b"};
db::String NROSERIE{ACCESORIOS, "NROSERIE", 30, "@s30"};
db::Date FECINSTALA{ACCESORIOS, "FECINSTALA", "@d06b"};
db::Long CODIDENT{ACCESORIOS, "CODIDENT"};
db::Long CODIDENTSECTO{ACCESORIOS, "CODIDENTSECTO", "@n-14"};
db::Decimal PRECIO{ACCESORIOS, "PRECIO", 6, 2, "@n11.2b"};
db::Long FECBAJA{ACCESORIOS, "FECBAJA", "@d06b"};
db::String FOTO{ACCESORIOS, "FOTO", 255, "@s255"};
db::Memo OBSERV{ACCESORIOS, "OBSERV", 255};
db::Key PORCODINTERNO{ACCESORIOS, "PORCODINTERNO", "ACC:PorCodInterno", {CODIDENTACC}, db::Primary | db::AutoNumber};
db::Key PORTIPOACCESORIO{ACCESORIOS, "PORTIPOACCESORIO", "ACC:PorTipoAccesorio", {NROINTTIPACC}, db::Duplicates};
// On the boat alone, although the key of the same name in MOTORSEC adds the class.
db::Key POREMBARCACION{ACCESORIOS, "POREMBARCACION", "ACC:PorEmbarcacion", {CODIDENT}, db::Duplicates};
db::Key PORSECTOR{ACCESORIOS, "PORSECTOR", "ACC:PorSector", {CODIDENTSECTO}, db::Duplicates};
db::Key PORFABRICANTE{ACCESORIOS, "PORFABRICANTE", "ACC:PorFabricante", {FABRICANTE}, db::Duplicates};
}
namespace Access { db::FileManager& ACCESORIOS = ::ACCESORIOS.access(); }
namespace Relate { db::RelationManager& ACCESORIOS = ::ACCESORIOS.relate(); }

db::Table EQUIPAMIENTO{{.label = "EQUIPAMIENTO", .prefix = "EQU", .display = "Equipamiento"}};
namespace EQU {
db::Long CODIDENTEQUIP{EQUIPAMIENTO, "CODIDENTEQUIP"};
db::Long CODIDENT{EQUIPAMIENTO, "CODIDENT"};
db::String DESCRIPCION{EQUIPAMIENTO, "DESCRIPCION", 50, "@s50"};
db::Long CODIDENTSECTO{EQUIPAMIENTO, "CODIDENTSECTO", "@n-14"};
db::Long NROINTTIPACC{EQUIPAMIENTO, "NROINTTIPACC", "@n-14"};
// Plays the part that FABRICANTE has in the other component tables: plain text, found through
// PORPROVEEDOR by its spelling.
db::String PROVEEDOR{EQUIPAMIENTO, "PROVEEDOR", 30, "@s30"};
db::Date FECINSTALA{EQUIPAMIENTO, "FECINSTALA", "@d06b"};
db::Decimal PRECIO{EQUIPAMIENTO, "PRECIO", 6, 2, "@N$-15.2B"};
db::String FOTO{EQUIPAMIENTO, "FOTO", 255, "@s255"};
db::Long FECBAJA{EQUIPAMIENTO, "FECBAJA", "@d06b"};
db::Memo OBSERV{EQUIPAMIENTO, "OBSERV", 255};
db::Key PORCODINTERNO{EQUIPAMIENTO, "PORCODINTERNO", "EQU:PorCodInterno",
            {CODIDENTEQUIP}, db::Primary | db::AutoNumber};
db::Key PORTIPOACCESORIO{EQUIPAMIENTO, "PORTIPOACCESORIO", "Por tipo de accesorio", {NROINTTIPACC}, db::Duplicates};
// A boat's equipment by description. PORBARCOSOLO stops at the boat, so the two cover the same
// rows and differ only in the order within a boat.
db::Key PORBARCO{EQUIPAMIENTO, "PORBARCO", "EQU:PorBarco", {CODIDENT, DESCRIPCION}, db::Duplicates};
db::Key PORSECTOR{EQUIPAMIENTO, "PORSECTOR", "EQU:PorSector", {CODIDENTSECTO, DESCRIPCION}, db::Duplicates};
// Ordered by the free text of DESCRIPCION, whatever its name suggests; the class is under
// PORTIPOACCESORIO.
db::Key PORTIPOEQUIPAMIENTO{EQUIPAMIENTO, "PORTIPOEQUIPAMIENTO", "EQU:PorTipoEquipamiento",
            {DESCRIPCION}, db::Duplicates};
db::Key PORBARCOSOLO{EQUIPAMIENTO, "PORBARCOSOLO", "EQU:PorBarcoSolo", {CODIDENT}, db::Duplicates};
db::Key PORPROVEEDOR{EQUIPAMIENTO, "PORPROVEEDOR", "EQU:PorProveedor", {PROVEEDOR}, db::Duplicates};
}
namespace Access { db::FileManager& EQUIPAMIENTO = ::EQUIPAMIENTO.access(); }
namespace Relate { db::RelationManager& EQUIPAMIENTO = ::EQUIPAMIENTO.relate(); }

// Names its file outright, unlike the other tables here. REPUESTOS works on the same file, so a
// change to these fields or keys has to be repeated there.
db::Table PARTES{{.label = "PARTES", .prefix = "PAR", .file = "partes.tps"}};
namespace PAR {
db::Long CODIDENTPAR{PARTES, "CODIDENTPAR"};
// Of this id and the next two, the one of the part's owner is filled and the others are 0: a part
// on leg 8 holds 0, 0 and 8.
db::Long CODIDENTMOT{PARTES, "CODIDENTMOT", "@n-14"};
db::Long CODIDENTSEC{PARTES, "CODIDENTSEC", "@n-14"};
db::Long CODIDENTPAT{PARTES, "CODIDENTPAT", "@n-14"};
db::Long NROTIPPARTE{PARTES, "NROTIPPARTE", "@n-14"};
db::String MARCA{PARTES, "MARCA", 20, "@s20"};
db::String FABRICANTE{PARTES, "FABRICANTE", 30, "@s30"};
db::String MODELO{PARTES, "MODELO", 20, "@s20"};
db::Long FECFABRIC{PARTES, "FECFABRIC", "@n04b"};
db::String NROSERIE{PARTES, "NROSERIE", 30, "@s30"};
db::Date FECINSTALA{PARTES, "FECINSTALA", "@d06b"};
db::Decimal PRECIO{PARTES, "PRECIO", 6, 2, "@n-15.2b"};
db::Long FECBAJA{PARTES, "FECBAJA"};
db::String FOTO{PARTES, "FOTO", 255, "@s255"};
db::Memo OBSERV{PARTES, "OBSERV", 255};
db::Key PORCODINTERNO{PARTES, "PORCODINTERNO", "PAR:PorCodInterno", {CODIDENTPAR}, db::Primary | db::AutoNumber};
// Parts of legs and secondary engines lie here under 0, so a search with an engine id of 0 would
// return them as if they shared one engine. PORMOTORSEC and PORPATA behave alike.
db::Key PORMOTOR{PARTES, "PORMOTOR", "PAR:PorMotor", {CODIDENTMOT}, db::Duplicates};
db::Key PORMOTORSEC{PARTES, "PORMOTORSEC", "PAR:PorMotorSec", {CODIDENTSEC}, db::Duplicates};
db::Key PORPATA{PARTES, "PORPATA", "PAR:PorPata", {CODIDENTPAT}, db::Duplicates};
db::Key PORTIPOPARTE{PARTES, "PORTIPOPARTE", "Por tipo de parte", {NROTIPPARTE}, db::Duplicates};
db::Key PORFABRICANTE{PARTES, "PORFABRICANTE", "PAR:PorFabricante", {FABRICANTE}, db::Duplicates};
}
namespace Access { db::FileManager& PARTES = ::PARTES.access(); }
namespace Relate { db::RelationManager& PARTES = ::PARTES.relate(); }

// Matches PARTES field for field and key for key, in names, types, lengths and order; a difference
// would leave two descriptions of one file that disagree.
db::Table REPUESTOS{{.label = "REPUESTOS", .prefix = "REP", .aliasOf = &PARTES}};
namespace REP {
db::Long CODIDENTPAR{REPUESTOS, "CODIDENTPAR"};
db::Long CODIDENTMOT{REPUESTOS, "CODIDENTMOT", "@n-14"};
db::Long CODIDENTSEC{REPUESTOS, "CODIDENTSEC", "@n-14"};
db::Long CODIDENTPAT{REPUESTOS, "CODIDENTPAT", "@n-14"};
db::Long NROTIPPARTE{REPUESTOS, "NROTIPPARTE", "@n-14"};
db::String MARCA{REPUESTOS, "MARCA", 20, "@s20"};
db::String FABRICANTE{REPUESTOS, "FABRICANTE", 30, "@s30"};
db::String MODELO{REPUESTOS, "MODELO", 20, "@s20"};
db::Long FECFABRIC{REPUESTOS, "FECFABRIC", "@n04b"};
db::String NROSERIE{REPUESTOS, "NROSERIE", 30, "@s30"};
db::Date FECINSTALA{REPUESTOS, "FECINSTALA", "@d06b"};
db::Decimal PRECIO{REPUESTOS, "PRECIO", 6, 2, "@n-15.2b"};
db::Long FECBAJA{REPUESTOS, "FECBAJA"};
db::String FOTO{REPUESTOS, "FOTO", 255, "@s255"};
db::Memo OBSERV{REPUESTOS, "OBSERV", 255};
db::Key PORCODINTERNO{REPUESTOS, "PORCODINTERNO", "REP:PorCodInterno", {CODIDENTPAR}, db::Primary | db::AutoNumber};
// A key belongs to the table in its first argument: walk this buffer with the REP keys, and the
// PARTES buffer with the PAR ones.
db::Key PORMOTOR{REPUESTOS, "PORMOTOR", "REP:PorMotor", {CODIDENTMOT}, db::Duplicates};
db::Key PORMOTORSEC{REPUESTOS, "PORMOTORSEC", "REP:PorMotorSec", {CODIDENTSEC}, db::Duplicates};
db::Key PORPATA{REPUESTOS, "PORPATA", "REP:PorPata", {CODIDENTPAT}, db::Duplicates};
db::Key PORTIPOPARTE{REPUESTOS, "PORTIPOPARTE", "Por tipo de parte", {NROTIPPARTE}, db::Duplicates};
db::Key PORFABRICANTE{REPUESTOS, "PORFABRICANTE", "REP:PorFabricante", {FABRICANTE}, db::Duplicates};
}
namespace Access { db::FileManager& REPUESTOS = ::REPUESTOS.access(); }
namespace Relate { db::RelationManager& REPUESTOS = ::REPUESTOS.relate(); }

db::Table SECTORES{{.label = "SECTORES", .prefix = "SEC", .display = "Sectores"}};
namespace SEC {
db::Long CODIDENT{SECTORES, "CODIDENT"};
db::Long CODIDENTSECTO{SECTORES, "CODIDENTSECTO"};
db::String DESCRIPCION{SECTORES, "DESCRIPCION", 30, "@s30"};
db::Key PORCODINTERNO{SECTORES, "PORCODINTERNO", "SEC:PorCodInterno", {CODIDENTSECTO}, db::Primary | db::AutoNumber};
// CODIDENTSECTO is unique, so DESCRIPCION never decides the order: sector 7 "Proa" comes before
// sector 9 "Cocina". For an order by name use PORDESCSECTO, which runs across all boats.
db::Key PORBARCO{SECTORES, "PORBARCO", "SEC:PorBarco", {CODIDENT, CODIDENTSECTO, DESCRIPCION}, db::Duplicates};
db::Key PORDESCSECTO{SECTORES, "PORDESCSECTO", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& SECTORES = ::SECTORES.access(); }
namespace Relate { db::RelationManager& SECTORES = ::SECTORES.relate(); }

// Has no id and no primary key. Each key allows duplicates, so one owner can have several
// attachments, and an owner id alone does not single out a row.
db::Table FOTOS{{.label = "FOTOS", .prefix = "FIB", .display = "Fotos"}};
namespace {
// A component form's picture row is the program's own row: the user's attachments
// of the same owner and file are never taken for it.
const bool fotosKeepOwnRows = (db::keepOwnRows(FOTOS), true);
}
namespace FIB {
// Built after the keepOwnRows call above, which runs as an initialiser once FOTOS exists; the
// comma drops the call's result and stores true.
db::Long CODIDENT{FOTOS, "CODIDENT"};
db::Long CODIDENTACC{FOTOS, "CODIDENTACC"};
db::Long CODIDENTEQUIP{FOTOS, "CODIDENTEQUIP"};
db::Long CODIDENTMOT{FOTOS, "CODIDENTMOT"};
db::Long CODIDENTSEC{FOTOS, "CODIDENTSEC"};
db::Long CODIDENTPAR{FOTOS, "CODIDENTPAR"};
db::Long CODIDENTPAT{FOTOS, "CODIDENTPAT"};
db::Long CODIDENTSECTO{FOTOS, "CODIDENTSECTO"};
// As long as FOTO in the boat and component tables, so a picture's path fits here uncut.
db::String FOTO{FOTOS, "FOTO", 255, "@s255"};
db::Memo NOTAS{FOTOS, "NOTAS", 1000};
db::Key PORBARCO{FOTOS, "PORBARCO", "Por barco", {CODIDENT}, db::Duplicates};
// As with the parts, an owner id that does not apply is 0, so each component key holds the rows of
// other owners under 0. Search only with an id already assigned.
db::Key PORPARTE{FOTOS, "PORPARTE", "FIB:PorParte", {CODIDENTPAR}, db::Duplicates};
db::Key PORPATA{FOTOS, "PORPATA", "FIB:PorPata", {CODIDENTPAT}, db::Duplicates};
db::Key PORMOTSEC{FOTOS, "PORMOTSEC", "FIB:PorMotSec", {CODIDENTSEC}, db::Duplicates};
db::Key PORMOTOR{FOTOS, "PORMOTOR", "FIB:PorMotor", {CODIDENTMOT}, db::Duplicates};
db::Key POREQUIPAMIENTO{FOTOS, "POREQUIPAMIENTO", "FIB:PorEquipamiento", {CODIDENTEQUIP}, db::Duplicates};
db::Key PORACCESORIO{FOTOS, "PORACCESORIO", "FIB:PorAccesorio", {CODIDENTACC}, db::Duplicates};
// Finds files attached to the sector itself, not those of the components that stand in it.
db::Key PORSECTOR{FOTOS, "PORSECTOR", "FIB:PorSector", {CODIDENTSECTO}, db::Duplicates};
}
namespace Access { db::FileManager& FOTOS = ::FOTOS.access(); }
namespace Relate { db::RelationManager& FOTOS = ::FOTOS.relate(); }
