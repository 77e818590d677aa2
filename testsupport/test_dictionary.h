#pragma once

#include "platform/db/table.h"

// A small dictionary of the tests' own, declared the way the system's tables are:
// a catalogue, a parent, children, grandchildren and great-grandchildren, waypoints
// numbered within their route with an alias over them, a variable-named scratch
// table and a text file. Its relations:
//   TDTIPOS  -> TDPADRES     by type              cascade on change, restrict on delete
//   TDPADRES -> TDHIJOS      by parent            cascade, cascade
//   TDPADRES -> TDNIETOS     name = PADRETEXTO    clear, clear
//   TDPADRES -> TDPUNTOS     code = route         cascade on change, restrict on delete
//   TDHIJOS  -> TDNIETOS     by child             cascade, cascade
//   TDNIETOS -> TDBISNIETOS  by grandchild        restrict on change, cascade on delete
// its rules: ZPA:ESTADO one of 'A', 'B'; ZPA:VALOR between 0 and 50; and a search
// index of TDHIJOS by parent and quantity.
namespace test {
extern db::String SCRATCHFILE;   // names the file of TDSCRATCH
extern db::String TEXTFILE;      // names the text file of TDTEXTO
}

extern db::Table TDTIPOS;
namespace ZTI {
extern db::UShort CODIGO;
extern db::String DESCRIPCION;
extern db::Key PORCODIGO;
extern db::Key PORDESCRIPCION;
}

extern db::Table TDPADRES;
namespace ZPA {
extern db::Long CODIGO;
extern db::String NOMBRE;
extern db::Long TIPO;   // linked to the USHORT ZTI:CODIGO
extern db::String ESTADO;
extern db::Decimal VALOR;
extern db::Date FECHA;
extern db::Time HORA;
extern db::Memo NOTAS;
extern db::Key PORCODIGO;
extern db::Key PORNOMBRE;
extern db::Key PORTIPO;
}

extern db::Table TDHIJOS;
namespace ZHI {
extern db::Long CODIGO;
extern db::Long PADRE;
extern db::Long CANTIDAD;
extern db::String NOMBRE;
extern db::Key PORCODIGO;
extern db::Key PORPADRE;
extern db::Key PORCANTIDAD;
extern db::Key PORCANTIDADLLENA;
}

extern db::Table TDNIETOS;
namespace ZNI {
extern db::Long CODIGO;
extern db::Long HIJO;
extern db::String PADRETEXTO;
extern db::Key PORCODIGO;
extern db::Key PORHIJO;
extern db::Key PORPADRETEXTO;
}

extern db::Table TDBISNIETOS;
namespace ZBI {
extern db::Long CODIGO;
extern db::Long NIETO;
extern db::Key PORCODIGO;
extern db::Key PORNIETO;
}

extern db::Table TDPUNTOS;
namespace ZPU {
extern db::Long RUTA;
extern db::Decimal ORDEN;
extern db::String NOMBRE;
extern db::Key PORRUTAORDEN;
extern db::Key PORNOMBRE;
}

extern db::Table TDPUNTOS2;   // alias of TDPUNTOS
namespace ZP2 {
extern db::Long RUTA;
extern db::Decimal ORDEN;
extern db::String NOMBRE;
extern db::Key PORRUTAORDEN;
extern db::Key PORNOMBRE;
}

extern db::Table TDSCRATCH;
namespace ZSC {
extern db::String DESCRIPCION;
extern db::Decimal PRECIO;
extern db::Key PORPRECIOD;
}

extern db::Table TDTEXTO;
namespace ZTX {
extern db::String CAMPO1;
extern db::String CAMPO2;
}
