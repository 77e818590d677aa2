#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// The settings record, the scratch table of listings and statistics, the two tables
// that read a text file line by line, and the programs tied to file extensions.

// Single-record settings of the program.
extern db::Table INICIAL;
namespace INI {
extern db::Long NROINTERNO;                 // default boat (BAR::CODIDENT; 0 = none)
extern db::String NOMBRE;                   // name of the default boat
extern db::String PROPIETARIO;              // owner
extern db::String PROGIMAGEN;               // program for pictures
extern db::String UNIDLONG;                 // unit label of length
extern db::String UNIPROFUND;               // unit label of depth
extern db::String UNIDISTAN;                // unit label of distance
extern db::String UNIVELOC;                 // unit label of speed
extern db::String PROGVIDEO;                // program for videos
extern db::String PROGTEXTOS;               // program for texts
extern db::String UNITEMP;                  // unit label of temperature
extern db::String UNIPRE;                   // unit label of pressure
extern db::String UNIVOL;                   // unit label of volume
extern db::String VERTARPRG;                // 'S' to scan the plan for overdue tasks at every start
extern db::String IDIOMA;                   // language code
extern db::Key PORCLAVE;
}

// Scratch rows of statistics and cost listings.
extern db::Table TEMPORAL;
namespace TMP {
extern db::UShort CENTROGASTO;              // expense concept of the row (CEN::TIPO)
extern db::Long TIPOMANTEN;                 // maintenance type of the row
extern db::Date FECHA;                      // date of the row
extern db::String DESCRIPCION;              // description
extern db::Decimal PRECIO;                  // amount
extern db::Decimal CANTIDAD;                // quantity
extern db::Decimal PUNTAJE;                 // score or share of the row
extern db::Long TOTMINU;                    // time, minutes
extern db::Long CODIDENT;                   // boat
extern db::Long CODIDENTMOT;                // engine
extern db::Long CODIDENTSEC;                // secondary engine
extern db::Long CODIDENTPAR;                // part
extern db::Long CODIDENTPAT;                // drive leg
extern db::Long CODIDENTEQUIP;              // equipment item
extern db::Long CODIDENTACC;                // accessory
extern db::Long CODIDENTSECTO;              // sector
extern db::Long CODIDENTVIAJE;              // voyage
extern db::Long CODIDENTTRIPU;              // crew member
extern db::Long CODIDENTTAM;                // maintenance task
extern db::String CODIDENTPROV;             // supplier (text)
extern db::Memo OBSERVACION;                // notes
extern db::Key PORTIPOGASTO;
extern db::Key PORFECHA;
extern db::Key PORMANTENIMIENTO;
extern db::Key PORFECHAYGASTO;
extern db::Key PORFECHAYMANTEN;
extern db::Key PORINVERSIONES;
extern db::Key PORTAREAMANTE;
extern db::Key PORFECYTAREMAN;
extern db::Key PORDESCRIPCION;
extern db::Key PORPRECIO;
extern db::Key PORCANTIDAD;
extern db::Key PORPUNTAJE;
extern db::Key PORPRECIOD;
extern db::Key PORCANTIDADD;
extern db::Key PORPUNTAJED;
extern db::Key PORTIEMPOD;
extern db::Key PORTIEMPO;
}

// A text file read line by line; used by no procedure of the system.
extern db::Table XXASCII;
namespace XXA {
extern db::String CAMPO1;                   // first 255 characters of the text line
extern db::String CAMPO2;                   // next 255 characters of the line
}

// A text file read line by line: the GPS interface file being imported.
extern db::Table XXASCI2;
namespace XX2 {
extern db::String CAMPO1;                   // first 255 characters of the text line
extern db::String CAMPO2;                   // next 255 characters of the line
}

// Programs associated with file extensions; used by no procedure of the system.
extern db::Table ASOARCHI;
namespace ASO {
extern db::String TIPOARCHI;                // file extension
extern db::String PROGASOCIADO;             // path of the program that opens such files
extern db::String CLAOBJ;                   // class of object: 'T' text, 'I' picture, 'V' video
extern db::Key PORTIPO;
}

namespace Access {
extern db::FileManager& INICIAL;
extern db::FileManager& TEMPORAL;
extern db::FileManager& XXASCII;
extern db::FileManager& XXASCI2;
extern db::FileManager& ASOARCHI;
}
namespace Relate {
extern db::RelationManager& INICIAL;
extern db::RelationManager& TEMPORAL;
extern db::RelationManager& XXASCII;
extern db::RelationManager& XXASCI2;
extern db::RelationManager& ASOARCHI;
}
