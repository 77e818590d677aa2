#include "test_dictionary.h"

namespace test {
db::String SCRATCHFILE(255);
db::String TEXTFILE(255);
}

db::Table TDTIPOS{{.label = "TDTIPOS", .prefix = "TTI", .display = "TdTipos"}};
namespace TTI {
db::UShort CODIGO{TDTIPOS, "CODIGO", "@n-14"};
db::String DESCRIPCION{TDTIPOS, "DESCRIPCION", 30, "@s30"};
db::Key PORCODIGO{TDTIPOS, "PORCODIGO", "TTI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORDESCRIPCION{TDTIPOS, "PORDESCRIPCION", "Por descripcion", {DESCRIPCION}, db::Unique};
}

db::Table TDPADRES{{.label = "TDPADRES", .prefix = "TPA", .display = "TdPadres"}};
namespace TPA {
db::Long CODIGO{TDPADRES, "CODIGO"};
db::String NOMBRE{TDPADRES, "NOMBRE", 30, "@s30"};
db::UShort TIPO{TDPADRES, "TIPO", "@n02"};
db::String ESTADO{TDPADRES, "ESTADO", 1};
db::Decimal VALOR{TDPADRES, "VALOR", 3, 1, "@n6.1b"};
db::Date FECHA{TDPADRES, "FECHA", "@d06b"};
db::Time HORA{TDPADRES, "HORA", "@t1"};
db::Memo NOTAS{TDPADRES, "NOTAS", 255};
db::Key PORCODIGO{TDPADRES, "PORCODIGO", "TPA:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{TDPADRES, "PORNOMBRE", "TPA:PorNombre", {NOMBRE}, db::Unique};
db::Key PORTIPO{TDPADRES, "PORTIPO", "Por tipo", {TIPO}, db::Duplicates};
}

db::Table TDHIJOS{{.label = "TDHIJOS", .prefix = "THI", .file = "tdhijos.tps"}};
namespace THI {
db::Long CODIGO{TDHIJOS, "CODIGO"};
db::Long PADRE{TDHIJOS, "PADRE"};
db::Long CANTIDAD{TDHIJOS, "CANTIDAD"};
db::String NOMBRE{TDHIJOS, "NOMBRE", 20, "@s20"};
db::Key PORCODIGO{TDHIJOS, "PORCODIGO", "THI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORPADRE{TDHIJOS, "PORPADRE", "THI:PorPadre", {PADRE, NOMBRE}, db::Duplicates};
db::Key PORCANTIDAD{TDHIJOS, "PORCANTIDAD", "THI:PorCantidad", {CANTIDAD}, db::Duplicates | db::KeepsEmpty};
db::Key PORCANTIDADLLENA{TDHIJOS, "PORCANTIDADLLENA", "THI:PorCantidadLlena", {CANTIDAD}, db::Duplicates};
}

db::Table TDNIETOS{{.label = "TDNIETOS", .prefix = "TNI", .display = "TdNietos"}};
namespace TNI {
db::Long CODIGO{TDNIETOS, "CODIGO"};
db::Long HIJO{TDNIETOS, "HIJO"};
db::String PADRETEXTO{TDNIETOS, "PADRETEXTO", 10};
db::Key PORCODIGO{TDNIETOS, "PORCODIGO", "TNI:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORHIJO{TDNIETOS, "PORHIJO", "TNI:PorHijo", {HIJO}, db::Duplicates};
db::Key PORPADRETEXTO{TDNIETOS, "PORPADRETEXTO", "TNI:PorPadreTexto", {PADRETEXTO}, db::Duplicates};
}

db::Table TDPUNTOS{{.label = "TDPUNTOS", .prefix = "TPU", .file = "tdpuntos.tps"}};
namespace TPU {
db::Long RUTA{TDPUNTOS, "RUTA"};
db::Decimal ORDEN{TDPUNTOS, "ORDEN", 4, 0, "@n5"};
db::String NOMBRE{TDPUNTOS, "NOMBRE", 20};
db::Key PORRUTAORDEN{TDPUNTOS, "PORRUTAORDEN", "TPU:PorRutaOrden", {RUTA, ORDEN}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{TDPUNTOS, "PORNOMBRE", "TPU:PorNombre", {NOMBRE}, db::Duplicates};
}

db::Table TDPUNTOS2{{.label = "TDPUNTOS2", .prefix = "TP2", .aliasOf = &TDPUNTOS}};
namespace TP2 {
db::Long RUTA{TDPUNTOS2, "RUTA"};
db::Decimal ORDEN{TDPUNTOS2, "ORDEN", 4, 0, "@n5"};
db::String NOMBRE{TDPUNTOS2, "NOMBRE", 20};
db::Key PORRUTAORDEN{TDPUNTOS2, "PORRUTAORDEN", "TP2:PorRutaOrden", {RUTA, ORDEN}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{TDPUNTOS2, "PORNOMBRE", "TP2:PorNombre", {NOMBRE}, db::Duplicates};
}

db::Table TDSCRATCH{{.label = "TDSCRATCH", .prefix = "TSC", .fileVariable = &test::SCRATCHFILE}};
namespace TSC {
db::String DESCRIPCION{TDSCRATCH, "DESCRIPCION", 50};
db::Decimal PRECIO{TDSCRATCH, "PRECIO", 6, 2};
db::Key PORPRECIOD{TDSCRATCH, "PORPRECIOD", "Por precio descendente", {db::desc(PRECIO)}, db::Duplicates | db::KeepsEmpty};
}

db::Table TDTEXTO{{.label = "TDTEXTO", .prefix = "TTX", .fileVariable = &test::TEXTFILE, .textFile = true}};
namespace TTX {
db::String CAMPO1{TDTEXTO, "CAMPO1", 255};
db::String CAMPO2{TDTEXTO, "CAMPO2", 255};
}
