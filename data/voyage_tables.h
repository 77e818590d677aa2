#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// Voyages and crew. A leg is known by four values that every table of a leg repeats:
// the voyage, and the place, date and time of departure.

// Voyage headers.
extern db::Table VIAJESCAB;
namespace VCB {
extern db::Long CODIDENTVIAJE;              // voyage id
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Date FECHA;                      // date of embarkation
extern db::Time HORA;                       // time of embarkation
extern db::String DESCRIPCION;              // short account of the voyage
extern db::String VHF;                      // 'X' when a VHF radio is on board
extern db::String GPS;                      // 'X' when a GPS is on board
extern db::String RADAR;                    // 'X' when a radar is on board
extern db::String ELEMSEGU;                 // safety equipment rated for the zone of
extern db::Long VTOELESEG;                  // expiry date of the safety equipment (day number)
extern db::String MARACTU;                  // state: 'A' current voyage, 'P' planned, blank done
extern db::Long FECREGEST;                  // estimated date of return (day number)
extern db::Long HORREGEST;                  // estimated time of return (time of day in a LONG)
extern db::Memo NOTA;                       // account and notes taken at embarkation
extern db::Key PORVIAJE;
extern db::Key PORBARCOFECHAVIAJE;
extern db::Key PORFECHA;
extern db::Key PORACTUAL;
}

// Legs of a voyage; a leg is identified by voyage, place, date and time of departure.
extern db::Table VIAJESTRA;
namespace VIA {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODLUGPARTIDA;              // place of departure (LUG::CODINTLUG)
extern db::Date FECHAPARTIDA;               // date of departure
extern db::Time HORAPARTIDA;                // time of departure
extern db::Long CODLUGDESTINO;              // place of arrival (LUG::CODINTLUG)
extern db::Date FECHALLEGADA;               // date of arrival
extern db::Time HORALLEGADA;                // time of arrival
extern db::Decimal KMINICIAL;               // distance counter at departure
extern db::Decimal HRSINICIAL;              // hour meter at departure (h.mm)
extern db::Decimal COMBCONSUMO;             // fuel consumed, in the volume unit (GLO::UNIVOL)
extern db::Decimal TOTALHRS;                // engine hours of the leg (h.mm)
extern db::Decimal KMSUSO;                  // distance covered on the leg
extern db::Long NROROL;                     // number of the official crew list, if any
extern db::Decimal PRECOMB;                 // fuel price per unit of volume (printed beside GLO::UNIVOL)
extern db::Long LTSCOMBINI;                 // fuel in the tanks at departure, in the volume unit (GLO::UNIVOL)
extern db::Decimal LTSCOMBAG;               // fuel added during the leg, in the volume unit (GLO::UNIVOL)
extern db::Long LTSCOMBFIN;                 // fuel in the tanks at arrival, in the volume unit (GLO::UNIVOL)
extern db::String MARACTU;                  // state of the leg: 'A' current, 'P' planned
extern db::Long FECREAPAR;                  // date of the actual departure (day number)
extern db::Time HORREAPAR;                  // time of the actual departure
extern db::Long FECREAMOT;                  // date of the engine start (day number)
extern db::Time HORREAMOT;                  // time of the engine start
extern db::String MARVIRE;                  // 'X' for a round trip back to the place of embarkation
extern db::String MARDETE;                  // 'X' while the leg is stopped
extern db::Long TIEDETE;                    // time stopped during the leg
extern db::Memo OBSERV;                     // notes on the leg
extern db::Key PORVIAJE;
extern db::Key PORLLEGADA;
extern db::Key PORLUGAR;
extern db::Key PORLUGARLLEGADA;
extern db::Key PORFECHA;
extern db::Key PORACTUAL;
extern db::Key PORCODIGO;
}

// Logbook entries of a voyage.
extern db::Table VIAJESDET;
namespace VDT {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Date FECHA;                      // date of the entry
extern db::Time HORA;                       // time of the entry
extern db::Long CODLUGAR;                   // place (LUG::CODINTLUG)
extern db::String CONDRIO;                  // state of the water
extern db::Decimal ALTRIO;                  // depth at the place
extern db::String CONDTIEMPO;               // weather
extern db::Decimal TEMPERATURA;             // air temperature
extern db::Decimal HUMEDAD;                 // relative humidity, percent
extern db::Decimal PRESION;                 // air pressure
extern db::String CONDVIENTO;               // wind
extern db::String CUADVTO;                  // wind quadrant (compass letters)
extern db::Decimal VELVIENTO;               // wind speed
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Decimal DISTORIG;                // distance covered since departure
extern db::Memo NOTAS;                      // logbook note
extern db::Key PORVIAJE;
extern db::Key PORLUGAR;
extern db::Key PORFECHA;
extern db::Key PORCODIGO;
}

// A second record buffer over the file of VIAJESDET, to hold another of its records
// while the base buffer holds one.
extern db::Table DETAVIAJE;
namespace DET {
extern db::Long CODIDENTVIAJE;
extern db::Date FECHA;
extern db::Time HORA;
extern db::Long CODLUGAR;
extern db::String CONDRIO;
extern db::Decimal ALTRIO;
extern db::String CONDTIEMPO;
extern db::Decimal TEMPERATURA;
extern db::Decimal HUMEDAD;
extern db::Decimal PRESION;
extern db::String CONDVIENTO;
extern db::String CUADVTO;
extern db::Decimal VELVIENTO;
extern db::Long CODIDENT;
extern db::Decimal DISTORIG;
extern db::Memo NOTAS;
extern db::Key PORVIAJE;
extern db::Key PORLUGAR;
extern db::Key PORFECHA;
extern db::Key PORCODIGO;
}

// Photos and files of a voyage.
extern db::Table VIAJESFOT;
namespace VFT {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Date FECHA;                      // date
extern db::Time HORA;                       // time
extern db::Long CODLUGAR;                   // place (LUG::CODINTLUG)
extern db::String FOTO;                     // path of the picture, text or sound file
extern db::Memo NOTA;                       // related text
extern db::Key PORCODIGO;
extern db::Key PORVIAJEYLUGAR;
extern db::Key PORLUGAR;        // CODLUGAR: the place a file was taken at
}

// Crew on board a voyage.
extern db::Table VIAJESPASA;
namespace PAS {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODIDENTTRIPU;              // crew member (TRI::CODIDENTTRIPU)
extern db::Short CARGO;                     // position on board (CTP::CARGO)
extern db::Short NIVEL;                     // hierarchy level of the position
extern db::String HABINAU;                  // the member's boating licence
extern db::String DESCCARGO;                // name of the position
// performance 0..5: 's/d', 'Malo', 'Regular', 'Bueno', 'Muy bueno', 'Excelente'
extern db::Short PUNTAJE;
extern db::Memo TAREASIG;                   // tasks assigned
extern db::Key PORVIAJEYCARGO;
extern db::Key PORTRIPULANTE;
extern db::Key PORCARGO;
}

// Crew changes during a leg.
extern db::Table VIAMOVPA;
namespace VMP {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODLUGPARTIDA;              // leg: place of departure
extern db::Date FECHAPARTIDA;               // leg: date of departure
extern db::Time HORAPARTIDA;                // leg: time of departure
extern db::Long CODIDENTTRIPU;              // crew member (TRI::CODIDENTTRIPU)
extern db::String CODMOV;                   // movement: 'E' boarded, another letter left the boat
extern db::Long FECHMOV;                    // date of the movement (day number)
extern db::Time HORAMOV;                    // time of the movement
extern db::Short CARGO;                     // position on board (CTP::CARGO)
extern db::Short NIVEL;                     // hierarchy level of the position
extern db::String HABINAU;                  // the member's boating licence
extern db::String DESCCARGO;                // name of the position
// performance 0..5: 's/d', 'Malo', 'Regular', 'Bueno', 'Muy bueno', 'Excelente'
extern db::Short PUNTAJE;
extern db::Memo TAREASIG;                   // tasks assigned
extern db::Memo CAUSA;                      // cause of the movement
extern db::Key PORVIAJEYTRAMO;
extern db::Key PORTRIPULANTE;
extern db::Key PORCARGO;
}

// A second record buffer over the file of VIAMOVPA, to hold another of its records
// while the base buffer holds one.
extern db::Table MOVTRIPU;
namespace MTV {
extern db::Long CODIDENTVIAJE;
extern db::Long CODLUGPARTIDA;
extern db::Date FECHAPARTIDA;
extern db::Time HORAPARTIDA;
extern db::Long CODIDENTTRIPU;
extern db::String CODMOV;
extern db::Long FECHMOV;
extern db::Time HORAMOV;
extern db::Short CARGO;
extern db::Short NIVEL;
extern db::String HABINAU;
extern db::String DESCCARGO;
extern db::Short PUNTAJE;
extern db::Memo TAREASIG;
extern db::Memo CAUSA;
extern db::Key PORVIAJEYTRAMO;
extern db::Key PORTRIPULANTE;
extern db::Key PORCARGO;
}

// Official crew list data of a leg.
extern db::Table VIAJESROL;
namespace VIR {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODLUGPARTIDA;              // leg: place of departure
extern db::Date FECHAPARTIDA;               // leg: date of departure
extern db::Time HORAPARTIDA;                // leg: time of departure
extern db::String LUGEMBA;                  // place of embarkation as written on the official crew list
extern db::String LUGDEST;                  // destination as written on the official crew list
extern db::Memo ITIIDA;                     // itinerary out
extern db::Memo ITIVTA;                     // itinerary back
extern db::Key PORVIAJE;
extern db::Key PORCODIGO;
}

// Stops of a leg under way.
extern db::Table VIAJESST;
namespace VPA {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODLUGPARTIDA;              // leg: place of departure
extern db::Date FECHAPARTIDA;               // leg: date of departure
extern db::Time HORAPARTIDA;                // leg: time of departure
extern db::Long FECSTOP;                    // date of the stop (day number)
extern db::Time HORSTOP;                    // time of the stop
extern db::Long FECARR;                     // date of the restart (day number)
extern db::Time HORARR;                     // time of the restart
extern db::Long TIEDETE;                    // time stopped
extern db::Memo OBSERV;                     // notes
extern db::Key PORVIAJE;
}

// Route followed on a leg, point by point.
extern db::Table VIAJESDT;
namespace VDD {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Long CODLUGPARTIDA;              // leg: place of departure
extern db::Date FECHAPARTIDA;               // leg: date of departure
extern db::Time HORAPARTIDA;                // leg: time of departure
extern db::Decimal NROORDEN;                // order of the point in the route followed
extern db::Long FECHMOV;                    // date at the point (day number)
extern db::Time HORAMOV;                    // time at the point
extern db::Long CODINTLUG;                  // place at the point (LUG::CODINTLUG; 0 = none)
extern db::String CODIGOGPS;                // id of the point in the GPS
extern db::Decimal LONGGR;                  // longitude, degrees (0..360)
extern db::Decimal LONGMIN;                 // longitude, minutes (0..99)
extern db::Decimal LONGSEG;                 // longitude, seconds (0..999)
extern db::String LONGLETRA;                // longitude hemisphere: 'O' west, 'E' east
extern db::Decimal LATGR;                   // latitude, degrees (0..360)
extern db::Decimal LATMIN;                  // latitude, minutes (0..99)
extern db::Decimal LATSEG;                  // latitude, seconds (0..999)
extern db::String LATLETRA;                 // latitude hemisphere: 'N' north, 'S' south
extern db::Decimal RUMBOASEGUIR;            // course to the next point
extern db::Decimal DISTPXPTO;               // distance to the next point
extern db::Decimal DISTTOTAL;               // distance covered since the start
extern db::Decimal DISTTRA;                 // distance of the stretch to this point
extern db::String UNIDISTTRA;               // unit label of that distance
extern db::Decimal VELOTRA;                 // speed on the stretch
extern db::String UNIVELOTRA;               // unit label of that speed
extern db::Decimal ALTRIO;                  // depth at the point
extern db::Decimal TEMPERATURA;             // temperature
extern db::Long TIMETRA;                    // time of the stretch, minutes
extern db::Long TIMETOT;                    // total time since the start, minutes
extern db::String ITFGPSNOM;                // name as read from the GPS file
extern db::String ITFGPSPOS;                // position text as read
extern db::String ITFGPSRBO;                // course text as read
extern db::String ITFGPSDAPX;               // distance-to-next text as read
extern db::String ITFGPSLON;                // stretch length text as read
extern db::String ITFGPSLONAC;              // cumulative length text as read
extern db::String ITFGPSTITR;               // stretch time text as read
extern db::String ITFGPSTIAC;               // cumulative time text as read
extern db::String ITFGPSPROF;               // depth text as read
extern db::String ITFGPSTMP;                // temperature text as read
extern db::String ITFGPSVELO;               // speed text as read
extern db::String ITFGPSFECYHOR;            // date and time text as read
extern db::Memo NOTAS;                      // notes
extern db::Key PORVIAJEYTRAMO;
extern db::Key PORFECHA;
extern db::Key PORLUGAR;
extern db::Key PORIDGPS;
extern db::Key PORCODIGO;
}

// A second record buffer over the file of VIAJESDT, to hold another of its records
// while the base buffer holds one.
extern db::Table DERROVIA;
namespace DER {
extern db::Long CODIDENTVIAJE;
extern db::Long CODLUGPARTIDA;
extern db::Date FECHAPARTIDA;
extern db::Time HORAPARTIDA;
extern db::Decimal NROORDEN;
extern db::Long FECHMOV;
extern db::Time HORAMOV;
extern db::Long CODINTLUG;
extern db::String CODIGOGPS;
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
extern db::Decimal DISTTOTAL;
extern db::Decimal DISTTRA;
extern db::String UNIDISTTRA;
extern db::Decimal VELOTRA;
extern db::String UNIVELOTRA;
extern db::Decimal ALTRIO;
extern db::Decimal TEMPERATURA;
extern db::Long TIMETRA;
extern db::Long TIMETOT;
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
extern db::Key PORVIAJEYTRAMO;
extern db::Key PORFECHA;
extern db::Key PORLUGAR;
extern db::Key PORIDGPS;
extern db::Key PORCODIGO;
}

// Files related to the route of a leg.
extern db::Table VIAJESMP;
namespace VPM {
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE)
extern db::Date FECHA;                      // date
extern db::Time HORA;                       // time
extern db::String ARCHIVO;                  // path of the related file (track, chart, picture)
extern db::Memo NOTA;                       // note
extern db::Key PORCODIGO;
extern db::Key PORVIAJEYLUGAR;
}

// The crew pool.
extern db::Table TRIPULANTES;
namespace TRI {
extern db::Long CODIDENTTRIPU;              // crew member id
extern db::String APEYNOMBRE;               // surname and names
extern db::String DOMICILIO;                // street address
extern db::String LOCALIDAD;                // town
extern db::String PROVINCIA;                // province, by name (EST::NOMBRE of the province of PAIS)
extern db::String PAIS;                     // country, by name (PAI::NOMBRE): the province's, or typed without one
extern db::String TELEFONOS;                // telephone numbers
extern db::String CODPOSTAL;                // postal code
extern db::String EMAIL;                    // e-mail address
extern db::String ACTIVIDAD;                // profession or occupation
extern db::Long NRODNI;                     // national identity document number
extern db::String NROPASAPORTE;             // passport number
extern db::String NACIONALIDAD;             // nationality
extern db::String HABINAU;                  // boating licence
extern db::Date FECNAC;                     // date of birth
extern db::String SEXO;                     // sex: 'F' female, 'M' male
extern db::String FOTO;                     // path of the member's photo
extern db::Memo COMENTARIOS;                // comments
extern db::Key PORCODIGO;
extern db::Key PORAPELLIDO;
extern db::Key PORPROVINCIA;    // PAIS, PROVINCIA: a province, by its name and its country's
}

// Crew positions.
extern db::Table CARGOS;
namespace CTP {
extern db::Short CARGO;                     // position id
extern db::String DESCARGO;                 // position name
extern db::Short NIVEL;                     // hierarchy level of the position
extern db::Key PORCARGO;
extern db::Key PORJERARQUIA;
extern db::Key PORDESCARGO;
}

// Default crew of a boat.
extern db::Table TRIPXDEF;
namespace TPF {
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTTRIPU;              // crew member (TRI::CODIDENTTRIPU)
extern db::Short CARGO;                     // usual position (CTP::CARGO)
extern db::Short NIVEL;                     // hierarchy level of the position
extern db::Key PORBARCOYCARGO;
extern db::Key PORCARGO;
extern db::Key PORTRIPULANTE;
}

namespace Access {
extern db::FileManager& VIAJESCAB;
extern db::FileManager& VIAJESTRA;
extern db::FileManager& VIAJESDET;
extern db::FileManager& DETAVIAJE;
extern db::FileManager& VIAJESFOT;
extern db::FileManager& VIAJESPASA;
extern db::FileManager& VIAMOVPA;
extern db::FileManager& MOVTRIPU;
extern db::FileManager& VIAJESROL;
extern db::FileManager& VIAJESST;
extern db::FileManager& VIAJESDT;
extern db::FileManager& DERROVIA;
extern db::FileManager& VIAJESMP;
extern db::FileManager& TRIPULANTES;
extern db::FileManager& CARGOS;
extern db::FileManager& TRIPXDEF;
}
namespace Relate {
extern db::RelationManager& VIAJESCAB;
extern db::RelationManager& VIAJESTRA;
extern db::RelationManager& VIAJESDET;
extern db::RelationManager& DETAVIAJE;
extern db::RelationManager& VIAJESFOT;
extern db::RelationManager& VIAJESPASA;
extern db::RelationManager& VIAMOVPA;
extern db::RelationManager& MOVTRIPU;
extern db::RelationManager& VIAJESROL;
extern db::RelationManager& VIAJESST;
extern db::RelationManager& VIAJESDT;
extern db::RelationManager& DERROVIA;
extern db::RelationManager& VIAJESMP;
extern db::RelationManager& TRIPULANTES;
extern db::RelationManager& CARGOS;
extern db::RelationManager& TRIPXDEF;
}
