#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// Works, the maintenance plan, incidents, expenses, obligations and the inventory.
// A record belongs to a boat (CODIDENT) and at most one component (0 = none).

// Maintenance works done.
extern db::Table TRABAJOS;
namespace TRA {
extern db::Long NROREGTRA;                  // work id
extern db::Date FECHA;                      // date the work was done
extern db::Decimal HSUSO;                   // hour meter when done (h.mm, as the boat holds it)
extern db::Decimal KMUSO;                   // distance counter when done, as the boat holds it
extern db::String PROVEEDOR;                // who did it: the supplier's business name (PRV::RAZSOC) or a text
extern db::Decimal PRECIO;                  // total cost
extern db::Decimal PRECIOMO;                // cost of labour
extern db::Decimal PRECIOMAT;               // cost of materials
extern db::Long CODIDENTTAM;                // maintenance task (TAR::CODIDENTTAM)
extern db::String DESCRIPCION;              // description of the work
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTACC;                // accessory worked on (ACC::CODIDENTACC; 0 = none)
extern db::Long CODIDENTEQUIP;              // equipment item worked on (EQU::CODIDENTEQUIP; 0 = none)
extern db::Long CODIDENTMOT;                // engine worked on (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine worked on (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTPAR;                // part worked on (PAR::CODIDENTPAR; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg worked on (PAT::CODIDENTPAT; 0 = none)
extern db::Long CODIDENTSECTO;              // sector worked on (SEC::CODIDENTSECTO; 0 = none)
extern db::String TIPOTAPGM;                // 'X' when the work performed a planned task
extern db::Long FECTAPGM;                   // the planned task's due date when this work performed it (day number)
extern db::Long HSTAPGM;                    // the planned task's due hours when this work performed it
extern db::Long KMTAPGM;                    // the planned task's due distance when this work performed it
extern db::String MATAPGMAT;                // 'X' mark set with a performed planned task
extern db::Short DURDIAS;                   // duration: days
extern db::Short DURHRS;                    // duration: hours
extern db::Short DURMIN;                    // duration: minutes
// rating of the work 0..5: 's/d', 'Malo', 'Regular', 'Bueno', 'Muy Bueno', 'Excelente'
extern db::Short PUNTAJE;
extern db::Memo OBSERVACION;                // notes
extern db::Key PORNROINTERNO;
extern db::Key PORTAREA;
extern db::Key PORFECHA;
extern db::Key PORPROVEEDOR;
extern db::Key PORBARCOYFECHA;
extern db::Key PORACCESORIOYFECHA;
extern db::Key POREQUIPAMYFECHA;
extern db::Key PORMOTORYFECHA;
extern db::Key PORMOTSECYFECHA;
extern db::Key PORPATAYFECHA;
extern db::Key PORPARTEYFECHA;
extern db::Key PORSECTORYFECHA;
extern db::Key PORDESCRIPCIONFECHA;
}

// Labour and spare-part lines of a work.
extern db::Table TRABADET;
namespace TRD {
extern db::Long NROREGTRA;                  // work (TRA::NROREGTRA)
extern db::Long CODIDENTTAM;                // task done, on a labour line (TAR::CODIDENTTAM)
extern db::Long CODIDENTPAR;                // spare part used, on a spare-part line (PAR::CODIDENTPAR)
extern db::Date FECHA;                      // date
extern db::Decimal PRECIO;                  // amount
extern db::Decimal PRECIOMO;                // labour amount
extern db::Decimal PRECIOMAT;               // material amount
extern db::String DESCRITAR;                // description of the task
extern db::String DESCRIPAR;                // description of the part
extern db::Memo OBSERVACION;                // notes
extern db::Key PORNROINTERNO;
extern db::Key PORTAREA;
extern db::Key PORPARTE;
extern db::Key PORFECHA;
}

// A second record buffer over the file of TRABADET, to hold another of its records
// while the base buffer holds one.
extern db::Table DETATRAB;
namespace TRR {
extern db::Long NROREGTRA;
extern db::Long CODIDENTTAM;
extern db::Long CODIDENTPAR;
extern db::Date FECHA;
extern db::Decimal PRECIO;
extern db::Decimal PRECIOMO;
extern db::Decimal PRECIOMAT;
extern db::String DESCRITAR;
extern db::String DESCRIPAR;
extern db::Memo OBSERVACION;
extern db::Key PORNROINTERNO;
extern db::Key PORTAREA;
extern db::Key PORPARTE;
extern db::Key PORFECHA;
}

// Scheduled maintenance plan rows of a boat and its components.
extern db::Table PROGMANT;
namespace PRO {
extern db::Long CODINTMANTE;                // plan row id
extern db::Long CODIDENTTAM;                // maintenance task (TAR::CODIDENTTAM)
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTMOT;                // engine (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg (PAT::CODIDENTPAT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTACC;                // accessory (ACC::CODIDENTACC; 0 = none)
extern db::Long CODIDENTPAR;                // part (PAR::CODIDENTPAR; 0 = none)
extern db::String ANUAL;                    // 'X' for a yearly frequency
extern db::String SEMESTRAL;                // 'X' for a half-yearly frequency
extern db::String TRIMESTRAL;               // 'X' for a quarterly frequency
extern db::String MENSUAL;                  // 'X' for a monthly frequency
extern db::String SEMANAL;                  // 'X' for a weekly frequency
// The hour fields are LONG, not SHORT: an hour meter reaches 99999.99, and a task
// due at 40000 hours must keep its hours, not stop at 32767.
extern db::Long PORHSUSO;                   // every how many hours of use
extern db::Long PORKMUSO;                   // every how much distance
extern db::Date ULTFECHA;                   // date last done
extern db::Date PROXFECHA;                  // next due date
extern db::Long HSUSOULT;                   // hour meter when last done
extern db::Long KMUSOULT;                   // distance counter when last done
extern db::Long PROXHSUSO;                  // hour meter at which it is next due
extern db::Long PROXKMUSO;                  // distance counter at which it is next due
// state: blank up to date, 'X' overdue (set by the start-up scan), 'F' no longer performed
extern db::String ESTADO;
extern db::Short DURDIAS;                   // estimated duration: days
extern db::Short DURHRS;                    // estimated duration: hours
extern db::Short DURMIN;                    // estimated duration: minutes
extern db::Memo OBSERVACION;                // notes
extern db::Key PORMANTENIMIENTO;
extern db::Key PORESTADO;
extern db::Key PORCODINTERNO;
extern db::Key PORBARCOHECHO;
extern db::Key PORMOTORHECHO;
extern db::Key PORPATAHECHO;
extern db::Key PORMOTSECHECHO;
extern db::Key PORACCESHECHO;
extern db::Key PORPARTEHECHO;
extern db::Key PORBARCOPROX;
extern db::Key PORMOTORPROX;
extern db::Key PORPATAPROX;
extern db::Key PORMOTSECPROX;
extern db::Key PORACCESPROX;
extern db::Key PORPARTEPROX;
extern db::Key PORFECHAHECHO;
extern db::Key PORFECHAPROX;
extern db::Key PORKMSPROX;
extern db::Key PORPROXHRS;
}

// A second record buffer over the file of PROGMANT, to hold another of its records
// while the base buffer holds one.
extern db::Table TAMANPGM;
namespace TMG {
extern db::Long CODINTMANTE;
extern db::Long CODIDENTTAM;
extern db::Long CODIDENT;
extern db::Long CODIDENTMOT;
extern db::Long CODIDENTPAT;
extern db::Long CODIDENTSEC;
extern db::Long CODIDENTACC;
extern db::Long CODIDENTPAR;
extern db::String ANUAL;
extern db::String SEMESTRAL;
extern db::String TRIMESTRAL;
extern db::String MENSUAL;
extern db::String SEMANAL;
extern db::Long PORHSUSO;
extern db::Long PORKMUSO;
extern db::Date ULTFECHA;
extern db::Date PROXFECHA;
extern db::Long HSUSOULT;
extern db::Long KMUSOULT;
extern db::Long PROXHSUSO;
extern db::Long PROXKMUSO;
extern db::String ESTADO;
extern db::Short DURDIAS;
extern db::Short DURHRS;
extern db::Short DURMIN;
extern db::Memo OBSERVACION;
extern db::Key PORMANTENIMIENTO;
extern db::Key PORESTADO;
extern db::Key PORCODINTERNO;
extern db::Key PORBARCOHECHO;
extern db::Key PORMOTORHECHO;
extern db::Key PORPATAHECHO;
extern db::Key PORMOTSECHECHO;
extern db::Key PORACCESHECHO;
extern db::Key PORPARTEHECHO;
extern db::Key PORBARCOPROX;
extern db::Key PORMOTORPROX;
extern db::Key PORPATAPROX;
extern db::Key PORMOTSECPROX;
extern db::Key PORACCESPROX;
extern db::Key PORPARTEPROX;
extern db::Key PORFECHAHECHO;
extern db::Key PORFECHAPROX;
extern db::Key PORKMSPROX;
extern db::Key PORPROXHRS;
}

// Tasks and spare parts of a plan row.
extern db::Table PROGMADE;
namespace DPM {
extern db::Long CODINTMANTE;                // plan row (PRO::CODINTMANTE)
extern db::Long CODIDENTTAM;                // task to do (TAR::CODIDENTTAM)
extern db::Short NROSECTAR;                 // order of the task in the plan row
extern db::Long CODIDENTPAR;                // spare part to use (PAR::CODIDENTPAR)
extern db::String DESCRITARE;               // description of the task
extern db::String DESCRIPAR;                // description of the part
extern db::Memo OBSERVACION;                // notes on the task
extern db::Memo OBSERPAR;                   // notes on the part
extern db::Key PORNROINTERNO;
extern db::Key PORTAREA;
extern db::Key PORPARTE;
extern db::Key PORSECUTARE;
}

// A second record buffer over the file of PROGMADE, to hold another of its records
// while the base buffer holds one.
extern db::Table MADEPROG;
namespace MAD {
extern db::Long CODINTMANTE;
extern db::Long CODIDENTTAM;
extern db::Short NROSECTAR;
extern db::Long CODIDENTPAR;
extern db::String DESCRITARE;
extern db::String DESCRIPAR;
extern db::Memo OBSERVACION;
extern db::Memo OBSERPAR;
extern db::Key PORNROINTERNO;
extern db::Key PORTAREA;
extern db::Key PORPARTE;
extern db::Key PORSECUTARE;
}

// Incidents and problems.
extern db::Table DETPROBL;
namespace DPB {
extern db::Long NROIDREPR;                  // incident id
extern db::Date FECHA;                      // date of the incident or problem
extern db::Decimal HSUSO;                   // engine hours at the time (h.mm, as the boat holds it)
extern db::Decimal KMUSO;                   // distance counter at the time, as the boat holds it
extern db::Long CODIDPROBL;                 // kind of problem (MPB::CODIDPROBL)
extern db::String DESCRIPROBL;              // description
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTMOT;                // engine (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTPAR;                // part (PAR::CODIDENTPAR; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg (PAT::CODIDENTPAT; 0 = none)
extern db::Long FECSOLU;                    // date solved (day number; 0 = pending)
extern db::Memo OBSERVACION;                // notes
extern db::Key PORNROINTERNO;
extern db::Key PORIDPROBLEMA;
extern db::Key PORFECHA;
extern db::Key PORBARCOYFECHA;
extern db::Key PORMOTORYFECHA;
extern db::Key PORMOTSECYFECHA;
extern db::Key PORPATAYFECHA;
extern db::Key PORPARTEYFECHA;
extern db::Key PORDESCRIPCIONFECHA;
extern db::Key PORPENDSOLU;
}

// Kinds of problem.
extern db::Table MAEPROBL;
namespace MPB {
extern db::Long CODIDPROBL;                 // problem kind id
extern db::String DESCRIPCION;              // description
extern db::Key PORCODINTERNO;
extern db::Key PORDESCPROBL;
}

// Works done on an incident, and which of them solved it.
extern db::Table RELTRPRB;
namespace RTP {
extern db::Long NROREGTRA;                  // work (TRA::NROREGTRA)
extern db::Long NROIDREPR;                  // incident it was done on (DPB::NROIDREPR)
extern db::String SOLUCIONO;                // 'X': this work solved the incident
extern db::Key PORTRABAJO;
extern db::Key PORPROBLEMA;
extern db::Key PORTRABYPROB;
}

// Sundry expenses and payments.
extern db::Table GASTOS;
namespace GSA {
extern db::Long NROINTGASTO;                // expense id
extern db::Long TIPOGASTO;                  // expense concept (CEN::TIPO)
extern db::Date FECHA;                      // date of the expense
extern db::String DESCRIPCION;              // description
extern db::Decimal PRECIO;                  // total amount
extern db::Decimal PRECIOMO;                // labour amount
extern db::Decimal PRECIOMAT;               // material amount
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTMOT;                // engine (MOT::CODIDENTMOT; 0 = none)
extern db::Long CODIDENTSEC;                // secondary engine (MTS::CODIDENTSEC; 0 = none)
extern db::Long CODIDENTPAR;                // part (PAR::CODIDENTPAR; 0 = none)
extern db::Long CODIDENTPAT;                // drive leg (PAT::CODIDENTPAT; 0 = none)
extern db::Long CODIDENTEQUIP;              // equipment item (EQU::CODIDENTEQUIP; 0 = none)
extern db::Long CODIDENTACC;                // accessory (ACC::CODIDENTACC; 0 = none)
extern db::Long CODIDENTSECTO;              // sector (SEC::CODIDENTSECTO; 0 = none)
extern db::Long CODIDENTVIAJE;              // voyage (VCB::CODIDENTVIAJE; 0 = none)
extern db::Long CODIDENTTRIPU;              // crew member in charge (TRI::CODIDENTTRIPU; 0 = none)
extern db::Long NROINTUSOSEC;               // use record of a secondary engine (UMS::NROINTUSOSEC; 0 = none)
extern db::Long NROREGTRA;                  // work (TRA::NROREGTRA; 0 = none)
extern db::Long NROREGOBL;                  // obligation paid (OBL::NROREGOBL; 0 = none)
extern db::Key PORNROINTGASTO;
extern db::Key PORCODTIPOGASTO;
extern db::Key PORTIPOGASTO;
extern db::Key PORFECHA;
extern db::Key PORBARCOYFECHA;
extern db::Key PORMOTORYFECHA;
extern db::Key PORMOTSECUNYFECHA;
extern db::Key PORACCESORIOYFECHA;
extern db::Key PORPATAYFECHA;
extern db::Key POREQUIPYFECHA;
extern db::Key PORPARTEYFECHA;
extern db::Key PORSECTORYFECHA;
extern db::Key PORBARCOYGASTO;
extern db::Key PORMOTORYGASTO;
extern db::Key PORMOTSECYGASTO;
extern db::Key PORPARTEYGASTO;
extern db::Key PORPATAYGASTO;
extern db::Key POREQUYGASTO;
extern db::Key PORACCYGASTO;
extern db::Key PORSECTOYGASTO;
extern db::Key PORVIAJEYFECHA;
extern db::Key PORVIAJEYGASTO;
extern db::Key PORTRIPULANTE;
extern db::Key PORVIAJEYTRIPU;
extern db::Key PORUSOMOTSECYFECHA;
extern db::Key PORTRABAJO;
extern db::Key POROBLIGACIONES;
}

// Obligations and their due dates.
extern db::Table OBLIGACI;
namespace OBL {
extern db::Long NROREGOBL;                  // obligation id
extern db::UShort TIPO;                     // expense concept (CEN::TIPO)
extern db::Date FECHA;                      // due date
extern db::Decimal PRECIO;                  // amount owed
extern db::String ESTADO;                   // 'X' once the balance reaches 0 (settled), blank while open
extern db::Decimal SALDO;                   // balance still owed
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Memo OBSERVACION;                // description
extern db::Key PORNROINTERNO;
extern db::Key PORTIPO;
extern db::Key PORFECHA;
extern db::Key PORESTADO;
extern db::Key PORBARCO;                    // the obligations of a boat, which go with it
}

// On-board inventory.
extern db::Table STOCK;
namespace STK {
extern db::Long NROINTSTOCK;                // inventory item id
extern db::UShort TIPOGASTO;                // class of the item (CEN::TIPO)
extern db::String DESCRIPCION;              // description of the item
extern db::Long CODIDENT;                   // boat (BAR::CODIDENT)
extern db::Long CODIDENTPAR;                // related part (PAR::CODIDENTPAR; 0 = none)
extern db::Long CODIDENTSECTO;              // sector where it is kept (SEC::CODIDENTSECTO)
extern db::Decimal CANTIDAD;                // quantity
extern db::Key PORNROINTSTK;
extern db::Key PORBARCO;
extern db::Key PORTIPOGASTO;
extern db::Key PORDESCRIPCION;
extern db::Key PORSECTOYGASTO;
extern db::Key PORBARCOSOLO;
extern db::Key PORPARTE;
}

namespace Access {
extern db::FileManager& TRABAJOS;
extern db::FileManager& TRABADET;
extern db::FileManager& DETATRAB;
extern db::FileManager& PROGMANT;
extern db::FileManager& TAMANPGM;
extern db::FileManager& PROGMADE;
extern db::FileManager& MADEPROG;
extern db::FileManager& DETPROBL;
extern db::FileManager& MAEPROBL;
extern db::FileManager& RELTRPRB;
extern db::FileManager& GASTOS;
extern db::FileManager& OBLIGACI;
extern db::FileManager& STOCK;
}
namespace Relate {
extern db::RelationManager& TRABAJOS;
extern db::RelationManager& TRABADET;
extern db::RelationManager& DETATRAB;
extern db::RelationManager& PROGMANT;
extern db::RelationManager& TAMANPGM;
extern db::RelationManager& PROGMADE;
extern db::RelationManager& MADEPROG;
extern db::RelationManager& DETPROBL;
extern db::RelationManager& MAEPROBL;
extern db::RelationManager& RELTRPRB;
extern db::RelationManager& GASTOS;
extern db::RelationManager& OBLIGACI;
extern db::RelationManager& STOCK;
}
