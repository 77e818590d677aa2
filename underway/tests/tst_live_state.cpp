// Where the voyage under way stands, read from stored cases, and the window the
// entry opens for each.
#include "testsupport/test_main.h"
#include "underway_data.h"

#include "underway/live_state.h"

#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace underwaytest;
using underway::LiveState;

namespace {

// The windows of later steps of the voyage, as the entry opens them: each says it
// was opened and with which module leg.
QStringList windowsOpened;
// A plain copy in qint64, the type MOD values are compared in, which is why the tests cast their
// qint32 keys before comparing.
struct ModuleLeg {
    qint64 voyage, place, date, time;
};
// Holds the last opening and is not reset between cases, so read it after windowsOpened has shown
// that a window opened in the current case.
ModuleLeg moduleLegSeen;

void remember(const char* name)
{
    windowsOpened << QString::fromLatin1(name);
    using namespace KELN7;
    // Copied by value: whatever changes MOD after the procedure returns cannot alter what the test
    // compares.
    moduleLegSeen = {MOD::CODIDENTVIAJE.get(), MOD::LUGPARTIDA.get(), MOD::FECHA.get(), MOD::HORA.get()};
}
void legWindow() { remember("VentanaTramoTravesiaActual"); }

// A leg window that stays open beside the frame's other windows.
class OpenLegWindow : public ui::Window {
public:
    OpenLegWindow() : Window(QStringLiteral("VentanaTramoTravesiaActual")) { resize(300, 200); }
};
// Unlike legWindow, this opens a real window, so the menu test has a subwindow to count. It
// records the opening first, so the count grows once per start.
void openLegWindow()
{
    remember("VentanaTramoTravesiaActual");
    ui::run<OpenLegWindow>();
}
void betweenLegsWindow() { remember("VentanaDetalleTravesiaActual"); }
// Zero means the start procedure has not run; choosingAPlan resets it before each use.
qint64 planStarted = 0;
// The chosen plan's number arrives through MOD::VIAJEPLANI, not as an argument, so it is read
// while the call is running.
void startPlan() { planStarted = KELN7::MOD::VIAJEPLANI.get(); }

// Each value names a set of rows that store() writes. A new value needs a branch there and, to be
// exercised, a row in the data tables below.
enum class Case {
    Empty,
    OnlyPlanned,
    OtherBoatSailing,
    PreparingNoLegs,
    PreparingLegNotDeparted,
    PlanMadeCurrent,
    Sailing,
    Stopped,
    Arrived,
    ConsumptionLoaded,
    BetweenLegs,
};

// Keys of what store() wrote. What a case does not create stays 0: voyage is 0 for Empty and
// OnlyPlanned, although a done and a planned voyage exist there.
struct Stored {
    qint32 boat = 0, other = 0, olivos = 0, colonia = 0, voyage = 0;
    // 5 May 2026 at 09:15 falls between the done voyage of January and the planned one of June
    // that surround every case.
    qint32 date = day(5, 5, 2026), time = hour(9, 15);
    // Built from the fields as they stand, so call it after voyage and olivos are set; earlier it
    // would give a key with zeros.
    voyages::LegKey first() const { return {voyage, olivos, date, time}; }
};

// Writes the rows of one case and returns their keys. The tests create their Fixture first and
// then call this once, before anything reads the voyage.
Stored store(Case c)
{
    Stored s;
    s.boat = addBoat(QStringLiteral("Gaviota"), "100.00", "1000.00", 80);
    s.other = addBoat(QStringLiteral("Petrel"), "10.00", "50.00", 40);
    s.olivos = addPlace(QStringLiteral("Olivos"));
    s.colonia = addPlace(QStringLiteral("Colonia"));
    // Gaviota becomes the current boat, which is what makes a voyage of Petrel another boat's in
    // OtherBoatSailing.
    GLO::NROINTERNO = s.boat;
    // Done and planned voyages are around in every case.
    addVoyage(s.boat, day(1, 1, 2026), hour(8), QStringLiteral("Hecha"));
    // Its number is not kept in Stored, so a test that wants this plan has to find it another way,
    // as choosingAPlan does by its description.
    addVoyage(s.boat, day(1, 6, 2026), hour(8), QStringLiteral("Planificada"), "P");
    switch (c) {
    case Case::Empty:
    case Case::OnlyPlanned:
        break;
    case Case::OtherBoatSailing:
        // The voyage goes to Petrel while the current boat stays Gaviota; 'A' marks it as under
        // way, against the 'P' of a plan.
        s.voyage = addVoyage(s.other, s.date, s.time, QStringLiteral("En curso"), "A");
        addLiveLeg({.key = s.first(), .departed = s.date});
        break;
    case Case::PreparingNoLegs:
        // A header marked 'A' with no leg at all: the reading has to report Preparing from the
        // header alone.
        s.voyage = addVoyage(s.boat, s.date, s.time, QStringLiteral("Preparando"), "A");
        break;
    case Case::PreparingLegNotDeparted:
        s.voyage = addVoyage(s.boat, s.date, s.time, QStringLiteral("Preparando"), "A");
        // The same leg as in OtherBoatSailing but without a departure date, and that missing date
        // is what keeps the voyage at Preparing instead of Sailing.
        addLiveLeg({.key = s.first()});
        break;
    case Case::PlanMadeCurrent:
        s.voyage = addVoyage(s.boat, s.date, s.time, QStringLiteral("Plan"), "A");
        // Neither leg is marked current or departed, so the mark cannot decide. The tests expect
        // the leg from Olivos at 09:15, not the one from Colonia at 15:00.
        addLiveLeg({.key = s.first(), .current = ""});
        addLiveLeg({.key = {s.voyage, s.colonia, s.date, hour(15)}, .current = ""});
        break;
    case Case::Sailing:
    case Case::Stopped:
    case Case::Arrived:
    case Case::ConsumptionLoaded:
        s.voyage = addVoyage(s.boat, s.date, s.time, QStringLiteral("En curso"), "A");
        // A finished first leg, without the current mark, lies beside the live one, so a reading
        // that took the first leg it met would report the wrong place.
        addLiveLeg({.key = s.first(), .current = "", .departed = s.date, .arrived = s.date, .distanceUsed = "12.00"});
        // The four cases differ in three values of this leg. Sailing has none of them, Stopped has
        // the "X", Arrived has an arrival date with distance "0", and ConsumptionLoaded has the
        // date and "20.50". The distance alone separates the last two.
        addLiveLeg({.key = {s.voyage, s.colonia, s.date, hour(15)},
                    .departed = s.date,
                    .stopped = c == Case::Stopped ? "X" : "",
                    .arrived = c == Case::Arrived || c == Case::ConsumptionLoaded ? s.date : 0,
                    .distanceUsed = c == Case::ConsumptionLoaded ? "20.50" : "0"});
        break;
    case Case::BetweenLegs:
        s.voyage = addVoyage(s.boat, s.date, s.time, QStringLiteral("Entre tramos"), "A");
        // The same finished leg as in Sailing, but with no second leg after it. This row is what
        // tells BetweenLegs from PreparingNoLegs, whose header is also 'A'.
        addLiveLeg({.key = s.first(), .current = "", .departed = s.date, .arrived = s.date, .distanceUsed = "12.00"});
        break;
    }
    return s;
}

} // namespace

// Lets addColumn and QFETCH carry the enum. The macro has to stand outside the unnamed namespace,
// at global scope.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(LiveState)

class LiveStateTest : public QObject {
    Q_OBJECT
private slots:
    // Registered once for the whole class, so a test that replaces one of these has to put it
    // back. AltaTravesiaActual is not replaced: its real window opens and a WindowScript must
    // close it.
    void initTestCase()
    {
        ui::registerProcedure("VentanaTramoTravesiaActual", &legWindow);
        ui::registerProcedure("VentanaDetalleTravesiaActual", &betweenLegsWindow);
    }
    void init() { windowsOpened.clear(); }

    void stateOfTheData_data();
    void stateOfTheData();
    void entryOpensTheWindowThatFits_data();
    void entryOpensTheWindowThatFits();
    void closingTheChoiceOpensNothing_data();
    void closingTheChoiceOpensNothing();
    void fromTheMenuTheLegOpensBesideTheFrame();
    void choosingAPlan_data();
    void choosingAPlan();
    void whatCannotBeReadIsNoVoyageToBegin_data();
    void whatCannotBeReadIsNoVoyageToBegin();
};

void LiveStateTest::stateOfTheData_data()
{
    QTest::addColumn<Case>("stored");
    QTest::addColumn<LiveState>("state");
    QTest::addColumn<bool>("voyageFound");
    // The places get their numbers when store() runs, after this table is built, so the column
    // holds a code that the test turns into a number.
    QTest::addColumn<int>("legPlace");   // 0 none, 1 Olivos, 2 Colonia

    QTest::newRow("nothing stored") << Case::Empty << LiveState::None << false << 0;
    QTest::newRow("only a planned voyage: 'P' never counts") << Case::OnlyPlanned << LiveState::None << false << 0;
    // Place 1 here because this voyage has a single leg, from Olivos; the sailing cases of the
    // current boat expect Colonia, their second leg.
    QTest::newRow("another boat's voyage is the one under way")
        << Case::OtherBoatSailing << LiveState::Sailing << true << 1;
    QTest::newRow("preparing, no leg yet") << Case::PreparingNoLegs << LiveState::Preparing << true << 0;
    QTest::newRow("preparing, current leg not departed")
        << Case::PreparingLegNotDeparted << LiveState::Preparing << true << 1;
    QTest::newRow("a plan made current") << Case::PlanMadeCurrent << LiveState::Preparing << true << 1;
    QTest::newRow("sailing") << Case::Sailing << LiveState::Sailing << true << 2;
    QTest::newRow("stopped") << Case::Stopped << LiveState::Stopped << true << 2;
    QTest::newRow("arrived") << Case::Arrived << LiveState::Arrived << true << 2;
    QTest::newRow("consumption loaded") << Case::ConsumptionLoaded << LiveState::ConsumptionLoaded << true << 2;
    QTest::newRow("between legs") << Case::BetweenLegs << LiveState::BetweenLegs << true << 0;
}

// Checks two steps in the order the entry needs them: readLiveVoyage finds the voyage and its leg,
// then loadModuleLeg copies that result into MOD.
void LiveStateTest::stateOfTheData()
{
    QFETCH(Case, stored);
    QFETCH(LiveState, state);
    QFETCH(bool, voyageFound);
    QFETCH(int, legPlace);
    test::Fixture fixture;
    const Stored s = store(stored);
    // The buffers hold something of the caller's: the reading keeps them.
    VIAJESCAB.clear();
    // A marker that is not stored anywhere. If the reading left its own row in the shared buffer,
    // this text would be gone afterwards.
    VCB::DESCRIPCION = "del que llama";
    const underway::LiveVoyage live = underway::readLiveVoyage();
    QCOMPARE(live.state, state);
    QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("del que llama"));
    QCOMPARE(live.voyage, voyageFound ? s.voyage : 0);
    const qint32 place = legPlace == 1 ? s.olivos : legPlace == 2 ? s.colonia : 0;
    QCOMPARE(live.hasLeg, legPlace != 0);
    if (legPlace != 0)
        QCOMPARE(live.leg.place, place);

    // The module leg as the entry loads it.
    using namespace KELN7;
    // A leftover from an earlier leg. It must be 0 after loading, so loadModuleLeg has to clear
    // the fields it does not fill.
    MOD::NAFTA = 55;
    underway::loadModuleLeg(live);
    QCOMPARE(MOD::CODIDENTVIAJE.get(), qint64(live.voyage));
    QCOMPARE(MOD::LUGPARTIDA.get(), qint64(place));
    QCOMPARE(MOD::NAFTA.get(), 0);
    // With no leg to load, the place stays 0 but date and time must still be filled: 5 May 2026,
    // 09:15.
    if (state == LiveState::BetweenLegs || stored == Case::PreparingNoLegs) {
        QCOMPARE(MOD::FECHA.get(), qint64(s.date));
        QCOMPARE(MOD::HORA.get(), qint64(s.time));
    }
    // The expectation follows isLegUnderWay itself, so a change to the states it accepts also
    // changes what is expected here.
    if (underway::isLegUnderWay(state))
        QCOMPARE(MOD::FECMOT.get(), qint64(s.date));
    else
        QCOMPARE(MOD::FECMOT.get(), 0);
}

void LiveStateTest::entryOpensTheWindowThatFits_data()
{
    QTest::addColumn<Case>("stored");
    QTest::addColumn<QString>("window");
    // The complete list of messages, so an empty list demands silence. The Petrel text is one
    // message: its two literals join, and the bar is part of it.
    QTest::addColumn<QStringList>("said");
    QTest::newRow("sailing") << Case::Sailing << "VentanaTramoTravesiaActual" << QStringList();
    QTest::newRow("stopped") << Case::Stopped << "VentanaTramoTravesiaActual" << QStringList();
    QTest::newRow("arrived") << Case::Arrived << "VentanaTramoTravesiaActual" << QStringList();
    QTest::newRow("consumption loaded") << Case::ConsumptionLoaded << "VentanaTramoTravesiaActual" << QStringList();
    // the one voyage under way, whose boat is not the current one: said first, with
    // why no voyage of the current boat begins
    QTest::newRow("another boat's")
        << Case::OtherBoatSailing << "VentanaTramoTravesiaActual"
        << QStringList{"Hay una travesía en curso del Petrel: En curso.|Una sola travesía puede estar en curso a la "
                       "vez: para comenzar una travesía del Gaviota, finalice antes esa travesía."};
    QTest::newRow("between legs") << Case::BetweenLegs << "VentanaDetalleTravesiaActual" << QStringList();
    QTest::newRow("preparing") << Case::PreparingNoLegs << "AltaTravesiaActual" << QStringList();
    QTest::newRow("preparing with a leg") << Case::PreparingLegNotDeparted << "AltaTravesiaActual" << QStringList();
    QTest::newRow("a plan made current") << Case::PlanMadeCurrent << "AltaTravesiaActual" << QStringList();
}

void LiveStateTest::entryOpensTheWindowThatFits()
{
    QFETCH(Case, stored);
    QFETCH(QString, window);
    QFETCH(QStringList, said);
    test::Fixture fixture;
    const Stored s = store(stored);
    test::WindowScript script;
    // Scripted before the entry is called, because the window is handled while callProcedure is
    // still running.
    if (window == QLatin1String("AltaTravesiaActual"))
        script.then(window, [](ui::Window& w) { w.close(); });   // the close box leaves the voyage being prepared
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), said);
    if (window == QLatin1String("AltaTravesiaActual")) {
        QVERIFY(windowsOpened.isEmpty());
        QCOMPARE(underway::readLiveVoyage().voyage, s.voyage);   // still there, being prepared
        return;
    }
    QCOMPARE(windowsOpened, QStringList{window});
    QCOMPARE(moduleLegSeen.voyage, qint64(s.voyage));
    if (window == QLatin1String("VentanaDetalleTravesiaActual")) {
        // The voyage is between legs, so the window gets the voyage's date and time but no place
        // of departure.
        QCOMPARE(moduleLegSeen.place, 0);
        QCOMPARE(moduleLegSeen.date, qint64(s.date));
        QCOMPARE(moduleLegSeen.time, qint64(s.time));
    } else if (stored != Case::OtherBoatSailing) {
        // The live leg, from Colonia at 15:00, and not the finished one from Olivos at 09:15.
        // Petrel's voyage has no Colonia leg and is left out.
        QCOMPARE(moduleLegSeen.place, qint64(s.colonia));
        QCOMPARE(moduleLegSeen.time, qint64(hour(15)));
    }
}

void LiveStateTest::closingTheChoiceOpensNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("\"Cerrar\"") << false;
    QTest::newRow("the close box") << true;
}

void LiveStateTest::closingTheChoiceOpensNothing()
{
    QFETCH(bool, closeBox);
    test::Fixture fixture;
    store(Case::OnlyPlanned);
    // Taken after store() and before the entry, so a difference can come only from opening and
    // closing the choice window.
    const QList<int> before = allRows();
    test::WindowScript script;
    script.then(QStringLiteral("VentanaSelecNuevaTravesia"), [&](ui::Window& w) {
        if (closeBox)
            w.close();
        else
            test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    // Exactly one window: closing the choice must not lead on to another one.
    QCOMPARE(script.opened(), QStringList{QStringLiteral("VentanaSelecNuevaTravesia")});
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(windowsOpened.isEmpty());
    QCOMPARE(allRows(), before);
    QCOMPARE(KELN7::MOD::CODIDENTVIAJE.get(), 0);
}

void LiveStateTest::fromTheMenuTheLegOpensBesideTheFrame()
{
    test::Fixture fixture;
    store(Case::Sailing);
    ui::registerProcedure("VentanaTramoTravesiaActual", &openLegWindow);
    QMdiArea area;
    area.show();
    ui::startProcedure(QStringLiteral("VentanaTraveActual"), &area);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(windowsOpened.size(), 1);
    // A second start shows the chain that is open and starts nothing.
    area.setActiveSubWindow(nullptr);
    // Both counts must stay at 1: a second subwindow would mean another chain, and a second record
    // would mean the procedure ran again.
    ui::startProcedure(QStringLiteral("VentanaTraveActual"), &area);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(windowsOpened.size(), 1);
    for (QMdiSubWindow* w : area.subWindowList())
        w->close();
    // Registrations outlast the test function, and initTestCase does not run again to restore this
    // one.
    ui::registerProcedure("VentanaTramoTravesiaActual", &legWindow);
}

void LiveStateTest::choosingAPlan_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed: the window stays") << false;
}

void LiveStateTest::choosingAPlan()
{
    QFETCH(bool, confirmed);
    test::Fixture fixture;
    const Stored s = store(Case::OnlyPlanned);
    // Another boat's plan is not offered.
    addVoyage(s.other, day(2, 6, 2026), hour(8), QStringLiteral("Plan del Petrel"), "P");
    ui::registerProcedure("AltaTravesiaActualdesdePlani", &startPlan);
    planStarted = 0;
    // Queued before the window opens, since the question is asked while the click is still being
    // handled.
    fixture.port().answer({confirmed});
    test::WindowScript script;
    script.then(QStringLiteral("VentanaSelecNuevaTravesia"), [&](ui::Window& w) {
        ui::BrowseList& l = static_cast<ui::ListWindow&>(w).list();
        // Three voyages are stored: one done, one planned for Gaviota and one planned for Petrel.
        // One row shows that both the state and the boat filter the list.
        QCOMPARE(l.rowCount(), 1);
        QCOMPARE(l.cellText(0, 1), QStringLiteral("Planificada"));
        test::click(w, QStringLiteral("Realizar la travesía planificada"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar realización de la travesía"));
        QCOMPARE(w.isVisible(), !confirmed);
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    if (confirmed) {
        QVERIFY(planStarted > 0);
        // Reads the header by the number handed over, so the description proves that the chosen
        // plan was passed and not just some number.
        QVERIFY(readVoyage(qint32(planStarted)));
        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("Planificada"));
    } else {
        QCOMPARE(planStarted, 0);   // closed by the script: nothing starts
    }
}

void LiveStateTest::whatCannotBeReadIsNoVoyageToBegin_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("the voyage headers") << "VIAJESCAB";
    QTest::newRow("the legs") << "VIAJESTRA";
}

// A voyage under way whose header or legs cannot be read is neither "no voyage"
// (a second one would be begun beside it) nor one still to prepare (its check list
// would start it again): the read says so and the entry opens nothing.
void LiveStateTest::whatCannotBeReadIsNoVoyageToBegin()
{
    QFETCH(QString, damaged);
    test::Fixture fixture;
    // The Sailing case has both a header and legs, so whichever table is damaged, the other still
    // holds good rows that could mislead the reading.
    store(Case::Sailing);
    // Damaged after store(), which needs the table whole in order to write its rows.
    test::damageTable(*db::Table::find(damaged));
    QCOMPARE(underway::readLiveVoyage().state, LiveState::Unreadable);
    test::WindowScript script;   // no window opens
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(windowsOpened.isEmpty());
    // One message is expected, so the failure is neither passed over in silence nor repeated for
    // each table or step.
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

KELN_TEST_MAIN(LiveStateTest)
#include "tst_live_state.moc"
