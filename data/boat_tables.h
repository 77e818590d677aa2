#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// The boat and what is installed on it: engines, drive legs, secondary engines and
// their use, accessories, equipment, parts, sectors and attachments. Records of a
// boat carry its id in CODIDENT; a component keeps its row when uninstalled (FECBAJA).

// The boats; each boat's id is the current-boat id of GLO::NROINTERNO.
extern db::Table BARCOS;
namespace BAR {
extern db::Long CODIDENT;                   // boat id (the current boat's id in GLO::NROINTERNO)
extern db::String NOMBRE;                   // boat name
extern db::String CLUB;                     // club or marina where the boat is moored
extern db::String REGISTRO;                 // kind of registration
extern db::String NROREGISTRO;              // registration number given by the authority
extern db::String PROPIETARIO;              // current owner (surname and names)
extern db::Date FECCOMPRA;                  // date of purchase
extern db::String ESTADOCPRA;               // state when bought: 'N' new, 'U' used
extern db::Decimal PRECIOCPRA;              // purchase price
extern db::String ASTILLERO;                // maker or shipyard
extern db::String MARCA;                    // make
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built (a plain number, 4 digits)
extern db::UShort TIPO;                     // boat type (TIP::CODINTERNO)
extern db::Decimal ESLORA;                  // length overall, in the length unit (GLO::UNIDLONG)
extern db::Decimal MANGA;                   // beam, in the length unit (GLO::UNIDLONG)
extern db::Decimal PUNTAL;                  // depth of hull, in the length unit (GLO::UNIDLONG)
extern db::Decimal CALADO;                  // draught, in the length unit (GLO::UNIDLONG)
extern db::Decimal DESPLAZAMIENTO;          // displacement
extern db::String COLORES;                  // colours
extern db::Decimal ALTURA;                  // height above the waterline, in the length unit (GLO::UNIDLONG)
extern db::Decimal CAPAGUA;                 // drinking-water capacity, in the volume unit (GLO::UNIVOL)
extern db::Decimal CAPCOMBUS;               // fuel capacity, in the volume unit (GLO::UNIVOL)
extern db::Decimal CANMOTORES;              // number of propulsion engines
// main propulsion: 'I' inboard, 'P' inboard with drive leg, 'F' outboard, 'V' sail
extern db::String TIPOMOTOR;
extern db::Decimal HORASINICIO;             // hour meter when registered (h.mm)
extern db::Decimal KMINICIO;                // distance counter when registered
extern db::Decimal HSACTUAL;                // current hour meter (h.mm)
extern db::Decimal KMACTUALES;              // current distance counter
extern db::String MATERIAL;                 // hull material
extern db::UShort BANOS;                    // number of heads
extern db::UShort CAMAROTES;                // number of cabins
extern db::UShort CAMAS;                    // berths (sleeps how many)
extern db::String DOBLECOMAND;              // 'X' when the boat has a double helm station
extern db::String FOTO;                     // path of the boat's picture file
extern db::String BANDERA;                  // flag
extern db::String VHF;                      // 'X' when the boat has a VHF radio
extern db::String GPS;                      // 'X' when the boat has a GPS
extern db::String RADAR;                    // 'X' when the boat has a radar
extern db::String ELEMSEGU;                 // safety equipment rated for the zone of
extern db::Long VTOELESEG;                  // expiry date of the safety equipment (day number)
extern db::Long LTSCOMBACT;                 // fuel now in the tanks, in the volume unit (GLO::UNIVOL)
extern db::Decimal SUPVELICA;               // sail area
extern db::Long LUGAMARRA;                  // mooring place (LUG::CODINTLUG)
extern db::Memo OBSERV;                     // notes on the boat
extern db::Key PORCODINTERNO;
extern db::Key PORTIPO;
extern db::Key PORNOMBRE;
extern db::Key PORMATERIAL;
extern db::Key PORAMARRA;       // LUGAMARRA
extern db::Key PORASTILLERO;    // ASTILLERO: a supplier named by the boats it built
}

// Boat types.
extern db::Table TIPBARCO;
namespace TIP {
extern db::UShort CODINTERNO;               // boat type id
extern db::String DESCRIPCION;              // type name
extern db::String CONVELAS;                 // sailing boat: "SI"; blank otherwise
extern db::Key PORCODINTERNO;
}

// Propulsion engines of a boat.
extern db::Table MOTORES;
namespace MOT {
extern db::Long CODIDENTMOT;                // engine id
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Decimal NROMOTOR;                // engine number on the boat (1, or 1 and 2 for two engines)
extern db::String MARCA;                    // make
extern db::String FABRICANTE;               // maker or supplier
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built
extern db::Decimal HP;                      // horsepower
extern db::String NROSERIE;                 // serial number
extern db::String TIPOCOMB;                 // fuel: 'N' petrol, 'D' diesel, 'E' electric, 'G' gas
extern db::String ACEITE;                   // oil used (make and grade)
extern db::String TIPOMOTOR;                // propulsion: 'I' inboard, 'P' inboard with drive leg, 'F' outboard
extern db::Date FECINSTALA;                 // date installed
extern db::Decimal HORASINICIO;             // engine hours when installed (h.mm)
extern db::Decimal KMINICIO;                // distance counter when installed
extern db::Decimal HSACTUAL;                // current engine hours (h.mm)
extern db::Decimal KMACTUALES;              // current distance counter
extern db::Long CODIDENTSECTO;              // sector of the boat where it is (SEC::CODIDENTSECTO)
extern db::Decimal PRECIO;                  // price
extern db::String FOTO;                     // path of its picture file
extern db::Long FECBAJA;                    // date uninstalled (day number; 0 = installed)
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORBARCO;
extern db::Key PORSECTOR;
}

// Drive legs, each on one engine.
extern db::Table PATAS;
namespace PAT {
extern db::Long CODIDENTPAT;                // drive leg id
extern db::Long CODIDENTMOT;                // engine it belongs to (MOT::CODIDENTMOT)
extern db::Decimal NROMOTOR;                // engine number on the boat
extern db::String MARCA;                    // make
extern db::String FABRICANTE;               // maker
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built
extern db::String NROSERIE;                 // serial number
extern db::String ACEITE;                   // oil used
extern db::Date FECINSTALA;                 // date installed
extern db::Decimal HORASINICIO;             // hour meter when installed (h.mm)
extern db::Decimal KMINICIO;                // distance counter when installed
extern db::Decimal HSACTUAL;                // current hours (h.mm)
extern db::Decimal KMACTUALES;              // current distance counter
extern db::String HELICE;                   // propeller and its pitch
extern db::Decimal PRECIO;                  // price
extern db::String FOTO;                     // path of its picture file
extern db::Long FECBAJA;                    // date uninstalled (0 = installed)
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORMOTOR;
}

// Secondary engines and generators of a boat.
extern db::Table MOTORSEC;
namespace MTS {
extern db::Long CODIDENTSEC;                // secondary engine id
extern db::String MARCA;                    // make
extern db::String FABRICANTE;               // maker or supplier
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built
extern db::Decimal HP;                      // horsepower
extern db::String NROSERIE;                 // serial number
extern db::String TIPOCOMB;                 // fuel: 'N' petrol, 'D' diesel, 'E' electric, 'G' gas
extern db::String ACEITE;                   // oil used
extern db::Long NROINTTIPACC;               // class (TIA::NROINTTIPACC)
extern db::Date FECINSTALA;                 // date installed
extern db::Decimal HORASINICIO;             // hours of use when installed (h.mm)
extern db::Decimal KMINICIO;                // distance counter when installed
extern db::Decimal HSACTUAL;                // current hours of use (h.mm)
extern db::Decimal KMACTUALES;              // current distance counter
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTSECTO;              // sector where it is (SEC::CODIDENTSECTO)
extern db::Decimal PRECIO;                  // price
extern db::String FOTO;                     // path of its picture file
extern db::Long FECBAJA;                    // date uninstalled (0 = installed)
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORTIPO;
extern db::Key POREMBARCACION;
extern db::Key PORSECTOR;
extern db::Key PORBARCO;
extern db::Key PORFABRICANTE;   // FABRICANTE: a supplier, by name
}

// Use records of secondary engines.
extern db::Table USOMOTSE;
namespace UMS {
extern db::Long NROINTUSOSEC;               // use record id
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTSEC;                // secondary engine used (MTS::CODIDENTSEC)
extern db::Long CODIDENTVIAJE;              // voyage during which it was used (VCB::CODIDENTVIAJE; 0 = none)
extern db::Date FECHA;                      // date of use
extern db::String DESCRIPCION;              // short description
extern db::Decimal HSUSO;                   // hours of use (h.mm)
extern db::Decimal LTSCOMBUSO;              // fuel used, in the volume unit (GLO::UNIVOL)
extern db::Decimal IMPORTE;                 // cost
extern db::Key PORNROINTUSOMOT;
extern db::Key PORFECHA;
extern db::Key PORMOTORSEC;
extern db::Key PORVIAJE;
extern db::Key PORBARCO;                    // the uses of a boat, which go with it
}

// Accessories (electronics and others) installed on a boat.
extern db::Table ACCESORIOS;
namespace ACC {
extern db::Long CODIDENTACC;                // accessory id
extern db::Long NROINTTIPACC;               // class (TIA::NROINTTIPACC)
extern db::String MARCA;                    // make
extern db::String FABRICANTE;               // maker or supplier
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built
extern db::String NROSERIE;                 // serial number
extern db::Date FECINSTALA;                 // date installed
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTSECTO;              // sector where it is (SEC::CODIDENTSECTO)
extern db::Decimal PRECIO;                  // price
extern db::Long FECBAJA;                    // date uninstalled (0 = installed)
extern db::String FOTO;                     // path of its picture file
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORTIPOACCESORIO;
extern db::Key POREMBARCACION;
extern db::Key PORSECTOR;
extern db::Key PORFABRICANTE;   // FABRICANTE: a supplier, by name
}

// Equipment of a boat.
extern db::Table EQUIPAMIENTO;
namespace EQU {
extern db::Long CODIDENTEQUIP;              // equipment item id
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::String DESCRIPCION;              // description
extern db::Long CODIDENTSECTO;              // sector where it is (SEC::CODIDENTSECTO)
extern db::Long NROINTTIPACC;               // class (TIA::NROINTTIPACC)
extern db::String PROVEEDOR;                // supplier (text)
extern db::Date FECINSTALA;                 // date installed
extern db::Decimal PRECIO;                  // value
extern db::String FOTO;                     // path of its picture file
extern db::Long FECBAJA;                    // date uninstalled (0 = installed)
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORTIPOACCESORIO;
extern db::Key PORBARCO;
extern db::Key PORSECTOR;
extern db::Key PORTIPOEQUIPAMIENTO;
extern db::Key PORBARCOSOLO;
extern db::Key PORPROVEEDOR;    // PROVEEDOR: a supplier, by name
}

// Parts and spares, each on an engine, a drive leg or a secondary engine.
extern db::Table PARTES;
namespace PAR {
extern db::Long CODIDENTPAR;                // part id
extern db::Long CODIDENTMOT;                // engine it is installed on (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine it is installed on (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg it is installed on (PAT::CODIDENTPAT; 0 = none)
extern db::Long NROTIPPARTE;                // part class (TPA::NROTIPPARTE)
extern db::String MARCA;                    // make
extern db::String FABRICANTE;               // maker or supplier
extern db::String MODELO;                   // model
extern db::Long FECFABRIC;                  // year built
extern db::String NROSERIE;                 // serial number
extern db::Date FECINSTALA;                 // date installed
extern db::Decimal PRECIO;                  // price
extern db::Long FECBAJA;                    // date uninstalled (0 = installed)
extern db::String FOTO;                     // path of its picture file
extern db::Memo OBSERV;                     // notes
extern db::Key PORCODINTERNO;
extern db::Key PORMOTOR;
extern db::Key PORMOTORSEC;
extern db::Key PORPATA;
extern db::Key PORTIPOPARTE;
extern db::Key PORFABRICANTE;   // FABRICANTE: a supplier, by name
}

// A second record buffer over the file of PARTES, to hold another of its records
// while the base buffer holds one.
extern db::Table REPUESTOS;
namespace REP {
extern db::Long CODIDENTPAR;
extern db::Long CODIDENTMOT;
extern db::Long CODIDENTSEC;
extern db::Long CODIDENTPAT;
extern db::Long NROTIPPARTE;
extern db::String MARCA;
extern db::String FABRICANTE;
extern db::String MODELO;
extern db::Long FECFABRIC;
extern db::String NROSERIE;
extern db::Date FECINSTALA;
extern db::Decimal PRECIO;
extern db::Long FECBAJA;
extern db::String FOTO;
extern db::Memo OBSERV;
extern db::Key PORCODINTERNO;
extern db::Key PORMOTOR;
extern db::Key PORMOTORSEC;
extern db::Key PORPATA;
extern db::Key PORTIPOPARTE;
extern db::Key PORFABRICANTE;
}

// Sectors of a boat, where components are located.
extern db::Table SECTORES;
namespace SEC {
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTSECTO;              // sector id
extern db::String DESCRIPCION;              // sector of the boat (name)
extern db::Key PORCODINTERNO;
extern db::Key PORBARCO;
extern db::Key PORDESCSECTO;
}

// Attachments (photos, manuals and other files) of a boat or one of its components.
extern db::Table FOTOS;
namespace FIB {
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTACC;                // accessory (ACC::CODIDENTACC; 0 = none)
extern db::Long CODIDENTEQUIP;              // equipment item (EQU::CODIDENTEQUIP; 0 = none)
extern db::Long CODIDENTMOT;                // engine (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTPAR;                // part (PAR::CODIDENTPAR; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg (PAT::CODIDENTPAT; 0 = none)
extern db::Long CODIDENTSECTO;              // sector (SEC::CODIDENTSECTO; 0 = none)
extern db::String FOTO;                     // full path of the attached file
extern db::Memo NOTAS;                      // explanatory text
extern db::Key PORBARCO;
extern db::Key PORPARTE;
extern db::Key PORPATA;
extern db::Key PORMOTSEC;
extern db::Key PORMOTOR;
extern db::Key POREQUIPAMIENTO;
extern db::Key PORACCESORIO;
extern db::Key PORSECTOR;
}

namespace Access {
extern db::FileManager& BARCOS;
extern db::FileManager& TIPBARCO;
extern db::FileManager& MOTORES;
extern db::FileManager& PATAS;
extern db::FileManager& MOTORSEC;
extern db::FileManager& USOMOTSE;
extern db::FileManager& ACCESORIOS;
extern db::FileManager& EQUIPAMIENTO;
extern db::FileManager& PARTES;
extern db::FileManager& REPUESTOS;
extern db::FileManager& SECTORES;
extern db::FileManager& FOTOS;
}
namespace Relate {
extern db::RelationManager& BARCOS;
extern db::RelationManager& TIPBARCO;
extern db::RelationManager& MOTORES;
extern db::RelationManager& PATAS;
extern db::RelationManager& MOTORSEC;
extern db::RelationManager& USOMOTSE;
extern db::RelationManager& ACCESORIOS;
extern db::RelationManager& EQUIPAMIENTO;
extern db::RelationManager& PARTES;
extern db::RelationManager& REPUESTOS;
extern db::RelationManager& SECTORES;
extern db::RelationManager& FOTOS;
}
