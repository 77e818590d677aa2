/*
 * Exercises the relations and field rules of the real tables: what a delete takes along, what
 * refuses it, how the messages word it, and which values a record may hold. A test makes a
 * Fixture, fills tables through the helpers, puts one record in its table's buffer and then
 * deletes or updates it through Relate or Access. It then compares the result code, the messages
 * kept by the fixture's port and the row counts. The record buffers are global, so a helper leaves
 * its last record in them and later steps may rely on that or must fetch again.
 */
#include "data/dictionary.h"
#include "testsupport/version_now.h"
#include "platform/db/delete_plan.h"
#include "platform/db/field_rule.h"
#include "platform/db/linked_rows.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/test_main.h"

#include <QScopeGuard>
#include <QTest>

using sys::Benign;
using sys::Notify;

// The system's own relations, rules and delivered data, on the real tables.
namespace {

// Returns the number found in the buffer after the insert, or 0 when the insert is refused. The
// buffer is cleared first so that no value of an earlier record is carried into the new one.
qint32 addBoatType(const char* name)
{
    TIPBARCO.clear();
    TIP::DESCRIPCION = name;
    return Access::TIPBARCO.Insert() == Benign ? TIP::CODINTERNO.get() : 0;
}

// ESTADOCPRA and TIPOMOTOR are filled because the table's rules look at them: boatPropulsionRule
// shows an insert refused for a TIPOMOTOR outside its list. The new boat replaces whatever boat
// the buffer held, so a test that goes on with an earlier boat has to call readBoat.
qint32 addBoat(const char* name, qint32 type = 0)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::TIPO = type;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == Benign ? BAR::CODIDENT.get() : 0;
}

// Puts the boat in the buffer by its number. A delete or update through Relate::BARCOS works on
// the buffer's record, so this comes before it; false means that no such boat could be read.
bool readBoat(qint32 id)
{
    BAR::CODIDENT = id;
    return Access::BARCOS.Fetch(BAR::PORCODINTERNO) == Benign;
}

// Leaves the new place in the buffer, which some tests use at once: they change or delete it
// without fetching it.
qint32 addPlace(const char* name)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    return Access::LUGARES.Insert() == Benign ? LUG::CODINTLUG.get() : 0;
}

// Adds an engine together with one PATAS row that names it, so a delete of the engine has
// something of its own to take along. Returns 0 if either insert is refused; an engine already
// written then stays.
qint32 addEngine(qint32 boat)
{
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::NROMOTOR = 1;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "P";
    if (Access::MOTORES.Insert() != Benign)
        return 0;
    // The number is needed twice, to link the PATAS row and to return it.
    const qint32 engine = MOT::CODIDENTMOT;
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    if (Access::PATAS.Insert() != Benign)
        return 0;
    return engine;
}

// A voyage of a boat with one leg from a place, the departure's logbook entry
// and one crew member aboard.
qint32 addVoyage(qint32 boat, qint32 place)
{
    // The header row goes first because the leg, the logbook entry and the crew row all carry its
    // number. The first refused insert ends the helper with 0 and leaves the rows written before
    // it.
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = 80000;
    if (Access::VIAJESCAB.Insert() != Benign)
        return 0;
    const qint32 voyage = VCB::CODIDENTVIAJE;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = 80000;
    // The leg and the logbook entry share this date and time. longCountIsFollowed adds more
    // entries to the same voyage and starts one unit later, at 360002.
    VIA::HORAPARTIDA = 360001;
    VIA::CODLUGPARTIDA = place;
    if (Access::VIAJESTRA.Insert() != Benign)
        return 0;
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = 80000;
    VDT::HORA = 360001;
    VDT::CODLUGAR = place;
    if (Access::VIAJESDET.Insert() != Benign)
        return 0;
    // A new crew member is made on each call, not shared between voyages: three voyages leave
    // three rows in TRIPULANTES, a number that boatGoesWithItsWholeHistory checks.
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = "Pérez, Ana";
    TRI::SEXO = "F";
    if (Access::TRIPULANTES.Insert() != Benign)
        return 0;
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    // Takes the number from the crew member just inserted, still in its buffer. The crew row stays
    // in the buffer of VIAJESPASA too, where crewMemberOfAVoyageCannotGo picks the number up.
    PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
    if (Access::VIAJESPASA.Insert() != Benign)
        return 0;
    return voyage;
}

// A failed QCOMPARE returns from this helper alone. The test is marked as failed, but its caller
// goes on, so a later mismatch of counts may be only a consequence.
void addWorkAndExpense(qint32 boat)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    GASTOS.clear();
    GSA::CODIDENT = boat;
    // Concept 1 is the fuel concept that is delivered with the data, so the expense names a
    // concept that exists without the test adding one.
    GSA::TIPOGASTO = 1;
    QCOMPARE(Access::GASTOS.Insert(), Benign);
}

qint64 rows(db::FileManager& access)
{
    return access.Records();
}

// Returns the sector's number or 0 on refusal. Since 0 also stands for no sector in the helpers
// that take one, a refused sector would turn into a record on no sector.
qint32 addSector(qint32 boat, const char* name)
{
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = name;
    return Access::SECTORES.Insert() == Benign ? qint32(SEC::CODIDENTSECTO.get()) : 0;
}

// A work of 89.90 with a spare-part line, on a sector or none.
qint32 addWorkWithLine(qint32 boat, qint32 sector = 0)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::CODIDENTSECTO = sector;
    TRA::PRECIO = db::Dec::parse(QStringLiteral("89.90")).value();
    if (Access::TRABAJOS.Insert() != Benign)
        return 0;
    // Kept before the line is written, since the line is tied to the work by this number and the
    // caller gets it back. If the line is refused the result is 0 although the work is already
    // stored.
    const qint32 work = qint32(TRA::NROREGTRA.get());
    TRABADET.clear();
    TRD::NROREGTRA = work;
    // The TRABAJOS buffer still holds the work just inserted, so the line gets the same 89.90.
    TRD::PRECIO = TRA::PRECIO.get();
    return Access::TRABADET.Insert() == Benign ? work : 0;
}

// An obligation of a boat with one payment, as the payment form writes it.
qint32 addObligationPaid(qint32 boat, const char* total, const char* paid)
{
    // The amounts come as text and are parsed as decimals, so no binary rounding enters them. A
    // text that does not parse has no value to take.
    OBLIGACI.clear();
    OBL::CODIDENT = boat;
    OBL::TIPO = 1;
    OBL::PRECIO = db::Dec::parse(QString::fromLatin1(total)).value();
    // The balance is stored with what the payment leaves: a total of 1000.00 with 100.00 paid
    // gives 900.00. The payment inserted below must match it, as nothing here works the balance
    // out again.
    OBL::SALDO = OBL::PRECIO.get() - db::Dec::parse(QString::fromLatin1(paid)).value();
    if (Access::OBLIGACI.Insert() != Benign)
        return 0;
    const qint32 obligation = qint32(OBL::NROREGOBL.get());
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = 1;
    // This link makes the expense a payment of the obligation. It needs the obligation's number,
    // hence the order of the two inserts.
    GSA::NROREGOBL = obligation;
    GSA::PRECIO = db::Dec::parse(QString::fromLatin1(paid)).value();
    return Access::GASTOS.Insert() == Benign ? obligation : 0;
}

// An incident of a boat, solved by a work of the boat.
void addIncidentSolved(qint32 boat)
{
    // Writes the incident first, then a work, then the RELTRPRB row that joins the two. The
    // calling test therefore finds one more work and one more work line than it asked for itself.
    DETPROBL.clear();
    DPB::CODIDENT = boat;
    DPB::DESCRIPROBL = "Fuga de agua";
    DPB::FECSOLU = 80010;
    QCOMPARE(Access::DETPROBL.Insert(), Benign);
    RELTRPRB.clear();
    RTP::NROIDREPR = DPB::NROIDREPR.get();
    // The work is made while the link's buffer is half filled. That does no harm, because
    // addWorkWithLine touches the buffers of TRABAJOS and TRABADET, not that of RELTRPRB.
    RTP::NROREGTRA = addWorkWithLine(boat);
    QCOMPARE(Access::RELTRPRB.Insert(), Benign);
}

// A sector of 0 means loose inventory. The boat is named in either case, so an item in a sector is
// linked to both the boat and its sector.
void addStock(qint32 boat, qint32 sector)
{
    STOCK.clear();
    STK::CODIDENT = boat;
    STK::CODIDENTSECTO = sector;
    STK::TIPOGASTO = 1;
    STK::DESCRIPCION = "Bidón";
    QCOMPARE(Access::STOCK.Insert(), Benign);
}

// A use of a generator during a voyage, on no engine.
void addUse(qint32 boat)
{
    USOMOTSE.clear();
    UMS::CODIDENT = boat;
    QCOMPARE(Access::USOMOTSE.Insert(), Benign);
}

// What a boat holds of its own beside its voyages and components: an obligation with
// a payment, an incident solved by a work, inventory loose and in a sector, a
// generator use.
void addOwnRecords(qint32 boat)
{
    // Gives known totals for one boat: one obligation, one expense, one incident, one work with
    // its line and its link, one sector, two inventory items and one generator use.
    // boatTakesAlongEverythingOfItsOwn counts on them, so an addition here changes its expected
    // text and counts.
    QVERIFY(addObligationPaid(boat, "1000.00", "100.00"));
    addIncidentSolved(boat);
    addStock(boat, 0);
    addStock(boat, addSector(boat, "Pañol"));
    addUse(boat);
}

// A table whose records belong to a boat, and the field that names it.
struct BoatRecord {
    // Points at the dictionary's global table object and does not own it, so a BoatRecord can be
    // copied freely between the data rows and the test.
    db::Table* table;
    // A field of that same table. Writing through this pointer sets the boat in the table's
    // buffer.
    db::Long* boat;
};

} // namespace

// Lets addColumn and QFETCH carry a BoatRecord in the test data. The macro has to stand at global
// scope, after the type is complete.
Q_DECLARE_METATYPE(BoatRecord)

class DataRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a
    // test: it fills the rows for the slot of the same name, which then runs once for each row.
    // The two names must change together, or the test loses its data.
    void boatTypeInUseCannotGo();
    void boatWithAnAccessoryCannotGo();
    void boatGoesWithItsWholeHistory();
    void boatTakesAlongEverythingOfItsOwn();
    void refusedDeleteSaysSoBeforeAsking_data();
    void refusedDeleteSaysSoBeforeAsking();
    void refusedDeleteNamesEveryHolder_data();
    void refusedDeleteNamesEveryHolder();
    void whatGoesIsNamed_data();
    void whatGoesIsNamed();
    void placeUsedByAVoyageCannotGo();
    void recordStillNamedRefusesAtOnce_data();
    void recordStillNamedRefusesAtOnce();
    void longCountIsFollowed_data();
    void longCountIsFollowed();
    void crewMemberOfAVoyageCannotGo();
    void conceptCodeChangeReachesEveryLink();
    void duplicateChartDescription();
    void boatPropulsionRule();
    void recordsNameABoatThatIsThere_data();
    void recordsNameABoatThatIsThere();
    void latitudeMinutesRange_data();
    void latitudeMinutesRange();
    void fuelConceptComesWithTheData();
};

// A delete with false does not ask, and its refusal comes back as Notify. The message has to count
// the holders, here one boat, and name the record by its description.
void DataRulesTest::boatTypeInUseCannotGo()
{
    test::Fixture fixture;
    const qint32 type = addBoatType("Velero");
    addBoat("Albatros", type);
    // Read by its number before the delete, so that the delete works on the stored record and not
    // on what the insert left behind.
    TIP::CODINTERNO = type;
    QCOMPARE(Access::TIPBARCO.Fetch(TIP::PORCODINTERNO), Benign);
    QCOMPARE(Relate::TIPBARCO.Delete(false), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
    QVERIFY(fixture.port().last().text.contains(QStringLiteral("desde 1 embarcación del tipo de embarcación Velero.")));
    QCOMPARE(rows(Access::TIPBARCO), 1);
}

// The boat has rows that go with it (a work, an expense, an engine) and one accessory that refuses
// the delete. The delete must be all or nothing, so the counts of the rows that would go are
// checked as well as the boat's.
void DataRulesTest::boatWithAnAccessoryCannotGo()
{
    test::Fixture fixture;
    const qint32 boat = addBoat("Petrel");
    addEngine(boat);
    addWorkAndExpense(boat);
    ACCESORIOS.clear();
    ACC::CODIDENT = boat;
    QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    QVERIFY(readBoat(boat));
    QCOMPARE(Relate::BARCOS.Delete(false), Notify);
    QVERIFY(fixture.port().last().text.contains(QStringLiteral("desde 1 accesorio de la embarcación Petrel.")));
    // the works and expenses cascaded before the accessory stopped it are back
    QCOMPARE(rows(Access::BARCOS), 1);
    // One row was added to each of these tables, so a 0 would mean that part of the refused delete
    // was kept.
    QCOMPARE(rows(Access::TRABAJOS), 1);
    QCOMPARE(rows(Access::GASTOS), 1);
    QCOMPARE(rows(Access::MOTORES), 1);
}

// Two boats share one place. Of three voyages, one belongs to the boat that stays and two to the
// boat that goes, so a count of 1 afterwards shows both that the delete reached down to legs,
// entries and crew rows and that it stopped at the other boat.
void DataRulesTest::boatGoesWithItsWholeHistory()
{
    test::Fixture fixture;
    const qint32 place = addPlace("Puerto");
    const qint32 kept = addBoat("Se queda");
    addVoyage(kept, place);
    const qint32 boat = addBoat("Se va");
    addVoyage(boat, place);
    addVoyage(boat, place);
    addEngine(boat);
    addWorkAndExpense(boat);
    // addEngine and the other helpers leave the boat's buffer alone, but the delete should start
    // from the stored row, so it is read again.
    QVERIFY(readBoat(boat));
    // Two answers, because a delete that takes records along asks twice: the plain confirmation
    // first, then the question that lists what goes.
    fixture.port().answer({true, true});
    QCOMPARE(Relate::BARCOS.Delete(), Benign);
    QCOMPARE(rows(Access::BARCOS), 1);
    QCOMPARE(rows(Access::VIAJESCAB), 1);
    QCOMPARE(rows(Access::VIAJESTRA), 1);
    QCOMPARE(rows(Access::VIAJESDET), 1);
    QCOMPARE(rows(Access::VIAJESPASA), 1);
    QCOMPARE(rows(Access::TRABAJOS), 0);
    QCOMPARE(rows(Access::GASTOS), 0);
    QCOMPARE(rows(Access::MOTORES), 0);
    QCOMPARE(rows(Access::PATAS), 0);
    QCOMPARE(rows(Access::TRIPULANTES), 3);   // the crew pool keeps its people
    QCOMPARE(rows(Access::LUGARES), 1);
}

// A boat's obligations with their payments, incidents, loose inventory and generator
// uses go with it, in the same delete, and are counted before it goes; the other
// boat's stay as they were, balances included.
void DataRulesTest::boatTakesAlongEverythingOfItsOwn()
{
    test::Fixture fixture;
    const qint32 kept = addBoat("Eco");
    addOwnRecords(kept);
    const qint32 boat = addBoat("Delta");
    addOwnRecords(boat);
    // A second obligation for Delta, with its payment, makes two obligations and two expenses in
    // the question below, so the plural wording is tested beside the singular.
    QVERIFY(addObligationPaid(boat, "300000.00", "100000.00"));
    QVERIFY(readBoat(boat));
    fixture.port().answer({true, true});
    QCOMPARE(Relate::BARCOS.Delete(), Benign);
    // Message 0 is the plain confirmation and message 1 the list. Delta's two inventory items
    // appear in two places: the one in the sector is counted with the sector that takes it, the
    // loose one on its own line. Nothing is counted twice.
    QCOMPARE(fixture.port().messages().at(1).text,
             QStringLiteral("Con la embarcación Delta se eliminarán también:|2 gastos|1 trabajo de mantenimiento, "
                            "con 1 vínculo entre trabajo e incidente y 1 línea de trabajo|1 sector, con 1 artículo "
                            "del inventario|2 obligaciones|1 incidente|1 artículo del inventario|"
                            "1 uso de un motor secundario|¿Desea eliminarla igualmente?"));
    // What is left is Eco's: one row in each table, but two in STOCK, where addOwnRecords puts a
    // loose item and one in a sector.
    for (db::Table* t : {&BARCOS, &OBLIGACI, &GASTOS, &DETPROBL, &RELTRPRB, &TRABAJOS, &TRABADET, &STOCK, &SECTORES,
                         &USOMOTSE})
        QVERIFY2(t->access().Records() == (t == &STOCK ? 2 : 1), qPrintable(t->label()));
    // Number 1 is the obligation inserted first, which is Eco's. Its balance must still be 1000.00
    // less 100.00, that is 900.00: deleting Delta's payments must not touch it.
    OBL::NROREGOBL = 1;
    QCOMPARE(Access::OBLIGACI.Fetch(OBL::PORNROINTERNO), Benign);
    QCOMPARE(OBL::CODIDENT.get(), kept);
    QCOMPARE(OBL::SALDO.get(), db::Dec::parse(QStringLiteral("900.00")).value());
    DPB::NROIDREPR = 1;
    QCOMPARE(Access::DETPROBL.Fetch(DPB::PORNROINTERNO), Benign);
    QCOMPARE(DPB::FECSOLU.get(), 80010);
}

// A delete that a relation refuses, however deep, says so before any question,
// naming the table whose records refuse it, and nothing goes.
void DataRulesTest::refusedDeleteSaysSoBeforeAsking_data()
{
    // The first column picks the branch that adds the refusing record; the second is the part of
    // the message that counts the holder and names what it holds.
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("refusing");
    QTest::newRow("an accessory") << "accessory" << "1 accesorio de la embarcación Gamma";
    QTest::newRow("a secondary engine") << "secondary engine" << "1 motor secundario de la embarcación Gamma";
    // Here and in the next row the refusal lies one level down. The boat would take its sector or
    // its engine along, and that record is the one held, so the message names the sector or the
    // engine and not the boat.
    QTest::newRow("an engine placed in its sector") << "engine in a sector" << "1 motor del sector Sala de máquinas";
    QTest::newRow("a part on an engine") << "part" << "1 pieza de un motor";
}

void DataRulesTest::refusedDeleteSaysSoBeforeAsking()
{
    QFETCH(QString, holds);
    QFETCH(QString, refusing);
    test::Fixture fixture;
    const qint32 boat = addBoat("Gamma");
    // The same voyage, work, expense and engine are present in each case. They would go with the
    // boat, so their counts at the end show whether anything went before the refusal.
    addVoyage(boat, addPlace("Puerto"));
    addWorkAndExpense(boat);
    const qint32 engine = addEngine(boat);
    if (holds == QLatin1String("accessory")) {
        ACCESORIOS.clear();
        ACC::CODIDENT = boat;
        QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    } else if (holds == QLatin1String("secondary engine")) {
        MOTORSEC.clear();
        MTS::CODIDENT = boat;
        MTS::TIPOCOMB = "D";
        QCOMPARE(Access::MOTORSEC.Insert(), Benign);
    } else if (holds == QLatin1String("engine in a sector")) {
        const qint32 sector = addSector(boat, "Sala de máquinas");
        // addSector has no engine to place, so the engine is read back and moved into the sector
        // by an update. From then on the engine belongs to the boat and also refuses the delete of
        // the sector.
        MOT::CODIDENTMOT = engine;
        QCOMPARE(Access::MOTORES.Fetch(MOT::PORCODINTERNO), Benign);
        MOT::CODIDENTSECTO = sector;
        QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    } else {
        PARTES.clear();
        PAR::CODIDENTMOT = engine;
        QCOMPARE(Access::PARTES.Insert(), Benign);
    }
    QVERIFY(readBoat(boat));
    // Asked, the refused delete returns Cancel, where the unasked one returns Notify. No answers
    // are prepared, since no question should come up.
    QCOMPARE(Relate::BARCOS.Delete(), sys::Cancel);
    // The whole list of captions is compared: a single entry proves that neither the confirmation
    // nor the list of what goes was shown before the refusal.
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Integridad Referencial (Borrado)")});
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde %1.").arg(refusing)),
             qPrintable(fixture.port().last().text));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(rows(Access::BARCOS), 1);
    QCOMPARE(rows(Access::VIAJESCAB), 1);
    QCOMPARE(rows(Access::GASTOS), 1);
    QCOMPARE(rows(Access::MOTORES), 1);
}

// A delete refused names every record that holds it, of every kind, not the first
// kind alone: the user learns at once all there is to change first. So it does
// asked (the question's plan) and unasked (the relation manager's own delete).
void DataRulesTest::refusedDeleteNamesEveryHolder_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("refusing");
    // Runs the three cases through both ways of deleting, which makes six rows. The expected text
    // is the same for both, so the plan behind the question and the relation manager's own delete
    // cannot drift apart in wording.
    for (const bool asked : {true, false}) {
        const char* door = asked ? "asked" : "unasked";
        QTest::addRow("a supplier held by a boat, %s", door)
            << asked << "boat" << "1 embarcación del proveedor Náutica del Delta";
        // The second column is a list of words that the test looks for by plain text search, so a
        // new word must not be contained in another. The four kinds must come out joined by
        // commas, with the word for and before the last.
        QTest::addRow("a supplier held by four kinds, %s", door)
            << asked << "boat part equipment works"
            << "1 embarcación, 1 elemento del armamento, 1 pieza y 2 trabajos de mantenimiento del proveedor Náutica "
               "del Delta";
        QTest::addRow("a boat held by its own and by its components', %s", door)
            << asked << "accessory part"
            << "1 accesorio de la embarcación Gamma y 1 pieza de un motor";
    }
}

void DataRulesTest::refusedDeleteNamesEveryHolder()
{
    QFETCH(bool, asked);
    QFETCH(QString, held);
    QFETCH(QString, refusing);
    test::Fixture fixture;
    const QString supplier = QStringLiteral("Náutica del Delta");
    PROVEEDOR.clear();
    // Other tables name a supplier by this text and not by a number, so the same string is written
    // into each field that refers to it below.
    PRV::RAZSOC = supplier;
    QCOMPARE(Access::PROVEEDOR.Insert(), Benign);
    const qint32 boat = addBoat("Gamma");
    const qint32 engine = addEngine(boat);
    // Decides whether the supplier or the boat is deleted at the end. The word boat in the data is
    // not looked up: the boat refers to the supplier whenever no accessory is asked for.
    const bool ofTheSupplier = !held.contains(QLatin1String("accessory"));
    if (ofTheSupplier) {
        QVERIFY(readBoat(boat));
        BAR::ASTILLERO = supplier;
        QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    } else {
        ACCESORIOS.clear();
        ACC::CODIDENT = boat;
        QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    }
    if (held.contains(QLatin1String("part"))) {
        PARTES.clear();
        PAR::CODIDENTMOT = engine;
        // Left empty when the boat is the record to delete, so that the part holds it through the
        // engine alone.
        PAR::FABRICANTE = ofTheSupplier ? supplier : QString();
        QCOMPARE(Access::PARTES.Insert(), Benign);
    }
    if (held.contains(QLatin1String("equipment"))) {
        EQUIPAMIENTO.clear();
        EQU::CODIDENT = boat;
        EQU::DESCRIPCION = "Chaleco salvavidas";
        EQU::PROVEEDOR = supplier;
        QCOMPARE(Access::EQUIPAMIENTO.Insert(), Benign);
    }
    // The search for the word sits in the loop's condition, so the loop does not run at all for
    // the other cases. Two works are added to get a count above one into the message.
    for (int work = 0; held.contains(QLatin1String("works")) && work < 2; ++work) {
        TRABAJOS.clear();
        TRA::CODIDENT = boat;
        TRA::PROVEEDOR = supplier;
        QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    }
    db::RelationManager& relate = ofTheSupplier ? Relate::PROVEEDOR : Relate::BARCOS;
    if (ofTheSupplier) {
        PRV::RAZSOC = supplier;
        QCOMPARE(Access::PROVEEDOR.Fetch(PRV::PORNOMBRE), Benign);
    } else {
        QVERIFY(readBoat(boat));
    }
    // The two ways of deleting refuse with different codes, Cancel when asked and Notify when not,
    // so the test settles for anything but success.
    QVERIFY(relate.Delete(asked) != Benign);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Integridad Referencial (Borrado)")});
    // Compares the complete text, so a holder that is missing, counted twice or named in another
    // order fails the test.
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Este registro esta siendo referenciado desde %1. Este registro no puede ser eliminado "
                            "mientras exista esta referencia.")
                 .arg(refusing));
    QCOMPARE(rows(relate.access()), 1);
    QCOMPARE(rows(Access::MOTORES), 1);
}

// Every delete that takes records along names them, counted from the relations, in
// the order the delete takes them, each with what it takes in turn.
void DataRulesTest::whatGoesIsNamed_data()
{
    // The first column selects the record to delete; the second is the complete question, with its
    // entries parted by a vertical bar. What an entry takes in turn follows it after a comma.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("question");
    QTest::newRow("sector") << "sector"
                            << "Con el sector Proa se eliminarán también:|1 trabajo de mantenimiento, con 1 línea de "
                               "trabajo|¿Desea eliminarlo igualmente?";
    // The line of the work is counted under the work and not beside it, because it goes by way of
    // the work. The 1 pata is the row that addEngine writes with the engine.
    QTest::newRow("engine") << "engine"
                            << "Con este motor se eliminarán también:|1 gasto|1 trabajo de mantenimiento, con 1 "
                               "línea de trabajo|1 pata|¿Desea eliminarlo igualmente?";
    QTest::newRow("voyage") << "voyage"
                            << "Con la travesía Al río se eliminarán también:|1 registro de bitácora|1 tripulante a "
                               "bordo|1 tramo|¿Desea eliminarla igualmente?";
    QTest::newRow("concept") << "concept"
                             << "Con el concepto Amarra se eliminarán también:|1 artículo del inventario|"
                                "¿Desea eliminarlo igualmente?";
}

void DataRulesTest::whatGoesIsNamed()
{
    QFETCH(QString, record);
    QFETCH(QString, question);
    test::Fixture fixture;
    // All the data is made for each of the four cases, whichever record is deleted. A count that
    // picked up rows of another record, such as the second work, would therefore show in the
    // question.
    const qint32 boat = addBoat("Petrel");
    const qint32 sector = addSector(boat, "Proa");
    addWorkWithLine(boat, sector);
    const qint32 engine = addEngine(boat);
    const qint32 work = addWorkWithLine(boat);
    const qint32 voyage = addVoyage(boat, addPlace("Puerto"));
    CENTINFO.clear();
    CEN::DESCRIPCION = "Amarra";
    QCOMPARE(Access::CENTINFO.Insert(), Benign);
    const qint32 conceptCode = qint32(CEN::TIPO.get());
    STOCK.clear();
    STK::CODIDENT = boat;
    STK::TIPOGASTO = conceptCode;
    STK::DESCRIPCION = "Cabo";
    QCOMPARE(Access::STOCK.Insert(), Benign);
    // addWorkWithLine takes no engine, so the second work is read back and tied to the engine
    // here. One work then belongs to the sector and one to the engine.
    TRA::NROREGTRA = work;
    QCOMPARE(Access::TRABAJOS.Fetch(TRA::PORNROINTERNO), Benign);
    TRA::CODIDENTMOT = engine;
    QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = 1;
    GSA::CODIDENTMOT = engine;
    QCOMPARE(Access::GASTOS.Insert(), Benign);

    db::Table* table = nullptr;
    if (record == QLatin1String("sector")) {
        table = &SECTORES;
        SEC::CODIDENTSECTO = sector;
        QCOMPARE(Access::SECTORES.Fetch(SEC::PORCODINTERNO), Benign);
    } else if (record == QLatin1String("engine")) {
        table = &MOTORES;
        MOT::CODIDENTMOT = engine;
        QCOMPARE(Access::MOTORES.Fetch(MOT::PORCODINTERNO), Benign);
    } else if (record == QLatin1String("voyage")) {
        table = &VIAJESCAB;
        VCB::CODIDENTVIAJE = voyage;
        QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), Benign);
        // addVoyage gives the voyage no description. It is set here so that the question has a
        // name to show.
        VCB::DESCRIPCION = "Al río";
        QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), Benign);
    } else {
        table = &CENTINFO;
        CEN::TIPO = conceptCode;
        QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    }
    // The plan is worked out from the record now in the table's buffer. It is made before any
    // delete, so its counts can serve as the expected values further down.
    const db::DeletePlan plan(table->access());
    QVERIFY(!plan.failed());
    QVERIFY(!plan.refusedBy());
    QCOMPARE(plan.question(*table), question);

    // asked and answered No, nothing goes; answered Yes, what was named goes
    const qint64 works = rows(Access::TRABAJOS);
    // Yes to the confirmation, then No to the list. The No must leave the works as they were.
    fixture.port().answer({true, false});
    QCOMPARE(table->relate().Delete(), sys::Cancel);
    QCOMPARE(rows(Access::TRABAJOS), works);
    fixture.port().answer({true, true});
    // The record is not fetched again, so this also checks that a delete answered No leaves the
    // buffer fit for another try.
    QCOMPARE(table->relate().Delete(), Benign);
    // For the sector and for the engine the plan counts one work, so two works become one; for the
    // voyage and the concept it counts none and both works stay.
    QCOMPARE(rows(Access::TRABAJOS), works - plan.count(TRABAJOS));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// A record another one still names refuses its delete at once, before any question,
// naming what holds it as the questions name records, however deep the delete
// reaches it; nothing goes. Money owed is not deleted by an edit of the catalogue,
// nor a leg left arriving nowhere, a crew list without positions or works and plan
// rows naming no task.
void DataRulesTest::recordStillNamedRefusesAtOnce_data()
{
    // The first column tells which record is deleted, the second which row is added to refer to
    // it, and the third the holder and the held record as the message must name them.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a concept an unpaid obligation uses") << "concept" << "obligation" << "1 obligación del concepto Amarra";
    QTest::newRow("a place a leg arrives at") << "place" << "leg" << "1 tramo del lugar Puerto Dos";
    QTest::newRow("a place a leg's route point names") << "place" << "leg point"
                                                         << "1 punto de la derrota del lugar Puerto Dos";
    // A stored route refers to places by two fields. This row and the next give the same message
    // and differ in which end names the place, so both links are tested.
    QTest::newRow("a place a stored route starts from") << "place" << "route from" << "1 derrotero del lugar Puerto Dos";
    QTest::newRow("a place a stored route ends at") << "place" << "route to" << "1 derrotero del lugar Puerto Dos";
    QTest::newRow("a place a waypoint names") << "place" << "waypoint" << "1 waypoint del lugar Puerto Dos";
    QTest::newRow("a place a boat is moored at") << "place" << "mooring" << "1 embarcación del lugar Puerto Dos";
    // The waterway itself is not held: its delete reaches the place Puerto Dos, and a leg arrives
    // there. The message therefore names the place and not the waterway.
    QTest::newRow("a waterway one of whose places a leg arrives at") << "waterway" << "leg"
                                                                       << "1 tramo del lugar Puerto Dos";
    QTest::newRow("a position held on board") << "position" << "crew" << "1 tripulante a bordo del puesto Marinero";
    QTest::newRow("a position given in a crew change") << "position" << "crew change"
                                                         << "1 cambio de tripulación del puesto Marinero";
    QTest::newRow("a task done in a work") << "task" << "work"
                                           << "1 trabajo de mantenimiento de la tarea Cambio de aceite";
    QTest::newRow("a task of a work line") << "task" << "work line" << "1 línea de trabajo de la tarea Cambio de aceite";
    QTest::newRow("a task in the plan") << "task" << "plan row" << "1 tarea programada de la tarea Cambio de aceite";
    // The holder work line serves both a task and a part, so the test looks at the first column as
    // well to choose the field it fills.
    QTest::newRow("a part used as a spare") << "part" << "work line" << "1 línea de trabajo de esta pieza";
    QTest::newRow("a part kept in the inventory") << "part" << "inventory" << "1 artículo del inventario de esta pieza";
}

void DataRulesTest::recordStillNamedRefusesAtOnce()
{
    QFETCH(QString, held);
    QFETCH(QString, holder);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    const qint32 boat = addBoat("Petrel");
    CENTINFO.clear();
    CEN::DESCRIPCION = "Amarra";
    QCOMPARE(Access::CENTINFO.Insert(), Benign);
    const qint32 conceptCode = qint32(CEN::TIPO.get());
    addStock(boat, 0);   // of fuel
    STK::TIPOGASTO = conceptCode;
    QCOMPARE(Access::STOCK.Update(test::versionNow(Access::STOCK)), Benign);   // the conceptCode's delete would take it along
    RIOS.clear();
    RIO::NOMBRE = "Paraná";
    RIO::TIPO = "R";
    QCOMPARE(Access::RIOS.Insert(), Benign);
    const qint32 river = qint32(RIO::CODIDENTRIO.get());
    const qint32 from = addPlace("Puerto Uno");
    const qint32 place = addPlace("Puerto Dos");
    // addPlace has just left Puerto Dos in the buffer, so that place alone gets the waterway;
    // Puerto Uno stays without one. The order of the two addPlace calls matters here.
    LUG::CODIDENTRIO = river;
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), Benign);
    CARGOS.clear();
    CTP::DESCARGO = "Marinero";
    QCOMPARE(Access::CARGOS.Insert(), Benign);
    const qint32 position = qint32(CTP::CARGO.get());
    TAREMANT.clear();
    TAR::DESCRIPCION = "Cambio de aceite";
    QCOMPARE(Access::TAREMANT.Insert(), Benign);
    const qint32 task = qint32(TAR::CODIDENTTAM.get());
    PARTES.clear();
    QCOMPARE(Access::PARTES.Insert(), Benign);
    const qint32 part = qint32(PAR::CODIDENTPAR.get());

    // Stays null for the mooring, where the holder is the boat already stored and is updated
    // instead of inserted.
    db::FileManager* holding = nullptr;
    if (holder == QLatin1String("obligation")) {
        OBLIGACI.clear();
        OBL::CODIDENT = boat;
        OBL::TIPO = conceptCode;
        // Price and balance are equal, so nothing of the obligation has been paid.
        OBL::PRECIO = OBL::SALDO = db::Dec::parse(QStringLiteral("3000.00")).value();
        holding = &Access::OBLIGACI;
    } else if (holder == QLatin1String("leg")) {
        VIAJESTRA.clear();
        // No voyage is made in this test, yet the leg is expected to be accepted: the reference to
        // the place is what counts here.
        VIA::CODIDENTVIAJE = 1;
        VIA::CODLUGPARTIDA = from;
        VIA::CODLUGDESTINO = place;
        holding = &Access::VIAJESTRA;
    } else if (holder == QLatin1String("leg point")) {
        VIAJESDT.clear();
        VDD::CODIDENTVIAJE = 1;
        VDD::CODLUGPARTIDA = from;
        VDD::CODINTLUG = place;
        VDD::LONGLETRA = "O";
        VDD::LATLETRA = "S";
        holding = &Access::VIAJESDT;
    } else if (holder.startsWith(QLatin1String("route"))) {
        CABDERROTEROS.clear();
        // One end is the place to be deleted and the other is Puerto Uno, so a refusal can come
        // from the chosen end alone.
        CDT::CODLUGARDESDE = holder == QLatin1String("route from") ? place : from;
        CDT::CODLUGARHASTA = holder == QLatin1String("route to") ? place : from;
        holding = &Access::CABDERROTEROS;
    } else if (holder == QLatin1String("waypoint")) {
        DETDERROTEROS.clear();
        DRT::NROREGISTRO = 1;
        DRT::CODLUGA = place;
        DRT::LONGLETRA = "O";
        DRT::LATLETRA = "S";
        holding = &Access::DETDERROTEROS;
    } else if (holder == QLatin1String("mooring")) {
        QVERIFY(readBoat(boat));
        BAR::LUGAMARRA = place;
        QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    } else if (holder == QLatin1String("crew")) {
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = 1;
        PAS::CARGO = position;
        holding = &Access::VIAJESPASA;
    } else if (holder == QLatin1String("crew change")) {
        VIAMOVPA.clear();
        VMP::CODIDENTVIAJE = 1;
        VMP::CARGO = position;
        holding = &Access::VIAMOVPA;
    } else if (holder == QLatin1String("work")) {
        TRABAJOS.clear();
        TRA::CODIDENT = boat;
        TRA::CODIDENTTAM = task;
        holding = &Access::TRABAJOS;
    } else if (holder == QLatin1String("work line")) {
        TRABADET.clear();
        // A line names either a task or a part and leaves the other field cleared, so it holds
        // just the record under test.
        if (held == QLatin1String("task"))
            TRD::CODIDENTTAM = task;
        else
            TRD::CODIDENTPAR = part;
        holding = &Access::TRABADET;
    } else if (holder == QLatin1String("plan row")) {
        PROGMANT.clear();
        PRO::CODIDENT = boat;
        PRO::CODIDENTTAM = task;
        holding = &Access::PROGMANT;
    } else {
        STOCK.clear();
        STK::CODIDENT = boat;
        STK::CODIDENTPAR = part;
        STK::DESCRIPCION = "Filtro de repuesto";
        holding = &Access::STOCK;
    }
    // The branches above only fill the buffer; the insert is done once here, for whichever table
    // was chosen.
    if (holding)
        QCOMPARE(holding->Insert(), Benign);

    // The inserts and updates above have used the buffers, so the record to delete is read again
    // by its own number, and the table is kept for the checks that follow.
    db::Table* table = nullptr;
    if (held == QLatin1String("concept")) {
        table = &CENTINFO;
        CEN::TIPO = conceptCode;
        QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    } else if (held == QLatin1String("place")) {
        table = &LUGARES;
        LUG::CODINTLUG = place;
        QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    } else if (held == QLatin1String("waterway")) {
        table = &RIOS;
        RIO::CODIDENTRIO = river;
        QCOMPARE(Access::RIOS.Fetch(RIO::PORCODIGO), Benign);
    } else if (held == QLatin1String("position")) {
        table = &CARGOS;
        CTP::CARGO = position;
        QCOMPARE(Access::CARGOS.Fetch(CTP::PORCARGO), Benign);
    } else if (held == QLatin1String("task")) {
        table = &TAREMANT;
        TAR::CODIDENTTAM = task;
        QCOMPARE(Access::TAREMANT.Fetch(TAR::PORCODINTERNO), Benign);
    } else {
        table = &PARTES;
        PAR::CODIDENTPAR = part;
        QCOMPARE(Access::PARTES.Fetch(PAR::PORCODINTERNO), Benign);
    }
    // Taken before the delete because the tables do not start with equal counts: there are two
    // places and, with the fuel concept, two concepts, but one position.
    const qint64 before = rows(table->access());
    QCOMPARE(table->relate().Delete(), sys::Cancel);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Integridad Referencial (Borrado)")});
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Este registro esta siendo referenciado desde %1. Este registro no puede ser eliminado "
                            "mientras exista esta referencia.")
                 .arg(refusal));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(rows(table->access()), before);
    // The item put under the concept would go with it, so its survival shows that the refused
    // delete took nothing. The inventory case adds a second item of its own, hence 2.
    QCOMPARE(rows(Access::STOCK), holder == QLatin1String("inventory") ? 2 : 1);
}

// A long count of what a delete takes is followed as it goes, its window gone
// before the question; stopped by the user, nothing is asked and nothing goes.
void DataRulesTest::longCountIsFollowed_data()
{
    // The value is what the user is taken to do: false lets the count run to its end, true stops
    // it at its first report.
    QTest::addColumn<bool>("stopped");
    QTest::newRow("followed to its end") << false;
    QTest::newRow("stopped by the user") << true;
}

void DataRulesTest::longCountIsFollowed()
{
    QFETCH(bool, stopped);
    test::Fixture fixture;
    const qint32 place = addPlace("Puerto");
    const qint32 voyage = addVoyage(addBoat("Petrel"), place);
    // Adds 599 entries to the one that addVoyage wrote, 600 in all, so that the count passes 512.
    // The time goes up by one for each entry, from 360002 to 360600, and no two entries share a
    // moment.
    for (int e = 1; e < 600; ++e) {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        VDT::FECHA = 80000;
        VDT::HORA = 360001 + e;
        VDT::CODLUGAR = place;
        QCOMPARE(Access::VIAJESDET.Insert(), Benign);
    }
    // Stands in for the progress window. It notes each number reported and tells through its
    // destructor when the window would close.
    struct Recording : db::CountProgress {
        Recording(QList<qint64>& reached, std::function<void()> over, bool stops)
            : reached_(reached), over_(std::move(over)), stops_(stops)
        {
        }
        ~Recording() override { over_(); }
        // The return value steers the count: true lets it go on, false stops it.
        bool reached(qint64 records) override
        {
            reached_ << records;
            return !stops_;
        }
        // A reference to the test's own list, because the Recording is destroyed when the count
        // ends and the numbers are read after that.
        QList<qint64>& reached_;
        std::function<void()> over_;
        bool stops_;
    };
    QList<qint64> reached;
    // Starts at -1, a size no list can have, so a Recording that was never made or never destroyed
    // fails the comparison with 0.
    qsizetype messagesAsTheCountEnded = -1;
    const auto over = [&] { messagesAsTheCountEnded = fixture.port().messages().size(); };
    // Sets a function that makes a new Recording when it is called. It refers to local variables
    // of this test and must not stay set after the test returns.
    db::setCountProgress([&] { return std::make_unique<Recording>(reached, over, stopped); });
    // Resets the function however the test ends. A failed QCOMPARE returns early, so a plain call
    // at the end would be skipped and leave a function with dangling references.
    const auto unset = qScopeGuard([] { db::setCountProgress({}); });
    fixture.port().answer({true, true});
    VCB::CODIDENTVIAJE = voyage;
    QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), Benign);
    QCOMPARE(Relate::VIAJESCAB.Delete(), stopped ? sys::Cancel : Benign);
    QCOMPARE(messagesAsTheCountEnded, 0);   // before anything was asked
    // Reports come at 256 and 512. The 600 entries with the leg and the crew row stay below 768,
    // so there is no third one. A stop at the first report leaves 256 alone.
    QCOMPARE(reached, stopped ? QList<qint64>{256} : (QList<qint64>{256, 512}));
    // Stopped, the delete shows no message at all; followed to its end, it shows the two usual
    // questions.
    QCOMPARE(fixture.port().captions(),
             stopped ? QStringList() : (QStringList{"Confirmar Borrado", QStringLiteral("Eliminar travesía")}));
    QCOMPARE(rows(Access::VIAJESDET), stopped ? 600 : 0);
}

void DataRulesTest::placeUsedByAVoyageCannotGo()
{
    test::Fixture fixture;
    const qint32 place = addPlace("Isla");
    // The place is used twice by the one voyage: as the departure of its leg and in its logbook
    // entry. Both kinds of holder must be in the message.
    addVoyage(addBoat("Cormorán"), place);
    LUG::CODINTLUG = place;
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    QCOMPARE(Relate::LUGARES.Delete(false), Notify);
    // every record that holds it, of every kind
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde 1 registro de bitácora y 1 tramo del lugar Isla.")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(rows(Access::LUGARES), 1);
    QCOMPARE(rows(Access::VIAJESTRA), 1);
    QCOMPARE(rows(Access::VIAJESDET), 1);
    // an unused place goes
    addPlace("Sin uso");
    // No fetch is needed: addPlace has left the unused place in the buffer, and that is the record
    // deleted.
    QCOMPARE(Relate::LUGARES.Delete(false), Benign);
}

void DataRulesTest::crewMemberOfAVoyageCannotGo()
{
    test::Fixture fixture;
    addVoyage(addBoat("Gaviota"), addPlace("Muelle"));
    // addVoyage returns the voyage's number only, so the crew member's number is taken from the
    // crew row still in its buffer.
    TRI::CODIDENTTRIPU = PAS::CODIDENTTRIPU;
    QCOMPARE(Access::TRIPULANTES.Fetch(TRI::PORCODIGO), Benign);
    QCOMPARE(Relate::TRIPULANTES.Delete(false), Notify);
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde 1 tripulante a bordo del tripulante Pérez, Ana.")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(rows(Access::VIAJESPASA), 1);
}

void DataRulesTest::conceptCodeChangeReachesEveryLink()
{
    test::Fixture fixture;
    CENTINFO.clear();
    CEN::DESCRIPCION = "Amarra";
    QCOMPARE(Access::CENTINFO.Insert(), Benign);
    const qint32 conceptCode = CEN::TIPO;
    // The concept inserted by the test must not be number 1, which is delivered with the data. The
    // rows below would otherwise hang on the fuel concept.
    QCOMPARE(conceptCode, 2);   // 1 is fuel
    const qint32 boat = addBoat("Petrel");
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = conceptCode;
    QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    STOCK.clear();
    STK::CODIDENT = boat;
    STK::TIPOGASTO = conceptCode;
    STK::DESCRIPCION = "Cabo";
    QCOMPARE(Access::STOCK.Insert(), sys::Benign);
    RELACCCI.clear();
    REL::TIPO = conceptCode;
    // The accessory 5 does not exist, nor do the equipment item and the maintenance type numbered
    // 5 below. Those inserts are still expected to pass, as the concept is the link under test.
    REL::CODIDENTACC = 5;
    QCOMPARE(Access::RELACCCI.Insert(), sys::Benign);
    RELEQICI.clear();
    REC::TIPO = conceptCode;
    REC::CODIDENTEQUIP = 5;
    QCOMPARE(Access::RELEQICI.Insert(), sys::Benign);
    RELMANCI.clear();
    RMI::TIPO = conceptCode;
    RMI::NROINTTIMAN = 5;
    QCOMPARE(Access::RELMANCI.Insert(), sys::Benign);

    // The stored record is read with its old code first and only then given 77. The update through
    // Relate can so tell the old code from the new one and carry the change to the linked rows.
    CEN::TIPO = conceptCode;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    CEN::TIPO = 77;
    QCOMPARE(Relate::CENTINFO.Update(test::versionNow(Access::CENTINFO)), Benign);
    // Each fetch asks the linked table for code 77. It succeeds only if the update changed that
    // row from 2, as nothing was inserted with 77.
    GSA::TIPOGASTO = 77;
    QCOMPARE(Access::GASTOS.Fetch(GSA::PORCODTIPOGASTO), Benign);
    STK::TIPOGASTO = 77;
    QCOMPARE(Access::STOCK.Fetch(STK::PORTIPOGASTO), Benign);
    REL::TIPO = 77;
    QCOMPARE(Access::RELACCCI.Fetch(REL::PORCODIGO), Benign);
    REC::TIPO = 77;
    QCOMPARE(Access::RELEQICI.Fetch(REC::PORTIPO), Benign);
    RMI::TIPO = 77;
    QCOMPARE(Access::RELMANCI.Fetch(RMI::PORTIPOGASTO), Benign);
    // and a conceptCode an expense uses cannot be deleted
    QCOMPARE(Relate::CENTINFO.Delete(false), Notify);
    // Five tables refer to the concept, but the text goes straight from desde to the one expense:
    // the inventory and the three link tables do not refuse the delete.
    QVERIFY(fixture.port().last().text.contains(QStringLiteral("desde 1 gasto del concepto Amarra.")));
}

void DataRulesTest::duplicateChartDescription()
{
    test::Fixture fixture;
    CARTAS.clear();
    CAR::DESCRIPCION = "Río de la Plata, canal Emilio Mitre";
    QCOMPARE(Access::CARTAS.Insert(), Benign);
    CARTAS.clear();
    // The same name in capitals, accented letters included, so the comparison must ignore case for
    // those letters as well.
    CAR::DESCRIPCION = "RÍO DE LA PLATA, CANAL EMILIO MITRE";
    QCOMPARE(Access::CARTAS.Insert(), Notify);
    // the name rule says so first, naming the chart that has the name
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Ya hay otra carta llamada «Río de la Plata, canal Emilio Mitre»: donde se la nombra por su "
                            "nombre no se sabría cuál es. Elija otro nombre."));
    // The refused chart must not have been stored: only the first one counts.
    QCOMPARE(Access::CARTAS.Records(), 1);
}

// Tries a value outside the list, then one that is valid for a boat and refused for an engine. The
// two tables have a field of the same name with different lists.
void DataRulesTest::boatPropulsionRule()
{
    test::Fixture fixture;
    BARCOS.clear();
    BAR::NOMBRE = "Raro";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "X";
    QCOMPARE(Access::BARCOS.Insert(), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("El valor del campo Tipo de Propulsion debe estar en esta lista: "
                            "'Interno','Interno con pata','Fuera de Borda','Vela'."));
    // The refused insert has left the buffer filled, so correcting this one field is enough to try
    // again.
    BAR::TIPOMOTOR = "V";   // sail is a boat's propulsion, not an engine's
    QCOMPARE(Access::BARCOS.Insert(), Benign);
    MOTORES.clear();
    MOT::TIPOCOMB = "N";
    MOT::TIPOMOTOR = "V";
    QCOMPARE(Access::MOTORES.Insert(), Notify);
}

// Every table the rule names, as the dictionary declares it.
void DataRulesTest::recordsNameABoatThatIsThere_data()
{
    QTest::addColumn<BoatRecord>("record");
    int tables = 0;
    for (const db::FieldRule& r : db::fieldRules()) {
        // Keeps the rules that require a value to exist in a table and that look it up by the
        // boat's number. Keys are compared by address, which works because each key is a single
        // global object.
        if (r.kind != db::FieldRule::InTable || r.key != &BAR::PORCODINTERNO)
            continue;
        // The cast is not checked at run time. It holds as long as each field with this rule is
        // declared as db::Long; a field of another type would need a different test.
        QTest::newRow(qPrintable(r.field->table()->label()))
            << BoatRecord{r.field->table(), static_cast<db::Long*>(r.field)};
        ++tables;
    }
    // A fixed count, so a table that loses its rule does not simply drop out of the test
    // unnoticed. A table that gains the rule needs the number raised.
    QCOMPARE(tables, 13);
}

// A new record for no boat, or for a boat removed meanwhile, is refused whatever
// window writes it, and reading the boat leaves the boat's buffer to the form that
// may be editing it. A record written before for a boat that another program
// removed since can still be changed, but not moved to a boat that is not there.
void DataRulesTest::recordsNameABoatThatIsThere()
{
    QFETCH(BoatRecord, record);
    test::Fixture fixture;
    db::FileManager& access = record.table->access();
    // the table's other rules hold, so that only the boat decides
    const auto fill = [&] {
        // Starts from an empty buffer, sets each field that has a list of allowed values to the
        // first of them, and gives the record a name where its table has one.
        record.table->clear();
        for (const db::FieldRule* r : db::rulesOf(*record.table))
            if (r->kind == db::FieldRule::OneOf)
                r->field->setText(r->values.first());
        // The name comes as a pointer to a const field, so the field that can be written is found
        // again by its position in the table.
        if (const db::Field* name = db::recordNamesOf(*record.table).name)
            record.table->fields()[db::cellIndex(*record.table, name)]->setText(QStringLiteral("Nombre"));
    };
    const qint32 boat = addBoat("Petrel");
    // This boat is made and then deleted, so its number was valid once. That is a different case
    // from 0, which never named a boat.
    const qint32 gone = addBoat("Albatros");
    QVERIFY(readBoat(gone));
    QCOMPARE(Relate::BARCOS.Delete(false), Benign);
    // Plays a form with a new boat being typed in: a name but no number yet. The checks after the
    // loop expect the buffer just like this.
    BARCOS.clear();
    BAR::NOMBRE = "en edición";
    // Tries no boat and then the removed boat. Both must give the same refusal, with the same
    // caption and text.
    for (const qint32 named : {0, gone}) {
        fill();
        *record.boat = named;
        QCOMPARE(access.Insert(), Notify);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Contenido de campo"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de Embarcación debe existir en tabla Embarcaciones."));
    }
    QCOMPARE(rows(access), 0);
    // Looking the boat up must not go through the shared buffer, or the text being typed would be
    // lost. The number must still be 0 as well.
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en edición"));
    QCOMPARE(BAR::CODIDENT.get(), 0);

    fill();
    *record.boat = boat;
    QCOMPARE(access.Insert(), Benign);
    // Takes the boat away and leaves the record that names it. The update that follows does not
    // change the boat and must pass, though the boat is no longer there.
    test::removeBoatAlone(boat);
    QCOMPARE(access.Update(test::versionNow(access)), Benign);
    *record.boat = gone;
    // Moving the record to another missing boat is a change of the field, so it is refused even
    // though the boat it named before is missing too.
    QCOMPARE(access.TryUpdateField(*record.boat, test::versionNow(access)), Notify);
    // The two messages are those of the refused inserts in the loop; the refused change of the
    // field adds none.
    QCOMPARE(fixture.port().messages().size(), 2);
}

void DataRulesTest::latitudeMinutesRange_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("passes");
    // 99 and 100 stand on either side of the upper limit, which lies above the 59 of real minutes.
    QTest::newRow("59") << 59 << true;
    QTest::newRow("99, the highest the rule allows") << 99 << true;
    QTest::newRow("100") << 100 << false;
}

void DataRulesTest::latitudeMinutesRange()
{
    QFETCH(int, minutes);
    QFETCH(bool, passes);
    test::Fixture fixture;
    addPlace("Boya");
    // The place just added is still in the buffer, so the update applies to it without a fetch.
    LUG::LATMIN = minutes;
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), passes ? Benign : Notify);
    if (!passes) {
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Rango"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de Latitud (minutos) debe ser entre 0 .. 99."));
    }
}

void DataRulesTest::fuelConceptComesWithTheData()
{
    // Nothing is inserted here: the concept must be there from the creation of the table, and it
    // must be the only one.
    test::Fixture fixture;
    CEN::TIPO = 1;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    QCOMPARE(CEN::DESCRIPCION.get(), QStringLiteral("Combustible"));
    QCOMPARE(Access::CENTINFO.Records(), 1);
    // only into a table created empty: a user's data is never topped up
    QVERIFY(Relate::CENTINFO.Delete(false) == Benign);
    // Closing the store makes the next access open the existing, now empty, table. The count must
    // stay 0: delivered rows belong to the creation of a table and not to each opening.
    db::Store::instance().close();
    QCOMPARE(Access::CENTINFO.Records(), 0);
}

KELN_TEST_GUILESS_MAIN(DataRulesTest)
#include "tst_data_rules.moc"
