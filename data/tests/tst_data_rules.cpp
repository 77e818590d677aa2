#include "data/dictionary.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/test_main.h"

#include <QTest>

using sys::Benign;
using sys::Notify;

// The system's own relations, rules and delivered data, on the real tables.
namespace {

qint32 addBoatType(const char* name)
{
    TIPBARCO.clear();
    TIP::DESCRIPCION = name;
    return Access::TIPBARCO.Insert() == Benign ? TIP::CODINTERNO.get() : 0;
}

qint32 addBoat(const char* name, qint32 type = 0)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::TIPO = type;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == Benign ? BAR::CODIDENT.get() : 0;
}

bool readBoat(qint32 id)
{
    BAR::CODIDENT = id;
    return Access::BARCOS.Fetch(BAR::PORCODINTERNO) == Benign;
}

qint32 addPlace(const char* name)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    return Access::LUGARES.Insert() == Benign ? LUG::CODINTLUG.get() : 0;
}

qint32 addEngine(qint32 boat)
{
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::NROMOTOR = 1;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "P";
    if (Access::MOTORES.Insert() != Benign)
        return 0;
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
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = 80000;
    if (Access::VIAJESCAB.Insert() != Benign)
        return 0;
    const qint32 voyage = VCB::CODIDENTVIAJE;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = 80000;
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
    TRIPULANTES.clear();
    TRI::SEXO = "F";
    if (Access::TRIPULANTES.Insert() != Benign)
        return 0;
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
    if (Access::VIAJESPASA.Insert() != Benign)
        return 0;
    return voyage;
}

void addWorkAndExpense(qint32 boat)
{
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = 1;
    QCOMPARE(Access::GASTOS.Insert(), Benign);
}

qint64 rows(db::FileManager& access)
{
    return access.Records();
}

// A table whose records belong to a boat, and the field that names it.
struct BoatRecord {
    db::Table* table;
    db::Long* boat;
};

} // namespace

Q_DECLARE_METATYPE(BoatRecord)

class DataRulesTest : public QObject {
    Q_OBJECT
private slots:
    void boatTypeInUseCannotGo();
    void boatWithAnAccessoryCannotGo();
    void boatGoesWithItsWholeHistory();
    void placeUsedByAVoyageCannotGo();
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

void DataRulesTest::boatTypeInUseCannotGo()
{
    test::Fixture fixture;
    const qint32 type = addBoatType("Velero");
    addBoat("Albatros", type);
    TIP::CODINTERNO = type;
    QCOMPARE(Access::TIPBARCO.Fetch(TIP::PORCODINTERNO), Benign);
    QCOMPARE(Relate::TIPBARCO.Delete(false), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
    QVERIFY(fixture.port().last().text.contains(QLatin1String("desde la tabla Barcos.")));
    QCOMPARE(rows(Access::TIPBARCO), 1);
}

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
    QVERIFY(fixture.port().last().text.contains(QLatin1String("desde la tabla Accesorios.")));
    // the works and expenses cascaded before the accessory stopped it are back
    QCOMPARE(rows(Access::BARCOS), 1);
    QCOMPARE(rows(Access::TRABAJOS), 1);
    QCOMPARE(rows(Access::GASTOS), 1);
    QCOMPARE(rows(Access::MOTORES), 1);
}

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
    QVERIFY(readBoat(boat));
    fixture.port().answerYes();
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

void DataRulesTest::placeUsedByAVoyageCannotGo()
{
    test::Fixture fixture;
    const qint32 place = addPlace("Isla");
    addVoyage(addBoat("Cormorán"), place);
    LUG::CODINTLUG = place;
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    QCOMPARE(Relate::LUGARES.Delete(false), Notify);
    QVERIFY(fixture.port().last().text.contains(QLatin1String("desde la tabla viajesde.tps.")));
    QCOMPARE(rows(Access::LUGARES), 1);
    QCOMPARE(rows(Access::VIAJESTRA), 1);
    QCOMPARE(rows(Access::VIAJESDET), 1);
    // an unused place goes
    addPlace("Sin uso");
    QCOMPARE(Relate::LUGARES.Delete(false), Benign);
}

void DataRulesTest::crewMemberOfAVoyageCannotGo()
{
    test::Fixture fixture;
    addVoyage(addBoat("Gaviota"), addPlace("Muelle"));
    TRI::CODIDENTTRIPU = PAS::CODIDENTTRIPU;
    QCOMPARE(Access::TRIPULANTES.Fetch(TRI::PORCODIGO), Benign);
    QCOMPARE(Relate::TRIPULANTES.Delete(false), Notify);
    QVERIFY(fixture.port().last().text.contains(QLatin1String("desde la tabla ViajesPasa.")));
    QCOMPARE(rows(Access::VIAJESPASA), 1);
}

void DataRulesTest::conceptCodeChangeReachesEveryLink()
{
    test::Fixture fixture;
    CENTINFO.clear();
    CEN::DESCRIPCION = "Amarra";
    QCOMPARE(Access::CENTINFO.Insert(), Benign);
    const qint32 conceptCode = CEN::TIPO;
    QCOMPARE(conceptCode, 2);   // 1 is fuel
    const qint32 boat = addBoat("Petrel");
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::TIPOGASTO = conceptCode;
    QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    STOCK.clear();
    STK::CODIDENT = boat;
    STK::TIPOGASTO = conceptCode;
    QCOMPARE(Access::STOCK.Insert(), sys::Benign);
    RELACCCI.clear();
    REL::TIPO = conceptCode;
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

    CEN::TIPO = conceptCode;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    CEN::TIPO = 77;
    QCOMPARE(Relate::CENTINFO.Update(), Benign);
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
    QVERIFY(fixture.port().last().text.contains(QLatin1String("desde la tabla Gastos.")));
}

void DataRulesTest::duplicateChartDescription()
{
    test::Fixture fixture;
    CARTAS.clear();
    CAR::DESCRIPCION = "Río de la Plata, canal Emilio Mitre";
    QCOMPARE(Access::CARTAS.Insert(), Benign);
    CARTAS.clear();
    CAR::DESCRIPCION = "RÍO DE LA PLATA, CANAL EMILIO MITRE";
    QCOMPARE(Access::CARTAS.Insert(), Notify);
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Agregar este registro crea una clave duplicada para la clave: CAR:PorNombre"));
}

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
             QStringLiteral("El valor del campo Tipo de Propulsion debe estar en esta lista : "
                            "'Interno','Interno con pata','Fuera de Borda','Vela'."));
    BAR::TIPOMOTOR = "V";   // sail is a boat's propulsion, not an engine's
    QCOMPARE(Access::BARCOS.Insert(), Benign);
    MOTORES.clear();
    MOT::TIPOCOMB = "N";
    MOT::TIPOMOTOR = "V";
    QCOMPARE(Access::MOTORES.Insert(), Notify);
}

void DataRulesTest::recordsNameABoatThatIsThere_data()
{
    QTest::addColumn<BoatRecord>("record");
    QTest::newRow("voyage") << BoatRecord{&VIAJESCAB, &VCB::CODIDENT};
    QTest::newRow("work") << BoatRecord{&TRABAJOS, &TRA::CODIDENT};
    QTest::newRow("plan row") << BoatRecord{&PROGMANT, &PRO::CODIDENT};
    QTest::newRow("incident") << BoatRecord{&DETPROBL, &DPB::CODIDENT};
    QTest::newRow("expense") << BoatRecord{&GASTOS, &GSA::CODIDENT};
    QTest::newRow("obligation") << BoatRecord{&OBLIGACI, &OBL::CODIDENT};
    QTest::newRow("sector") << BoatRecord{&SECTORES, &SEC::CODIDENT};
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
    const qint32 boat = addBoat("Petrel");
    const qint32 gone = addBoat("Albatros");
    QVERIFY(readBoat(gone));
    QCOMPARE(Relate::BARCOS.Delete(false), Benign);
    BARCOS.clear();
    BAR::NOMBRE = "en edición";
    for (const qint32 named : {0, gone}) {
        record.table->clear();
        *record.boat = named;
        QCOMPARE(access.Insert(), Notify);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Contenido de campo"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de Embarcación debe existir en tabla Barcos."));
    }
    QCOMPARE(rows(access), 0);
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en edición"));
    QCOMPARE(BAR::CODIDENT.get(), 0);

    record.table->clear();
    *record.boat = boat;
    QCOMPARE(access.Insert(), Benign);
    test::removeBoatAlone(boat);
    QCOMPARE(access.Update(), Benign);
    *record.boat = gone;
    QCOMPARE(access.TryUpdateField(*record.boat), Notify);
    QCOMPARE(fixture.port().messages().size(), 2);
}

void DataRulesTest::latitudeMinutesRange_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("passes");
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
    LUG::LATMIN = minutes;
    QCOMPARE(Access::LUGARES.Update(), passes ? Benign : Notify);
    if (!passes) {
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Rango"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de LUG:LatMin debe ser entre 0 .. 99."));
    }
}

void DataRulesTest::fuelConceptComesWithTheData()
{
    test::Fixture fixture;
    CEN::TIPO = 1;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    QCOMPARE(CEN::DESCRIPCION.get(), QStringLiteral("Combustible"));
    QCOMPARE(Access::CENTINFO.Records(), 1);
    // only into a table created empty: a user's data is never topped up
    QVERIFY(Relate::CENTINFO.Delete(false) == Benign);
    db::Store::instance().close();
    QCOMPARE(Access::CENTINFO.Records(), 0);
}

KELN_TEST_GUILESS_MAIN(DataRulesTest)
#include "tst_data_rules.moc"
