#pragma once

#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/table.h"

// The catalogues shared by every boat (none carries a boat id, so the current boat
// never limits them): classes, expense concepts and their links, suppliers,
// countries and provinces, maintenance tasks and types.

// Classes of accessories, equipment and secondary engines.
extern db::Table TIPOSACC;
namespace TIA {
extern db::Long NROINTTIPACC;               // class id (accessories, equipment and secondary engines)
extern db::String DESCRIPCION;              // class name
extern db::Key PORNROINTTIPACC;
extern db::Key PORDESCRTIA;
}

// Classes of parts.
extern db::Table TIPOSPAR;
namespace TPA {
extern db::Long NROTIPPARTE;                // part class id
extern db::String DESCRIPCION;              // part class name
extern db::Key PORNROINTTP;
extern db::Key PORDESCRITPA;
}

// Expense concepts linked to an accessory.
extern db::Table RELACCCI;
namespace REL {
extern db::UShort TIPO;                     // expense concept (CEN::TIPO)
extern db::Long CODIDENTACC;                // accessory (ACC::CODIDENTACC)
extern db::Key PORCODIGO;
extern db::Key PORACCESORIO;
}

// Expense concepts linked to an equipment item.
extern db::Table RELEQICI;
namespace REC {
extern db::UShort TIPO;                     // expense concept (CEN::TIPO)
extern db::Long CODIDENTEQUIP;              // equipment item (EQU::CODIDENTEQUIP)
extern db::Key PORTIPO;
extern db::Key PORACCESORIO;
}

// Expense concepts linked to a maintenance type.
extern db::Table RELMANCI;
namespace RMI {
extern db::UShort TIPO;                     // expense concept (CEN::TIPO)
extern db::Long NROINTTIMAN;                // maintenance type (TPM::NROINTTIMAN)
extern db::Key PORTIPOGASTO;
extern db::Key PORMANTEN;
}

// Expense and obligation concepts (also the classes of inventory items).
extern db::Table CENTINFO;
namespace CEN {
extern db::UShort TIPO;                     // expense concept id
extern db::String DESCRIPCION;              // description of the concept
extern db::String ABREVIATURA;              // short code of the concept (entered with up to 10 characters)
extern db::Key PORTIPO;
extern db::Key PORABREVIATURA;
extern db::Key PORDESCRIGAS;
}

// Suppliers.
extern db::Table PROVEEDOR;
namespace PRV {
extern db::Long CODIDENTPROV;               // supplier id
extern db::String RAZSOC;                   // business name
extern db::String DOMICILIO;                // street address
extern db::String LOCALIDAD;                // town
extern db::String PROVINCIA;                // province, by name (EST::NOMBRE of the province of PAIS)
extern db::String PAIS;                     // country, by name (PAI::NOMBRE), the province's
extern db::String TELEFONOS;                // telephone numbers
extern db::String CODPOSTAL;                // postal code
extern db::String EMAIL;                    // e-mail address
extern db::String ACTIVIDAD;                // trade or line of business
extern db::String CONTACTOS;                // contact persons
extern db::Memo OBSERVACIONES;              // notes on the supplier
extern db::Key PORCODIGO;
extern db::Key PORNOMBRE;
extern db::Key PORRUBRO;
extern db::Key PORCONTACTOS;
extern db::Key PORPROVINCIA;    // PAIS, PROVINCIA: a province, by its name and its country's
}

// Countries.
extern db::Table PAISES;
namespace PAI {
extern db::Long CODIDPAIS;                  // country id
extern db::String NOMBRE;                   // country name
extern db::Key PORCODIGO;
extern db::Key PORNOMBRE;
}

// Provinces, each in a country.
extern db::Table PROVINCIAS;
namespace EST {
extern db::Long CODIDPROVIN;                // province id
extern db::String NOMBRE;                   // province name
extern db::Long CODIDPAIS;                  // country (PAI::CODIDPAIS)
extern db::Key PORCODIGO;
extern db::Key PORNOMBRE;
extern db::Key PORPAIS;
}

// Maintenance task definitions.
extern db::Table TAREMANT;
namespace TAR {
extern db::Long CODIDENTTAM;                // maintenance task id
extern db::Long NROINTTIMAN;                // maintenance type (TPM::NROINTTIMAN)
extern db::String DESCRIPCION;              // task description
extern db::Key PORCODINTERNO;
extern db::Key PORTIPO;
extern db::Key PORDESCRITAR;
}

// A second record buffer over the file of TAREMANT, to hold another of its records
// while the base buffer holds one.
extern db::Table TAREAS;
namespace TRM {
extern db::Long CODIDENTTAM;
extern db::Long NROINTTIMAN;
extern db::String DESCRIPCION;
extern db::Key PORCODINTERNO;
extern db::Key PORTIPO;
extern db::Key PORDESCRITAR;
}

// Maintenance types.
extern db::Table TIPOMANT;
namespace TPM {
extern db::Long NROINTTIMAN;                // maintenance type id
extern db::String DESCRIPCION;              // description of the type of task
extern db::Key PORNROINTTIMAN;
extern db::Key PORDESCRITM;
}

namespace Access {
extern db::FileManager& TIPOSACC;
extern db::FileManager& TIPOSPAR;
extern db::FileManager& RELACCCI;
extern db::FileManager& RELEQICI;
extern db::FileManager& RELMANCI;
extern db::FileManager& CENTINFO;
extern db::FileManager& PROVEEDOR;
extern db::FileManager& PAISES;
extern db::FileManager& PROVINCIAS;
extern db::FileManager& TAREMANT;
extern db::FileManager& TAREAS;
extern db::FileManager& TIPOMANT;
}
namespace Relate {
extern db::RelationManager& TIPOSACC;
extern db::RelationManager& TIPOSPAR;
extern db::RelationManager& RELACCCI;
extern db::RelationManager& RELEQICI;
extern db::RelationManager& RELMANCI;
extern db::RelationManager& CENTINFO;
extern db::RelationManager& PROVEEDOR;
extern db::RelationManager& PAISES;
extern db::RelationManager& PROVINCIAS;
extern db::RelationManager& TAREMANT;
extern db::RelationManager& TAREAS;
extern db::RelationManager& TIPOMANT;
}
