// The shared voyage routines on a small fleet: moving a leg to a new departure,
// deleting a leg, deleting a voyage, the boat's default crew, the period rules.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "voyages/default_crew.h"
#include "voyages/leg_rekey.h"
#include "voyages/voyage_delete.h"
#include "voyages/voyage_period.h"

#include "platform/db/store.h"
#include "testsupport/fixture.h"

#include <QTest>
#include <sqlite3.h>

using namespace voyagetest;
using voyages::LegKey;

// Lets LegRows be a column of the rekey test's table, which QtTest keeps as variants. The macro
// has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(voyagetest::LegRows)

namespace {

// Goes straight to SQLite, past the rules the table layer applies on a write, so a test can plant
// a value those rules refuse. The error text is dropped and only success comes back, so wrap the
// call in QVERIFY.
bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The fetch overwrites the engine buffer. An engine that is not found gives a null string, which
// differs from the "0.00" of one that stands at zero.
QString engineHours(qint32 engine)
{
    MOT::CODIDENTMOT = engine;
    return Access::MOTORES.Fetch(MOT::PORCODINTERNO) == sys::Benign ? MOT::HSACTUAL.get().toString() : QString();
}

// Like engineHours: the drive leg's buffer is overwritten, and a missing row gives a null string,
// not "0.00".
QString driveLegDistance(qint32 leg)
{
    PAT::CODIDENTPAT = leg;
    return Access::PATAS.Fetch(PAT::PORCODINTERNO) == sys::Benign ? PAT::KMACTUALES.get().toString() : QString();
}

// The sum covers the tables that hang from a voyage by its number. Neither the header nor the crew
// in VIAJESPASA is counted, so a test that needs the header gone asks readVoyage as well.
int rowsOfVoyage(qint32 voyage)
{
    return countWhere(VIAJESTRA, [&] { return VIA::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESDET, [&] { return VDT::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESFOT, [&] { return VFT::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESROL, [&] { return VIR::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESST, [&] { return VPA::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAMOVPA, [&] { return VMP::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESDT, [&] { return VDD::CODIDENTVIAJE.get() == voyage; }) +
           countWhere(VIAJESMP, [&] { return VPM::CODIDENTVIAJE.get() == voyage; });
}

// Finds an entry by its own moment and place. An arrival entry needs this, because rowsOf looks
// under the leg's departure key. The result is a count, so a doubled entry shows as 2.
int entriesAt(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    return countWhere(VIAJESDET, [&] {
        return VDT::CODIDENTVIAJE.get() == voyage && VDT::FECHA.get() == date && VDT::HORA.get() == time &&
               VDT::CODLUGAR.get() == place;
    });
}

} // namespace

// Each test builds its own fixture and, except for the crew and period tests, the same fleet, so
// none depends on what another left. Records are handed to the routines through the global table
// buffers: what a test reads last before a call is what the call works on.
class VoyageRoutinesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and before each row of its data.
    void init() { db::Store::setLockWait(200); }

    void records();
    void rekeyMovesTheLegsRows_data();
    void rekeyMovesTheLegsRows();
    void rekeyOntoATakenKeyMovesNothing();
    void rekeyCrewChangesAlone();
    void deleteSecondLeg();
    void deleteLegRefused_data();
    void deleteLegRefused();
    void deleteLegKeepsTheNextLegsDepartureEntry();
    void deleteVoyage_data();
    void deleteVoyage();
    void refusedBoatWriteKeepsTheVoyage();
    void defaultCrew_data();
    void defaultCrew();
    void period_data();
    void period();
};

// The lookups and predicates the other routines build on. The order of the reads matters: the
// first leg is read last, and the buffer check further down expects to find it there still.
void VoyageRoutinesTest::records()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    QVERIFY(voyages::readFirstLeg(f.latest));
    QCOMPARE(voyages::keyOfLeg(), f.latestFirst.key);
    // A voyage number with no legs: the lookup fails and leaves voyage 0 in the buffer, so the leg
    // read just before cannot pass for its result.
    QVERIFY(!voyages::readFirstLeg(f.latest + 10));
    QCOMPARE(VIA::CODIDENTVIAJE.get(), 0);

    // isFirstLegOfVoyage takes no argument and judges the leg in the buffer, hence a read before
    // each call.
    QVERIFY(readLeg(f.latestSecond.key));
    QVERIFY(!voyages::isFirstLegOfVoyage());
    QVERIFY(readLeg(f.latestFirst.key));
    QVERIFY(voyages::isFirstLegOfVoyage());

    const LegKey& k = f.latestSecond.key;
    QVERIFY(voyages::isLegDepartureEntry(k.voyage, k.date, k.time, k.place));
    // The moment has to match exactly: a departure one unit of time later is another one.
    QVERIFY(!voyages::isLegDepartureEntry(k.voyage, k.date, k.time + 1, k.place));
    QVERIFY(voyages::isLegArrivalEntry(k.voyage, f.latestSecond.arrivalDate, f.latestSecond.arrivalTime, f.olivos));
    // Zero date, time and place do not count as an arrival.
    QVERIFY(!voyages::isLegArrivalEntry(k.voyage, 0, 0, 0));
    // the buffers stay with what they held
    QCOMPARE(voyages::keyOfLeg(), f.latestFirst.key);

    QCOMPARE(voyages::latestArrival(f.latest), (voyages::Moment{f.latestSecond.arrivalDate, f.latestSecond.arrivalTime}));
    QCOMPARE(voyages::latestArrival(f.older), (voyages::Moment{f.olderSecond.arrivalDate, f.olderSecond.arrivalTime}));
    // a leg that has not arrived does not count while another has
    addLeg({{f.latest, f.olivos, day(12, 4, 2026), hour(9)}}, false);
    QCOMPARE(voyages::latestArrival(f.latest), (voyages::Moment{f.latestSecond.arrivalDate, f.latestSecond.arrivalTime}));
    // With no arrival at all the answer is the empty Moment, not the departure of the only leg.
    const qint32 none = addVoyage(f.boat, day(1, 5, 2026), hour(9), QStringLiteral("Sin llegada"));
    addLeg({{none, f.olivos, day(1, 5, 2026), hour(9)}}, false);
    QCOMPARE(voyages::latestArrival(none), voyages::Moment{});

    // The last argument is the leg to leave out. With the first leg left out the second is found
    // at its own moment; with the second left out nobody departs then, so a leg does not clash
    // with itself.
    QVERIFY(voyages::anotherLegDepartsAt(k.voyage, {k.date, k.time}, f.latestFirst.key));
    QVERIFY(!voyages::anotherLegDepartsAt(k.voyage, {k.date, k.time}, k));
    // A key is taken only when voyage, place, date and time all match; moving the time by one unit
    // frees it.
    QVERIFY(voyages::legKeyTaken(k, 0));
    QVERIFY(!voyages::legKeyTaken({k.voyage, k.place, k.date, k.time + 1}, 0));
}

// Each row shifts the second leg's departure and says what rowsOf must then find under the old key
// and under the new one.
void VoyageRoutinesTest::rekeyMovesTheLegsRows_data()
{
    QTest::addColumn<int>("placeShift");   // 0: same place; 1: Colonia
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<int>("hourShift");
    QTest::addColumn<bool>("otherLegAtOldMoment");
    QTest::addColumn<LegRows>("leftAtOld");
    QTest::addColumn<LegRows>("atNew");
    const LegRows full = fullLeg();
    // Map files are stored by voyage and moment, without place, so rowsOf can count the same file
    // under two keys. In the row that changes only the place, one map file shows at the old key
    // and again in the full leg at the new one, though the table holds it once.
    LegRows mapOnly;
    mapOnly.maps = 1;
    LegRows withoutMap = full;
    withoutMap.maps = 0;
    QTest::newRow("later time") << 0 << 0 << 1 << false << LegRows{} << full;
    // One day on and eight hours back: a departure at 17:00 becomes 09:00 the next day. The hours
    // are added to the time alone and do not carry into the date, so a row's shift must stay
    // within the day.
    QTest::newRow("next day") << 0 << 1 << -8 << false << LegRows{} << full;
    // map files know no place: they are the leg's at its old moment still
    QTest::newRow("other place, same moment") << 1 << 0 << 0 << false << mapOnly << full;
    // another leg departs at the old moment: the map files are its too, and stay
    QTest::newRow("map files shared with another leg") << 0 << 0 << 1 << true << mapOnly << withoutMap;
}

void VoyageRoutinesTest::rekeyMovesTheLegsRows()
{
    QFETCH(int, placeShift);
    QFETCH(int, dayShift);
    QFETCH(int, hourShift);
    QFETCH(bool, otherLegAtOldMoment);
    QFETCH(LegRows, leftAtOld);
    QFETCH(LegRows, atNew);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const LegKey from = f.latestSecond.key;
    // The extra leg differs from the moved one only in its place, which is enough for a key of its
    // own. A row that shifted the place and nothing else could not use it, as both legs would then
    // want the same key.
    if (otherLegAtOldMoment)
        QVERIFY(addLeg({{from.voyage, f.colonia, from.date, from.time}}, false));
    // Counted after the extra leg is in, so the totals compare like with like at the end.
    const QList<int> before = allRows();
    const LegRows others[] = {rowsOf(f.latestFirst.key), rowsOf(f.olderFirst.key), rowsOf(f.olderSecond.key)};

    // The whole leg is loaded first, then only its key is replaced in the buffer. rekeyLeg gets
    // the old key apart, since the buffer no longer has it, and writes the leg with the other
    // edits made there.
    QVERIFY(readLeg(from));
    const LegKey to{from.voyage, placeShift ? f.colonia : from.place, from.date + dayShift,
                    qint32(from.time + hourShift * db::kHundredthsPerHour)};
    voyages::putLegKey(to);
    VIA::OBSERV = QStringLiteral("movida");
    QVERIFY(voyages::rekeyLeg(from, test::versionNow(Access::VIAJESTRA)));
    QCOMPARE(fixture.port().texts(), QStringList());

    QCOMPARE(rowsOf(from), leftAtOld);
    QCOMPARE(rowsOf(to), atNew);
    // Unchanged totals show that the rows were moved, neither copied nor dropped; the three other
    // legs are compared one by one because totals alone would not show a row taken from them.
    QCOMPARE(allRows(), before);
    QCOMPARE(rowsOf(f.latestFirst.key), others[0]);
    QCOMPARE(rowsOf(f.olderFirst.key), others[1]);
    QCOMPARE(rowsOf(f.olderSecond.key), others[2]);
    // the leg was written with what else was edited; crew changes keep their moment
    QVERIFY(readLeg(to));
    QCOMPARE(VIA::OBSERV.get(), QStringLiteral("movida"));
    VIAMOVPA.clear();
    VMP::CODIDENTVIAJE = to.voyage;
    VMP::CODLUGPARTIDA = to.place;
    VMP::FECHAPARTIDA = to.date;
    VMP::HORAPARTIDA = to.time;
    // Positions on the leg's four key fields, and Next takes the first row from there. It does not
    // check whose row that is; the comparison of rowsOf(to) above has already shown that the leg
    // has its crew change.
    Access::VIAMOVPA.SetKeyFrom(VMP::PORVIAJEYTRAMO);
    QCOMPARE(Access::VIAMOVPA.Next(), sys::Benign);
    // The change was made 200000 time units after the old departure and still says so: only the
    // fields that name its leg follow the move.
    QCOMPARE(VMP::HORAMOV.get(), from.time + 200000);
}

// The second leg is given the first leg's key. The refusal has to come before anything is moved,
// so both legs are still full and a single message explains why.
void VoyageRoutinesTest::rekeyOntoATakenKeyMovesNothing()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const QList<int> before = allRows();
    QVERIFY(readLeg(f.latestSecond.key));
    voyages::putLegKey(f.latestFirst.key);
    QVERIFY(!voyages::rekeyLeg(f.latestSecond.key, test::versionNow(Access::VIAJESTRA)));
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Ya existe una singladura con esa partida")});
    QCOMPARE(allRows(), before);
    QCOMPARE(rowsOf(f.latestSecond.key), fullLeg());
    QCOMPARE(rowsOf(f.latestFirst.key), fullLeg());
}

// The crew changes can be moved without the leg: the routine takes both keys and needs no leg in
// the buffer. The leg's own row stays at the old key.
void VoyageRoutinesTest::rekeyCrewChangesAlone()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const LegKey from = f.latestSecond.key;
    const LegKey to{from.voyage, f.colonia, from.date, from.time};
    QVERIFY(voyages::rekeyCrewChanges(from, to));
    QCOMPARE(rowsOf(from).changes, 0);
    QCOMPARE(rowsOf(to).changes, 1);
    QCOMPARE(rowsOf(from).legs, 1);   // nothing else moved
    QCOMPARE(rowsOf(to).legs, 0);
}

void VoyageRoutinesTest::deleteSecondLeg()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const LegRows firstBefore = rowsOf(f.latestFirst.key);
    QVERIFY(readLeg(f.latestSecond.key));
    // Both answers are queued before the call, in the order the questions come.
    fixture.port().answer({true, true});
    QVERIFY(voyages::deleteLeg());
    // message 9, then what goes: the leg's own records, its arrival entry, its route
    QCOMPARE(fixture.port().captions(), QStringList({"Confirmar Borrado", "Eliminar tramo"}));
    // The two logbook entries are the departure's and the arrival's, with two photos between them.
    // A count of one takes the singular wording.
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Con este tramo se eliminarán también:|1 rol de tripulantes|1 parada|1 cambio de tripulación|"
                            "2 registros de bitácora, con 2 fotos o archivos de travesías|2 puntos de la derrota|"
                            "1 archivo de la derrota|¿Desea eliminarlo igualmente?"));
    QCOMPARE(rowsOf(f.latestSecond.key), LegRows{});
    // The arrival entry lies at the arrival's moment and place, so the empty rowsOf above does not
    // prove it gone.
    QCOMPARE(entriesAt(f.latest, f.latestSecond.arrivalDate, f.latestSecond.arrivalTime, f.olivos), 0);
    QCOMPARE(countWhere(VIAJESFOT, [&] { return VFT::CODIDENTVIAJE.get() == f.latest; }), 2);   // the first leg's
    QCOMPARE(rowsOf(f.latestFirst.key), firstBefore);
    QCOMPARE(entriesAt(f.latest, f.latestFirst.arrivalDate, f.latestFirst.arrivalTime, f.carmelo), 1);
}

void VoyageRoutinesTest::deleteLegRefused_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("messages");
    // The queued yes is there to be left unused: were the first leg's deletion to ask, the yes
    // would let it go on and the message count would no longer be 0.
    QTest::newRow("the first leg, silently") << true << true << 0;
    QTest::newRow("No to message 9") << false << false << 1;
}

void VoyageRoutinesTest::deleteLegRefused()
{
    QFETCH(bool, first);
    QFETCH(bool, answer);
    QFETCH(int, messages);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const QList<int> before = allRows();
    QVERIFY(readLeg(first ? f.latestFirst.key : f.latestSecond.key));
    // Only one answer is needed, as a no to the first question ends the deletion before the list
    // of what goes with the leg.
    fixture.port().answer({answer});
    QVERIFY(!voyages::deleteLeg());
    QCOMPARE(fixture.port().messages().size(), messages);
    QCOMPARE(allRows(), before);
}

// The deleted leg's arrival entry is also the third leg's departure entry, so it has to outlive
// the leg that arrived.
void VoyageRoutinesTest::deleteLegKeepsTheNextLegsDepartureEntry()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const Leg& second = f.latestSecond;
    // a third leg departs from where and when the second arrived: one entry is both
    QVERIFY(addLeg({{f.latest, f.olivos, second.arrivalDate, second.arrivalTime}}, false));
    QVERIFY(readLeg(second.key));
    fixture.port().answer({true, true});
    QVERIFY(voyages::deleteLeg());
    QCOMPARE(rowsOf(second.key), LegRows{});
    QCOMPARE(entriesAt(f.latest, second.arrivalDate, second.arrivalTime, f.olivos), 1);
    // The photo goes with its entry: since the shared entry stays, both arrival photos of the
    // voyage are still there.
    QCOMPARE(countWhere(VIAJESFOT, [&] { return VFT::FOTO == "llegada.jpg" && VFT::CODIDENTVIAJE.get() == f.latest; }),
             2);
}

// The last three columns are the boat's readings once the voyage is gone. Deleting the latest
// voyage takes the boat back to what its first leg started with, such as distance 1500.00;
// deleting an older one leaves the boat's own 330.10, 1600.00 and 150.
void VoyageRoutinesTest::deleteVoyage_data()
{
    QTest::addColumn<bool>("latest");
    QTest::addColumn<bool>("laterPlanned");
    QTest::addColumn<bool>("firstLegWithoutFuel");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("fuel");
    QTest::newRow("the latest voyage") << true << false << false << "320.30" << "1500.00" << 200;
    // A planned voyage with a later date does not stop the readings from going back.
    QTest::newRow("latest but for a planned one") << true << true << false << "320.30" << "1500.00" << 200;
    // Fuel of 0 on the first leg counts as not recorded: the boat keeps its 150, while hours and
    // distance still go back.
    QTest::newRow("a leg without fuel leaves the boat's") << true << false << true << "320.30" << "1500.00" << 150;
    QTest::newRow("an older voyage") << false << false << false << "330.10" << "1600.00" << 150;
}

void VoyageRoutinesTest::deleteVoyage()
{
    QFETCH(bool, latest);
    QFETCH(bool, laterPlanned);
    QFETCH(bool, firstLegWithoutFuel);
    QFETCH(QString, hours);
    QFETCH(QString, distance);
    QFETCH(int, fuel);
    test::Fixture fixture;
    const Fleet f = addFleet();
    if (laterPlanned)
        QVERIFY(addVoyage(f.boat, day(1, 6, 2026), hour(9), QStringLiteral("Plan"), voyages::kPlanned) > 0);
    if (firstLegWithoutFuel) {
        QVERIFY(readLeg(f.latestFirst.key));
        VIA::LTSCOMBINI = 0;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    const qint32 voyage = latest ? f.latest : f.older;
    const qint32 other = latest ? f.older : f.latest;
    const int otherRows = rowsOfVoyage(other);
    // deleteVoyage takes the voyage from the header buffer, so this read comes after the set-up
    // that adds another voyage.
    QVERIFY(readVoyage(voyage));
    fixture.port().answer({true, true});
    QVERIFY(voyages::deleteVoyage());
    QCOMPARE(fixture.port().captions(), QStringList({"Confirmar Borrado", "Eliminar travesía"}));
    QVERIFY(!readVoyage(voyage));
    QCOMPARE(rowsOfVoyage(voyage), 0);
    QCOMPARE(rowsOfVoyage(other), otherRows);
    QCOMPARE(boatReadings(f.boat), (Readings{hours, distance, fuel}));
    // The engine and the drive leg follow the boat's hours and distance only when those go back;
    // otherwise they read 0.00.
    QCOMPARE(engineHours(f.engine), latest ? hours : QStringLiteral("0.00"));
    QCOMPARE(driveLegDistance(f.driveLeg), latest ? distance : QStringLiteral("0.00"));
}

// The deletion and the boat's new readings stand or fall together: when the boat's write is
// refused, the voyage's rows are all there again.
void VoyageRoutinesTest::refusedBoatWriteKeepsTheVoyage()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const QList<int> before = allRows();
    const Readings readings = boatReadings(f.boat);
    QVERIFY(execute("UPDATE BARCOS SET ESTADOCPRA='Z'"));   // a value its rule refuses
    QVERIFY(readVoyage(f.latest));
    fixture.port().answerYes();
    QVERIFY(!voyages::deleteVoyage());
    QCOMPARE(fixture.port().messages().size(), 2);   // message 9, then the rule's
    QCOMPARE(allRows(), before);
    QCOMPARE(boatReadings(f.boat), readings);
    // After the refusal the caller can go on with the same voyage without reading it again.
    QCOMPARE(VCB::CODIDENTVIAJE.get(), f.latest);   // still the voyage in the buffer
}

// Expected in the order Ana, Berta, Carla, Dora. Carla's position is level 5, so after the fact
// her licence is left blank. Dora's position 99 does not exist, so its name is empty, yet she
// keeps her licence although her own crew row says level 7.
void VoyageRoutinesTest::defaultCrew_data()
{
    QTest::addColumn<bool>("planned");
    QTest::addColumn<QStringList>("licences");
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<QList<int>>("ratings");
    const QStringList positions{"Patrón", "Marinero", "Invitado", ""};
    QTest::newRow("after the fact: no licence above level 4")
        << false << QStringList{"Timonel A", "Timonel B", "", "Timonel D"} << positions << QList<int>{5, 5, 5, 5};
    QTest::newRow("planned: every licence")
        << true << QStringList{"Timonel A", "Timonel B", "Timonel C", "Timonel D"} << positions << QList<int>{0, 0, 0, 0};
}

void VoyageRoutinesTest::defaultCrew()
{
    QFETCH(bool, planned);
    QFETCH(QStringList, licences);
    QFETCH(QStringList, positions);
    QFETCH(QList<int>, ratings);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 other = addBoat(QStringLiteral("Otra"), "0", "0", 0);
    // Returns the new position's number, or 0 if the insert failed. QVERIFY returns without a
    // value, so it cannot be used in a lambda that has to give one back.
    const auto position = [](const char* name, int level) {
        CARGOS.clear();
        CTP::DESCARGO = name;
        CTP::NIVEL = level;
        return Access::CARGOS.Insert() == sys::Benign ? qint32(CTP::CARGO.get()) : 0;
    };
    const auto person = [](const char* name, const char* licence) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = name;
        TRI::HABINAU = licence;
        TRI::SEXO = "F";
        return Access::TRIPULANTES.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
    };
    // The level is passed apart from the position, so that Dora can have level 7 with a position
    // that has no row.
    const auto member = [](qint32 boat, qint32 person, qint32 position, int level) {
        TRIPXDEF.clear();
        TPF::CODIDENT = boat;
        TPF::CODIDENTTRIPU = person;
        TPF::CARGO = position;
        TPF::NIVEL = level;
        return Access::TRIPXDEF.Insert() == sys::Benign;
    };
    const qint32 skipper = position("Patrón", 1), sailor = position("Marinero", 2), guest = position("Invitado", 5);
    // added out of order: the crew comes in hierarchy order; the missing position
    // counts as level 0 for the licence
    QVERIFY(member(boat, person("Carla", "Timonel C"), guest, 5));
    QVERIFY(member(boat, person("Ana", "Timonel A"), skipper, 1));
    QVERIFY(member(boat, person("Dora", "Timonel D"), 99, 7));
    QVERIFY(member(boat, person("Berta", "Timonel B"), sailor, 2));
    // Another boat's member in the same position, who must not turn up in the copied crew.
    QVERIFY(member(other, person("Eva", "Timonel E"), skipper, 1));

    // No voyage 40 is added here: the copy needs only the number to write its rows under.
    QVERIFY(voyages::copyDefaultCrew(40, boat, planned ? voyages::CrewRules::Planned : voyages::CrewRules::AfterTheFact));
    QStringList gotLicences, gotPositions;
    QList<int> gotRatings;
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = 40;
    Access::VIAJESPASA.ClearKey(PAS::PORVIAJEYCARGO, 2);
    Access::VIAJESPASA.SetKeyFrom(PAS::PORVIAJEYCARGO);
    // Rows come in key order, so the first one of another voyage, or the end of the table, ends
    // the crew. The lists then check number and order as well as contents.
    while (Access::VIAJESPASA.TryNext() == sys::Benign && PAS::CODIDENTVIAJE.get() == 40) {
        gotLicences << PAS::HABINAU.get();
        gotPositions << PAS::DESCCARGO.get();
        gotRatings << int(PAS::PUNTAJE.get());
    }
    QCOMPARE(gotLicences, licences);
    QCOMPARE(gotPositions, positions);
    QCOMPARE(gotRatings, ratings);
}

// The period starts on the first of today's month, and last year's on the first of the same month
// a year before. For 29 February 2028 that gives 1 February 2027, though 2027 has no 29 February.
void VoyageRoutinesTest::period_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("lastYear");
    QTest::newRow("13 December") << day(13, 12, 2026) << day(1, 12, 2026) << day(1, 12, 2025);
    QTest::newRow("1 January") << day(1, 1, 2027) << day(1, 1, 2027) << day(1, 1, 2026);
    QTest::newRow("29 February") << day(29, 2, 2028) << day(1, 2, 2028) << day(1, 2, 2027);
}

void VoyageRoutinesTest::period()
{
    QFETCH(qint32, today);
    QFETCH(qint32, start);
    QFETCH(qint32, lastYear);
    QCOMPARE(voyages::periodStart(today), start);
    QCOMPARE(voyages::lastYearStart(today), lastYear);
    // Both ends belong to the period: its first day and today are listed.
    QVERIFY(voyages::listedInPeriod(start, QString(), start, today));
    QVERIFY(voyages::listedInPeriod(today, QStringLiteral("A"), start, today));
    // State P is left out even when its date lies within the period, while A is listed.
    QVERIFY(!voyages::listedInPeriod(today, QStringLiteral("P"), start, today));
    // A start of 0 opens the period downwards only: day 1 is listed, but tomorrow is still too
    // late.
    QVERIFY(!voyages::listedInPeriod(today + 1, QString(), 0, today));
    QVERIFY(!voyages::listedInPeriod(start - 1, QString(), start, today));
    QVERIFY(voyages::listedInPeriod(1, QString(), 0, today));
}

KELN_TEST_MAIN(VoyageRoutinesTest)
#include "tst_voyage_routines.moc"
