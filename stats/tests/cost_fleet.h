/*
 * Fills the test database with two boats and their purchases, fuel, expenses and works, and makes
 * the first boat current. The small helpers share one pattern: clear the table's global record,
 * set its fields, insert it and read the new key back from that same record. addFleet calls them
 * with parents before children, because each later record needs the keys of earlier ones, and
 * keeps the keys in the Fleet it returns. Since the records are global, whatever is changed after
 * an add must be changed before the next record of that table is touched.
 */
#pragma once

// One boat with a cost of every kind in March 2026, and another boat's costs
// beside it: the loaders' and listings' tests start from it. Every item's date
// and amount is told where it is added, so a test's expected rows read as the
// fleet.
#include "boats/tests/register_data.h"
#include "testsupport/version_now.h"
#include "voyages/tests/voyage_data.h"

#include "platform/db/store.h"
#include "testsupport/records.h"
#include "testsupport/written.h"

#include <QTest>

namespace costdata {

using regdata::dec;

// Takes day, month, year, the reverse of db::dayNumber, so day(5, 3) is 5 March 2026.
inline qint32 day(int d, int m, int y = 2026)
{
    return db::dayNumber(y, m, d);
}

// Works on the record the table holds at the moment, so it has to follow the add of the item it
// prices. The Update also stores other fields assigned since that add, which is how addFleet saves
// brands, models and serials.
template <class Price>
inline bool priced(db::FileManager& access, db::Date& date, Price& price, qint32 day, const char* amount)
{
    date = day;
    price = dec(amount);
    return access.Update(test::versionNow(access)) == sys::Benign;
}

// A leg sailed from 09:00 to 12:00 of its day, with the fuel it used.
inline bool addFuelLeg(qint32 voyage, qint32 departs, qint32 from, qint32 to, const char* litres, const char* price)
{
    // Clearing first keeps values of the previously added leg out of this one.
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = departs;
    VIA::HORAPARTIDA = db::timeOf(9, 0);
    VIA::CODLUGPARTIDA = from;
    VIA::CODLUGDESTINO = to;
    VIA::FECHALLEGADA = departs;
    VIA::HORALLEGADA = db::timeOf(12, 0);
    VIA::COMBCONSUMO = dec(litres);
    VIA::PRECOMB = dec(price);
    return Access::VIAJESTRA.Insert() == sys::Benign;
}

// The key is read from the record once the insert has gone through; 0 means the insert was
// refused. The other helpers that return a key do the same.
inline qint32 addPartClass(const QString& description)
{
    TIPOSPAR.clear();
    TPA::DESCRIPCION = description;
    return Access::TIPOSPAR.Insert() == sys::Benign ? qint32(TPA::NROTIPPARTE.get()) : 0;
}

// What a part is fitted to, and its details. A link left at 0 means none, so callers name only the
// fields that matter. The price is text, turned into a decimal by dec.
struct Part {
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondaryEngine = 0;
    qint32 klass = 0;
    QString brand, model, serial;
    qint32 installed = 0;
    const char* price = "0";
};

inline qint32 addPart(const Part& p)
{
    PARTES.clear();
    PAR::CODIDENTMOT = p.engine;
    PAR::CODIDENTPAT = p.leg;
    PAR::CODIDENTSEC = p.secondaryEngine;
    PAR::NROTIPPARTE = p.klass;
    PAR::MARCA = p.brand;
    PAR::MODELO = p.model;
    PAR::NROSERIE = p.serial;
    PAR::FECINSTALA = p.installed;
    PAR::PRECIO = dec(p.price);
    return Access::PARTES.Insert() == sys::Benign ? qint32(PAR::CODIDENTPAR.get()) : 0;
}

// What an expense or a work is charged to.
struct Links {
    // Keys, with 0 for no link. The leg here is an engine's leg (CODIDENTPAT), not a leg of a
    // voyage. voyage and crew are used by addExpense alone; addWork passes over them.
    qint32 engine = 0, leg = 0, secondaryEngine = 0, part = 0, accessory = 0, equipment = 0, voyage = 0, crew = 0;
};

inline qint32 addConcept(const QString& description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = description;
    return Access::CENTINFO.Insert() == sys::Benign ? qint32(CEN::TIPO.get()) : 0;
}

// The concept is the key of an addConcept record, or 1 for fuel. Without links the expense belongs
// to the boat only.
inline qint32 addExpense(qint32 boat, qint32 date, const QString& description, const char* amount, qint32 conceptType,
                         const Links& l = {})
{
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::FECHA = date;
    GSA::DESCRIPCION = description;
    GSA::PRECIO = dec(amount);
    GSA::TIPOGASTO = conceptType;
    GSA::CODIDENTMOT = l.engine;
    GSA::CODIDENTPAT = l.leg;
    GSA::CODIDENTSEC = l.secondaryEngine;
    GSA::CODIDENTPAR = l.part;
    GSA::CODIDENTACC = l.accessory;
    GSA::CODIDENTEQUIP = l.equipment;
    GSA::CODIDENTVIAJE = l.voyage;
    GSA::CODIDENTTRIPU = l.crew;
    return Access::GASTOS.Insert() == sys::Benign ? qint32(GSA::NROINTGASTO.get()) : 0;
}

inline qint32 addMaintenanceType(const QString& description)
{
    TIPOMANT.clear();
    TPM::DESCRIPCION = description;
    return Access::TIPOMANT.Insert() == sys::Benign ? qint32(TPM::NROINTTIMAN.get()) : 0;
}

inline qint32 addTask(const QString& description, qint32 type)
{
    TAREMANT.clear();
    TAR::DESCRIPCION = description;
    TAR::NROINTTIMAN = type;
    return Access::TAREMANT.Insert() == sys::Benign ? qint32(TAR::CODIDENTTAM.get()) : 0;
}

// Ties a maintenance type to an expense concept. This is the step that leads from a work, through
// its task and the task's type, to a concept.
inline bool relate(qint32 type, qint32 conceptType)
{
    RELMANCI.clear();
    RMI::NROINTTIMAN = type;
    RMI::TIPO = conceptType;
    return Access::RELMANCI.Insert() == sys::Benign;
}

// Every work gets the same supplier, a duration of 1 day, 2 hours and 30 minutes, and a rating of
// 4, so tests can tell works apart only by date, text, amount, task and links. A task of 0 makes a
// work without a task.
inline qint32 addWork(qint32 boat, qint32 date, const QString& description, const char* amount, qint32 task,
                      const Links& l = {})
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = date;
    TRA::DESCRIPCION = description;
    TRA::PRECIO = dec(amount);
    TRA::CODIDENTTAM = task;
    TRA::CODIDENTMOT = l.engine;
    TRA::CODIDENTPAT = l.leg;
    TRA::CODIDENTSEC = l.secondaryEngine;
    TRA::CODIDENTPAR = l.part;
    TRA::CODIDENTACC = l.accessory;
    TRA::CODIDENTEQUIP = l.equipment;
    // Called while the work's record is half filled, so it must leave the TRABAJOS record alone.
    test::supplierNamed(QStringLiteral("Astillero Sur"));
    TRA::PROVEEDOR = QStringLiteral("Astillero Sur");
    TRA::DURDIAS = 1;
    TRA::DURHRS = 2;
    TRA::DURMIN = 30;
    TRA::PUNTAJE = 4;
    return Access::TRABAJOS.Insert() == sys::Benign ? qint32(TRA::NROREGTRA.get()) : 0;
}

// The fleet: "Alba" (current) with its costs of March 2026 and "Otro" with some of its own.
struct Fleet {
    // Keys of the records added; a key stays 0 when its insert was refused.
    qint32 boat = 0, other = 0;
    qint32 olivos = 0, colonia = 0;
    qint32 voyage = 0, otherVoyage = 0, crew = 0;
    qint32 engine = 0, leg = 0, engineless = 0;
    qint32 enginePart = 0, legPart = 0, secondaryEngine = 0, secondaryPart = 0, accessory = 0, equipment = 0;
    qint32 repairs = 0, mooring = 0;            // expense concepts (1 is fuel)
    qint32 engineCare = 0, hullCare = 0;        // maintenance types
    qint32 oilChange = 0, painting = 0;         // tasks
};

// The amounts given to Alba inside March are 100000 for the boat, 5890 for what is fitted to it,
// 50.83 of fuel, 280 of expenses and 1500 of works. Changing an amount or a date here changes the
// rows and sums that tests expect.
inline Fleet addFleet()
{
    Access::BARCOS.Open();   // the database open, so that one transaction holds every row
    db::Transaction t;
    Fleet f;
    GLO::UNIVOL = "Lts";
    f.boat = regdata::addBoat(QStringLiteral("Alba"));
    // Prices the boat just added, while its record is still the current one; the second boat needs
    // its own call for the same reason.
    priced(Access::BARCOS, BAR::FECCOMPRA, BAR::PRECIOCPRA, day(5, 3), "100000");
    f.other = regdata::addBoat(QStringLiteral("Otro"));
    priced(Access::BARCOS, BAR::FECCOMPRA, BAR::PRECIOCPRA, day(5, 3), "77777");
    // Alba is made current by hand, although Otro was the last boat added.
    GLO::NROINTERNO = f.boat;
    GLO::NOMBRE = QStringLiteral("Alba");

    f.olivos = voyagetest::addPlace(QStringLiteral("Olivos"));
    f.colonia = voyagetest::addPlace(QStringLiteral("Colonia"));
    // The voyage leaves on 28 February, before the period, while its legs fall on both sides of
    // it. Only a selection by the leg's own date finds the March fuel.
    f.voyage = voyagetest::addVoyage(f.boat, day(28, 2), db::timeOf(9, 0), QStringLiteral("A Colonia"));
    f.otherVoyage = voyagetest::addVoyage(f.other, day(10, 3), db::timeOf(9, 0), QStringLiteral("Del otro"));
    // The legs stand at both edges of March: a period one day too wide would let in 10.00 from
    // this one or 20.00 from that of 1 April.
    addFuelLeg(f.voyage, day(28, 2), f.olivos, f.colonia, "10.0", "1.000");   // the day before the period
    addFuelLeg(f.voyage, day(10, 3), f.olivos, f.colonia, "40.5", "1.255");   // 50.8275 → 50.83
    addFuelLeg(f.voyage, day(31, 3), 999, f.colonia, "0", "0");               // the last day, no fuel, place gone
    addFuelLeg(f.voyage, day(1, 4), f.colonia, f.olivos, "20.0", "1.000");    // the day after
    // Same day and places as Alba's own leg, so only the boat keeps its 30.00 out.
    addFuelLeg(f.otherVoyage, day(10, 3), f.olivos, f.colonia, "30.0", "1.000");
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = QStringLiteral("Pérez, Ana");
    TRI::SEXO = "F";
    if (Access::TRIPULANTES.Insert() == sys::Benign)
        f.crew = qint32(TRI::CODIDENTTRIPU.get());

    // Parts take their classes from TIPOSPAR through addPartClass, the other items from
    // regdata::addClass, so keys of the two kinds must not be mixed.
    const qint32 filter = addPartClass(QStringLiteral("Filtro"));
    const qint32 propeller = addPartClass(QStringLiteral("Hélice"));
    const qint32 generator = regdata::addClass(QStringLiteral("Generador"));
    const qint32 radio = regdata::addClass(QStringLiteral("Radio"));
    const qint32 safety = regdata::addClass(QStringLiteral("Seguridad"));

    f.engine = regdata::addEngine(f.boat, 1);
    // These fields go into the record addEngine left current and are stored by the Update inside
    // priced.
    MOT::MARCA = QStringLiteral("Yanmar");
    MOT::MODELO = QStringLiteral("3JH");
    MOT::NROSERIE = QStringLiteral("Y1");
    priced(Access::MOTORES, MOT::FECINSTALA, MOT::PRECIO, day(2, 3), "0");   // priced 0: no row of its own
    f.enginePart = addPart({.engine = f.engine, .klass = filter, .brand = "Mann", .model = "M1", .serial = "11",
                            .installed = day(3, 3), .price = "150"});
    f.leg = regdata::addLeg(f.engine);
    PAT::MARCA = QStringLiteral("Bravo");
    PAT::MODELO = QStringLiteral("B3");
    PAT::NROSERIE = QStringLiteral("22");
    priced(Access::PATAS, PAT::FECINSTALA, PAT::PRECIO, day(4, 3), "2000");
    // added from the leg's form: it carries the leg and the leg's engine
    f.legPart = addPart({.engine = f.engine, .leg = f.leg, .klass = propeller, .brand = "Volvo", .model = "V",
                         .serial = "33", .installed = day(6, 3), .price = "80"});
    f.secondaryEngine = regdata::addSecondaryEngine(f.boat, generator);
    MTS::MARCA = QStringLiteral("Onan");
    MTS::MODELO = QStringLiteral("4K");
    MTS::NROSERIE = QStringLiteral("44");
    priced(Access::MOTORSEC, MTS::FECINSTALA, MTS::PRECIO, day(7, 3), "3000");
    // Carries the secondary engine alone, with the same class as the main engine's filter, so the
    // class does not tell the two parts apart.
    f.secondaryPart = addPart({.secondaryEngine = f.secondaryEngine, .klass = filter, .brand = "Racor", .model = "R",
                               .serial = "55", .installed = day(8, 3), .price = "40"});
    f.accessory = regdata::addAccessory(f.boat, radio, QStringLiteral("Icom"));
    ACC::MODELO = QStringLiteral("M24");
    ACC::NROSERIE = QStringLiteral("66");
    priced(Access::ACCESORIOS, ACC::FECINSTALA, ACC::PRECIO, day(9, 3), "500");
    f.equipment = regdata::addEquipment(f.boat, QStringLiteral("Chalecos"));
    // The class is set on the record after the add and is saved by priced on the next line.
    EQU::NROINTTIPACC = safety;
    priced(Access::EQUIPAMIENTO, EQU::FECINSTALA, EQU::PRECIO, day(11, 3), "120");
    // the other boat's engine, installed and priced in the period
    regdata::addEngine(f.other, 1);
    priced(Access::MOTORES, MOT::FECINSTALA, MOT::PRECIO, day(2, 3), "9999");

    CENTINFO.access().Open();   // concept 1, fuel, comes with the data
    f.repairs = addConcept(QStringLiteral("Reparaciones"));
    f.mooring = addConcept(QStringLiteral("Amarra"));
    f.engineCare = addMaintenanceType(QStringLiteral("Motor"));
    f.hullCare = addMaintenanceType(QStringLiteral("Casco"));
    // With the relations below, an oil change leads through "Motor" to "Reparaciones" and painting
    // leads through "Casco" to "Amarra".
    f.oilChange = addTask(QStringLiteral("Cambio de aceite"), f.engineCare);
    f.painting = addTask(QStringLiteral("Pintura"), f.hullCare);
    relate(f.engineCare, f.repairs);
    relate(f.engineCare, f.mooring);   // a second row of the same type: the first one counts
    relate(f.hullCare, f.mooring);

    // One expense a day from 12 to 18 March, so date order is also the order of adding. By concept
    // Alba's come to 100 for repairs (10 + 20 + 30 + 40), 110 for mooring (50 + 60) and 70 for
    // fuel.
    addExpense(f.boat, day(12, 3), QStringLiteral("Gasto motor"), "10", f.repairs, {.engine = f.engine});
    addExpense(f.boat, day(13, 3), QStringLiteral("Gasto pata"), "20", f.repairs, {.engine = f.engine, .leg = f.leg});
    // Names only the part; the engine can be reached only through the part's own record.
    addExpense(f.boat, day(14, 3), QStringLiteral("Gasto filtro"), "30", f.repairs, {.part = f.enginePart});
    addExpense(f.boat, day(15, 3), QStringLiteral("Gasto generador"), "40", f.repairs,
               {.secondaryEngine = f.secondaryEngine});
    addExpense(f.boat, day(16, 3), QStringLiteral("Gasto radio"), "50", f.mooring, {.accessory = f.accessory});
    addExpense(f.boat, day(17, 3), QStringLiteral("Gasto travesía"), "60", f.mooring,
               {.voyage = f.voyage, .crew = f.crew});
    // Fuel entered as an expense, with no voyage: it comes on top of the 50.83 worked out from the
    // legs.
    addExpense(f.boat, day(18, 3), QStringLiteral("Gasoil extra"), "70", 1);
    addExpense(f.other, day(18, 3), QStringLiteral("Gasto del otro"), "99", f.repairs);

    // By task Alba's works come to 300 for oil changes (100 + 200) and 700 for painting (300 +
    // 400), with 500 more that has no task.
    addWork(f.boat, day(19, 3), QStringLiteral("Trabajo motor"), "100", f.oilChange, {.engine = f.engine});
    addWork(f.boat, day(20, 3), QStringLiteral("Trabajo pata"), "200", f.oilChange, {.engine = f.engine, .leg = f.leg});
    addWork(f.boat, day(21, 3), QStringLiteral("Trabajo filtro gen"), "300", f.painting, {.part = f.secondaryPart});
    addWork(f.boat, day(22, 3), QStringLiteral("Trabajo radio"), "400", f.painting, {.accessory = f.accessory});
    // With neither task nor link, this work has no way to a maintenance type or concept, and the
    // supplier tables leave it out.
    addWork(f.boat, day(23, 3), QStringLiteral("Trabajo suelto"), "500", 0);
    addWork(f.other, day(23, 3), QStringLiteral("Trabajo del otro"), "999", f.oilChange);
    // The commit closes the one transaction around all the rows, and its result is checked before
    // the keys are handed out.
    test::written(t.commit());
    return f;
}

} // namespace costdata
