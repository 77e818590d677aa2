/*
 * Builds the schema of the place, waterway, chart, library and route tables as global objects
 * while the program starts. A table object comes first, its fields attach to it by taking it as an
 * argument, and its keys then name those fields, so this order of definitions has to stay. The
 * Access and Relate references are bound last, from the table's own access() and relate(); the
 * leading :: is needed there because the bare name would mean the reference being defined. Static
 * initializers in other source files run in no fixed order against these, so they cannot rely on
 * them.
 */
#include "place_tables.h"

#include "platform/db/search_index.h"

// Besides its keys, this table gets two search indexes from the initializer of a bool further
// down. The comma operator there runs both declareSearchIndex calls in turn and drops their
// results; the closing true is only the value stored. That constant must stay below the LUG
// fields, whose addresses it passes.
db::Table LUGARES{{.label = "LUGARES", .prefix = "LUG", .display = "Lugares"}};
namespace LUG {
db::Long CODINTLUG{LUGARES, "CODINTLUG", "@n-14"};
db::String NOMBRE{LUGARES, "NOMBRE", 50, "@s50"};
db::String TIPOLUGAR{LUGARES, "TIPOLUGAR", 1};
db::String CODIGOGPS{LUGARES, "CODIGOGPS", 10, "@s10"};
// A coordinate is split into degrees, minutes, seconds and a letter, held in four fields that only
// mean something together. The pictures pad with zeros: 58 degrees shows as 058 and 5 minutes as
// 05.
db::Decimal LONGGR{LUGARES, "LONGGR", 2, 0, "@n03"};
db::Decimal LONGMIN{LUGARES, "LONGMIN", 2, 0, "@n02"};
db::Decimal LONGSEG{LUGARES, "LONGSEG", 2, 0, "@n03"};
db::String LONGLETRA{LUGARES, "LONGLETRA", 1, "@s1"};
db::Decimal LATGR{LUGARES, "LATGR", 2, 0, "@n03"};
db::Decimal LATMIN{LUGARES, "LATMIN", 2, 0, "@n02"};
db::Decimal LATSEG{LUGARES, "LATSEG", 2, 0, "@n03"};
db::String LATLETRA{LUGARES, "LATLETRA", 1, "@s1"};
// Same name and type as the primary key field of RIOS. PORRIOS, PORTIPOYRIO and both search
// indexes are built on it, so a change here reaches all of them.
db::Long CODIDENTRIO{LUGARES, "CODIDENTRIO", "@n-14"};
db::Long CODIDPROVIN{LUGARES, "CODIDPROVIN", "@n-14"};
db::String SERVICIOS{LUGARES, "SERVICIOS", 1, "@s1"};
db::String CONTACTO{LUGARES, "CONTACTO", 40, "@s40"};
db::String TELEFONO{LUGARES, "TELEFONO", 40, "@s40"};
db::String CANALVHF{LUGARES, "CANALVHF", 15, "@s15"};
db::String COMBUSTIBLE{LUGARES, "COMBUSTIBLE", 1, "@s1"};
db::String COMIDA{LUGARES, "COMIDA", 1, "@s1"};
db::String AMARRAS{LUGARES, "AMARRAS", 1, "@s1"};
db::String MECANICA{LUGARES, "MECANICA", 1, "@s1"};
db::String RECOBASURA{LUGARES, "RECOBASURA", 1, "@s1"};
db::String GASOIL{LUGARES, "GASOIL", 1, "@s1"};
db::String ENERGIA{LUGARES, "ENERGIA", 1, "@s1"};
// ITFGPSNOM and ITFGPSPOS are plain text with keys of their own, kept apart from CODIGOGPS and
// from the numeric coordinates. Filling one set does not fill the other through anything declared
// here.
db::String ITFGPSNOM{LUGARES, "ITFGPSNOM", 20};
db::String ITFGPSPOS{LUGARES, "ITFGPSPOS", 40};
db::Short PUNTAJE{LUGARES, "PUNTAJE"};
db::Memo CARACTERISTICAS{LUGARES, "CARACTERISTICAS", 1000};
db::Memo OBSERVACIONES{LUGARES, "OBSERVACIONES", 1000};
// The only key of this table that identifies a single place. The others are declared with
// Duplicates, so a lookup by name, GPS code or position can meet several records and has to read
// on until the value changes.
db::Key PORCODIGO{LUGARES, "PORCODIGO", "LUG:PorCodigo", {CODINTLUG}, db::Primary | db::AutoNumber};
db::Key PORPROVINCIAS{LUGARES, "PORPROVINCIAS", "LUG:PorProvincias", {CODIDPROVIN}, db::Duplicates};
db::Key PORRIOS{LUGARES, "PORRIOS", "LUG:PorRios", {CODIDENTRIO}, db::Duplicates};
db::Key PORNOMBRE{LUGARES, "PORNOMBRE", "LUG:PorNombre", {NOMBRE}, db::Duplicates};
db::Key PORCODDEGPS{LUGARES, "PORCODDEGPS", "LUG:PorCoddeGps", {CODIGOGPS}, db::Duplicates};
// The letter leads, so places with the same letter stay together and are then ordered by degrees,
// minutes and seconds. With equal letters, 34 05 50 comes before 34 36 00, because the minutes
// decide (5 < 36) before the seconds are looked at. Putting the fields in another order would
// break this.
db::Key PORLATITUD{LUGARES, "PORLATITUD", "LUG:PorLatitud", {LATLETRA, LATGR, LATMIN, LATSEG}, db::Duplicates};
db::Key PORLONGITUD{LUGARES, "PORLONGITUD", "LUG:PorLongitud", {LONGLETRA, LONGGR, LONGMIN, LONGSEG}, db::Duplicates};
// Useful only when TIPOLUGAR is known, since it is the leading field; to find places by waterway
// whatever their type, PORRIOS is the key to read.
db::Key PORTIPOYRIO{LUGARES, "PORTIPOYRIO", "LUG:PorTipoyRio", {TIPOLUGAR, CODIDENTRIO}, db::Duplicates};
db::Key PORTIPOYPROVINCIA{LUGARES, "PORTIPOYPROVINCIA", "LUG:PorTipoyProvincia",
            {TIPOLUGAR, CODIDPROVIN}, db::Duplicates};
db::Key PORTIPOYDESC{LUGARES, "PORTIPOYDESC", "Por tipo y descripcion", {TIPOLUGAR, NOMBRE}, db::Duplicates};
db::Key PORCODITFGPS{LUGARES, "PORCODITFGPS", "Por codigo interface gps", {ITFGPSNOM}, db::Duplicates};
// Orders positions as text, character by character, not by geography. It suits finding the same
// stored text again; for neighbours in latitude or longitude use PORLATITUD or PORLONGITUD.
db::Key PORPOSITFGPS{LUGARES, "PORPOSITFGPS", "Por posicion interface gps", {ITFGPSPOS}, db::Duplicates};
}
namespace {
// The places window lists the places of one waterway, or of none, by latitude and
// by longitude, with their number: these find them without reading every place.
[[maybe_unused]] const bool placeSearchIndexes =
    (db::declareSearchIndex(LUGARES, "PORRIOYLATITUD",
                            {&LUG::CODIDENTRIO, &LUG::LATLETRA, &LUG::LATGR, &LUG::LATMIN, &LUG::LATSEG}),
     db::declareSearchIndex(LUGARES, "PORRIOYLONGITUD",
                            {&LUG::CODIDENTRIO, &LUG::LONGLETRA, &LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG}),
     true);
} // namespace
namespace Access { db::FileManager& LUGARES = ::LUGARES.access(); }
namespace Relate { db::RelationManager& LUGARES = ::LUGARES.relate(); }

// Has no primary key: PORCODIGO allows duplicates, so one CODIDENTVIAJE value can own several
// rows, and that value alone does not pick out a single one.
db::Table LUGMAPAS{{.label = "LUGMAPAS", .prefix = "LGM", .display = "Lugmapas"}};
namespace LGM {
db::Long CODIDENTVIAJE{LUGMAPAS, "CODIDENTVIAJE", "@n-14"};
db::String FOTO{LUGMAPAS, "FOTO", 255, "@s255"};
db::Memo NOTA{LUGMAPAS, "NOTA", 1000};
db::Key PORCODIGO{LUGMAPAS, "PORCODIGO", "LGM:PorCodigo", {CODIDENTVIAJE}, db::Duplicates};
}
namespace Access { db::FileManager& LUGMAPAS = ::LUGMAPAS.access(); }
namespace Relate { db::RelationManager& LUGMAPAS = ::LUGMAPAS.relate(); }

db::Table RIOS{{.label = "RIOS", .prefix = "RIO", .display = "Rios"}};
namespace RIO {
db::Long CODIDENTRIO{RIOS, "CODIDENTRIO"};
db::String NOMBRE{RIOS, "NOMBRE", 40, "@s40"};
db::String TIPO{RIOS, "TIPO", 1};
db::Key PORCODIGO{RIOS, "PORCODIGO", "RIO:PorCodigo", {CODIDENTRIO}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{RIOS, "PORNOMBRE", "RIO:PorNombre", {NOMBRE}, db::Duplicates};
// TIPO is the whole key, so it groups waterways by type but promises no order by name inside a
// type.
db::Key PORTIPORIO{RIOS, "PORTIPORIO", "RIO:PorTipoRio", {TIPO}, db::Duplicates};
}
namespace Access { db::FileManager& RIOS = ::RIOS.access(); }
namespace Relate { db::RelationManager& RIOS = ::RIOS.relate(); }

// Kept apart from RIOS so that a waterway can have any number of pictures, including none:
// PORCODIGORIO accepts repeated CODIDENTRIO values, and each row carries its own FOTO and notes.
db::Table RIOSMAPA{{.label = "RIOSMAPA", .prefix = "RMP", .display = "RiosMapa"}};
namespace RMP {
db::Long CODIDENTRIO{RIOSMAPA, "CODIDENTRIO", "@n-14"};
db::String FOTO{RIOSMAPA, "FOTO", 255, "@s255"};
db::Memo OBSERVACIONES{RIOSMAPA, "OBSERVACIONES", 1000};
db::Key PORCODIGORIO{RIOSMAPA, "PORCODIGORIO", "RMP:PorCodigoRio", {CODIDENTRIO}, db::Duplicates};
}
namespace Access { db::FileManager& RIOSMAPA = ::RIOSMAPA.access(); }
namespace Relate { db::RelationManager& RIOSMAPA = ::RIOSMAPA.relate(); }

db::Table CARTAS{{.label = "CARTAS", .prefix = "CAR", .display = "Cartas"}};
namespace CAR {
db::Long NROREGISTRO{CARTAS, "NROREGISTRO"};
db::String DESCRIPCION{CARTAS, "DESCRIPCION", 100, "@s100"};
db::String FOTO{CARTAS, "FOTO", 255, "@s255"};
db::Key PORREGISTRO{CARTAS, "PORREGISTRO", "CAR:PorRegistro", {NROREGISTRO}, db::Primary | db::AutoNumber};
// Unlike the other description and name keys here, this one is Unique: a second chart with a
// DESCRIPCION already in use is a duplicate-key error, which code that adds or renames charts must
// expect.
db::Key PORNOMBRE{CARTAS, "PORNOMBRE", "CAR:PorNombre", {DESCRIPCION}, db::Unique};
}
namespace Access { db::FileManager& CARTAS = ::CARTAS.access(); }
namespace Relate { db::RelationManager& CARTAS = ::CARTAS.relate(); }

// Records have no number and no unique key. Two of them may share both type and description, so
// code must not take DESCRIPCION as the identity of a record.
db::Table BIBLIOTE{{.label = "BIBLIOTE", .prefix = "BIB", .display = "Bibliote"}};
namespace BIB {
db::String DESCRIPCION{BIBLIOTE, "DESCRIPCION", 100, "@s100"};
db::String TIPOREG{BIBLIOTE, "TIPOREG", 1};
db::String FOTO{BIBLIOTE, "FOTO", 255, "@s255"};
db::Memo OBSERVACIONES{BIBLIOTE, "OBSERVACIONES", 1000};
db::Key PORDESCRI{BIBLIOTE, "PORDESCRI", "Por descripcion", {DESCRIPCION}, db::Duplicates};
// Serves a list limited to one TIPOREG and already sorted by description, which PORDESCRI cannot
// give because it mixes the types.
db::Key PORTIPO{BIBLIOTE, "PORTIPO", "Por tipo de registro", {TIPOREG, DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& BIBLIOTE = ::BIBLIOTE.access(); }
namespace Relate { db::RelationManager& BIBLIOTE = ::BIBLIOTE.relate(); }

// The file name is given explicitly because it differs from the label. ALCABDER below is opened
// over this same table, so a change to its layout has to be made in both places.
db::Table CABDERROTEROS{{.label = "CABDERROTEROS", .prefix = "CDT", .file = "cabderro.tps"}};
namespace CDT {
// The trailing b of the picture shows zero as blank, so a route without a departure place displays
// an empty field instead of 0.
db::Long CODLUGARDESDE{CABDERROTEROS, "CODLUGARDESDE", "@n-14b"};
db::Long CODLUGARHASTA{CABDERROTEROS, "CODLUGARHASTA", "@n-14b"};
db::String DESCRISINTETICA{CABDERROTEROS, "DESCRISINTETICA", 50, "@s50"};
db::Long NROREGISTRO{CABDERROTEROS, "NROREGISTRO"};
db::String NOMGPS{CABDERROTEROS, "NOMGPS", 20, "@s20"};
db::Memo NOTAS{CABDERROTEROS, "NOTAS", 1000};
db::Key PORCODIGO{CABDERROTEROS, "PORCODIGO", "Por codigo de identificacion",
            {NROREGISTRO}, db::Primary | db::AutoNumber};
// This key and PORORDENHASTA hold the same two codes in opposite order. A route from place 3 to
// place 7 is filed here under (3, 7) and there under (7, 3), so routes can be found by either end
// without reading the whole table.
db::Key PORORDENDESDE{CABDERROTEROS, "PORORDENDESDE", "Por orden de lugar de salida",
            {CODLUGARDESDE, CODLUGARHASTA}, db::Duplicates | db::KeepsEmpty};
db::Key PORORDENHASTA{CABDERROTEROS, "PORORDENHASTA", "Por orden de lugar de llegada",
            {CODLUGARHASTA, CODLUGARDESDE}, db::Duplicates | db::KeepsEmpty};
db::Key PORNOMGPS{CABDERROTEROS, "PORNOMGPS", "Por nombre GPS", {NOMGPS}, db::Duplicates};
}
namespace Access { db::FileManager& CABDERROTEROS = ::CABDERROTEROS.access(); }
namespace Relate { db::RelationManager& CABDERROTEROS = ::CABDERROTEROS.relate(); }

// A second record buffer over the file of CABDERROTEROS, so that one route can be held while
// another is read. Its fields and keys repeat those of CDT with the same names, sizes and flags,
// and must be kept in step with them.
db::Table ALCABDER{{.label = "ALCABDER", .prefix = "ALC", .aliasOf = &CABDERROTEROS}};
namespace ALC {
db::Long CODLUGARDESDE{ALCABDER, "CODLUGARDESDE", "@n-14b"};
db::Long CODLUGARHASTA{ALCABDER, "CODLUGARHASTA", "@n-14b"};
db::String DESCRISINTETICA{ALCABDER, "DESCRISINTETICA", 50, "@s50"};
db::Long NROREGISTRO{ALCABDER, "NROREGISTRO"};
db::String NOMGPS{ALCABDER, "NOMGPS", 20, "@s20"};
db::Memo NOTAS{ALCABDER, "NOTAS", 1000};
db::Key PORCODIGO{ALCABDER, "PORCODIGO", "Por codigo de identificacion", {NROREGISTRO}, db::Primary | db::AutoNumber};
db::Key PORORDENDESDE{ALCABDER, "PORORDENDESDE", "Por orden de lugar de salida",
            {CODLUGARDESDE, CODLUGARHASTA}, db::Duplicates | db::KeepsEmpty};
db::Key PORORDENHASTA{ALCABDER, "PORORDENHASTA", "Por orden de lugar de llegada",
            {CODLUGARHASTA, CODLUGARDESDE}, db::Duplicates | db::KeepsEmpty};
db::Key PORNOMGPS{ALCABDER, "PORNOMGPS", "Por nombre GPS", {NOMGPS}, db::Duplicates};
}
namespace Access { db::FileManager& ALCABDER = ::ALCABDER.access(); }
namespace Relate { db::RelationManager& ALCABDER = ::ALCABDER.relate(); }

// The points of the routes. A row belongs to the route whose NROREGISTRO it carries, and NROORDEN
// gives its place in the sequence.
db::Table DETDERROTEROS{{.label = "DETDERROTEROS", .prefix = "DRT", .file = "detderro.tps"}};
namespace DRT {
db::Long NROREGISTRO{DETDERROTEROS, "NROREGISTRO"};
// Two decimals are kept although the picture shows none. A point stored as 1.50 sorts between 1
// and 2, yet appears on screen as a whole number, so compare the stored value and not the
// displayed text.
db::Decimal NROORDEN{DETDERROTEROS, "NROORDEN", 4, 2, "@n3.0"};
db::String DESCRISINTETICA{DETDERROTEROS, "DESCRISINTETICA", 50, "@s50"};
// The text between the two p marks is a display pattern with # for a digit. The degree sign is not
// ASCII, so saving this file in another encoding can change the bytes of the picture.
db::Decimal LONGGR{DETDERROTEROS, "LONGGR", 2, 0, "@p###°p"};
db::Decimal LONGMIN{DETDERROTEROS, "LONGMIN", 2, 0, "@p##'p"};
db::Decimal LONGSEG{DETDERROTEROS, "LONGSEG", 2, 0, "@p###\"p"};
db::String LONGLETRA{DETDERROTEROS, "LONGLETRA", 1, "@s1"};
db::Decimal LATGR{DETDERROTEROS, "LATGR", 2, 0, "@p###°p"};
db::Decimal LATMIN{DETDERROTEROS, "LATMIN", 2, 0, "@p##'p"};
db::Decimal LATSEG{DETDERROTEROS, "LATSEG", 2, 0, "@p###\"p"};
db::String LATLETRA{DETDERROTEROS, "LATLETRA", 1, "@s1"};
db::Decimal RUMBOASEGUIR{DETDERROTEROS, "RUMBOASEGUIR", 3, 2, "@n-7.2b"};
db::Decimal DISTPXPTO{DETDERROTEROS, "DISTPXPTO", 4, 2, "@n8.2b"};
// The row keeps its own coordinates and description beside this place code. Nothing declared here
// refreshes them when the LUGARES record changes.
db::Long CODLUGA{DETDERROTEROS, "CODLUGA", "@n-14"};
db::String CODIGOGPS{DETDERROTEROS, "CODIGOGPS", 10, "@s10"};
db::String ITFGPSNOM{DETDERROTEROS, "ITFGPSNOM", 20};
db::String ITFGPSPOS{DETDERROTEROS, "ITFGPSPOS", 40};
db::String ITFGPSRBO{DETDERROTEROS, "ITFGPSRBO", 20};
db::String ITFGPSDAPX{DETDERROTEROS, "ITFGPSDAPX", 20};
db::String ITFGPSLON{DETDERROTEROS, "ITFGPSLON", 20};
db::String ITFGPSLONAC{DETDERROTEROS, "ITFGPSLONAC", 20};
db::String ITFGPSTITR{DETDERROTEROS, "ITFGPSTITR", 20};
db::String ITFGPSTIAC{DETDERROTEROS, "ITFGPSTIAC", 20};
db::String ITFGPSPROF{DETDERROTEROS, "ITFGPSPROF", 20};
db::String ITFGPSTMP{DETDERROTEROS, "ITFGPSTMP", 20};
db::String ITFGPSVELO{DETDERROTEROS, "ITFGPSVELO", 20};
db::String ITFGPSFECYHOR{DETDERROTEROS, "ITFGPSFECYHOR", 30};
db::Memo NOTAS{DETDERROTEROS, "NOTAS", 1000};
// Being primary on both fields, it allows an order number to repeat across routes but not within
// one: (5, 1) and (6, 1) can coexist, a second (5, 1) cannot.
db::Key PORORDENDESDE{DETDERROTEROS, "PORORDENDESDE", "Por orden de lugar de salida",
            {NROREGISTRO, NROORDEN}, db::Primary | db::KeepsEmpty | db::AutoNumber};
// Reads a route backwards: the route number still ascends while the order descends, so points 1,
// 2, 3 of a route come out as 3, 2, 1.
db::Key PORORDENHASTA{DETDERROTEROS, "PORORDENHASTA", "Por orden de lugar de llegada",
            {NROREGISTRO, db::desc(NROORDEN)}, db::Duplicates | db::KeepsEmpty};
// Gathers the points of a route but says nothing about their sequence; use PORORDENDESDE or
// PORORDENHASTA when the order matters.
db::Key PORREGISTRO{DETDERROTEROS, "PORREGISTRO", "DRT:PorRegistro", {NROREGISTRO}, db::Duplicates};
db::Key PORCODGPS{DETDERROTEROS, "PORCODGPS", "Por codigo GPS", {CODIGOGPS}, db::Duplicates};
// Finds the route points that refer to a given place; the same place may appear in many routes, or
// several times in one.
db::Key PORLUGAR{DETDERROTEROS, "PORLUGAR", "Por codigo de lugar", {CODLUGA}, db::Duplicates};
}
namespace Access { db::FileManager& DETDERROTEROS = ::DETDERROTEROS.access(); }
namespace Relate { db::RelationManager& DETDERROTEROS = ::DETDERROTEROS.relate(); }

// A second record buffer over the file of DETDERROTEROS: one buffer can hold point 2 of a route
// while the other holds point 3. As with ALCABDER, any change to the DRT fields or keys has to be
// repeated here.
db::Table ALDETDER{{.label = "ALDETDER", .prefix = "ALD", .aliasOf = &DETDERROTEROS}};
namespace ALD {
db::Long NROREGISTRO{ALDETDER, "NROREGISTRO"};
db::Decimal NROORDEN{ALDETDER, "NROORDEN", 4, 2, "@n3.0"};
db::String DESCRISINTETICA{ALDETDER, "DESCRISINTETICA", 50, "@s50"};
db::Decimal LONGGR{ALDETDER, "LONGGR", 2, 0, "@p###°p"};
db::Decimal LONGMIN{ALDETDER, "LONGMIN", 2, 0, "@p##'p"};
db::Decimal LONGSEG{ALDETDER, "LONGSEG", 2, 0, "@p###\"p"};
db::String LONGLETRA{ALDETDER, "LONGLETRA", 1, "@s1"};
db::Decimal LATGR{ALDETDER, "LATGR", 2, 0, "@p###°p"};
db::Decimal LATMIN{ALDETDER, "LATMIN", 2, 0, "@p##'p"};
db::Decimal LATSEG{ALDETDER, "LATSEG", 2, 0, "@p###\"p"};
db::String LATLETRA{ALDETDER, "LATLETRA", 1, "@s1"};
db::Decimal RUMBOASEGUIR{ALDETDER, "RUMBOASEGUIR", 3, 2, "@n-7.2b"};
db::Decimal DISTPXPTO{ALDETDER, "DISTPXPTO", 4, 2, "@n8.2b"};
db::Long CODLUGA{ALDETDER, "CODLUGA", "@n-14"};
db::String CODIGOGPS{ALDETDER, "CODIGOGPS", 10, "@s10"};
db::String ITFGPSNOM{ALDETDER, "ITFGPSNOM", 20};
db::String ITFGPSPOS{ALDETDER, "ITFGPSPOS", 40};
db::String ITFGPSRBO{ALDETDER, "ITFGPSRBO", 20};
db::String ITFGPSDAPX{ALDETDER, "ITFGPSDAPX", 20};
db::String ITFGPSLON{ALDETDER, "ITFGPSLON", 20};
db::String ITFGPSLONAC{ALDETDER, "ITFGPSLONAC", 20};
db::String ITFGPSTITR{ALDETDER, "ITFGPSTITR", 20};
db::String ITFGPSTIAC{ALDETDER, "ITFGPSTIAC", 20};
db::String ITFGPSPROF{ALDETDER, "ITFGPSPROF", 20};
db::String ITFGPSTMP{ALDETDER, "ITFGPSTMP", 20};
db::String ITFGPSVELO{ALDETDER, "ITFGPSVELO", 20};
db::String ITFGPSFECYHOR{ALDETDER, "ITFGPSFECYHOR", 30};
db::Memo NOTAS{ALDETDER, "NOTAS", 1000};
db::Key PORORDENDESDE{ALDETDER, "PORORDENDESDE", "Por orden de lugar de salida",
            {NROREGISTRO, NROORDEN}, db::Primary | db::KeepsEmpty | db::AutoNumber};
db::Key PORORDENHASTA{ALDETDER, "PORORDENHASTA", "Por orden de lugar de llegada",
            {NROREGISTRO, db::desc(NROORDEN)}, db::Duplicates | db::KeepsEmpty};
db::Key PORREGISTRO{ALDETDER, "PORREGISTRO", "ALD:PorRegistro", {NROREGISTRO}, db::Duplicates};
db::Key PORCODGPS{ALDETDER, "PORCODGPS", "Por codigo GPS", {CODIGOGPS}, db::Duplicates};
db::Key PORLUGAR{ALDETDER, "PORLUGAR", "Por codigo de lugar", {CODLUGA}, db::Duplicates};
}
namespace Access { db::FileManager& ALDETDER = ::ALDETDER.access(); }
namespace Relate { db::RelationManager& ALDETDER = ::ALDETDER.relate(); }

// Pictures of a route, with NROREGISTRO repeated for as many rows as there are pictures; no key
// here tells two pictures of one route apart.
db::Table FOTDERROTEROS{{.label = "FOTDERROTEROS", .prefix = "IMD", .display = "FotDerroteros"}};
namespace IMD {
db::Long NROREGISTRO{FOTDERROTEROS, "NROREGISTRO", "@n-14"};
db::String FOTO{FOTDERROTEROS, "FOTO", 255, "@s255"};
db::Memo NOTAS{FOTDERROTEROS, "NOTAS", 1000};
db::Key PORCODIGO{FOTDERROTEROS, "PORCODIGO", "Por codigo de identificacion", {NROREGISTRO}, db::Duplicates};
}
namespace Access { db::FileManager& FOTDERROTEROS = ::FOTDERROTEROS.access(); }
namespace Relate { db::RelationManager& FOTDERROTEROS = ::FOTDERROTEROS.relate(); }

// A table of its own, not an alias: writing to it leaves DETDERROTEROS untouched. It carries the
// DRT fields except the ITFGPS texts, so a copy made through it and back would not bring those
// along.
db::Table TMPDETDERROTEROS{{.label = "TMPDETDERROTEROS", .prefix = "TDD", .display = "TmpDetDerroteros"}};
namespace TDD {
db::Long NROREGISTRO{TMPDETDERROTEROS, "NROREGISTRO"};
db::Decimal NROORDEN{TMPDETDERROTEROS, "NROORDEN", 3, 2};
db::String DESCRISINTETICA{TMPDETDERROTEROS, "DESCRISINTETICA", 50};
db::Decimal LONGGR{TMPDETDERROTEROS, "LONGGR", 2, 0};
db::Decimal LONGMIN{TMPDETDERROTEROS, "LONGMIN", 2, 0};
db::Decimal LONGSEG{TMPDETDERROTEROS, "LONGSEG", 2, 0};
db::String LONGLETRA{TMPDETDERROTEROS, "LONGLETRA", 1};
db::Decimal LATGR{TMPDETDERROTEROS, "LATGR", 2, 0};
db::Decimal LATMIN{TMPDETDERROTEROS, "LATMIN", 2, 0};
db::Decimal LATSEG{TMPDETDERROTEROS, "LATSEG", 2, 0};
db::String LATLETRA{TMPDETDERROTEROS, "LATLETRA", 1};
db::Decimal RUMBOASEGUIR{TMPDETDERROTEROS, "RUMBOASEGUIR", 3, 2};
db::Decimal DISTPXPTO{TMPDETDERROTEROS, "DISTPXPTO", 4, 2};
db::Long CODLUGA{TMPDETDERROTEROS, "CODLUGA"};
db::String CODIGOGPS{TMPDETDERROTEROS, "CODIGOGPS", 10};
db::Memo NOTAS{TMPDETDERROTEROS, "NOTAS", 1000};
// Duplicates are allowed here, whereas the key of the same name in DRT is primary. Two rows with
// the same route and order are accepted in this table and would collide only when written to
// DETDERROTEROS.
db::Key PORORDENDESDE{TMPDETDERROTEROS, "PORORDENDESDE", "Por orden de lugar de salida",
            {NROREGISTRO, NROORDEN}, db::Duplicates | db::KeepsEmpty};
}
namespace Access { db::FileManager& TMPDETDERROTEROS = ::TMPDETDERROTEROS.access(); }
namespace Relate { db::RelationManager& TMPDETDERROTEROS = ::TMPDETDERROTEROS.relate(); }

// Declares no key, so its records cannot be looked up by value, only read in file order. The
// fields form two independent sets, prefixed WP and RU.
db::Table GPSWPOIN{{.label = "GPSWPOIN", .prefix = "IWP", .display = "GPSWpoin"}};
namespace IWP {
db::String WPNOMARC{GPSWPOIN, "WPNOMARC", 255};
db::String WPCARASEPA{GPSWPOIN, "WPCARASEPA", 1, "@s1"};
db::String WPLONGVARI{GPSWPOIN, "WPLONGVARI", 1};
// From here the WP set runs in pairs of numbers ending in OR and LG; a pair belongs together. The
// picture has room for three digits and shows zero as blank, so a stored 0 looks the same as an
// empty entry.
db::Short WPNOMBOR{GPSWPOIN, "WPNOMBOR", "@n3b"};
db::Short WPNOMBLG{GPSWPOIN, "WPNOMBLG", "@n3b"};
db::Short WPCOMENOR{GPSWPOIN, "WPCOMENOR", "@n3b"};
db::Short WPCOMENLG{GPSWPOIN, "WPCOMENLG", "@n3b"};
db::Short WPCOORDEOR{GPSWPOIN, "WPCOORDEOR", "@n3b"};
db::Short WPCOORDELG{GPSWPOIN, "WPCOORDELG", "@n3b"};
db::Short WPPROFUNOR{GPSWPOIN, "WPPROFUNOR", "@n3b"};
db::Short WPPROFUNLG{GPSWPOIN, "WPPROFUNLG", "@n3b"};
// The RU set starts with the same three text fields as the WP set and then has its own OR and LG
// pairs. It shares no field with WP, so changing one set leaves the other as it was.
db::String RUNOMARC{GPSWPOIN, "RUNOMARC", 255};
db::String RUCARASEPA{GPSWPOIN, "RUCARASEPA", 1, "@s1"};
db::String RULONGVARI{GPSWPOIN, "RULONGVARI", 1};
db::Short RUNOMBOR{GPSWPOIN, "RUNOMBOR", "@n3b"};
db::Short RUNOMBLG{GPSWPOIN, "RUNOMBLG", "@n3b"};
db::Short RUDISTANOR{GPSWPOIN, "RUDISTANOR", "@n3b"};
db::Short RUDISTANLG{GPSWPOIN, "RUDISTANLG", "@n3b"};
db::Short RULONGTRAOR{GPSWPOIN, "RULONGTRAOR", "@n3b"};
db::Short RULONGTRALG{GPSWPOIN, "RULONGTRALG", "@n3b"};
db::Short RUTIEMTRAOR{GPSWPOIN, "RUTIEMTRAOR", "@n3b"};
db::Short RUTIEMTRALG{GPSWPOIN, "RUTIEMTRALG", "@n3b"};
db::Short RUTIEMTOTOR{GPSWPOIN, "RUTIEMTOTOR", "@n3b"};
db::Short RUTIEMTOTLG{GPSWPOIN, "RUTIEMTOTLG", "@n3b"};
db::Short RURUMBOOR{GPSWPOIN, "RURUMBOOR", "@n3b"};
db::Short RURUMBOLG{GPSWPOIN, "RURUMBOLG", "@n3b"};
db::Short RUCOORDEOR{GPSWPOIN, "RUCOORDEOR", "@n3b"};
db::Short RUCOORDELG{GPSWPOIN, "RUCOORDELG", "@n3b"};
db::Short RUVELOOR{GPSWPOIN, "RUVELOOR", "@n3b"};
db::Short RUVELOLG{GPSWPOIN, "RUVELOLG", "@n3b"};
db::Short RUFECOR{GPSWPOIN, "RUFECOR", "@n3b"};
db::Short RUFECLG{GPSWPOIN, "RUFECLG", "@n3b"};
}
namespace Access { db::FileManager& GPSWPOIN = ::GPSWPOIN.access(); }
namespace Relate { db::RelationManager& GPSWPOIN = ::GPSWPOIN.relate(); }
