/*
 * Defines the shared catalogues as global objects, one block per table: the table, its fields, its
 * keys, then references to its access object and relation manager. Fields and keys take the table
 * by reference and keys list fields, and objects in one source file are constructed top to bottom,
 * so each block must keep that order. In Access and Relate the leading :: is needed, since the
 * bare name there would mean the reference being declared. One table also registers a first record
 * to deliver, and another has an alias with a buffer of its own.
 */
#include "catalogue_tables.h"

db::Table TIPOSACC{{.label = "TIPOSACC", .prefix = "TIA", .display = "TiposAcc"}};
namespace TIA {
db::Long NROINTTIPACC{TIPOSACC, "NROINTTIPACC", "@n06b"};
db::String DESCRIPCION{TIPOSACC, "DESCRIPCION", 50, "@s50"};
// The primary key identifies a class by number alone, and AutoNumber has that number assigned
// rather than typed.
db::Key PORNROINTTIPACC{TIPOSACC, "PORNROINTTIPACC", "Por nro interno accesorio",
            {NROINTTIPACC}, db::Primary | db::AutoNumber};
// Duplicates lets two classes carry the same description, so a lookup by this key can match more
// than one record.
db::Key PORDESCRTIA{TIPOSACC, "PORDESCRTIA", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& TIPOSACC = ::TIPOSACC.access(); }
namespace Relate { db::RelationManager& TIPOSACC = ::TIPOSACC.relate(); }

// Part classes are numbered on their own, apart from TIPOSACC: class 4 here and class 4 there are
// unrelated.
db::Table TIPOSPAR{{.label = "TIPOSPAR", .prefix = "TPA", .display = "TiposPar"}};
namespace TPA {
db::Long NROTIPPARTE{TIPOSPAR, "NROTIPPARTE"};
db::String DESCRIPCION{TIPOSPAR, "DESCRIPCION", 50, "@s50"};
db::Key PORNROINTTP{TIPOSPAR, "PORNROINTTP", "Por nro interno tipo parte", {NROTIPPARTE}, db::Primary | db::AutoNumber};
db::Key PORDESCRITPA{TIPOSPAR, "PORDESCRITPA", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& TIPOSPAR = ::TIPOSPAR.access(); }
namespace Relate { db::RelationManager& TIPOSPAR = ::TIPOSPAR.relate(); }

// A link table with no id and no primary key. Both of its keys accept duplicates, so they do not
// stop the same accessory and concept from being stored twice.
db::Table RELACCCI{{.label = "RELACCCI", .prefix = "REL", .display = "RelAccCI"}};
namespace REL {
db::UShort TIPO{RELACCCI, "TIPO", "@n4"};
db::Long CODIDENTACC{RELACCCI, "CODIDENTACC", "@n-14"};
db::Key PORCODIGO{RELACCCI, "PORCODIGO", "Por codigo", {TIPO}, db::Duplicates};
// The accessory leads, so its links lie together, ordered by concept: accessory 7 with concepts 3
// and 1 reads as (7,1), (7,3). PORCODIGO serves the opposite direction, from a concept to its
// links.
db::Key PORACCESORIO{RELACCCI, "PORACCESORIO", "REL:PorAccesorio", {CODIDENTACC, TIPO}, db::Duplicates};
}
namespace Access { db::FileManager& RELACCCI = ::RELACCCI.access(); }
namespace Relate { db::RelationManager& RELACCCI = ::RELACCCI.relate(); }

db::Table RELEQICI{{.label = "RELEQICI", .prefix = "REC", .display = "RelEqiCI"}};
namespace REC {
db::UShort TIPO{RELEQICI, "TIPO", "@n4"};
db::Long CODIDENTEQUIP{RELEQICI, "CODIDENTEQUIP"};
db::Key PORTIPO{RELEQICI, "PORTIPO", "REC:PorTipo", {TIPO}, db::Duplicates};
// Despite its name this key leads with the equipment item, not an accessory; it plays the part
// that REL::PORACCESORIO has for RELACCCI.
db::Key PORACCESORIO{RELEQICI, "PORACCESORIO", "REC:PorAccesorio", {CODIDENTEQUIP, TIPO}, db::Duplicates};
}
namespace Access { db::FileManager& RELEQICI = ::RELEQICI.access(); }
namespace Relate { db::RelationManager& RELEQICI = ::RELEQICI.relate(); }

db::Table RELMANCI{{.label = "RELMANCI", .prefix = "RMI", .display = "RelManCI"}};
namespace RMI {
db::UShort TIPO{RELMANCI, "TIPO", "@n4"};
db::Long NROINTTIMAN{RELMANCI, "NROINTTIMAN"};
db::Key PORTIPOGASTO{RELMANCI, "PORTIPOGASTO", "RMI:PorTipoGasto", {TIPO}, db::Duplicates};
// Unlike the matching keys of RELACCCI and RELEQICI, this one stops at the maintenance type, so it
// gives no order by concept among the links of one type.
db::Key PORMANTEN{RELMANCI, "PORMANTEN", "RMI:PorManten", {NROINTTIMAN}, db::Duplicates};
}
namespace Access { db::FileManager& RELMANCI = ::RELMANCI.access(); }
namespace Relate { db::RelationManager& RELMANCI = ::RELMANCI.relate(); }

db::Table CENTINFO{{.label = "CENTINFO", .prefix = "CEN", .display = "CentInfo"}};
namespace CEN {
db::UShort TIPO{CENTINFO, "TIPO", "@n4"};
db::String DESCRIPCION{CENTINFO, "DESCRIPCION", 30, "@s30"};
// The stored length, 25, is wider than the 10 of the picture. Stored values can exceed 10: the
// delivered "Combustible" has 11 letters, so the length must not be cut down to the picture.
db::String ABREVIATURA{CENTINFO, "ABREVIATURA", 25, "@s10"};
db::Key PORTIPO{CENTINFO, "PORTIPO", "CEN:PorTipo", {TIPO}, db::Primary | db::AutoNumber};
db::Key PORABREVIATURA{CENTINFO, "PORABREVIATURA", "CEN:PorAbreviatura", {ABREVIATURA}, db::Duplicates};
db::Key PORDESCRIGAS{CENTINFO, "PORDESCRIGAS", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& CENTINFO = ::CENTINFO.access(); }
namespace Relate { db::RelationManager& CENTINFO = ::CENTINFO.relate(); }
namespace {
// The concepts come with concept 1, fuel, which the voyages charge their fuel to:
// a first concept of the user's own must not be taken for it.
void deliverFuelConcept()
{
    // Empties the shared record buffer first, so that nothing left from an earlier record is
    // inserted with this one.
    CENTINFO.clear();
    // TIPO is the primary key, so a concept already numbered 1 makes the insert below fail instead
    // of being overwritten.
    CEN::TIPO = 1;
    CEN::DESCRIPCION = "Combustible";
    CEN::ABREVIATURA = "Combustible";
    // a refusal has been shown: the table then comes without it
    (void)Access::CENTINFO.Insert();
}
// The flag exists only to run the registration during static initialization: the comma operator
// makes the call, then yields true. The function is handed over, not called on this line. It has
// to stay below CENTINFO, which must be constructed by then.
[[maybe_unused]] const bool fuelDelivered = (db::declareDeliveredData(CENTINFO, deliverFuelConcept), true);
} // namespace

db::Table PROVEEDOR{{.label = "PROVEEDOR", .prefix = "PRV", .display = "Proveedor"}};
namespace PRV {
db::Long CODIDENTPROV{PROVEEDOR, "CODIDENTPROV"};
db::String RAZSOC{PROVEEDOR, "RAZSOC", 30, "@s30"};
db::String DOMICILIO{PROVEEDOR, "DOMICILIO", 50, "@s50"};
db::String LOCALIDAD{PROVEEDOR, "LOCALIDAD", 50, "@s50"};
// a province's and its country's names, as long as theirs: a name carried whole
db::String PROVINCIA{PROVEEDOR, "PROVINCIA", 40, "@s40"};
db::String PAIS{PROVEEDOR, "PAIS", 40, "@s40"};
db::String TELEFONOS{PROVEEDOR, "TELEFONOS", 50, "@s50"};
db::String CODPOSTAL{PROVEEDOR, "CODPOSTAL", 20, "@s20"};
db::String EMAIL{PROVEEDOR, "EMAIL", 40, "@s40"};
db::String ACTIVIDAD{PROVEEDOR, "ACTIVIDAD", 40, "@s40"};
db::String CONTACTOS{PROVEEDOR, "CONTACTOS", 50, "@s50"};
db::Memo OBSERVACIONES{PROVEEDOR, "OBSERVACIONES", 1000};
db::Key PORCODIGO{PROVEEDOR, "PORCODIGO", "PRV:PorCodigo", {CODIDENTPROV}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{PROVEEDOR, "PORNOMBRE", "PRV:PorNombre", {RAZSOC}, db::Duplicates};
db::Key PORRUBRO{PROVEEDOR, "PORRUBRO", "PRV:PorRubro", {ACTIVIDAD}, db::Duplicates};
db::Key PORCONTACTOS{PROVEEDOR, "PORCONTACTOS", "PRV:PorContactos", {CONTACTOS}, db::Duplicates};
// The country comes first because a province name alone is ambiguous: Córdoba is a province in
// both Argentina and Spain.
db::Key PORPROVINCIA{PROVEEDOR, "PORPROVINCIA", "PRV:PorProvincia", {PAIS, PROVINCIA}, db::Duplicates};
}
namespace Access { db::FileManager& PROVEEDOR = ::PROVEEDOR.access(); }
namespace Relate { db::RelationManager& PROVEEDOR = ::PROVEEDOR.relate(); }

db::Table PAISES{{.label = "PAISES", .prefix = "PAI", .display = "Paises"}};
namespace PAI {
db::Long CODIDPAIS{PAISES, "CODIDPAIS"};
// Suppliers hold this name itself, not the country id, so its length must stay equal to that of
// PRV::PAIS.
db::String NOMBRE{PAISES, "NOMBRE", 40, "@s40"};
db::Key PORCODIGO{PAISES, "PORCODIGO", "PAI:PorCodigo", {CODIDPAIS}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{PAISES, "PORNOMBRE", "PAI:PorNombre", {NOMBRE}, db::Duplicates};
}
namespace Access { db::FileManager& PAISES = ::PAISES.access(); }
namespace Relate { db::RelationManager& PAISES = ::PAISES.relate(); }

db::Table PROVINCIAS{{.label = "PROVINCIAS", .prefix = "EST", .display = "Provincias"}};
namespace EST {
db::Long CODIDPROVIN{PROVINCIAS, "CODIDPROVIN"};
// Tied in the same way to the length of PRV::PROVINCIA.
db::String NOMBRE{PROVINCIAS, "NOMBRE", 40, "@s40"};
db::Long CODIDPAIS{PROVINCIAS, "CODIDPAIS", "@n-14"};
db::Key PORCODIGO{PROVINCIAS, "PORCODIGO", "EST:PorCodigo", {CODIDPROVIN}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{PROVINCIAS, "PORNOMBRE", "EST:PorNombre", {NOMBRE}, db::Duplicates};
// Gathers the provinces of one country in name order, which PORNOMBRE cannot do as it mixes all
// countries.
db::Key PORPAIS{PROVINCIAS, "PORPAIS", "EST:PorPais", {CODIDPAIS, NOMBRE}, db::Duplicates};
}
namespace Access { db::FileManager& PROVINCIAS = ::PROVINCIAS.access(); }
namespace Relate { db::RelationManager& PROVINCIAS = ::PROVINCIAS.relate(); }

db::Table TAREMANT{{.label = "TAREMANT", .prefix = "TAR", .file = "taremant.tps"}};
namespace TAR {
db::Long CODIDENTTAM{TAREMANT, "CODIDENTTAM"};
db::Long NROINTTIMAN{TAREMANT, "NROINTTIMAN", "@n-14"};
db::String DESCRIPCION{TAREMANT, "DESCRIPCION", 50, "@s50"};
db::Key PORCODINTERNO{TAREMANT, "PORCODINTERNO", "TAR:PorCodInterno", {CODIDENTTAM}, db::Primary | db::AutoNumber};
db::Key PORTIPO{TAREMANT, "PORTIPO", "TAR:PorTipo", {NROINTTIMAN, DESCRIPCION}, db::Duplicates};
db::Key PORDESCRITAR{TAREMANT, "PORDESCRITAR", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& TAREMANT = ::TAREMANT.access(); }
namespace Relate { db::RelationManager& TAREMANT = ::TAREMANT.relate(); }

// Fields and keys are declared again because the alias fills its own: TAR can hold task 5 while
// TRM reads task 8. Both describe the same file, so a change of type, length or key parts in TAR
// must be repeated here.
db::Table TAREAS{{.label = "TAREAS", .prefix = "TRM", .aliasOf = &TAREMANT}};
namespace TRM {
db::Long CODIDENTTAM{TAREAS, "CODIDENTTAM"};
db::Long NROINTTIMAN{TAREAS, "NROINTTIMAN", "@n-14"};
db::String DESCRIPCION{TAREAS, "DESCRIPCION", 50, "@s50"};
db::Key PORCODINTERNO{TAREAS, "PORCODINTERNO", "TRM:PorCodInterno", {CODIDENTTAM}, db::Primary | db::AutoNumber};
db::Key PORTIPO{TAREAS, "PORTIPO", "TRM:PorTipo", {NROINTTIMAN, DESCRIPCION}, db::Duplicates};
db::Key PORDESCRITAR{TAREAS, "PORDESCRITAR", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& TAREAS = ::TAREAS.access(); }
namespace Relate { db::RelationManager& TAREAS = ::TAREAS.relate(); }

db::Table TIPOMANT{{.label = "TIPOMANT", .prefix = "TPM", .display = "TipoMant"}};
namespace TPM {
// TAR, TRM and RMI each have a field of this name holding this id; the namespace tells which
// record is meant, and their types must stay alike.
db::Long NROINTTIMAN{TIPOMANT, "NROINTTIMAN"};
db::String DESCRIPCION{TIPOMANT, "DESCRIPCION", 50, "@s50"};
db::Key PORNROINTTIMAN{TIPOMANT, "PORNROINTTIMAN", "Por nro interno tipo mantenimento",
            {NROINTTIMAN}, db::Primary | db::AutoNumber};
db::Key PORDESCRITM{TIPOMANT, "PORDESCRITM", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& TIPOMANT = ::TIPOMANT.access(); }
namespace Relate { db::RelationManager& TIPOMANT = ::TIPOMANT.relate(); }
