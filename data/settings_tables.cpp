/*
 * Defines the table, field and key objects for the settings record, the scratch rows of listings,
 * two text files read by line and the programs tied to file extensions. In each group the table
 * object comes first, because its fields, its keys and its Access and Relate references are built
 * from it, and objects in one source file are initialised in the order of their definitions. A
 * field moved above its table would be handed an object not yet constructed. Keys list fields
 * defined above them, for the same reason.
 */
#include "settings_tables.h"

#include "globals.h"

#include "platform/db/schema_upgrade.h"

db::Table INICIAL{{.label = "INICIAL", .prefix = "INI", .display = "Inicial"}};
namespace INI {
db::Long NROINTERNO{INICIAL, "NROINTERNO"};
db::String NOMBRE{INICIAL, "NOMBRE", 30};
db::String PROPIETARIO{INICIAL, "PROPIETARIO", 30};
db::String PROGIMAGEN{INICIAL, "PROGIMAGEN", 100};
db::String UNIDLONG{INICIAL, "UNIDLONG", 4};
db::String UNIPROFUND{INICIAL, "UNIPROFUND", 4};
db::String UNIDISTAN{INICIAL, "UNIDISTAN", 6};
db::String UNIVELOC{INICIAL, "UNIVELOC", 5};
db::String PROGVIDEO{INICIAL, "PROGVIDEO", 100};
db::String PROGTEXTOS{INICIAL, "PROGTEXTOS", 100};
db::String UNITEMP{INICIAL, "UNITEMP", 4};
db::String UNIPRE{INICIAL, "UNIPRE", 5};
db::String UNIVOL{INICIAL, "UNIVOL", 3};
db::String VERTARPRG{INICIAL, "VERTARPRG", 1};
db::String IDIOMA{INICIAL, "IDIOMA", 3};
// Duplicates are allowed on the default boat's number, so this key does not itself hold the table
// to one row: a second row with number 0 would not be refused by it.
db::Key PORCLAVE{INICIAL, "PORCLAVE", "INI:PorClave", {NROINTERNO}, db::Duplicates};
}
// Every start of every release opens the settings record first: the first release,
// which checks no data version, is kept from data of a later one there.
static const bool refusedByTheFirstRelease = db::openedFirstByTheFirstRelease(INICIAL);
namespace Access { db::FileManager& INICIAL = ::INICIAL.access(); }
namespace Relate { db::RelationManager& INICIAL = ::INICIAL.relate(); }

// The table is given the address of GLO::TEMPORAL, not a copy of its value, so a later change of
// that variable is visible through the pointer. INICIAL and ASOARCHI name no such variable.
db::Table TEMPORAL{{.label = "TEMPORAL", .prefix = "TMP", .fileVariable = &GLO::TEMPORAL}};
namespace TMP {
db::UShort CENTROGASTO{TEMPORAL, "CENTROGASTO", "@n5b"};
db::Long TIPOMANTEN{TEMPORAL, "TIPOMANTEN"};
db::Date FECHA{TEMPORAL, "FECHA", "@d06"};
db::String DESCRIPCION{TEMPORAL, "DESCRIPCION", 50, "@s50"};
db::Decimal PRECIO{TEMPORAL, "PRECIO", 6, 2, "@n-15.2"};
db::Decimal CANTIDAD{TEMPORAL, "CANTIDAD", 8, 2};
db::Decimal PUNTAJE{TEMPORAL, "PUNTAJE", 6, 2};
db::Long TOTMINU{TEMPORAL, "TOTMINU"};
db::Long CODIDENT{TEMPORAL, "CODIDENT"};
db::Long CODIDENTMOT{TEMPORAL, "CODIDENTMOT"};
db::Long CODIDENTSEC{TEMPORAL, "CODIDENTSEC"};
db::Long CODIDENTPAR{TEMPORAL, "CODIDENTPAR"};
db::Long CODIDENTPAT{TEMPORAL, "CODIDENTPAT"};
db::Long CODIDENTEQUIP{TEMPORAL, "CODIDENTEQUIP"};
db::Long CODIDENTACC{TEMPORAL, "CODIDENTACC"};
db::Long CODIDENTSECTO{TEMPORAL, "CODIDENTSECTO"};
db::Long CODIDENTVIAJE{TEMPORAL, "CODIDENTVIAJE"};
db::Long CODIDENTTRIPU{TEMPORAL, "CODIDENTTRIPU"};
db::Long CODIDENTTAM{TEMPORAL, "CODIDENTTAM"};
// A supplier is held as text of size 30, unlike the numeric codes around it.
db::String CODIDENTPROV{TEMPORAL, "CODIDENTPROV", 30};
db::Memo OBSERVACION{TEMPORAL, "OBSERVACION", 255};
db::Key PORTIPOGASTO{TEMPORAL, "PORTIPOGASTO", "TMP:PorTipoGasto", {CENTROGASTO, FECHA}, db::Duplicates};
db::Key PORFECHA{TEMPORAL, "PORFECHA", "TMP:PorFecha", {FECHA, DESCRIPCION}, db::Duplicates};
db::Key PORMANTENIMIENTO{TEMPORAL, "PORMANTENIMIENTO", "TMP:PorMantenimiento", {TIPOMANTEN, FECHA}, db::Duplicates};
// The two fields of PORTIPOGASTO in the other order: by date first, then by concept. Of a row with
// concept 3 on day 2 and one with concept 5 on day 1, this key puts concept 5 first and
// PORTIPOGASTO puts concept 3 first.
db::Key PORFECHAYGASTO{TEMPORAL, "PORFECHAYGASTO", "TMP:PorFechayGasto", {FECHA, CENTROGASTO}, db::Duplicates};
db::Key PORFECHAYMANTEN{TEMPORAL, "PORFECHAYMANTEN", "TMP:PorFechayManten", {FECHA, TIPOMANTEN}, db::Duplicates};
// Sorts by the same fields as PORTIPOGASTO and differs from it in the KeepsEmpty flag, so the two
// are not interchangeable.
db::Key PORINVERSIONES{TEMPORAL, "PORINVERSIONES", "TMP:PorInversiones",
            {CENTROGASTO, FECHA}, db::Duplicates | db::KeepsEmpty};
db::Key PORTAREAMANTE{TEMPORAL, "PORTAREAMANTE", "Por tarea de mantenimiento", {CODIDENTTAM, FECHA}, db::Duplicates};
db::Key PORFECYTAREMAN{TEMPORAL, "PORFECYTAREMAN", "Por fecha y tarea de mantenimiento",
            {FECHA, CODIDENTTAM}, db::Duplicates};
db::Key PORDESCRIPCION{TEMPORAL, "PORDESCRIPCION", "Por descripcion", {DESCRIPCION}, db::Duplicates};
db::Key PORPRECIO{TEMPORAL, "PORPRECIO", "Por precio", {PRECIO}, db::Duplicates | db::KeepsEmpty};
db::Key PORCANTIDAD{TEMPORAL, "PORCANTIDAD", "Por cantidad", {CANTIDAD}, db::Duplicates | db::KeepsEmpty};
db::Key PORPUNTAJE{TEMPORAL, "PORPUNTAJE", "Por puntaje", {PUNTAJE}, db::Duplicates | db::KeepsEmpty};
// Turns the order of PORPRECIO round: amounts 10, 30 and 20 come out as 30, 20, 10. Both keys
// carry the same flags, so they differ in direction alone.
db::Key PORPRECIOD{TEMPORAL, "PORPRECIOD", "Por precio descendente",
            {db::desc(PRECIO)}, db::Duplicates | db::KeepsEmpty};
db::Key PORCANTIDADD{TEMPORAL, "PORCANTIDADD", "Por cantidad descendente",
            {db::desc(CANTIDAD)}, db::Duplicates | db::KeepsEmpty};
db::Key PORPUNTAJED{TEMPORAL, "PORPUNTAJED", "Por puntaje descendente",
            {db::desc(PUNTAJE)}, db::Duplicates | db::KeepsEmpty};
db::Key PORTIEMPOD{TEMPORAL, "PORTIEMPOD", "Por tiempo descendente",
            {db::desc(TOTMINU)}, db::Duplicates | db::KeepsEmpty};
db::Key PORTIEMPO{TEMPORAL, "PORTIEMPO", "Por tiempo ascendente", {TOTMINU}, db::Duplicates | db::KeepsEmpty};
}
namespace Access { db::FileManager& TEMPORAL = ::TEMPORAL.access(); }
namespace Relate { db::RelationManager& TEMPORAL = ::TEMPORAL.relate(); }

db::Table XXASCII{{.label = "XXASCII", .prefix = "XXA", .fileVariable = &GLO::ASCII, .textFile = true}};
namespace XXA {
db::String CAMPO1{XXASCII, "CAMPO1", 255};
db::String CAMPO2{XXASCII, "CAMPO2", 255};
}
namespace Access { db::FileManager& XXASCII = ::XXASCII.access(); }
namespace Relate { db::RelationManager& XXASCII = ::XXASCII.relate(); }

// Has the same field names as XXASCII; the separate prefix, namespace and file variable keep the
// two tables apart.
db::Table XXASCI2{{.label = "XXASCI2", .prefix = "XX2", .fileVariable = &GLO::ASCI2, .textFile = true}};
namespace XX2 {
db::String CAMPO1{XXASCI2, "CAMPO1", 255};
db::String CAMPO2{XXASCI2, "CAMPO2", 255};
}
namespace Access { db::FileManager& XXASCI2 = ::XXASCI2.access(); }
namespace Relate { db::RelationManager& XXASCI2 = ::XXASCI2.relate(); }

db::Table ASOARCHI{{.label = "ASOARCHI", .prefix = "ASO", .display = "Asoarchi"}};
namespace ASO {
db::String TIPOARCHI{ASOARCHI, "TIPOARCHI", 3};
db::String PROGASOCIADO{ASOARCHI, "PROGASOCIADO", 100};
db::String CLAOBJ{ASOARCHI, "CLAOBJ", 1};
// The one key here declared Primary instead of Duplicates: an extension identifies a single row.
db::Key PORTIPO{ASOARCHI, "PORTIPO", "Por Tipo de archivo", {TIPOARCHI}, db::Primary};
}
namespace Access { db::FileManager& ASOARCHI = ::ASOARCHI.access(); }
namespace Relate { db::RelationManager& ASOARCHI = ::ASOARCHI.relate(); }
