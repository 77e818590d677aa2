/*
 * Builds the tests' tables as global objects and hands the platform their relations, record names,
 * search index and value rules before main starts. Globals of one source file are constructed in
 * the order they are written, so each table stands before its fields, its fields before its keys,
 * and the declaring objects come last, when all they refer to exists. The declarations pass the
 * addresses of these same globals, so a field's buffer is shared by every test in the process. A
 * new table belongs above the anonymous namespace at the end, its relations inside it.
 */
#include "test_dictionary.h"

#include "platform/db/delete_plan.h"
#include "platform/db/names_held.h"
#include "platform/db/field_rule.h"
#include "platform/db/own_rows.h"
#include "platform/db/relation.h"
#include "platform/db/search_index.h"

namespace test {
// TDSCRATCH and TDTEXTO are given the address of these two, not a copy of their text. They belong
// to no table themselves.
db::String SCRATCHFILE(255);
db::String TEXTFILE(255);
}

db::Table TDTIPOS{{.label = "TDTIPOS", .prefix = "ZTI", .display = "TdTipos"}};
namespace ZTI {
db::UShort CODIGO{TDTIPOS, "CODIGO", "@n-14"};
db::String DESCRIPCION{TDTIPOS, "DESCRIPCION", 30, "@s30"};
db::Key PORCODIGO{TDTIPOS, "PORCODIGO", "ZTI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORDESCRIPCION{TDTIPOS, "PORDESCRIPCION", "Por descripcion", {DESCRIPCION}, db::Unique};
}

db::Table TDPADRES{{.label = "TDPADRES", .prefix = "ZPA", .display = "TdPadres"}};
namespace ZPA {
db::Long CODIGO{TDPADRES, "CODIGO"};
db::String NOMBRE{TDPADRES, "NOMBRE", 30, "@s30"};
db::Long TIPO{TDPADRES, "TIPO", "@n02"};
db::String ESTADO{TDPADRES, "ESTADO", 1};
db::Decimal VALOR{TDPADRES, "VALOR", 3, 1, "@n6.1b"};
db::Date FECHA{TDPADRES, "FECHA", "@d06b"};
db::Time HORA{TDPADRES, "HORA", "@t1"};
// A memo is listed in its table's memos(), not in fields(), so code that finds a column by its
// position has to look in both lists.
db::Memo NOTAS{TDPADRES, "NOTAS", 255};
db::Key PORCODIGO{TDPADRES, "PORCODIGO", "ZPA:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
// Unique, and the link to TDNIETOS rests on it: that relation goes by name, so a name must lead to
// one parent.
db::Key PORNOMBRE{TDPADRES, "PORNOMBRE", "ZPA:PorNombre", {NOMBRE}, db::Unique};
db::Key PORTIPO{TDPADRES, "PORTIPO", "Por tipo", {TIPO}, db::Duplicates};
}

db::Table TDHIJOS{{.label = "TDHIJOS", .prefix = "ZHI", .file = "tdhijos.tps"}};
namespace ZHI {
db::Long CODIGO{TDHIJOS, "CODIGO"};
db::Long PADRE{TDHIJOS, "PADRE"};
db::Long CANTIDAD{TDHIJOS, "CANTIDAD"};
db::String NOMBRE{TDHIJOS, "NOMBRE", 20, "@s20"};
db::Key PORCODIGO{TDHIJOS, "PORCODIGO", "ZHI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
// The parent comes first, so the key serves the relation and also lists the children of one parent
// by name; two children of one parent may share a name.
db::Key PORPADRE{TDHIJOS, "PORPADRE", "ZHI:PorPadre", {PADRE, NOMBRE}, db::Duplicates};
// This key and the next one order the same column and differ in KeepsEmpty alone.
db::Key PORCANTIDAD{TDHIJOS, "PORCANTIDAD", "ZHI:PorCantidad", {CANTIDAD}, db::Duplicates | db::KeepsEmpty};
db::Key PORCANTIDADLLENA{TDHIJOS, "PORCANTIDADLLENA", "ZHI:PorCantidadLlena", {CANTIDAD}, db::Duplicates};
}

db::Table TDNIETOS{{.label = "TDNIETOS", .prefix = "ZNI", .display = "TdNietos"}};
namespace {
// A bare call cannot stand outside a function, so the comma expression makes it while the constant
// is initialised, then yields true.
const bool nietosKeepOwnRows = (db::keepOwnRows(TDNIETOS), true);
}
namespace ZNI {
db::Long CODIGO{TDNIETOS, "CODIGO"};
// A grandchild hangs from two parents: from a child by this code, and from a row of TDPADRES by
// the text in PADRETEXTO. Either link can be written without the other.
db::Long HIJO{TDNIETOS, "HIJO"};
db::String PADRETEXTO{TDNIETOS, "PADRETEXTO", 10};
db::Key PORCODIGO{TDNIETOS, "PORCODIGO", "ZNI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORHIJO{TDNIETOS, "PORHIJO", "ZNI:PorHijo", {HIJO}, db::Duplicates};
db::Key PORPADRETEXTO{TDNIETOS, "PORPADRETEXTO", "ZNI:PorPadreTexto", {PADRETEXTO}, db::Duplicates};
}

db::Table TDBISNIETOS{{.label = "TDBISNIETOS", .prefix = "ZBI", .display = "TdBisnietos"}};
namespace ZBI {
db::Long CODIGO{TDBISNIETOS, "CODIGO"};
db::Long NIETO{TDBISNIETOS, "NIETO"};
db::Key PORCODIGO{TDBISNIETOS, "PORCODIGO", "ZBI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORNIETO{TDBISNIETOS, "PORNIETO", "ZBI:PorNieto", {NIETO}, db::Duplicates};
}

db::Table TDPUNTOS{{.label = "TDPUNTOS", .prefix = "ZPU", .file = "tdpuntos.tps"}};
namespace ZPU {
db::Long RUTA{TDPUNTOS, "RUTA"};
db::Decimal ORDEN{TDPUNTOS, "ORDEN", 4, 0, "@n5"};
db::String NOMBRE{TDPUNTOS, "NOMBRE", 20};
db::Key PORRUTAORDEN{TDPUNTOS, "PORRUTAORDEN", "ZPU:PorRutaOrden", {RUTA, ORDEN}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{TDPUNTOS, "PORNOMBRE", "ZPU:PorNombre", {NOMBRE}, db::Duplicates};
}

// The fields below keep the order of those of TDPUNTOS: columnOf in walk_columns.cpp pairs an
// alias's field with the stored one by position, so a field moved here would be taken for another
// column.
db::Table TDPUNTOS2{{.label = "TDPUNTOS2", .prefix = "ZP2", .aliasOf = &TDPUNTOS}};
namespace ZP2 {
db::Long RUTA{TDPUNTOS2, "RUTA"};
db::Decimal ORDEN{TDPUNTOS2, "ORDEN", 4, 0, "@n5"};
db::String NOMBRE{TDPUNTOS2, "NOMBRE", 20};
db::Key PORRUTAORDEN{TDPUNTOS2, "PORRUTAORDEN", "ZP2:PorRutaOrden", {RUTA, ORDEN}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{TDPUNTOS2, "PORNOMBRE", "ZP2:PorNombre", {NOMBRE}, db::Duplicates};
}

db::Table TDSCRATCH{{.label = "TDSCRATCH", .prefix = "ZSC", .fileVariable = &test::SCRATCHFILE}};
namespace ZSC {
db::String DESCRIPCION{TDSCRATCH, "DESCRIPCION", 50};
db::Decimal PRECIO{TDSCRATCH, "PRECIO", 6, 2};
// The one descending key of this dictionary: a price of 9.50 comes before one of 2.00.
db::Key PORPRECIOD{TDSCRATCH, "PORPRECIOD", "Por precio descendente", {db::desc(PRECIO)}, db::Duplicates | db::KeepsEmpty};
}

db::Table TDTEXTO{{.label = "TDTEXTO", .prefix = "ZTX", .fileVariable = &test::TEXTFILE, .textFile = true}};
namespace ZTX {
db::String CAMPO1{TDTEXTO, "CAMPO1", 255};
db::String CAMPO2{TDTEXTO, "CAMPO2", 255};
}

namespace {
// Each call names parent, child, the child's key, the rule for a change, the rule for a delete,
// and the linked fields, parent's first. The key named begins with the linked child field, so a
// new relation needs such a key. Deleting a TDPADRES row shows the rules together: its waypoints
// forbid it; without any, its children go, with their grandchildren and great-grandchildren, while
// grandchildren linked by name alone stay with PADRETEXTO cleared.
struct Relations {
    Relations()
    {
        using db::Rule;
        db::declareRelation(TDTIPOS, TDPADRES, ZPA::PORTIPO, Rule::Cascade, Rule::Restrict, {{&ZTI::CODIGO, &ZPA::TIPO}});
        db::declareRelation(TDPADRES, TDHIJOS, ZHI::PORPADRE, Rule::Cascade, Rule::Cascade, {{&ZPA::CODIGO, &ZHI::PADRE}});
        db::declareRelation(TDPADRES, TDNIETOS, ZNI::PORPADRETEXTO, Rule::Clear, Rule::Clear,
                            {{&ZPA::NOMBRE, &ZNI::PADRETEXTO}});
        db::declareRelation(TDPADRES, TDPUNTOS, ZPU::PORRUTAORDEN, Rule::Cascade, Rule::Restrict,
                            {{&ZPA::CODIGO, &ZPU::RUTA}});
        db::declareRelation(TDHIJOS, TDNIETOS, ZNI::PORHIJO, Rule::Cascade, Rule::Cascade, {{&ZHI::CODIGO, &ZNI::HIJO}});
        db::declareRelation(TDNIETOS, TDBISNIETOS, ZBI::PORNIETO, Rule::Restrict, Rule::Cascade,
                            {{&ZNI::CODIGO, &ZBI::NIETO}});
    }
};
const Relations relations;

// How the question before a delete names them (the grandchildren are left unnamed).
struct Names {
    Names()
    {
        // The parent alone is given a field to be named by, its NOMBRE; the other two have just a
        // singular and a plural. TDTIPOS and TDPUNTOS are not declared here either.
        db::declareRecordNames(TDPADRES, "padre", "padres", false, &ZPA::NOMBRE);
        db::declareRecordNames(TDHIJOS, "hijo", "hijos");
        db::declareRecordNames(TDBISNIETOS, "bisnieto", "bisnietos");
        // the keys' own tests store names as a key compares them, twins of the name
        // rule among them
        db::declareNamesMayRepeat(TDPADRES, "the tests of keys store what a key tells apart");
    }
};
const Names names;

// Children by quantity within their parent, those of parent 0 too.
[[maybe_unused]] const bool searchIndexes =
    (db::declareSearchIndex(TDHIJOS, "PORPADRECANTIDAD", {&ZHI::PADRE, &ZHI::CANTIDAD}), true);

// ZPA:ESTADO must be 'A' or 'B'; ZPA:VALOR lies between 0 and 50.
struct Rules {
    Rules()
    {
        db::declareOneOf(ZPA::ESTADO, "Estado del padre", {"A", "B"}, "'Alta','Baja'");
        // The rule is narrower than the column: 60.0 fits in VALOR but breaks the rule, so a test
        // can tell the two limits apart.
        db::declareBetween(ZPA::VALOR, "ZPA:Valor", db::Dec(0), db::Dec(50), "0 .. 50");
    }
};
const Rules rules;
} // namespace
