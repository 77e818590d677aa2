// A voyage between two legs: its totals as a table of cases, its window and a
// leg's detail driven as the owner drives them, and the next leg: its key, its
// checks, what "Partir" writes in one transaction and the end of the voyage.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "underway_data.h"

#include "stats/voyage_measure.h"
#include "voyages/crew_on_board.h"
#include "underway/between_legs.h"
#include "underway/close_voyage.h"
#include "underway/departure.h"
#include "underway/leg_window_parts.h"
#include "underway/live_state.h"
#include "underway/next_leg.h"

#include "platform/db/version_read.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/report_document.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace underwaytest;
using namespace KELN7;

namespace {

const QString betweenLegs = QStringLiteral("VentanaDetalleTravesiaActual");
const QString nextLeg = QStringLiteral("VentanaNuevoTramoTravesiaActual");
const QString weather = QStringLiteral("TravesiaActualPaso2NuevoTramo");

int legWindows = 0;
void legWindow() { ++legWindows; }
// The consumption window of a leg, as a correction of its fuel.
void correctConsumption()
{
    VIAJESTRA.clear();
    voyages::putLegKey({qint32(MOD::CODIDENTVIAJE.get()), qint32(MOD::LUGPARTIDA.get()), qint32(MOD::FECHA.get()),
                        qint32(MOD::HORA.get())});
    if (Access::VIAJESTRA.Fetch(VIA::PORVIAJE) == sys::Benign) {
        VIA::COMBCONSUMO.setText(QStringLiteral("55"));
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
}

ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

bool showsText(ui::Window& w, const QString& text)
{
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(&w))
            return true;
    return false;
}

// Types a place code and leaves the entry, as its rule acts then.
void place(ui::Window& w, const db::Field& field, const QString& code)
{
    test::type(asForm(w), field, code);
    QLineEdit* e = test::entry(asForm(w), field);
    QTest::keyClick(e, Qt::Key_Tab);
    // a window opened from another's button may not hold the focus offscreen
    if (e->isModified())
        emit e->editingFinished();
}

const qint32 d = day(14, 12, 2026);

// A departed leg as its fields keep it once closed.
struct DoneLeg {
    voyages::LegKey key;
    qint32 destination = 0;
    qint32 departed = 0, departedAt = 0;   // real departure (0: never departed)
    qint32 arrived = 0, arrivedAt = 0;
    qint64 stopped = 0;                    // minutes
    const char* start = "0";               // distance counter at departure
    const char* end = "0";                 // and at the arrival
    const char* fuel = "0";
};

bool addDoneLeg(const DoneLeg& l)
{
    VIAJESTRA.clear();
    voyages::putLegKey(l.key);
    VIA::CODLUGDESTINO = l.destination;
    VIA::FECREAPAR = l.departed;
    VIA::HORREAPAR = l.departedAt;
    VIA::FECREAMOT = l.departed;
    VIA::HORREAMOT = l.departedAt;
    VIA::FECHALLEGADA = l.arrived;
    VIA::HORALLEGADA = l.arrivedAt;
    VIA::TIEDETE = l.stopped;
    VIA::KMINICIAL.setText(QString::fromLatin1(l.start));
    VIA::KMSUSO.setText(QString::fromLatin1(l.end));
    VIA::COMBCONSUMO.setText(QString::fromLatin1(l.fuel));
    return Access::VIAJESTRA.Insert() == sys::Benign;
}

// The voyage Gaviota sails between legs: its header at 09:30 of the 14th, its
// first leg from Olivos to Colonia (10:00 to 18:00, half an hour stopped, 40.5 of
// distance, 40 litres) closed. Another boat, Petrel, is the current one.
struct BetweenLegs {
    qint32 boat = 0, other = 0, olivos = 0, colonia = 0, carmelo = 0, voyage = 0;
    DoneLeg first;
};

BetweenLegs betweenLegsVoyage()
{
    BetweenLegs b;
    b.boat = addBoat(QStringLiteral("Gaviota"), "120.45", "5250.50", 260);
    b.other = addBoat(QStringLiteral("Petrel"), "10.00", "50.00", 40);
    b.olivos = addPlace(QStringLiteral("Olivos"));
    b.colonia = addPlace(QStringLiteral("Colonia"));
    b.carmelo = addPlace(QStringLiteral("Carmelo"));
    GLO::NROINTERNO = b.other;
    GLO::NOMBRE = "Petrel";
    b.voyage = addVoyage(b.boat, d, hour(9, 30), QStringLiteral("A Colonia y Carmelo"), "A");
    b.first = {{b.voyage, b.olivos, d, hour(9, 30)}, b.colonia, d, hour(10), d, hour(18), 30, "5210.00", "5250.50",
               "40"};
    addDoneLeg(b.first);
    for (db::Table* t : {&VIAJESCAB, &VIAJESTRA, &VIAJESDET, &VIAJESFOT, &VIAJESROL, &VIAJESST, &VIAMOVPA,
                         &VIAJESDT, &VIAJESMP, &VIAJESPASA, &BARCOS})
        t->access().UseFile();
    db::setNowForTests(QDateTime(db::dateOf(d + 1), QTime(9, 0)));
    return b;
}

QStringList snapshot()
{
    return snapshotOf({"VIAJESCAB", "VIAJESTRA", "VIAJESDET", "VIAJESFOT", "VIAJESROL", "VIAJESST", "VIAMOVPA",
                       "VIAJESDT", "VIAJESMP", "VIAJESPASA", "BARCOS"});
}

QString shownText(ui::Window& w, const QString& prompt)
{
    // the value beside a prompt of a grid
    for (QGridLayout* grid : w.findChildren<QGridLayout*>())
        for (int i = 0; i < grid->count(); ++i) {
            auto* l = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
            if (!l || l->text() != prompt)
                continue;
            int row, column, rs, cs;
            grid->getItemPosition(grid->indexOf(l), &row, &column, &rs, &cs);
            if (QLayoutItem* next = grid->itemAtPosition(row, column + 1))
                if (auto* value = qobject_cast<QLabel*>(next->widget()))
                    return value->text();
        }
    return {};
}

bool hasEntryAt(const voyages::LegKey& k)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = k.voyage;
    VDT::FECHA = k.date;
    VDT::HORA = k.time;
    VDT::CODLUGAR = k.place;
    return Access::VIAJESDET.TryFetch(VDT::PORVIAJE) == sys::Benign;
}

// The legs of the voyage in departure order, as keys.
QList<voyages::LegKey> legsOf(qint32 voyage)
{
    QList<voyages::LegKey> legs;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
    while (Access::VIAJESTRA.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
        legs << voyages::keyOfLeg();
    return legs;
}

} // namespace

Q_DECLARE_METATYPE(DoneLeg)

class BetweenLegsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::registerProcedure("VentanaTramoTravesiaActual", &legWindow);
        ui::registerProcedure("TramoTravesiaActualConsumos", &correctConsumption);
    }
    void init()
    {
        legWindows = 0;
        underway::clearModuleLeg();
        db::Store::setLockWait(200);
    }
    void cleanup() { db::setNowForTests({}); }

    void totals_data();
    void totals();
    void windowShowsTheVoyage();
    void nothingArrivedYet();
    void oneDurationWithTheStatistics();
    void correctedConsumptionChangesTheTotals();
    void newLegDeparts();
    void partirRefused_data();
    void partirRefused();
    void weatherCancelledLeavesAKeyOnlyRow();
    void weatherFollowsTheEmbarkationChosen();
    void engineStartHidesTheFinishButton();
    void finishTheVoyage_data();
    void finishTheVoyage();
    void plannedLegsSailedInTurn();
    void plannedLegShownWhole();
    void plannedLegChangedElsewhereIsHeldTo();
    void plannedLegRecordedByHandCounts();
    void crewChangeAfterTheLastArrival_data();
    void crewChangeAfterTheLastArrival();
    void failedPartirLeavesTheDataAsBefore();
};

void BetweenLegsTest::totals_data()
{
    QTest::addColumn<QList<DoneLeg>>("more");   // legs besides the first
    QTest::addColumn<QStringList>("figures");   // under way, stopped, moving, whole voyage
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<qint32>("latestArrival");   // time on the 14th
    const voyages::LegKey second{0, 0, d, hour(19)};
    // the whole voyage counts from its first leg's departure (10:00), not from the
    // moment it was opened (09:30)
    QTest::newRow("one leg of 8 h, header half an hour before")
        << QList<DoneLeg>{} << QStringList{"|08|", "||30", "|07|30", "|08|"} << "40.50" << "40" << hour(18);
    // The second leg leaves at 19:00 and arrives earlier in the day than the
    // first: the later arrival of the date is the voyage's.
    QTest::newRow("two arrivals on one date: the later time wins")
        << QList<DoneLeg>{{second, 0, d, hour(11), d, hour(17), 0, "5250.50", "5260.50", "9.5"}}
        << QStringList{"|14|", "||30", "|13|30", "|08|"} << "50.50" << "49.5" << hour(18);
    // (a leg with an arrival was sailed, departure stamped or not: see
    // plannedLegRecordedByHandCounts)
    QTest::newRow("a plan's undeparted legs add nothing")
        << QList<DoneLeg>{{second, 0, 0, 0, 0, 0, 45, "0", "900.00", "70"}}
        << QStringList{"|08|", "||30", "|07|30", "|08|"} << "40.50" << "40" << hour(18);
    QTest::newRow("a departed leg not arrived adds nothing")
        << QList<DoneLeg>{{second, 0, d, hour(19), 0, 0, 15, "5250.50", "0", "12"}}
        << QStringList{"|08|", "||30", "|07|30", "|08|"} << "40.50" << "40" << hour(18);
    // The second leg is stamped in at 21:59:36: 2 h 59 min 36 s are 2 h 59, never
    // 3 h. Under way 8 h + 2 h 59 = 10 h 59; stopped 30 + 30 min; moving 9 h 59;
    // the voyage from 10:00:00 to 21:59:36, 11 h 59.
    QTest::newRow("a minute counts once it is over")
        << QList<DoneLeg>{{second, 0, d, hour(19), d, db::timeOf(21, 59, 36), 30, "5250.50", "5260.50", "9.5"}}
        << QStringList{"|10|59", "|01|", "|09|59", "|11|59"} << "50.50" << "49.5" << db::timeOf(21, 59, 36);
    QTest::newRow("a day and more")
        << QList<DoneLeg>{{second, 0, d, hour(19), d + 1, hour(20, 15), 75, "5250.50", "5300.00", "60"}}
        << QStringList{"1|09|15", "|01|45", "1|07|30", "1|10|15"} << "90.00" << "100" << 0;
}

void BetweenLegsTest::totals()
{
    QFETCH(QList<DoneLeg>, more);
    QFETCH(QStringList, figures);
    QFETCH(QString, distance);
    QFETCH(QString, fuel);
    QFETCH(qint32, latestArrival);
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    for (DoneLeg l : more) {
        l.key.voyage = b.voyage;
        l.key.place = b.colonia;
        l.destination = b.carmelo;
        QVERIFY(addDoneLeg(l));
    }
    db::setNowForTests(QDateTime(db::dateOf(d + 2), QTime(9, 0)));
    const underway::VoyageTotals t = underway::voyageTotals(b.voyage);
    QCOMPARE(t.distance.toString(), distance);
    QCOMPARE(QString::number(t.fuel.toDouble()), fuel);
    if (latestArrival)
        QCOMPARE(t.latestArrival, (voyages::Moment{d, latestArrival}));

    // As the window shows them, the entry opening it.
    test::WindowScript script;
    script.then(betweenLegs, [&](ui::Window& w) {
        QCOMPARE(w.findChild<underway::LegTimesGrid*>()->figures(), figures);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
}

void BetweenLegsTest::windowShowsTheVoyage()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    test::WindowScript script;
    script.then(betweenLegs, [&](ui::Window& w) {
        // the voyage's own boat, not the current one
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesía actual del Gaviota"));
        // the voyage's departure is its first leg's, 10:00 (the voyage was opened at
        // 09:30): the whole voyage's time counts from there
        QCOMPARE(shownText(w, QStringLiteral("Partida:")), QStringLiteral("14/12/2026  10:00:00"));
        QCOMPARE(shownText(w, QStringLiteral("Arribo a destino:")), QStringLiteral("14/12/2026  18:00:00"));
        QCOMPARE(shownText(w, QStringLiteral("Distancia recorrida:")), QStringLiteral("40.50"));
        QCOMPARE(shownText(w, QStringLiteral("Combustible utilizado")), QStringLiteral("40"));
        ui::BrowseList* list = w.findChild<ui::BrowseList*>();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->cellText(0, 0).trimmed(), QStringLiteral("14/12/2026"));
        QCOMPARE(list->cellText(0, 1).trimmed(), QStringLiteral("10:00"));
        QCOMPARE(list->cellText(0, 2), QStringLiteral("Olivos"));
        QCOMPARE(list->cellText(0, 5), QStringLiteral("Colonia"));
        QCOMPARE(list->headerGroup(4), QStringLiteral("Destino"));
        test::click(w, QStringLiteral("Datos del rol original"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("No hay rol ingresado!"));
        test::click(w, QStringLiteral("Agregar nuevo tramo / Finalizar travesía"));
        QVERIFY(!w.isVisible());
    });
    // The next leg leaves from where the last one arrived.
    script.then(nextLeg, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nuevo tramo de travesía del Gaviota"));
        QCOMPARE(test::entry(asForm(w), VIA::CODLUGPARTIDA)->text().trimmed(), QString::number(b.colonia));
        QVERIFY(showsText(w, QStringLiteral("Colonia")));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::BetweenLegs);
}

// Opened at 09:55:09, the voyage left at 09:57:51 and arrived at 16:30:00: 6 h
// 32 min 09 s from its first leg's departure, 6 h 32 to the minute, in the live
// logbook between legs as in the statistics (not 6 h 35 from 09:55:09).
void BetweenLegsTest::oneDurationWithTheStatistics()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const qint32 opened = db::timeOf(9, 55) + 900, left = db::timeOf(9, 57) + 5100;   // the seconds in hundredths
    const qint32 voyage = addVoyage(b.boat, d + 5, opened, QStringLiteral("Con segundos"));
    QVERIFY(addDoneLeg({{voyage, b.olivos, d + 5, opened}, b.colonia, d + 5, left, d + 5, hour(16, 30), 0, "0", "10",
                        "5"}));
    QCOMPARE(underway::voyageTotals(voyage).whole, 392);
    const stats::VoyageMeasure m = stats::measureVoyage(stats::readVoyageRecords(voyage, {d + 5, opened}));
    QCOMPARE(m.durationMinutes.value_or(-1), 392);
    QCOMPARE(m.start, (voyages::Moment{d + 5, left}));
}

// Every arrival later than now: the logbook has no leg to show, and the next leg
// keeps the departure place of the last leg read.
void BetweenLegsTest::nothingArrivedYet()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    db::setNowForTests(QDateTime(db::dateOf(d), QTime(17, 0)));
    test::WindowScript script;
    script.then(betweenLegs, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Registros de bitácora"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("No hay tramo de travesía ingresado!"));
        test::click(w, QStringLiteral("Agregar nuevo tramo / Finalizar travesía"));
    });
    script.then(nextLeg, [&](ui::Window& w) {
        QCOMPARE(test::entry(asForm(w), VIA::CODLUGPARTIDA)->text().trimmed(), QString::number(b.olivos));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
}

void BetweenLegsTest::correctedConsumptionChangesTheTotals()
{
    test::Fixture fixture;
    betweenLegsVoyage();
    test::WindowScript script;
    script.then(betweenLegs, [&](ui::Window& w) {
        QCOMPARE(shownText(w, QStringLiteral("Combustible utilizado")), QStringLiteral("40"));
        test::click(w, QStringLiteral("Ver tramo seleccionado"));
        QCOMPARE(shownText(w, QStringLiteral("Combustible utilizado")), QStringLiteral("55"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    script.then(QStringLiteral("DetalleTramoTravesia"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Tramo de la travesía actual Gaviota"));
        QVERIFY(showsText(w, QStringLiteral("FINALIZADO")));
        QCOMPARE(w.findChild<underway::LegTimesGrid*>()->figures(), (QStringList{"|08|", "||30", "|07|30"}));
        test::click(w, QStringLiteral("Cargar consumos"));
        test::click(w, QStringLiteral("Listo"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
}

// Opened at 10:00 and left; opened again a minute later, a leg to Carmelo with a
// weather row; "Partir" at 10:06: the leg is keyed by its window's opening.
void BetweenLegsTest::newLegDeparts()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    db::setNowForTests(QDateTime(db::dateOf(d + 1), QTime(10, 0)));
    test::WindowScript script;
    script.then(betweenLegs, [](ui::Window& w) { test::click(w, QStringLiteral("Agregar nuevo tramo / Finalizar travesía")); });
    script.then(nextLeg, [&](ui::Window& w) {
        place(w, VIA::CODLUGDESTINO, QString::number(b.carmelo));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    script.then(weather, [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(hasEntryAt({b.voyage, b.colonia, d + 1, hour(10)}));   // the weather row stays

    db::setNowForTests(QDateTime(db::dateOf(d + 1), QTime(10, 1)));
    script.then(betweenLegs, [](ui::Window& w) { test::click(w, QStringLiteral("Agregar nuevo tramo / Finalizar travesía")); });
    script.then(nextLeg, [&](ui::Window& w) {
        QCOMPARE(stepMarks(w), (QStringList{"Pendiente", "Pendiente"}));
        place(w, VIA::CODLUGDESTINO, QString::number(b.carmelo));
        QVERIFY(showsText(w, QStringLiteral("Carmelo")));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        QCOMPARE(stepMarks(w), (QStringList{"Pendiente", "Hecho"}));
        db::setNowForTests(QDateTime(db::dateOf(d + 1), QTime(10, 6)));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    script.then(weather, [](ui::Window& w) {
        test::type(asForm(w), VDT::CUADVTO, QStringLiteral("NE"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);

    const voyages::LegKey leg{b.voyage, b.colonia, d + 1, hour(10, 1)};
    QCOMPARE(legsOf(b.voyage), (QList<voyages::LegKey>{b.first.key, leg}));
    QVERIFY(underway::fetchLeg(leg));
    QCOMPARE(VIA::CODLUGDESTINO.get(), qint64(b.carmelo));
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VIA::FECREAPAR.get(), qint64(d + 1));
    QCOMPARE(VIA::HORREAPAR.get(), qint64(hour(10, 6)));
    // no engine start recorded: the engine started at the departure
    QCOMPARE(VIA::FECREAMOT.get(), qint64(d + 1));
    QCOMPARE(VIA::HORREAMOT.get(), qint64(hour(10, 6)));
    // the voyage's boat, not the current one
    QCOMPARE(VIA::LTSCOMBINI.get(), 260);
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("5250.50"));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("120.45"));
    QVERIFY(hasEntryAt(leg));
    QCOMPARE(VDT::CUADVTO.get().trimmed(), QStringLiteral("NE"));

    // The entry now opens the leg under way.
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    QCOMPARE(legWindows, 1);
    QCOMPARE(MOD::HORA.get(), qint64(hour(10, 1)));
}

void BetweenLegsTest::partirRefused_data()
{
    QTest::addColumn<QString>("embarkation");   // "" the one proposed
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("message");
    QTest::newRow("no embarkation") << "0" << "carmelo" << "Lugar de embarque inválido!";
    QTest::newRow("unknown embarkation") << "999" << "carmelo" << "Lugar de embarque inválido!";
    QTest::newRow("no destination") << "" << "0" << "Lugar de destino inválido!";
    QTest::newRow("unknown destination") << "" << "-4" << "Lugar de destino inválido!";
}

void BetweenLegsTest::partirRefused()
{
    QFETCH(QString, embarkation);
    QFETCH(QString, destination);
    QFETCH(QString, message);
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const QStringList before = snapshot();
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        if (!embarkation.isEmpty())
            place(w, VIA::CODLUGPARTIDA, embarkation);
        test::type(asForm(w), VIA::CODLUGDESTINO,
                   destination == QLatin1String("carmelo") ? QString::number(b.carmelo) : destination);
        asForm(w).save();
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, message);
        // no pick list was offered for a code that names nothing
        test::click(w, QStringLiteral("Cancelar"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(snapshot(), before);
}

void BetweenLegsTest::weatherCancelledLeavesAKeyOnlyRow()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        // a code that names no place still shows the check list, but gives no weather
        place(w, VIA::CODLUGDESTINO, QString::number(b.olivos));
        place(w, VIA::CODLUGPARTIDA, QStringLiteral("999"));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Debe completar el lugar de embarque antes de hacer este paso!"));
        place(w, VIA::CODLUGPARTIDA, QString::number(b.carmelo));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        QCOMPARE(stepMarks(w), (QStringList{"Pendiente", "Hecho"}));
        test::click(w, QStringLiteral("Cancelar"));
    });
    script.then(weather, [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Datos meteorológicos"));
        test::type(asForm(w), VDT::CONDTIEMPO, QStringLiteral("Nublado"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(hasEntryAt({b.voyage, b.carmelo, d + 1, hour(9)}));
    QCOMPARE(VDT::CONDTIEMPO.get().trimmed(), QString());
    QCOMPARE(legsOf(b.voyage).size(), 1);
}

// Weather taken at Colonia, then the embarkation changed to Carmelo: the row is
// the leg's departure entry once it departs.
void BetweenLegsTest::weatherFollowsTheEmbarkationChosen()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        place(w, VIA::CODLUGDESTINO, QString::number(b.olivos));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        place(w, VIA::CODLUGPARTIDA, QString::number(b.carmelo));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    script.then(weather, [](ui::Window& w) {
        test::type(asForm(w), VDT::CONDTIEMPO, QStringLiteral("Despejado"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(!hasEntryAt({b.voyage, b.colonia, d + 1, hour(9)}));
    QVERIFY(hasEntryAt({b.voyage, b.carmelo, d + 1, hour(9)}));
    QCOMPARE(VDT::CONDTIEMPO.get().trimmed(), QStringLiteral("Despejado"));
    QCOMPARE(legsOf(b.voyage).last(), (voyages::LegKey{b.voyage, b.carmelo, d + 1, hour(9)}));
}

void BetweenLegsTest::engineStartHidesTheFinishButton()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const QString finish = QStringLiteral("Dar por finalizada la travesía, no hay más tramos !!");
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        // the check list shows once both places are given
        QVERIFY(!test::button(w, QStringLiteral("Partir"))->isVisibleTo(&w));
        place(w, VIA::CODLUGDESTINO, QString::number(b.carmelo));
        QVERIFY(test::button(w, QStringLiteral("Partir"))->isVisibleTo(&w));
        QVERIFY(test::button(w, finish)->isVisibleTo(&w));
        test::click(w, QStringLiteral("Arranque del motor"));
        QVERIFY(!test::button(w, finish)->isVisibleTo(&w));
        QCOMPARE(stepMarks(w), (QStringList{"Hecho", "Pendiente"}));
        db::setNowForTests(QDateTime(db::dateOf(d + 1), QTime(9, 20)));
        test::click(w, QStringLiteral("Partir"));
    });
    script.then(QStringLiteral("TravesiaActualPaso1"), [](ui::Window& w) {
        QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        edits[1]->setText(QStringLiteral("08:50"));
        edits[1]->setModified(true);
        test::click(w, QStringLiteral("Listo"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(underway::fetchLeg({b.voyage, b.colonia, d + 1, hour(9)}));
    QCOMPARE(VIA::HORREAMOT.get(), qint64(hour(8, 50)));
    QCOMPARE(VIA::HORREAPAR.get(), qint64(hour(9, 20)));
}

void BetweenLegsTest::finishTheVoyage_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("refusal");   // of the write: refused, or the voyage gone meanwhile
    QTest::newRow("answered No: nothing changes") << false << "";
    QTest::newRow("answered Yes: the voyage ends") << true << "";
    QTest::newRow("its write refused: said, the window stays") << true << "refused";
    QTest::newRow("the voyage gone: said, the window stays") << true << "gone";
}

void BetweenLegsTest::finishTheVoyage()
{
    QFETCH(bool, yes);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const bool ends = yes && refusal.isEmpty();
    fixture.port().answer({yes});
    std::optional<FailingWrites> refused;
    if (refusal == QLatin1String("refused")) {
        refused.emplace("VIAJESCAB", "UPDATE");
        QVERIFY(refused->installed());
    }
    QStringList before;
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        if (refusal == QLatin1String("gone"))
            QVERIFY(execute(QStringLiteral("DELETE FROM VIAJESCAB WHERE CODIDENTVIAJE = %1")
                                .arg(b.voyage)
                                .toUtf8()
                                .constData()));
        before = snapshot();
        test::click(w, QStringLiteral("Dar por finalizada la travesía, no hay más tramos !!"));
        QCOMPARE(fixture.port().messages().first().caption,
                 QStringLiteral("Confirmación de finalización de la travesía"));
        QCOMPARE(fixture.port().messages().size(), yes && !refusal.isEmpty() ? 2 : 1);
        if (refusal == QLatin1String("refused"))
            QCOMPARE(fixture.port().last().caption, QStringLiteral("Registro no fue Actualizado"));
        if (refusal == QLatin1String("gone"))
            QCOMPARE(fixture.port().last().text, QStringLiteral("No hay travesía seleccionada"));
        QCOMPARE(w.isVisible(), !ends);
        if (!ends)
            test::click(w, QStringLiteral("Cancelar"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCancelled));
    if (!ends) {
        QCOMPARE(snapshot(), before);
        return;
    }
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
    QVERIFY(readVoyage(b.voyage));
    QCOMPARE(VCB::MARACTU.get(), QString());
    QCOMPARE(legsOf(b.voyage).size(), 1);
}

// The plan's next leg changed by another station while the new-leg window shows
// it: "Partir" says so (message 7) and writes nothing; the window shows the leg as
// stored now, and the next "Partir" sails it with the other station's change kept.
void BetweenLegsTest::plannedLegChangedElsewhereIsHeldTo()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const voyages::LegKey planned{b.voyage, b.colonia, d + 1, hour(10)};
    VIAJESTRA.clear();
    voyages::putLegKey(planned);
    VIA::CODLUGDESTINO = b.carmelo;
    VIA::MARACTU = voyages::kPlanned;
    QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    const QString changedElsewhere = QStringLiteral(
        "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto or "
        "Ctrl+' para restaurar sus cambios.");
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        {
            const db::KeptFile kept(Access::VIAJESTRA);
            QVERIFY(underway::fetchLeg(planned));
            VIA::OBSERV = "Notas de otra estación";
            QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
        }
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{changedElsewhere});
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    const voyages::LegKey sailed{b.voyage, b.colonia, d + 1, hour(9)};
    QVERIFY(underway::fetchLeg(sailed));
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Notas de otra estación"));
    QCOMPARE(fixture.port().texts().count(changedElsewhere), 1);
}

// A plan of three legs carried out: its first leg, Olivos to Colonia, is closed;
// the plan goes on from Colonia to Carmelo on the 15th at 10:00, with its
// itinerary and its notes at the departure, and from Carmelo to Olivos on the 16th.
// The next leg is the plan's next leg, its places taken from it: "Partir" at 09:00
// on the 15th sails it, keyed by that moment, with all the plan kept for it and
// the weather taken in the window. Until then, and once closed, no report prints
// a leg never sailed; closing the voyage names the leg to Olivos, and it goes.
void BetweenLegsTest::plannedLegsSailedInTurn()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const voyages::LegKey second{b.voyage, b.colonia, d + 1, hour(10)}, third{b.voyage, b.carmelo, d + 2, hour(10)};
    for (const auto& [leg, to] : {std::pair{second, b.carmelo}, std::pair{third, b.olivos}}) {
        VIAJESTRA.clear();
        voyages::putLegKey(leg);
        VIA::CODLUGDESTINO = to;
        VIA::MARACTU = voyages::kPlanned;
        QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = leg.voyage;
        VIR::CODLUGPARTIDA = leg.place;
        VIR::FECHAPARTIDA = leg.date;
        VIR::HORAPARTIDA = leg.time;
        VIR::ITIIDA = QStringLiteral("Por el canal");
        QCOMPARE(Access::VIAJESROL.Insert(), sys::Benign);
        QVERIFY(addEntry(leg.voyage, leg.date, leg.time, leg.place, QStringLiteral("Salida planificada")));
    }
    const auto legsPrinted = [&]() -> QStringList {
        readVoyage(b.voyage);
        ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesia"));
        QStringList legs;
        for (const ui::Page& page : fixture.printing().lastPreview().pages) {
            const QStringList texts = page.texts();
            for (qsizetype i = 0; i + 2 < texts.size(); ++i)
                if (texts.at(i) == QLatin1String("Partida:"))
                    legs << texts.at(i + 1) + QLatin1Char(' ') + texts.at(i + 2);
        }
        return legs;
    };
    QCOMPARE(legsPrinted(), QStringList{"14/12/2026 10:00"});

    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(test::entry(f, VIA::CODLUGPARTIDA)->text().trimmed(), QString::number(b.colonia));
        QCOMPARE(test::entry(f, VIA::CODLUGDESTINO)->text().trimmed(), QString::number(b.carmelo));
        QVERIFY(showsText(w, QStringLiteral("Colonia - Carmelo, partida prevista 15/12/2026 10:00")));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    script.then(weather, [](ui::Window& w) {
        test::type(asForm(w), VDT::CONDTIEMPO, QStringLiteral("Nublado"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);

    const voyages::LegKey sailed{b.voyage, b.colonia, d + 1, hour(9)};
    QCOMPARE(legsOf(b.voyage), (QList<voyages::LegKey>{b.first.key, sailed, third}));
    QVERIFY(underway::fetchLeg(sailed));
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VIA::CODLUGDESTINO.get(), qint64(b.carmelo));
    QCOMPARE((voyages::Moment{qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())}), (voyages::Moment{d + 1, hour(9)}));
    QVERIFY(underway::readCrewList(sailed));
    QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Por el canal"));
    // one departure entry: the plan's notes with the weather taken
    QVERIFY(hasEntryAt(sailed));
    QCOMPARE(VDT::NOTAS.get(), QStringLiteral("Salida planificada"));
    QCOMPARE(VDT::CONDTIEMPO.get().trimmed(), QStringLiteral("Nublado"));
    QCOMPARE(voyagetest::rowsIn(VIAJESDET), 2);   // this leg's and the third's
    QCOMPARE(legsPrinted(), (QStringList{"14/12/2026 10:00", "15/12/2026 09:00"}));

    // it arrives and is closed; the voyage ends between legs
    QVERIFY(underway::fetchLeg(sailed));
    VIA::FECHALLEGADA = d + 1;
    VIA::HORALLEGADA = hour(15);
    VIA::MARACTU = voyages::kDone;
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    fixture.port().answer({true});
    QVERIFY(underway::finishVoyageBetweenLegs(b.voyage));
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Las singladuras planificadas que no se realizaron se eliminan al finalizar la travesía:|"
                            "Carmelo - Olivos, partida prevista 16/12/2026 10:00|¿Finaliza la travesía?"));
    QCOMPARE(legsOf(b.voyage), (QList<voyages::LegKey>{b.first.key, sailed}));
    QVERIFY(!underway::readCrewList(third));
    QVERIFY(!hasEntryAt(third));
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
    QCOMPARE(legsPrinted(), (QStringList{"14/12/2026 10:00", "15/12/2026 09:00"}));
}

// The plan's next leg named with long places: the window opens with the whole of
// its name in sight, the lines it wraps to included.
void BetweenLegsTest::plannedLegShownWhole()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const qint32 island = addPlace(QStringLiteral("Isla Martín García"));
    const qint32 colonia = addPlace(QStringLiteral("Colonia del Sacramento"));
    VIAJESTRA.clear();
    voyages::putLegKey({b.voyage, island, d + 1, hour(10)});
    VIA::CODLUGDESTINO = colonia;
    VIA::MARACTU = voyages::kPlanned;
    QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    const QString named = QStringLiteral("Isla Martín García - Colonia del Sacramento, partida prevista 15/12/2026 10:00");
    test::WindowScript script;
    script.then(nextLeg, [&](ui::Window& w) {
        QLabel* note = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == named)
                note = l;
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->height() >= note->heightForWidth(note->width()),
                 qPrintable(QStringLiteral("%1 high, its lines need %2").arg(note->height()).arg(note->heightForWidth(note->width()))));
        QVERIFY(w.rect().contains(QRect(note->mapTo(&w, QPoint(0, 0)), note->size())));
        test::click(w, QStringLiteral("Cancelar"));
    });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
}

// The plan's second leg was sailed without the live logbook and its arrival typed
// in the voyages window ("Arribos/Partidas"): it left no real departure and keeps
// the plan's letter. It was sailed all the same: from Colonia at 10:00 of the 15th
// (its planned departure) to Carmelo at 14:00, 25.00 of distance, 20 litres. Between
// legs and in every report the voyage has run 40.50 + 25.00 = 65.50 on 40 + 20 =
// 60 litres, and arrived last at 14:00 of the 15th.
void BetweenLegsTest::plannedLegRecordedByHandCounts()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const voyages::LegKey second{b.voyage, b.colonia, d + 1, hour(10)};
    QVERIFY(addDoneLeg({second, b.carmelo, 0, 0, d + 1, hour(14), 0, "5250.50", "5275.50", "20"}));
    QVERIFY(underway::fetchLeg(second));
    VIA::MARACTU = voyages::kPlanned;
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    db::setNowForTests(QDateTime(db::dateOf(d + 2), QTime(9, 0)));

    const underway::VoyageTotals t = underway::voyageTotals(b.voyage);
    QCOMPARE(t.distance.toString(), QStringLiteral("65.50"));
    QCOMPARE(QString::number(t.fuel.toDouble()), QStringLiteral("60"));
    QCOMPARE(t.latestArrival, (voyages::Moment{d + 1, hour(14)}));
    QCOMPARE(t.underWay, 8 * 60 + 4 * 60);

    const stats::VoyageMeasure m = stats::measureVoyage(stats::readVoyageRecords(b.voyage, {d, hour(9, 30)}));
    QCOMPARE(m.legs.size(), 2);
    QCOMPARE(m.all.distance.toString(), QStringLiteral("65.50"));
    QCOMPARE(QString::number(m.all.fuel.toDouble()), QStringLiteral("60"));
    QCOMPARE(m.end, (voyages::Moment{d + 1, hour(14)}));
}

// The only leg arrived at 18:00; Carla "embarked" at 18:30, between legs. While
// the voyage is under way a next leg may follow; it did not, and she sailed
// nothing: the voyage's crew leaves her out, and closing the voyage (between legs,
// or from the leg just closed) is refused naming the change, until it is gone. A
// change at 17:00, during the leg, closes.
void BetweenLegsTest::crewChangeAfterTheLastArrival_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("changedAt");   // minutes from midnight of the 14th
    QTest::newRow("between legs, after the arrival") << "between legs" << 18 * 60 + 30;
    QTest::newRow("after the leg, after the arrival") << "after the leg" << 18 * 60 + 30;
    QTest::newRow("between legs, during the leg") << "between legs" << 17 * 60;
}

void BetweenLegsTest::crewChangeAfterTheLastArrival()
{
    QFETCH(QString, closing);
    QFETCH(int, changedAt);
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    const qint32 carla = addPerson(QStringLiteral("Carla Paz"));
    VIAMOVPA.clear();
    VMP::CODIDENTVIAJE = b.voyage;
    VMP::CODLUGPARTIDA = b.olivos;
    VMP::FECHAPARTIDA = d;
    VMP::HORAPARTIDA = hour(9, 30);
    VMP::CODIDENTTRIPU = carla;
    VMP::CODMOV = "E";
    VMP::FECHMOV = d;
    VMP::HORAMOV = hour(changedAt / 60, changedAt % 60);
    QCOMPARE(Access::VIAMOVPA.Insert(), sys::Benign);
    const bool stray = changedAt > 18 * 60;
    QCOMPARE(voyages::voyageCrew(b.voyage).size(), stray ? 0 : 1);

    fixture.port().answer({true});
    if (closing == QLatin1String("between legs")) {
        QCOMPARE(underway::finishVoyageBetweenLegs(b.voyage), !stray);
    } else {
        db::VersionRead shown;
        if (voyagetest::readLeg(b.first.key))
            shown = test::versionNow(Access::VIAJESTRA);
        QCOMPARE(underway::finishVoyage(b.first.key, QStringLiteral("Llegamos"), shown), !stray);
    }
    QVERIFY(readVoyage(b.voyage));
    QCOMPARE(VCB::MARACTU.get(), stray ? QStringLiteral("A") : QString());
    if (stray)
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Hay cambios de tripulación posteriores al último arribo de la travesía (14/12/2026 "
                                "18:00): ningún tramo los sigue.|Embarcó Carla Paz el 14/12/2026 18:30|Bórrelos o "
                                "corríjalos antes de finalizar la travesía, o continúe con otro tramo."));
    else
        QVERIFY(fixture.port().isEmpty());
}

// "Partir" refused at its last write (the weather row following the leg): the leg
// is not written either, and the window stays open on what was typed.
void BetweenLegsTest::failedPartirLeavesTheDataAsBefore()
{
    test::Fixture fixture;
    const BetweenLegs b = betweenLegsVoyage();
    test::WindowScript script;
    QStringList before;
    script.then(nextLeg, [&](ui::Window& w) {
        place(w, VIA::CODLUGDESTINO, QString::number(b.olivos));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        before = snapshot();
        place(w, VIA::CODLUGPARTIDA, QString::number(b.carmelo));
        {
            FailingWrites refused("VIAJESDET", "UPDATE");
            QVERIFY(refused.installed());
            test::click(w, QStringLiteral("Partir"));
            QVERIFY(w.isVisible());
            QCOMPARE(snapshot(), before);
        }
        QCOMPARE(test::entry(asForm(w), VIA::CODLUGPARTIDA)->text().trimmed(), QString::number(b.carmelo));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    script.then(weather, [](ui::Window& w) { test::click(w, QStringLiteral("Datos meteorológicos")); });
    MOD::CODIDENTVIAJE = b.voyage;
    MOD::LUGPARTIDA = b.colonia;
    ui::callProcedure(nextLeg);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().texts().size() >= 1);
    QCOMPARE(legsOf(b.voyage).size(), 2);
    QVERIFY(hasEntryAt({b.voyage, b.carmelo, d + 1, hour(9)}));
}

KELN_TEST_MAIN(BetweenLegsTest)
#include "tst_between_legs.moc"
