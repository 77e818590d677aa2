#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// Places, waterways, charts, the library, stored routes with their waypoints, and the
// layout of GPS interface files. Positions are degrees, minutes and seconds plus a
// hemisphere letter.

// Places and ports with their coordinates and services.
extern db::Table LUGARES;
namespace LUG {
extern db::Long CODINTLUG;                  // place id
extern db::String NOMBRE;                   // place name
// kind of place: 'C' club, 'P' port, 'I' island, 'E' landing stage, 'Y' beach, 'Q' fishing spot, 'X'
// danger, 'B' bank, 'O' other, 'R' surveyed point
extern db::String TIPOLUGAR;
extern db::String CODIGOGPS;                // id of the place in the GPS
extern db::Decimal LONGGR;                  // longitude, degrees (0..360)
extern db::Decimal LONGMIN;                 // longitude, minutes (0..99)
extern db::Decimal LONGSEG;                 // longitude, seconds (0..999)
extern db::String LONGLETRA;                // longitude hemisphere: 'O' west, 'E' east
extern db::Decimal LATGR;                   // latitude, degrees (0..360)
extern db::Decimal LATMIN;                  // latitude, minutes (0..99)
extern db::Decimal LATSEG;                  // latitude, seconds (0..999)
extern db::String LATLETRA;                 // latitude hemisphere: 'N' north, 'S' south
extern db::Long CODIDENTRIO;                // waterway it lies on (RIO::CODIDENTRIO)
extern db::Long CODIDPROVIN;                // province (EST::CODIDPROVIN)
extern db::String SERVICIOS;                // 'X' when running water is available
extern db::String CONTACTO;                 // contact persons
extern db::String TELEFONO;                 // telephone numbers
extern db::String CANALVHF;                 // VHF channels monitored
extern db::String COMBUSTIBLE;              // 'X' when petrol is sold
extern db::String COMIDA;                   // 'X' when provisions are available
extern db::String AMARRAS;                  // 'X' when moorings are available
extern db::String MECANICA;                 // 'X' when mechanical help is available
extern db::String RECOBASURA;               // 'X' when waste is collected
extern db::String GASOIL;                   // 'X' when diesel is sold
extern db::String ENERGIA;                  // 'X' when electric power is available
extern db::String ITFGPSNOM;                // name of the point as read from a GPS interface file
extern db::String ITFGPSPOS;                // position text as read from a GPS interface file
// rating 0..5: 's/d' (no data), 'Malo', 'Regular', 'Normal', 'Agradable', 'Muy agradable'
extern db::Short PUNTAJE;
extern db::Memo CARACTERISTICAS;            // features of the place
extern db::Memo OBSERVACIONES;              // notes on the place
extern db::Key PORCODIGO;
extern db::Key PORPROVINCIAS;
extern db::Key PORRIOS;
extern db::Key PORNOMBRE;
extern db::Key PORCODDEGPS;
extern db::Key PORLATITUD;
extern db::Key PORLONGITUD;
extern db::Key PORTIPOYRIO;
extern db::Key PORTIPOYPROVINCIA;
extern db::Key PORTIPOYDESC;
extern db::Key PORCODITFGPS;
extern db::Key PORPOSITFGPS;
}

// Files (charts, pictures, texts, videos) related to a place.
extern db::Table LUGMAPAS;
namespace LGM {
extern db::Long CODIDENTVIAJE;              // place the file belongs to (LUG::CODINTLUG)
extern db::String FOTO;                     // full path of the related file (chart, picture, text, video, sound)
extern db::Memo NOTA;                       // explanatory text
extern db::Key PORCODIGO;
}

// Waterways: rivers, lakes, lagoons, seas and streams.
extern db::Table RIOS;
namespace RIO {
extern db::Long CODIDENTRIO;                // waterway id
extern db::String NOMBRE;                   // name of the river, lake, sea or stream
extern db::String TIPO;                     // kind: 'R' river, 'L' lake, 'l' lagoon, 'M' sea, 'A' stream
extern db::Key PORCODIGO;
extern db::Key PORNOMBRE;
extern db::Key PORTIPORIO;
}

// Charts and pictures of a waterway.
extern db::Table RIOSMAPA;
namespace RMP {
extern db::Long CODIDENTRIO;                // waterway the file belongs to (RIO::CODIDENTRIO)
extern db::String FOTO;                     // path of the chart or picture file
extern db::Memo OBSERVACIONES;              // description of the chart or picture
extern db::Key PORCODIGORIO;
}

// The catalogue of charts and images.
extern db::Table CARTAS;
namespace CAR {
extern db::Long NROREGISTRO;                // chart id
extern db::String DESCRIPCION;              // description
extern db::String FOTO;                     // path of the chart's file
extern db::Key PORREGISTRO;
extern db::Key PORNOMBRE;
}

// The on-board library.
extern db::Table BIBLIOTE;
namespace BIB {
extern db::String DESCRIPCION;              // description of the item
extern db::String TIPOREG;                  // kind of item: 'T' text, 'V' video, 'I' picture, 'A' audio, 'O' other
extern db::String FOTO;                     // path of the related file
extern db::Memo OBSERVACIONES;              // notes
extern db::Key PORDESCRI;
extern db::Key PORTIPO;
}

// Stored routes (headers).
extern db::Table CABDERROTEROS;
namespace CDT {
extern db::Long CODLUGARDESDE;              // place of departure (LUG::CODINTLUG)
extern db::Long CODLUGARHASTA;              // place of destination (LUG::CODINTLUG)
extern db::String DESCRISINTETICA;          // description of the route
extern db::Long NROREGISTRO;                // route id
extern db::String NOMGPS;                   // name of the route in the GPS
extern db::Memo NOTAS;                      // notes
extern db::Key PORCODIGO;
extern db::Key PORORDENDESDE;
extern db::Key PORORDENHASTA;
extern db::Key PORNOMGPS;
}

// A second record buffer over the file of CABDERROTEROS, to hold another of its records
// while the base buffer holds one.
extern db::Table ALCABDER;
namespace ALC {
extern db::Long CODLUGARDESDE;
extern db::Long CODLUGARHASTA;
extern db::String DESCRISINTETICA;
extern db::Long NROREGISTRO;
extern db::String NOMGPS;
extern db::Memo NOTAS;
extern db::Key PORCODIGO;
extern db::Key PORORDENDESDE;
extern db::Key PORORDENHASTA;
extern db::Key PORNOMGPS;
}

// Waypoints of a stored route.
extern db::Table DETDERROTEROS;
namespace DRT {
extern db::Long NROREGISTRO;                // route (CDT::NROREGISTRO)
extern db::Decimal NROORDEN;                // order of the waypoint in the route
extern db::String DESCRISINTETICA;          // description of the waypoint
extern db::Decimal LONGGR;                  // longitude, degrees (0..360)
extern db::Decimal LONGMIN;                 // longitude, minutes (0..99)
extern db::Decimal LONGSEG;                 // longitude, seconds (0..999)
extern db::String LONGLETRA;                // longitude hemisphere: 'O' west, 'E' east
extern db::Decimal LATGR;                   // latitude, degrees (0..360)
extern db::Decimal LATMIN;                  // latitude, minutes (0..99)
extern db::Decimal LATSEG;                  // latitude, seconds (0..999)
extern db::String LATLETRA;                 // latitude hemisphere: 'N' north, 'S' south
extern db::Decimal RUMBOASEGUIR;            // course to steer to the next point
extern db::Decimal DISTPXPTO;               // distance to the next point
extern db::Long CODLUGA;                    // place at the waypoint (LUG::CODINTLUG; 0 = none)
extern db::String CODIGOGPS;                // id of the waypoint in the GPS
extern db::String ITFGPSNOM;                // name as read from the GPS route file
extern db::String ITFGPSPOS;                // position text as read
extern db::String ITFGPSRBO;                // course text as read
extern db::String ITFGPSDAPX;               // distance-to-next text as read
extern db::String ITFGPSLON;                // leg length text as read
extern db::String ITFGPSLONAC;              // cumulative length text as read
extern db::String ITFGPSTITR;               // leg time text as read
extern db::String ITFGPSTIAC;               // cumulative time text as read
extern db::String ITFGPSPROF;               // depth text as read
extern db::String ITFGPSTMP;                // temperature text as read
extern db::String ITFGPSVELO;               // speed text as read
extern db::String ITFGPSFECYHOR;            // date and time text as read
extern db::Memo NOTAS;                      // notes
extern db::Key PORORDENDESDE;
extern db::Key PORORDENHASTA;
extern db::Key PORREGISTRO;
extern db::Key PORCODGPS;
extern db::Key PORLUGAR;
}

// A second record buffer over the file of DETDERROTEROS, to hold another of its records
// while the base buffer holds one.
extern db::Table ALDETDER;
namespace ALD {
extern db::Long NROREGISTRO;
extern db::Decimal NROORDEN;
extern db::String DESCRISINTETICA;
extern db::Decimal LONGGR;
extern db::Decimal LONGMIN;
extern db::Decimal LONGSEG;
extern db::String LONGLETRA;
extern db::Decimal LATGR;
extern db::Decimal LATMIN;
extern db::Decimal LATSEG;
extern db::String LATLETRA;
extern db::Decimal RUMBOASEGUIR;
extern db::Decimal DISTPXPTO;
extern db::Long CODLUGA;
extern db::String CODIGOGPS;
extern db::String ITFGPSNOM;
extern db::String ITFGPSPOS;
extern db::String ITFGPSRBO;
extern db::String ITFGPSDAPX;
extern db::String ITFGPSLON;
extern db::String ITFGPSLONAC;
extern db::String ITFGPSTITR;
extern db::String ITFGPSTIAC;
extern db::String ITFGPSPROF;
extern db::String ITFGPSTMP;
extern db::String ITFGPSVELO;
extern db::String ITFGPSFECYHOR;
extern db::Memo NOTAS;
extern db::Key PORORDENDESDE;
extern db::Key PORORDENHASTA;
extern db::Key PORREGISTRO;
extern db::Key PORCODGPS;
extern db::Key PORLUGAR;
}

// Files related to a stored route.
extern db::Table FOTDERROTEROS;
namespace IMD {
extern db::Long NROREGISTRO;                // route the object belongs to (CDT::NROREGISTRO)
extern db::String FOTO;                     // path of the related file
extern db::Memo NOTAS;                      // description
extern db::Key PORCODIGO;
}

// Waypoints of a route being imported, before they are stored.
extern db::Table TMPDETDERROTEROS;
namespace TDD {
extern db::Long NROREGISTRO;                // route (CDT::NROREGISTRO)
extern db::Decimal NROORDEN;                // order of the waypoint
extern db::String DESCRISINTETICA;          // description of the waypoint
extern db::Decimal LONGGR;                  // longitude, degrees (0..360)
extern db::Decimal LONGMIN;                 // longitude, minutes (0..99)
extern db::Decimal LONGSEG;                 // longitude, seconds (0..999)
extern db::String LONGLETRA;                // longitude hemisphere: 'O' west, 'E' east
extern db::Decimal LATGR;                   // latitude, degrees (0..360)
extern db::Decimal LATMIN;                  // latitude, minutes (0..99)
extern db::Decimal LATSEG;                  // latitude, seconds (0..999)
extern db::String LATLETRA;                 // latitude hemisphere: 'N' north, 'S' south
extern db::Decimal RUMBOASEGUIR;            // course to steer to the next point
extern db::Decimal DISTPXPTO;               // distance to the next point
extern db::Long CODLUGA;                    // place at the waypoint (LUG::CODINTLUG)
extern db::String CODIGOGPS;                // id of the waypoint in the GPS
extern db::Memo NOTAS;                      // notes
extern db::Key PORORDENDESDE;
}

// Single-record settings of the GPS interface files: which field or column of a line holds each item.
extern db::Table GPSWPOIN;
namespace IWP {
extern db::String WPNOMARC;                 // path of the last waypoint file read
extern db::String WPCARASEPA;               // field separator character of waypoint files
// 'X' when waypoint lines have fixed columns, blank when fields are separated
extern db::String WPLONGVARI;
extern db::Short WPNOMBOR;                  // waypoint name: field number, or first column (1 = the first)
extern db::Short WPNOMBLG;                  // waypoint name: length in columns
extern db::Short WPCOMENOR;                 // comment: field number or first column
extern db::Short WPCOMENLG;                 // comment: length
extern db::Short WPCOORDEOR;                // coordinates: field number or first column
extern db::Short WPCOORDELG;                // coordinates: length
extern db::Short WPPROFUNOR;                // depth: field number or first column
extern db::Short WPPROFUNLG;                // depth: length
extern db::String RUNOMARC;                 // path of the last route file read
extern db::String RUCARASEPA;               // field separator character of route files
extern db::String RULONGVARI;               // 'X' when route lines have fixed columns, blank when fields are separated
extern db::Short RUNOMBOR;                  // waypoint name: field number or first column
extern db::Short RUNOMBLG;                  // waypoint name: length
extern db::Short RUDISTANOR;                // distance from the previous waypoint: field number or first column
extern db::Short RUDISTANLG;                // distance: length
extern db::Short RULONGTRAOR;               // cumulative distance: field number or first column
extern db::Short RULONGTRALG;               // cumulative distance: length
extern db::Short RUTIEMTRAOR;               // leg time in minutes: field number or first column
extern db::Short RUTIEMTRALG;               // leg time: length
extern db::Short RUTIEMTOTOR;               // cumulative time: field number or first column
extern db::Short RUTIEMTOTLG;               // cumulative time: length
extern db::Short RURUMBOOR;                 // course to the next waypoint: field number or first column
extern db::Short RURUMBOLG;                 // course: length
extern db::Short RUCOORDEOR;                // coordinates: field number or first column
extern db::Short RUCOORDELG;                // coordinates: length
extern db::Short RUVELOOR;                  // leg speed: field number or first column
extern db::Short RUVELOLG;                  // leg speed: length
extern db::Short RUFECOR;                   // date and time: field number or first column
extern db::Short RUFECLG;                   // date and time: length
}

namespace Access {
extern db::FileManager& LUGARES;
extern db::FileManager& LUGMAPAS;
extern db::FileManager& RIOS;
extern db::FileManager& RIOSMAPA;
extern db::FileManager& CARTAS;
extern db::FileManager& BIBLIOTE;
extern db::FileManager& CABDERROTEROS;
extern db::FileManager& ALCABDER;
extern db::FileManager& DETDERROTEROS;
extern db::FileManager& ALDETDER;
extern db::FileManager& FOTDERROTEROS;
extern db::FileManager& TMPDETDERROTEROS;
extern db::FileManager& GPSWPOIN;
}
namespace Relate {
extern db::RelationManager& LUGARES;
extern db::RelationManager& LUGMAPAS;
extern db::RelationManager& RIOS;
extern db::RelationManager& RIOSMAPA;
extern db::RelationManager& CARTAS;
extern db::RelationManager& BIBLIOTE;
extern db::RelationManager& CABDERROTEROS;
extern db::RelationManager& ALCABDER;
extern db::RelationManager& DETDERROTEROS;
extern db::RelationManager& ALDETDER;
extern db::RelationManager& FOTDERROTEROS;
extern db::RelationManager& TMPDETDERROTEROS;
extern db::RelationManager& GPSWPOIN;
}
