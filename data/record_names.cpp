/*
 * Registers the Spanish wording that messages use for the records of each table, so that a
 * question can say "3 tramos" or "la embarcación Delta". Three constructors do the work: the first
 * gives singular, plural, gender and often a name field, the second lists tables whose name field
 * may hold the same text twice, and the third tells how to describe records that have no name
 * field. One object of each struct is defined right after it, so the calls run in that order
 * during static initialization and nothing has to call them. Fields are handed over by address, so
 * no record is read here.
 */
#include "dictionary.h"

#include "platform/db/delete_plan.h"
#include "platform/db/logbook_account.h"
#include "platform/db/names_held.h"

namespace {

// How the question before a delete names the records that go with it ("3 tramos")
// and the record being deleted ("la embarcación Delta"): every table a delete takes
// along, and every table a delete starts from that takes others along. The question
// before a copy of the data counts the user's records by the same names, those of
// every table that holds them (shell/data_summary leaves the settings record out).
struct DeclaredNames {
    // A new table needs an entry here. If it has no name field as fifth argument, its records are
    // told apart by an entry in AccountNames below. INICIAL, TEMPORAL, XXASCII and XXASCI2 have
    // neither.
    DeclaredNames()
    {
        using db::declareRecordNames;
        // Names the bare bool in the fourth position. Masculine is left out when the call ends
        // with the plural, and written as false only where a name field follows, because the
        // arguments are positional.
        constexpr bool feminine = true;

        declareRecordNames(BARCOS, "embarcación", "embarcaciones", feminine, &BAR::NOMBRE);
        // The name field need not be called a name: a motor is identified by MOT::MARCA, as other
        // tables are by a description.
        declareRecordNames(MOTORES, "motor", "motores", false, &MOT::MARCA);
        declareRecordNames(PATAS, "pata", "patas", feminine);
        declareRecordNames(MOTORSEC, "motor secundario", "motores secundarios");
        declareRecordNames(USOMOTSE, "uso de un motor secundario", "usos de motores secundarios");
        declareRecordNames(ACCESORIOS, "accesorio", "accesorios");
        declareRecordNames(EQUIPAMIENTO, "elemento del armamento", "elementos del armamento", false,
                           &EQU::DESCRIPCION);
        declareRecordNames(PARTES, "pieza", "piezas", feminine);
        declareRecordNames(SECTORES, "sector", "sectores", false, &SEC::DESCRIPCION);
        declareRecordNames(FOTOS, "archivo adjunto", "archivos adjuntos");

        declareRecordNames(TIPBARCO, "tipo de embarcación", "tipos de embarcación", false, &TIP::DESCRIPCION);
        // Gender follows the head noun of the phrase: "clase" is feminine although "accesorio" is
        // masculine. With the wrong flag an article would not agree with its noun.
        declareRecordNames(TIPOSACC, "clase de accesorio", "clases de accesorios", feminine, &TIA::DESCRIPCION);
        declareRecordNames(TIPOSPAR, "clase de pieza", "clases de piezas", feminine, &TPA::DESCRIPCION);
        declareRecordNames(RELACCCI, "vínculo entre concepto y accesorio", "vínculos entre conceptos y accesorios");
        declareRecordNames(RELEQICI, "vínculo entre concepto y armamento", "vínculos entre conceptos y armamento");
        declareRecordNames(RELMANCI, "vínculo entre concepto y tipo de mantenimiento",
                           "vínculos entre conceptos y tipos de mantenimiento");
        declareRecordNames(CENTINFO, "concepto", "conceptos", false, &CEN::DESCRIPCION);
        declareRecordNames(PROVEEDOR, "proveedor", "proveedores", false, &PRV::RAZSOC);
        declareRecordNames(PAISES, "país", "países", false, &PAI::NOMBRE);
        declareRecordNames(PROVINCIAS, "provincia", "provincias", feminine, &EST::NOMBRE);
        declareRecordNames(TAREMANT, "tarea", "tareas", feminine, &TAR::DESCRIPCION);
        declareRecordNames(TIPOMANT, "tipo de mantenimiento", "tipos de mantenimiento", false, &TPM::DESCRIPCION);

        declareRecordNames(LUGARES, "lugar", "lugares", false, &LUG::NOMBRE);
        // Singular and plural are whole phrases because more than the first noun may change: "del
        // lugar" speaks of one place, while "de lugares" covers files of several.
        declareRecordNames(LUGMAPAS, "archivo del lugar", "archivos de lugares");
        // as the menu and its window call them
        declareRecordNames(RIOS, "curso de agua", "cursos de agua", false, &RIO::NOMBRE);
        declareRecordNames(RIOSMAPA, "carta de un curso de agua", "cartas de cursos de agua", feminine);
        declareRecordNames(CABDERROTEROS, "derrotero", "derroteros", false, &CDT::DESCRISINTETICA);
        declareRecordNames(DETDERROTEROS, "waypoint", "waypoints");
        declareRecordNames(FOTDERROTEROS, "archivo del derrotero", "archivos de derroteros");

        declareRecordNames(VIAJESCAB, "travesía", "travesías", feminine, &VCB::DESCRIPCION);
        declareRecordNames(VIAJESTRA, "tramo", "tramos");
        declareRecordNames(VIAJESDET, "registro de bitácora", "registros de bitácora");
        // Feminine because the phrase opens with "foto", even though "archivo" is masculine.
        declareRecordNames(VIAJESFOT, "foto o archivo de la travesía", "fotos o archivos de travesías", feminine);
        declareRecordNames(VIAJESPASA, "tripulante a bordo", "tripulantes a bordo");
        declareRecordNames(VIAMOVPA, "cambio de tripulación", "cambios de tripulación");
        declareRecordNames(VIAJESROL, "rol de tripulantes", "roles de tripulantes");
        declareRecordNames(VIAJESST, "parada", "paradas", feminine);
        declareRecordNames(VIAJESDT, "punto de la derrota", "puntos de la derrota");
        declareRecordNames(VIAJESMP, "archivo de la derrota", "archivos de la derrota");
        declareRecordNames(TRIPULANTES, "tripulante", "tripulantes", false, &TRI::APEYNOMBRE);
        declareRecordNames(CARGOS, "puesto", "puestos", false, &CTP::DESCARGO);
        declareRecordNames(TRIPXDEF, "navegante habitual", "navegantes habituales");

        declareRecordNames(TRABAJOS, "trabajo de mantenimiento", "trabajos de mantenimiento");
        declareRecordNames(TRABADET, "línea de trabajo", "líneas de trabajo", feminine);
        declareRecordNames(PROGMANT, "tarea programada", "tareas programadas", feminine);
        declareRecordNames(PROGMADE, "detalle de tarea programada", "detalles de tareas programadas");
        declareRecordNames(DETPROBL, "incidente", "incidentes");
        declareRecordNames(MAEPROBL, "tipo de incidente", "tipos de incidentes", false, &MPB::DESCRIPCION);
        declareRecordNames(RELTRPRB, "vínculo entre trabajo e incidente", "vínculos entre trabajos e incidentes");
        declareRecordNames(GASTOS, "gasto", "gastos");
        declareRecordNames(OBLIGACI, "obligación", "obligaciones", feminine);
        declareRecordNames(STOCK, "artículo del inventario", "artículos del inventario", false, &STK::DESCRIPCION);

        // as a message says what could not be read, written or made
        declareRecordNames(INICIAL, "valor por defecto del sistema", "valores por defecto del sistema");
        declareRecordNames(CARTAS, "carta", "cartas", feminine, &CAR::DESCRIPCION);
        declareRecordNames(BIBLIOTE, "documento de la biblioteca", "documentos de la biblioteca", false,
                           &BIB::DESCRIPCION);
        // The words "a importar" keep these rows apart from the stored ones of DETDERROTEROS,
        // which are plain "waypoints".
        declareRecordNames(TMPDETDERROTEROS, "waypoint a importar", "waypoints a importar");
        declareRecordNames(GPSWPOIN, "dato de la interfaz con el GPS", "datos de la interfaz con el GPS");
        declareRecordNames(ASOARCHI, "programa asociado a un tipo de archivo",
                           "programas asociados a tipos de archivo");
        declareRecordNames(TEMPORAL, "dato de un listado", "datos de los listados");
        // This table and the next share one wording, so a message about either reads the same to
        // the user.
        declareRecordNames(XXASCII, "línea del archivo del GPS", "líneas del archivo del GPS", feminine);
        declareRecordNames(XXASCI2, "línea del archivo del GPS", "líneas del archivo del GPS", feminine);
    }
};

// Constructing this object is what makes the declarations; it holds no data and no other code
// refers to it. Everything in this file has internal linkage, so a linker taking it from a static
// library would find no symbol to pull it in by. It has to be linked as an object in its own
// right.
const DeclaredNames declaredNames;

// Records the owner tells apart by more than their name: two of one name are two
// records, and the name rule holds them only to having one (names_held.h).
struct SharedNames {
    // Each table listed here has a name field in DeclaredNames, since permission to repeat a name
    // means nothing without one. The second argument states the reason; adjacent literals are
    // joined, so the space at the end of the first piece must stay.
    SharedNames()
    {
        db::declareNamesMayRepeat(TRIPULANTES, "two people may have one name; voyages, crews and expenses name a "
                                               "person by number, and the pool shows each one's documents");
        // For example, CDT::CODLUGARDESDE and DRT::CODLUGA hold LUG::CODINTLUG, so two places with
        // an equal NOMBRE do not get mixed up in a route.
        db::declareNamesMayRepeat(LUGARES, "two harbours, clubs or beaches of one name lie in other waters or "
                                           "provinces; every record names a place by its number");
        db::declareNamesMayRepeat(EQUIPAMIENTO, "a boat carries several items of one kind (six life jackets, two "
                                                "fire extinguishers), each bought, placed and taken out on its own");
        db::declareNamesMayRepeat(BIBLIOTE, "a document of the library is its file: two files may share one "
                                            "description (the charts of the Delta in two files)");
        db::declareNamesMayRepeat(STOCK, "one article may be kept in several sectors of the boat, each row with "
                                         "its own quantity");
    }
};

const SharedNames sharedNames;

// How the question before a copy names a record of a table without a name field,
// so that two records of one kind are told apart ("el gasto Amarre del 04/06/2027",
// "el tripulante a bordo Juan Pérez de la travesía Costa Brava"): its own texts, the
// name of what it links to, when it is, and the record it stands in.
struct AccountNames {
    AccountNames()
    {
        using db::declareAccountNames;
        // A part with one field is a text of the record itself. With two, the first is a link and
        // the second the text to show from the linked table; a third is the field of that table
        // which the link's number matches, here the voyage's own id.
        const db::NamingPart voyage{&VIA::CODIDENTVIAJE, &VCB::DESCRIPCION, &VCB::CODIDENTVIAJE};

        // The inner list holds the record's own parts in the order they are to be read. Where a
        // further part follows the list, it is the record this one stands in.
        declareAccountNames(PATAS, {{&PAT::MARCA}, {&PAT::MODELO}, {&PAT::NROSERIE}});
        declareAccountNames(MOTORSEC, {{&MTS::MARCA}, {&MTS::MODELO}, {&MTS::NROSERIE}});
        declareAccountNames(USOMOTSE, {{&UMS::DESCRIPCION}, {&UMS::FECHA}});
        // The kind of accessory is stored as a number, so its wording is taken from
        // TIA::DESCRIPCION through the link.
        declareAccountNames(ACCESORIOS, {{&ACC::NROINTTIPACC, &TIA::DESCRIPCION}, {&ACC::MARCA}, {&ACC::MODELO}});
        declareAccountNames(PARTES, {{&PAR::NROTIPPARTE, &TPA::DESCRIPCION}, {&PAR::MARCA}, {&PAR::MODELO}});
        declareAccountNames(FOTOS, {{&FIB::FOTO}});
        declareAccountNames(RELACCCI, {{&REL::TIPO, &CEN::DESCRIPCION}});
        // A pure link row is described by what it joins: the concept first, then the item of
        // equipment.
        declareAccountNames(RELEQICI, {{&REC::TIPO, &CEN::DESCRIPCION}, {&REC::CODIDENTEQUIP, &EQU::DESCRIPCION}});
        declareAccountNames(RELMANCI, {{&RMI::TIPO, &CEN::DESCRIPCION}, {&RMI::NROINTTIMAN, &TPM::DESCRIPCION}});

        // Despite its name, LGM::CODIDENTVIAJE holds a place id (LUG::CODINTLUG), so the
        // containing record is a place and not a voyage.
        declareAccountNames(LUGMAPAS, {{&LGM::FOTO}}, {&LGM::CODIDENTVIAJE, &LUG::NOMBRE});
        declareAccountNames(RIOSMAPA, {{&RMP::FOTO}}, {&RMP::CODIDENTRIO, &RIO::NOMBRE});
        declareAccountNames(DETDERROTEROS, {{&DRT::DESCRISINTETICA}}, {&DRT::NROREGISTRO, &CDT::DESCRISINTETICA});
        declareAccountNames(FOTDERROTEROS, {{&IMD::FOTO}}, {&IMD::NROREGISTRO, &CDT::DESCRISINTETICA});
        declareAccountNames(TMPDETDERROTEROS, {{&TDD::DESCRISINTETICA}});
        declareAccountNames(GPSWPOIN, {{&IWP::WPNOMARC}, {&IWP::RUNOMARC}});

        declareAccountNames(VIAJESTRA, {{&VIA::FECHAPARTIDA}, {&VIA::HORAPARTIDA}}, voyage);
        declareAccountNames(VIAJESDET, {{&VDT::FECHA}, {&VDT::HORA}}, {&VDT::CODIDENTVIAJE, &VCB::DESCRIPCION});
        declareAccountNames(VIAJESFOT, {{&VFT::FOTO}, {&VFT::FECHA}, {&VFT::HORA}});
        // The person's name comes through CODIDENTTRIPU and DESCCARGO adds the post. The voyage's
        // description comes last, from the part outside the list, and tells apart the same person
        // on two voyages.
        declareAccountNames(VIAJESPASA, {{&PAS::CODIDENTTRIPU, &TRI::APEYNOMBRE}, {&PAS::DESCCARGO}},
                            {&PAS::CODIDENTVIAJE, &VCB::DESCRIPCION});
        declareAccountNames(VIAMOVPA, {{&VMP::CODIDENTTRIPU, &TRI::APEYNOMBRE}, {&VMP::FECHMOV}, {&VMP::HORAMOV}},
                            {&VMP::CODIDENTVIAJE, &VCB::DESCRIPCION, &VCB::CODIDENTVIAJE});
        declareAccountNames(VIAJESROL, {{&VIR::FECHAPARTIDA}, {&VIR::HORAPARTIDA}},
                            {&VIR::CODIDENTVIAJE, &VCB::DESCRIPCION, &VCB::CODIDENTVIAJE});
        declareAccountNames(VIAJESST, {{&VPA::FECSTOP}, {&VPA::HORSTOP}},
                            {&VPA::CODIDENTVIAJE, &VCB::DESCRIPCION, &VCB::CODIDENTVIAJE});
        declareAccountNames(VIAJESDT, {{&VDD::CODIGOGPS}}, {&VDD::CODIDENTVIAJE, &VCB::DESCRIPCION});
        declareAccountNames(VIAJESMP, {{&VPM::ARCHIVO}}, {&VPM::CODIDENTVIAJE, &VCB::DESCRIPCION});
        declareAccountNames(TRIPXDEF, {{&TPF::CODIDENTTRIPU, &TRI::APEYNOMBRE}}, {&TPF::CODIDENT, &BAR::NOMBRE});

        declareAccountNames(TRABAJOS, {{&TRA::DESCRIPCION}, {&TRA::FECHA}});
        declareAccountNames(TRABADET, {{&TRD::DESCRITAR}, {&TRD::DESCRIPAR}, {&TRD::FECHA}});
        // Both parts are links: the task gives the description and the boat it is planned for
        // gives the context, so one task planned for two boats yields two different names.
        declareAccountNames(PROGMANT, {{&PRO::CODIDENTTAM, &TAR::DESCRIPCION}}, {&PRO::CODIDENT, &BAR::NOMBRE});
        declareAccountNames(PROGMADE, {{&DPM::DESCRITARE}, {&DPM::DESCRIPAR}});
        declareAccountNames(DETPROBL, {{&DPB::DESCRIPROBL}, {&DPB::FECHA}});
        // TRABAJOS and DETPROBL have no name field of their own above, so the text to show from
        // each is spelled out here.
        declareAccountNames(RELTRPRB, {{&RTP::NROREGTRA, &TRA::DESCRIPCION}, {&RTP::NROIDREPR, &DPB::DESCRIPROBL}});
        // An expense described as "Amarre" and dated 4 June 2027 becomes "el gasto Amarre del
        // 04/06/2027": article and noun come from DeclaredNames, the rest from these two fields.
        declareAccountNames(GASTOS, {{&GSA::DESCRIPCION}, {&GSA::FECHA}});
        declareAccountNames(OBLIGACI, {{&OBL::TIPO, &CEN::DESCRIPCION}, {&OBL::FECHA}});
        declareAccountNames(ASOARCHI, {{&ASO::TIPOARCHI}, {&ASO::PROGASOCIADO}});
    }
};

// Defined last, so within this file the nouns and genders are already declared when these parts
// are added.
const AccountNames accountNames;

} // namespace
