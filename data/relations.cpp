#include "dictionary.h"

#include "platform/db/field_rule.h"
#include "platform/db/relation.h"

namespace {

using db::Rule;

// Every relation of the dictionary, by parent; a parent applies its relations in the
// order given here, inside one transaction, so a restrict met late undoes the cascades
// before it (a boat's sectors go before its engines, and an engine placed in a sector
// refuses the delete).
struct Relations {
    Relations()
    {
        db::declareRelation(ACCESORIOS, FOTOS, FIB::PORACCESORIO, Rule::None, Rule::Cascade,
                            {{&ACC::CODIDENTACC, &FIB::CODIDENTACC}});
        db::declareRelation(ACCESORIOS, GASTOS, GSA::PORACCESORIOYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&ACC::CODIDENTACC, &GSA::CODIDENTACC}});
        db::declareRelation(ACCESORIOS, TRABAJOS, TRA::PORACCESORIOYFECHA, Rule::None, Rule::Cascade,
                            {{&ACC::CODIDENTACC, &TRA::CODIDENTACC}});
        db::declareRelation(ACCESORIOS, PROGMANT, PRO::PORACCESHECHO, Rule::None, Rule::Cascade,
                            {{&ACC::CODIDENTACC, &PRO::CODIDENTACC}});
        db::declareRelation(ACCESORIOS, RELACCCI, REL::PORACCESORIO, Rule::Cascade, Rule::Cascade,
                            {{&ACC::CODIDENTACC, &REL::CODIDENTACC}});

        db::declareRelation(ALCABDER, ALDETDER, ALD::PORREGISTRO, Rule::None, Rule::None,
                            {{&ALC::NROREGISTRO, &ALD::NROREGISTRO}});

        // A boat's own records: they go with it, in one transaction, and are written
        // only for a boat that is there (message 14), a record for no boat, or for a
        // boat removed meanwhile, being one no list shows and no window can remove.
        const auto ofTheBoat = [](db::Table& child, db::Key& key, Rule onUpdate, Rule onDelete, db::Long& boat) {
            db::declareRelation(BARCOS, child, key, onUpdate, onDelete, {{&BAR::CODIDENT, &boat}});
            db::declareInTable(boat, "Embarcación", BAR::PORCODINTERNO, "Embarcaciones");
        };
        // Attachments go with the boat too, but are not held to one: a loose part's
        // carry no boat.
        db::declareRelation(BARCOS, FOTOS, FIB::PORBARCO, Rule::None, Rule::Cascade,
                            {{&BAR::CODIDENT, &FIB::CODIDENT}});
        ofTheBoat(TRIPXDEF, TPF::PORBARCOYCARGO, Rule::Cascade, Rule::Cascade, TPF::CODIDENT);
        ofTheBoat(GASTOS, GSA::PORBARCOYFECHA, Rule::Cascade, Rule::Cascade, GSA::CODIDENT);
        ofTheBoat(VIAJESCAB, VCB::PORBARCOFECHAVIAJE, Rule::Cascade, Rule::Cascade, VCB::CODIDENT);
        ofTheBoat(TRABAJOS, TRA::PORBARCOYFECHA, Rule::None, Rule::Cascade, TRA::CODIDENT);
        ofTheBoat(EQUIPAMIENTO, EQU::PORBARCO, Rule::Cascade, Rule::Cascade, EQU::CODIDENT);
        ofTheBoat(SECTORES, SEC::PORBARCO, Rule::Cascade, Rule::Cascade, SEC::CODIDENT);
        ofTheBoat(PROGMANT, PRO::PORBARCOHECHO, Rule::None, Rule::Cascade, PRO::CODIDENT);
        ofTheBoat(MOTORSEC, MTS::POREMBARCACION, Rule::Cascade, Rule::Restrict, MTS::CODIDENT);
        ofTheBoat(ACCESORIOS, ACC::POREMBARCACION, Rule::Cascade, Rule::Restrict, ACC::CODIDENT);
        ofTheBoat(MOTORES, MOT::PORBARCO, Rule::Cascade, Rule::Cascade, MOT::CODIDENT);
        // What the boat owes, what happened to it and what it carries outside any
        // sector go with it as well: an obligation or an incident left behind would
        // be listed and alerted about for a boat that is no more.
        ofTheBoat(OBLIGACI, OBL::PORBARCO, Rule::Cascade, Rule::Cascade, OBL::CODIDENT);
        ofTheBoat(DETPROBL, DPB::PORBARCOYFECHA, Rule::Cascade, Rule::Cascade, DPB::CODIDENT);
        ofTheBoat(STOCK, STK::PORBARCOSOLO, Rule::Cascade, Rule::Cascade, STK::CODIDENT);
        // A generator's use goes with its engine, but one of a voyage may name no
        // engine: it goes with the boat, and carries the boat its engine or voyage
        // gave it. (A voyage's logbook entries and crew lists carry its boat too; they
        // go with their voyage.)
        db::declareRelation(BARCOS, USOMOTSE, UMS::PORBARCO, Rule::Cascade, Rule::Cascade,
                            {{&BAR::CODIDENT, &UMS::CODIDENT}});

        db::declareRelation(CABDERROTEROS, FOTDERROTEROS, IMD::PORCODIGO, Rule::Cascade, Rule::Cascade,
                            {{&CDT::NROREGISTRO, &IMD::NROREGISTRO}});
        db::declareRelation(CABDERROTEROS, DETDERROTEROS, DRT::PORREGISTRO, Rule::Cascade, Rule::Cascade,
                            {{&CDT::NROREGISTRO, &DRT::NROREGISTRO}});

        db::declareRelation(CARGOS, TRIPXDEF, TPF::PORCARGO, Rule::Cascade, Rule::Cascade,
                            {{&CTP::CARGO, &TPF::CARGO}});
        // A crew list names everyone's position: a position held on a voyage, by a
        // crew member on board or by one who embarked during a leg, cannot go.
        db::declareRelation(CARGOS, VIAJESPASA, PAS::PORCARGO, Rule::None, Rule::Restrict,
                            {{&CTP::CARGO, &PAS::CARGO}});
        db::declareRelation(CARGOS, VIAMOVPA, VMP::PORCARGO, Rule::None, Rule::Restrict,
                            {{&CTP::CARGO, &VMP::CARGO}});

        db::declareRelation(CENTINFO, STOCK, STK::PORTIPOGASTO, Rule::Cascade, Rule::Cascade,
                            {{&CEN::TIPO, &STK::TIPOGASTO}});
        db::declareRelation(CENTINFO, GASTOS, GSA::PORCODTIPOGASTO, Rule::Cascade, Rule::Restrict,
                            {{&CEN::TIPO, &GSA::TIPOGASTO}});
        db::declareRelation(CENTINFO, RELEQICI, REC::PORTIPO, Rule::Cascade, Rule::Cascade, {{&CEN::TIPO, &REC::TIPO}});
        db::declareRelation(CENTINFO, RELMANCI, RMI::PORTIPOGASTO, Rule::Cascade, Rule::Cascade,
                            {{&CEN::TIPO, &RMI::TIPO}});
        db::declareRelation(CENTINFO, RELACCCI, REL::PORCODIGO, Rule::Cascade, Rule::Cascade,
                            {{&CEN::TIPO, &REL::TIPO}});
        // An obligation is named by its concept, and money owed is not deleted by an
        // edit of the catalogue: a concept an obligation uses cannot go.
        db::declareRelation(CENTINFO, OBLIGACI, OBL::PORTIPO, Rule::Cascade, Rule::Restrict,
                            {{&CEN::TIPO, &OBL::TIPO}});

        db::declareRelation(DETPROBL, RELTRPRB, RTP::PORPROBLEMA, Rule::None, Rule::Cascade,
                            {{&DPB::NROIDREPR, &RTP::NROIDREPR}});

        db::declareRelation(EQUIPAMIENTO, FOTOS, FIB::POREQUIPAMIENTO, Rule::None, Rule::Cascade,
                            {{&EQU::CODIDENTEQUIP, &FIB::CODIDENTEQUIP}});
        db::declareRelation(EQUIPAMIENTO, GASTOS, GSA::POREQUIPYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&EQU::CODIDENTEQUIP, &GSA::CODIDENTEQUIP}});
        db::declareRelation(EQUIPAMIENTO, TRABAJOS, TRA::POREQUIPAMYFECHA, Rule::None, Rule::Cascade,
                            {{&EQU::CODIDENTEQUIP, &TRA::CODIDENTEQUIP}});
        db::declareRelation(EQUIPAMIENTO, RELEQICI, REC::PORACCESORIO, Rule::Cascade, Rule::Cascade,
                            {{&EQU::CODIDENTEQUIP, &REC::CODIDENTEQUIP}});

        db::declareRelation(LUGARES, LUGMAPAS, LGM::PORCODIGO, Rule::Cascade, Rule::Cascade,
                            {{&LUG::CODINTLUG, &LGM::CODIDENTVIAJE}});
        // A voyage's legs and logbook entries go only with their voyage or their boat:
        // a place that a voyage uses cannot be deleted.
        db::declareRelation(LUGARES, VIAJESDET, VDT::PORLUGAR, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &VDT::CODLUGAR}});
        db::declareRelation(LUGARES, VIAJESTRA, VIA::PORLUGAR, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &VIA::CODLUGPARTIDA}});
        // Nor one that any leg, route point, stored route or boat names: a leg shown
        // arriving nowhere, or a route from nowhere, would be all that is left.
        db::declareRelation(LUGARES, VIAJESTRA, VIA::PORLUGARLLEGADA, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &VIA::CODLUGDESTINO}});
        db::declareRelation(LUGARES, VIAJESDT, VDD::PORLUGAR, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &VDD::CODINTLUG}});
        db::declareRelation(LUGARES, CABDERROTEROS, CDT::PORORDENDESDE, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &CDT::CODLUGARDESDE}});
        db::declareRelation(LUGARES, CABDERROTEROS, CDT::PORORDENHASTA, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &CDT::CODLUGARHASTA}});
        db::declareRelation(LUGARES, DETDERROTEROS, DRT::PORLUGAR, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &DRT::CODLUGA}});
        db::declareRelation(LUGARES, BARCOS, BAR::PORAMARRA, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &BAR::LUGAMARRA}});
        // A voyage's file names its place by itself: most files stand at no logbook
        // entry, whose link to the file would not find them.
        db::declareRelation(LUGARES, VIAJESFOT, VFT::PORLUGAR, Rule::Cascade, Rule::Restrict,
                            {{&LUG::CODINTLUG, &VFT::CODLUGAR}});

        // The kind of an incident names it.
        db::declareRelation(MAEPROBL, DETPROBL, DPB::PORIDPROBLEMA, Rule::Cascade, Rule::Restrict,
                            {{&MPB::CODIDPROBL, &DPB::CODIDPROBL}});

        // What was done to a component, what happened to it and what it cost go with it.
        db::declareRelation(MOTORES, FOTOS, FIB::PORMOTOR, Rule::None, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &FIB::CODIDENTMOT}});
        db::declareRelation(MOTORES, GASTOS, GSA::PORMOTORYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &GSA::CODIDENTMOT}});
        db::declareRelation(MOTORES, TRABAJOS, TRA::PORMOTORYFECHA, Rule::None, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &TRA::CODIDENTMOT}});
        db::declareRelation(MOTORES, PROGMANT, PRO::PORMOTORHECHO, Rule::None, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &PRO::CODIDENTMOT}});
        db::declareRelation(MOTORES, DETPROBL, DPB::PORMOTORYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &DPB::CODIDENTMOT}});
        db::declareRelation(MOTORES, PARTES, PAR::PORMOTOR, Rule::Cascade, Rule::Restrict,
                            {{&MOT::CODIDENTMOT, &PAR::CODIDENTMOT}});
        db::declareRelation(MOTORES, PATAS, PAT::PORMOTOR, Rule::Cascade, Rule::Cascade,
                            {{&MOT::CODIDENTMOT, &PAT::CODIDENTMOT}});

        db::declareRelation(MOTORSEC, FOTOS, FIB::PORMOTSEC, Rule::None, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &FIB::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, USOMOTSE, UMS::PORMOTORSEC, Rule::Cascade, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &UMS::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, GASTOS, GSA::PORMOTSECUNYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &GSA::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, TRABAJOS, TRA::PORMOTSECYFECHA, Rule::None, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &TRA::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, PROGMANT, PRO::PORMOTSECHECHO, Rule::None, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &PRO::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, DETPROBL, DPB::PORMOTSECYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&MTS::CODIDENTSEC, &DPB::CODIDENTSEC}});
        db::declareRelation(MOTORSEC, PARTES, PAR::PORMOTORSEC, Rule::Cascade, Rule::Restrict,
                            {{&MTS::CODIDENTSEC, &PAR::CODIDENTSEC}});

        db::declareRelation(OBLIGACI, GASTOS, GSA::POROBLIGACIONES, Rule::Cascade, Rule::Cascade,
                            {{&OBL::NROREGOBL, &GSA::NROREGOBL}});

        db::declareRelation(PAISES, PROVINCIAS, EST::PORPAIS, Rule::Cascade, Rule::Cascade,
                            {{&PAI::CODIDPAIS, &EST::CODIDPAIS}});
        // A supplier and a crew member show their province's country by its name: a
        // country renamed is carried to them, and one they name cannot go. (A crew
        // member without a province may name a country alone.)
        db::declareRelation(PAISES, PROVEEDOR, PRV::PORPROVINCIA, Rule::Cascade, Rule::Restrict,
                            {{&PAI::NOMBRE, &PRV::PAIS}});
        db::declareRelation(PAISES, TRIPULANTES, TRI::PORPROVINCIA, Rule::Cascade, Rule::Restrict,
                            {{&PAI::NOMBRE, &TRI::PAIS}});

        db::declareRelation(PARTES, FOTOS, FIB::PORPARTE, Rule::None, Rule::Cascade,
                            {{&PAR::CODIDENTPAR, &FIB::CODIDENTPAR}});
        db::declareRelation(PARTES, GASTOS, GSA::PORPARTEYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&PAR::CODIDENTPAR, &GSA::CODIDENTPAR}});
        db::declareRelation(PARTES, TRABAJOS, TRA::PORPARTEYFECHA, Rule::None, Rule::Cascade,
                            {{&PAR::CODIDENTPAR, &TRA::CODIDENTPAR}});
        db::declareRelation(PARTES, PROGMANT, PRO::PORPARTEHECHO, Rule::None, Rule::Cascade,
                            {{&PAR::CODIDENTPAR, &PRO::CODIDENTPAR}});
        db::declareRelation(PARTES, DETPROBL, DPB::PORPARTEYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&PAR::CODIDENTPAR, &DPB::CODIDENTPAR}});
        // A part used as a spare in a work, in a step of the plan or kept in the
        // inventory is still named there: it cannot go.
        db::declareRelation(PARTES, TRABADET, TRD::PORPARTE, Rule::Cascade, Rule::Restrict,
                            {{&PAR::CODIDENTPAR, &TRD::CODIDENTPAR}});
        db::declareRelation(PARTES, PROGMADE, DPM::PORPARTE, Rule::Cascade, Rule::Restrict,
                            {{&PAR::CODIDENTPAR, &DPM::CODIDENTPAR}});
        db::declareRelation(PARTES, STOCK, STK::PORPARTE, Rule::Cascade, Rule::Restrict,
                            {{&PAR::CODIDENTPAR, &STK::CODIDENTPAR}});

        db::declareRelation(PATAS, FOTOS, FIB::PORPATA, Rule::None, Rule::Cascade,
                            {{&PAT::CODIDENTPAT, &FIB::CODIDENTPAT}});
        db::declareRelation(PATAS, GASTOS, GSA::PORPATAYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&PAT::CODIDENTPAT, &GSA::CODIDENTPAT}});
        db::declareRelation(PATAS, TRABAJOS, TRA::PORPATAYFECHA, Rule::None, Rule::Cascade,
                            {{&PAT::CODIDENTPAT, &TRA::CODIDENTPAT}});
        db::declareRelation(PATAS, PROGMANT, PRO::PORPATAHECHO, Rule::None, Rule::Cascade,
                            {{&PAT::CODIDENTPAT, &PRO::CODIDENTPAT}});
        db::declareRelation(PATAS, DETPROBL, DPB::PORPATAYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&PAT::CODIDENTPAT, &DPB::CODIDENTPAT}});
        db::declareRelation(PATAS, PARTES, PAR::PORPATA, Rule::Cascade, Rule::Restrict,
                            {{&PAT::CODIDENTPAT, &PAR::CODIDENTPAT}});

        db::declareRelation(PROGMANT, PROGMADE, DPM::PORNROINTERNO, Rule::None, Rule::Cascade,
                            {{&PRO::CODINTMANTE, &DPM::CODINTMANTE}});

        // A supplier is named by its business name wherever it built, sold or did
        // something (a boat's shipyard, a component's seller, a work's contractor),
        // and the forms look the name up in the suppliers: one named cannot go, for
        // those forms could not be saved again, and a new name goes with it.
        const auto bySupplier = [](db::Table& child, db::Key& key, db::String& name) {
            db::declareRelation(PROVEEDOR, child, key, Rule::Cascade, Rule::Restrict, {{&PRV::RAZSOC, &name}});
        };
        bySupplier(BARCOS, BAR::PORASTILLERO, BAR::ASTILLERO);
        bySupplier(MOTORSEC, MTS::PORFABRICANTE, MTS::FABRICANTE);
        bySupplier(ACCESORIOS, ACC::PORFABRICANTE, ACC::FABRICANTE);
        bySupplier(EQUIPAMIENTO, EQU::PORPROVEEDOR, EQU::PROVEEDOR);
        bySupplier(PARTES, PAR::PORFABRICANTE, PAR::FABRICANTE);
        bySupplier(TRABAJOS, TRA::PORPROVEEDOR, TRA::PROVEEDOR);

        // A supplier and a crew member name their province by its name and its
        // country's, and their forms look it up so: two provinces of one name in two
        // countries are two provinces. One named cannot go; a new name, or another
        // country, goes with it to the records that name it, and to those only.
        const auto byProvince = [](db::Table& child, db::Key& key, db::String& country, db::String& province) {
            db::declareRelation(PROVINCIAS, child, key, Rule::Cascade, Rule::Restrict,
                                {{&PAI::NOMBRE, &country, &EST::CODIDPAIS, &PAI::PORCODIGO}, {&EST::NOMBRE, &province}});
        };
        byProvince(PROVEEDOR, PRV::PORPROVINCIA, PRV::PAIS, PRV::PROVINCIA);
        byProvince(TRIPULANTES, TRI::PORPROVINCIA, TRI::PAIS, TRI::PROVINCIA);
        db::declareRelation(PROVINCIAS, LUGARES, LUG::PORPROVINCIAS, Rule::Cascade, Rule::Cascade,
                            {{&EST::CODIDPROVIN, &LUG::CODIDPROVIN}});

        db::declareRelation(RIOS, RIOSMAPA, RMP::PORCODIGORIO, Rule::Cascade, Rule::Cascade,
                            {{&RIO::CODIDENTRIO, &RMP::CODIDENTRIO}});
        db::declareRelation(RIOS, LUGARES, LUG::PORRIOS, Rule::Cascade, Rule::Cascade,
                            {{&RIO::CODIDENTRIO, &LUG::CODIDENTRIO}});

        db::declareRelation(SECTORES, FOTOS, FIB::PORSECTOR, Rule::None, Rule::Cascade,
                            {{&SEC::CODIDENTSECTO, &FIB::CODIDENTSECTO}});
        db::declareRelation(SECTORES, STOCK, STK::PORSECTOYGASTO, Rule::Cascade, Rule::Cascade,
                            {{&SEC::CODIDENTSECTO, &STK::CODIDENTSECTO}});
        db::declareRelation(SECTORES, GASTOS, GSA::PORSECTORYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&SEC::CODIDENTSECTO, &GSA::CODIDENTSECTO}});
        db::declareRelation(SECTORES, TRABAJOS, TRA::PORSECTORYFECHA, Rule::None, Rule::Cascade,
                            {{&SEC::CODIDENTSECTO, &TRA::CODIDENTSECTO}});
        db::declareRelation(SECTORES, EQUIPAMIENTO, EQU::PORSECTOR, Rule::Cascade, Rule::Restrict,
                            {{&SEC::CODIDENTSECTO, &EQU::CODIDENTSECTO}});
        db::declareRelation(SECTORES, MOTORSEC, MTS::PORSECTOR, Rule::Cascade, Rule::Restrict,
                            {{&SEC::CODIDENTSECTO, &MTS::CODIDENTSECTO}});
        db::declareRelation(SECTORES, MOTORES, MOT::PORSECTOR, Rule::Cascade, Rule::Restrict,
                            {{&SEC::CODIDENTSECTO, &MOT::CODIDENTSECTO}});
        db::declareRelation(SECTORES, ACCESORIOS, ACC::PORSECTOR, Rule::Cascade, Rule::Restrict,
                            {{&SEC::CODIDENTSECTO, &ACC::CODIDENTSECTO}});

        // A task done in a work, or planned, is named by its definition: it cannot go.
        db::declareRelation(TAREMANT, TRABAJOS, TRA::PORTAREA, Rule::None, Rule::Restrict,
                            {{&TAR::CODIDENTTAM, &TRA::CODIDENTTAM}});
        db::declareRelation(TAREMANT, PROGMANT, PRO::PORCODINTERNO, Rule::None, Rule::Restrict,
                            {{&TAR::CODIDENTTAM, &PRO::CODIDENTTAM}});
        db::declareRelation(TAREMANT, TRABADET, TRD::PORTAREA, Rule::None, Rule::Restrict,
                            {{&TAR::CODIDENTTAM, &TRD::CODIDENTTAM}});
        db::declareRelation(TAREMANT, PROGMADE, DPM::PORTAREA, Rule::None, Rule::Restrict,
                            {{&TAR::CODIDENTTAM, &DPM::CODIDENTTAM}});

        db::declareRelation(TIPBARCO, BARCOS, BAR::PORTIPO, Rule::Cascade, Rule::Restrict,
                            {{&TIP::CODINTERNO, &BAR::TIPO}});

        db::declareRelation(TIPOMANT, RELMANCI, RMI::PORMANTEN, Rule::Cascade, Rule::Restrict,
                            {{&TPM::NROINTTIMAN, &RMI::NROINTTIMAN}});
        db::declareRelation(TIPOMANT, TAREMANT, TAR::PORTIPO, Rule::None, Rule::Restrict,
                            {{&TPM::NROINTTIMAN, &TAR::NROINTTIMAN}});

        db::declareRelation(TIPOSACC, MOTORSEC, MTS::PORTIPO, Rule::None, Rule::Restrict,
                            {{&TIA::NROINTTIPACC, &MTS::NROINTTIPACC}});
        db::declareRelation(TIPOSACC, ACCESORIOS, ACC::PORTIPOACCESORIO, Rule::None, Rule::Restrict,
                            {{&TIA::NROINTTIPACC, &ACC::NROINTTIPACC}});
        db::declareRelation(TIPOSACC, EQUIPAMIENTO, EQU::PORTIPOACCESORIO, Rule::Cascade, Rule::Restrict,
                            {{&TIA::NROINTTIPACC, &EQU::NROINTTIPACC}});

        db::declareRelation(TIPOSPAR, PARTES, PAR::PORTIPOPARTE, Rule::None, Rule::Restrict,
                            {{&TPA::NROTIPPARTE, &PAR::NROTIPPARTE}});

        db::declareRelation(TRABAJOS, RELTRPRB, RTP::PORTRABAJO, Rule::None, Rule::Cascade,
                            {{&TRA::NROREGTRA, &RTP::NROREGTRA}});
        db::declareRelation(TRABAJOS, TRABADET, TRD::PORNROINTERNO, Rule::None, Rule::Cascade,
                            {{&TRA::NROREGTRA, &TRD::NROREGTRA}});
        db::declareRelation(TRABAJOS, GASTOS, GSA::PORTRABAJO, Rule::None, Rule::Cascade,
                            {{&TRA::NROREGTRA, &GSA::NROREGTRA}});

        db::declareRelation(TRIPULANTES, TRIPXDEF, TPF::PORTRIPULANTE, Rule::Cascade, Rule::Cascade,
                            {{&TRI::CODIDENTTRIPU, &TPF::CODIDENTTRIPU}});
        // A voyage's records go only with their voyage or their boat: a crew member
        // who sailed, spent or consumed something, or embarked or left during a leg
        // cannot be deleted (the expenses would lose their amounts, and a crew change
        // naming nobody would print a blank line on the official crew list).
        db::declareRelation(TRIPULANTES, GASTOS, GSA::PORTRIPULANTE, Rule::Cascade, Rule::Restrict,
                            {{&TRI::CODIDENTTRIPU, &GSA::CODIDENTTRIPU}});
        db::declareRelation(TRIPULANTES, VIAJESPASA, PAS::PORTRIPULANTE, Rule::Cascade, Rule::Restrict,
                            {{&TRI::CODIDENTTRIPU, &PAS::CODIDENTTRIPU}});
        db::declareRelation(TRIPULANTES, VIAMOVPA, VMP::PORTRIPULANTE, Rule::Cascade, Rule::Restrict,
                            {{&TRI::CODIDENTTRIPU, &VMP::CODIDENTTRIPU}});

        db::declareRelation(USOMOTSE, GASTOS, GSA::PORUSOMOTSECYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&UMS::NROINTUSOSEC, &GSA::NROINTUSOSEC}});

        db::declareRelation(VIAJESCAB, VIAJESDT, VDD::PORVIAJEYTRAMO, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &VDD::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, VIAJESMP, VPM::PORCODIGO, Rule::None, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &VPM::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, GASTOS, GSA::PORVIAJEYFECHA, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &GSA::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, VIAJESFOT, VFT::PORCODIGO, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &VFT::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, VIAJESDET, VDT::PORVIAJE, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &VDT::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, VIAJESPASA, PAS::PORVIAJEYCARGO, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &PAS::CODIDENTVIAJE}});
        db::declareRelation(VIAJESCAB, VIAJESTRA, VIA::PORVIAJE, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &VIA::CODIDENTVIAJE}});
        // A generator's uses during a voyage are the voyage's records too.
        db::declareRelation(VIAJESCAB, USOMOTSE, UMS::PORVIAJE, Rule::Cascade, Rule::Cascade,
                            {{&VCB::CODIDENTVIAJE, &UMS::CODIDENTVIAJE}});

        db::declareRelation(VIAJESDET, VIAJESFOT, VFT::PORVIAJEYLUGAR, Rule::Cascade, Rule::Cascade,
                            {{&VDT::CODIDENTVIAJE, &VFT::CODIDENTVIAJE},
                             {&VDT::FECHA, &VFT::FECHA},
                             {&VDT::HORA, &VFT::HORA},
                             {&VDT::CODLUGAR, &VFT::CODLUGAR}});

        db::declareRelation(VIAJESTRA, VIAJESROL, VIR::PORVIAJE, Rule::None, Rule::Cascade,
                            {{&VIA::CODIDENTVIAJE, &VIR::CODIDENTVIAJE},
                             {&VIA::FECHAPARTIDA, &VIR::FECHAPARTIDA},
                             {&VIA::HORAPARTIDA, &VIR::HORAPARTIDA},
                             {&VIA::CODLUGPARTIDA, &VIR::CODLUGPARTIDA}});
        db::declareRelation(VIAJESTRA, VIAJESST, VPA::PORVIAJE, Rule::None, Rule::Cascade,
                            {{&VIA::CODIDENTVIAJE, &VPA::CODIDENTVIAJE},
                             {&VIA::FECHAPARTIDA, &VPA::FECHAPARTIDA},
                             {&VIA::HORAPARTIDA, &VPA::HORAPARTIDA},
                             {&VIA::CODLUGPARTIDA, &VPA::CODLUGPARTIDA}});
        db::declareRelation(VIAJESTRA, VIAMOVPA, VMP::PORVIAJEYTRAMO, Rule::None, Rule::Cascade,
                            {{&VIA::CODIDENTVIAJE, &VMP::CODIDENTVIAJE},
                             {&VIA::CODLUGPARTIDA, &VMP::CODLUGPARTIDA},
                             {&VIA::FECHAPARTIDA, &VMP::FECHAPARTIDA},
                             {&VIA::HORAPARTIDA, &VMP::HORAPARTIDA}});
        db::declareRelation(VIAJESTRA, VIAJESDET, VDT::PORVIAJE, Rule::Cascade, Rule::Cascade,
                            {{&VIA::CODIDENTVIAJE, &VDT::CODIDENTVIAJE},
                             {&VIA::FECHAPARTIDA, &VDT::FECHA},
                             {&VIA::HORAPARTIDA, &VDT::HORA},
                             {&VIA::CODLUGPARTIDA, &VDT::CODLUGAR}});
        // A leg's departure entry and an entry's files are found by the moment and
        // place they share; other entries and files stand at other moments, and name
        // their voyage and place each by a relation of its own.
        db::declareChildrenStandAlone(VIAJESTRA, VIAJESDET,
                                      "a logbook entry is made at any moment of its voyage, a leg's departure being one");
        db::declareChildrenStandAlone(VIAJESDET, VIAJESFOT,
                                      "a voyage's file is dated at any moment of its voyage, at a logbook entry or not");

        // Numbers, whole or decimal, that link nothing, and why each needs no
        // relation. Together with the relations above this accounts for every
        // number of every table (an alias's are its base's).
        using db::declareUnrelated;
        declareUnrelated({&VDT::CODIDENT, &VIR::CODIDENT},
                         "the boat of a voyage's logbook entry or crew list: it goes with its voyage, which goes with "
                         "the boat");
        declareUnrelated({&VDD::CODLUGPARTIDA},
                         "with its voyage, date and time, the leg a route point belongs to: the point goes with its "
                         "leg (the leg's delete takes it) and the leg holds its place");
        declareUnrelated({&INI::NROINTERNO},
                         "the default boat: a boat's delete from the boat list clears it, and the start reads it only "
                         "for a boat that is there");
        declareUnrelated({&TMP::CENTROGASTO, &TMP::TIPOMANTEN, &TMP::CODIDENT, &TMP::CODIDENTMOT, &TMP::CODIDENTSEC,
                          &TMP::CODIDENTPAR, &TMP::CODIDENTPAT, &TMP::CODIDENTEQUIP, &TMP::CODIDENTACC,
                          &TMP::CODIDENTSECTO, &TMP::CODIDENTVIAJE, &TMP::CODIDENTTRIPU, &TMP::CODIDENTTAM, &TMP::TOTMINU,
                          &TMP::PRECIO, &TMP::CANTIDAD, &TMP::PUNTAJE},
                         "scratch rows of a listing, made anew from the records at every run");
        declareUnrelated({&TDD::NROREGISTRO, &TDD::CODLUGA, &TDD::NROORDEN, &TDD::LONGGR, &TDD::LONGMIN, &TDD::LONGSEG,
                          &TDD::LATGR, &TDD::LATMIN, &TDD::LATSEG, &TDD::RUMBOASEGUIR, &TDD::DISTPXPTO},
                         "scratch rows of a GPS route file being read, checked again as they are kept");
        declareUnrelated({&BAR::VTOELESEG, &VCB::VTOELESEG, &VCB::FECREGEST, &VIA::FECREAPAR, &VIA::FECREAMOT,
                          &MOT::FECBAJA, &PAT::FECBAJA, &MTS::FECBAJA, &ACC::FECBAJA, &EQU::FECBAJA, &PAR::FECBAJA,
                          &DPB::FECSOLU, &VMP::FECHMOV, &VPA::FECSTOP, &VPA::FECARR, &VDD::FECHMOV},
                         "a date");
        declareUnrelated({&VCB::HORREGEST, &VIA::TIEDETE, &VPA::TIEDETE, &VDD::TIMETRA, &VDD::TIMETOT},
                         "a time of day or a duration");
        declareUnrelated({&BAR::FECFABRIC, &MOT::FECFABRIC, &PAT::FECFABRIC, &MTS::FECFABRIC, &ACC::FECFABRIC,
                          &PAR::FECFABRIC},
                         "a year");
        declareUnrelated({&BAR::BANOS, &BAR::CAMAROTES, &BAR::CAMAS, &BAR::LTSCOMBACT, &VIA::LTSCOMBINI,
                          &VIA::LTSCOMBFIN, &TRA::DURDIAS, &TRA::DURHRS, &TRA::DURMIN, &PRO::DURDIAS, &PRO::DURHRS,
                          &PRO::DURMIN},
                         "a count or a quantity");
        declareUnrelated({&TRA::FECTAPGM, &TRA::HSTAPGM, &TRA::KMTAPGM, &PRO::PORHSUSO, &PRO::PORKMUSO,
                          &PRO::HSUSOULT, &PRO::KMUSOULT, &PRO::PROXHSUSO, &PRO::PROXKMUSO},
                         "a meter reading, an interval or the day, hours and distance a planned task was due at");
        declareUnrelated({&LUG::PUNTAJE, &TRA::PUNTAJE, &PAS::PUNTAJE, &VMP::PUNTAJE, &CTP::NIVEL, &TPF::NIVEL,
                          &PAS::NIVEL, &VMP::NIVEL, &DPM::NROSECTAR},
                         "a rating, a rank in the crew or the order of a step");
        declareUnrelated({&VIA::NROROL, &TRI::NRODNI}, "a number given by the authorities");
        declareUnrelated({&BAR::PRECIOCPRA, &MOT::PRECIO, &PAT::PRECIO, &MTS::PRECIO, &UMS::IMPORTE, &ACC::PRECIO,
                          &EQU::PRECIO, &PAR::PRECIO, &TRA::PRECIO, &TRA::PRECIOMO, &TRA::PRECIOMAT, &TRD::PRECIO,
                          &TRD::PRECIOMO, &TRD::PRECIOMAT, &GSA::PRECIO, &GSA::PRECIOMO, &GSA::PRECIOMAT, &OBL::PRECIO,
                          &OBL::SALDO, &VIA::PRECOMB},
                         "an amount of money");
        declareUnrelated({&BAR::ESLORA, &BAR::MANGA, &BAR::PUNTAL, &BAR::CALADO, &BAR::DESPLAZAMIENTO, &BAR::ALTURA,
                          &BAR::CAPAGUA, &BAR::CAPCOMBUS, &BAR::CANMOTORES, &BAR::SUPVELICA, &MOT::HP, &MTS::HP},
                         "a measure, a capacity or a power");
        declareUnrelated({&MOT::NROMOTOR, &PAT::NROMOTOR}, "an engine's place among the boat's engines");
        declareUnrelated({&BAR::HORASINICIO, &BAR::KMINICIO, &BAR::HSACTUAL, &BAR::KMACTUALES, &MOT::HORASINICIO,
                          &MOT::KMINICIO, &MOT::HSACTUAL, &MOT::KMACTUALES, &PAT::HORASINICIO, &PAT::KMINICIO,
                          &PAT::HSACTUAL, &PAT::KMACTUALES, &MTS::HORASINICIO, &MTS::KMINICIO, &MTS::HSACTUAL,
                          &MTS::KMACTUALES, &UMS::HSUSO, &UMS::LTSCOMBUSO, &TRA::HSUSO, &TRA::KMUSO, &DPB::HSUSO,
                          &DPB::KMUSO, &VIA::KMINICIAL, &VIA::HRSINICIAL, &VIA::COMBCONSUMO, &VIA::TOTALHRS,
                          &VIA::KMSUSO, &VIA::LTSCOMBAG, &STK::CANTIDAD},
                         "a meter reading or a quantity of fuel or of a thing kept");
        declareUnrelated({&LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG, &LUG::LATGR, &LUG::LATMIN, &LUG::LATSEG,
                          &DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG, &DRT::LATGR, &DRT::LATMIN, &DRT::LATSEG,
                          &DRT::RUMBOASEGUIR, &DRT::DISTPXPTO, &VDD::NROORDEN, &VDD::LONGGR, &VDD::LONGMIN,
                          &VDD::LONGSEG, &VDD::LATGR, &VDD::LATMIN, &VDD::LATSEG, &VDD::RUMBOASEGUIR, &VDD::DISTPXPTO,
                          &VDD::DISTTOTAL, &VDD::DISTTRA, &VDD::VELOTRA},
                         "a position, its order in a route, a course, a distance or a speed");
        declareUnrelated({&VDT::ALTRIO, &VDT::TEMPERATURA, &VDT::HUMEDAD, &VDT::PRESION, &VDT::VELVIENTO,
                          &VDT::DISTORIG, &VDD::ALTRIO, &VDD::TEMPERATURA},
                         "a reading of the weather or of the water, or a distance sailed");
        declareUnrelated({&IWP::WPNOMBOR, &IWP::WPNOMBLG, &IWP::WPCOMENOR, &IWP::WPCOMENLG, &IWP::WPCOORDEOR,
                          &IWP::WPCOORDELG, &IWP::WPPROFUNOR, &IWP::WPPROFUNLG, &IWP::RUNOMBOR, &IWP::RUNOMBLG,
                          &IWP::RUDISTANOR, &IWP::RUDISTANLG, &IWP::RULONGTRAOR, &IWP::RULONGTRALG, &IWP::RUTIEMTRAOR,
                          &IWP::RUTIEMTRALG, &IWP::RUTIEMTOTOR, &IWP::RUTIEMTOTLG, &IWP::RURUMBOOR, &IWP::RURUMBOLG,
                          &IWP::RUCOORDEOR, &IWP::RUCOORDELG, &IWP::RUVELOOR, &IWP::RUVELOLG, &IWP::RUFECOR,
                          &IWP::RUFECLG},
                         "the place and width of a value in the lines of a GPS file");
    }
};

const Relations relations;

} // namespace
