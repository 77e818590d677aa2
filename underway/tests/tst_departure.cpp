// The departure check list of a new voyage under way: its steps driven as the
// owner drives them, the rules of each step, what each step writes as one
// transaction, and a voyage being prepared taken up after the program died.
#include "testsupport/test_main.h"
#include "underway_data.h"
#include "voyages/tests/form_entries.h"

#include "underway/departure.h"
#include "underway/live_state.h"
#include "underway/wind_quadrant.h"
#include "voyages/planned_carry_out.h"

#include "platform/db/relation_manager.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace underwaytest;
using namespace KELN7;

namespace {

// These names serve twice: ui::callProcedure() starts a window by them, and the window script uses
// them to match the window that opens next.
const QString checklist = QStringLiteral("AltaTravesiaActual");
const QString stepTwo = QStringLiteral("TravesiaActualPaso2");
const QString stepThree = QStringLiteral("TravesiaActualPaso3");

int legWindows = 0;
void legWindow() { ++legWindows; }

// The cast is not checked at run time, so pass only windows known to be forms. Step 1's window is
// searched for its line edits instead.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Fixed values let the tests write leg keys out by hand. A voyage opened at 09:15 has its leg
// under {voyage, place, today, opening}, while the departures driven through the window happen
// later, so the two moments cannot be mistaken for each other.
const qint32 today = day(5, 5, 2026);
const qint32 opening = hour(9, 15);

// A boat moored at Olivos (or nowhere) whose default crew is two people, the
// skipper first; the current boat.
struct Harbour {
    qint32 boat = 0, olivos = 0, colonia = 0, skipper = 0, mate = 0;
};

// With moored false the boat has no place for step 2 to propose. With defaultCrew false the two
// people and their positions still exist, so h.skipper and h.mate stay usable codes, but the boat
// has no default members.
Harbour harbour(bool moored = true, bool defaultCrew = true)
{
    Harbour h;
    // These figures come back in the first leg at the departure: 412.30 in HRSINICIAL, 5210.00 in
    // KMINICIAL and 300 in LTSCOMBINI. Changing them here breaks the expectations of several
    // tests.
    h.boat = addBoat(QStringLiteral("Gaviota"), "412.30", "5210.00", 300);
    h.olivos = addPlace(QStringLiteral("Olivos"));
    h.colonia = addPlace(QStringLiteral("Colonia"));
    if (moored)
        moorAt(h.boat, h.olivos);
    h.skipper = addPerson(QStringLiteral("Ana Patrón"));
    h.mate = addPerson(QStringLiteral("Berta Marinera"));
    const qint32 captain = addPosition(QStringLiteral("Patrón"), 1);
    const qint32 sailor = addPosition(QStringLiteral("Marinero"), 3);
    if (defaultCrew) {
        // The mate goes in before the skipper on purpose of the check: taking the first row added
        // would name the mate, while the hierarchy order (1 before 3) names the skipper.
        addDefaultMember(h.boat, h.mate, sailor, 3);
        addDefaultMember(h.boat, h.skipper, captain, 1);
    }
    GLO::NROINTERNO = h.boat;
    GLO::NOMBRE = "Gaviota";
    // Every voyage table is there from the start, for the snapshots and the triggers.
    for (db::Table* t : {&VIAJESCAB, &VIAJESTRA, &VIAJESDET, &VIAJESFOT, &VIAJESROL, &VIAJESST, &VIAMOVPA, &VIAJESDT,
                         &VIAJESMP, &VIAJESPASA})
        t->access().UseFile();
    // From here the clock stands at 09:15 until a test moves it. The voyage's date and hour, and
    // so its leg's key, come from this moment; cleanup() resets it.
    db::setNowForTests(QDateTime(db::dateOf(today), db::qtimeOf(opening)));
    return h;
}

// A voyage being prepared as the check list opens it, without its window: the
// header in the buffer and the module leg naming it.
qint32 newVoyage(const Harbour& h)
{
    // Whatever leg an earlier step left in the module fields goes first, so that only the voyage
    // added here is named.
    underway::clearModuleLeg();
    const qint32 voyage = underway::addVoyageUnderWay(h.boat);
    MOD::CODIDENTVIAJE = voyage;
    // addVoyageUnderWay() leaves the new header in the VCB buffer. The date and hour are copied
    // from there, so nothing that reads another header may come between. MOD::LUGPARTIDA stays
    // unset, and tests that need the place set it themselves.
    MOD::FECHA = VCB::FECHA.get();
    MOD::HORA = VCB::HORA.get();
    return voyage;
}

// Every row of every voyage table, as stored.
QStringList snapshot()
{
    // The same ten tables that harbour() opens. A table added to only one of the two lists would
    // either be missing when it is read or escape the before-and-after comparisons.
    return snapshotOf({"VIAJESCAB", "VIAJESTRA", "VIAJESDET", "VIAJESFOT", "VIAJESROL", "VIAJESST", "VIAMOVPA",
                       "VIAJESDT", "VIAJESMP", "VIAJESPASA"});
}

// On success the leg is in the VIA buffer, which voyages::keyOfLeg() and the VIA fields then show.
// Check the result before reading them, or they may belong to an earlier record.
bool readFirstLeg(qint32 voyage)
{
    return voyages::readFirstLeg(voyage);
}

bool readCrewRowInCharge(qint32 voyage)
{
    // The buffer is cleared before the key is set, so nothing of an earlier crew row remains if
    // the fetch finds none. Level 1 with position 1 is the row of the person in charge; any status
    // but Benign gives false.
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    return Access::VIAJESPASA.TryFetch(PAS::PORVIAJEYCARGO) == sys::Benign;
}

// One text for each of the four steps, in their order on the check list: index 1 is step 2, which
// turns from "Pendiente" to "Hecho".
QStringList marks(ui::Window& w) { return stepMarks(w); }

// Step 2 accepted as it opens, with the round trip ticked and a return in the
// evening (the return is blank until typed).
test::WindowScript::Action rolReady()
{
    return [](ui::Window& w) {
        // Nothing in harbour() gives a destination. Ticking the round trip makes the place of
        // departure the destination too, which keeps "Rol listo" from being refused for want of
        // one.
        auto* roundTrip = qobject_cast<QCheckBox*>(asForm(w).control(VIA::MARVIRE)->widget());
        roundTrip->setChecked(true);
        // A failing QCOMPARE or QVERIFY returns from this lambda only. The failure is recorded,
        // but the window is then left as it is and the test function goes on.
        QCOMPARE(test::entry(asForm(w), VCB::FECREGEST)->text().trimmed(), QString());
        test::type(asForm(w), VCB::FECREGEST, QStringLiteral("05/05/2026"));
        test::type(asForm(w), VCB::HORREGEST, QStringLiteral("20:00"));
        test::click(w, QStringLiteral("Rol listo"));
        QVERIFY2(!w.isVisible(), "Rol listo was refused");
    };
}

} // namespace

// The tests work at two levels. Some drive the windows through a WindowScript; the others call the
// underway functions directly after newVoyage() has filled the buffers. Each test that touches
// data builds its Fixture first and then harbour(), because the rows need the fixture's store, so
// no test relies on another's rows.
class DepartureTest : public QObject {
    Q_OBJECT
private slots:
    // The real leg window is replaced for the whole class, so a departure can finish without
    // opening a further window that no script expects.
    void initTestCase() { ui::registerProcedure("VentanaTramoTravesiaActual", &legWindow); }
    void init()
    {
        legWindows = 0;
        db::Store::setLockWait(200);
    }
    // QtTest calls this after a failed test as well, so a clock fixed by one test does not reach
    // the next.
    void cleanup() { db::setNowForTests({}); }

    void newVoyageDeparts();
    void partirRefusedWithoutStepTwo();
    void fuelAndEngineStart_data();
    void fuelAndEngineStart();
    void stepTwoGivesTheMooringPlace();
    void stepTwoOpenedAgainEditsWhatItStored();
    void rolChecks_data();
    void rolChecks();
    void noDefaultCrewNamesNobody();
    void personInChargeAddedAgain();
    void placeChangedAfterStepThreeKeepsItsRows();
    void windQuadrant_data();
    void windQuadrant();
    void quadrantRefusedInTheWindow();
    void cancelYesLeavesNothing();
    void closeBoxLeavesTheVoyageBeingPrepared();
    void failedWriteLeavesTheDataAsBefore_data();
    void failedWriteLeavesTheDataAsBefore();
    void restartTakesUpTheChecklist();
    void planMadeCurrentDepartsAtPartir();
    void planWithoutCrewWaitsForItsPersonInCharge();
    void voyageOfAnotherBoat();
};

void DepartureTest::newVoyageDeparts()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    // Answers are used up in the order the questions come. "Rol listo" asks the only one here, and
    // the last check of this test confirms that it was asked.
    fixture.port().answer({false});   // no crew list printed
    test::WindowScript script;
    script.then(QStringLiteral("VentanaSelecNuevaTravesia"),
                [](ui::Window& w) { test::click(w, QStringLiteral("Realizar una nueva travesía")); });
    // This action is still running while the windows it opens run theirs: the click on "Hacer ROL"
    // returns only when step 2 has closed. The script's entries therefore follow the order in
    // which windows open, not the order in which they close.
    script.then(checklist, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nueva travesía del Gaviota"));
        QCOMPARE(marks(w), QStringList(4, QStringLiteral("Pendiente")));
        test::type(asForm(w), VCB::DESCRIPCION, QStringLiteral("A Colonia con Berta"));
        test::click(w, QStringLiteral("Hacer ROL"));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        // Steps 1 and 4 are still pending when "Partir" is pressed and accepted, so they are
        // optional.
        QCOMPARE(marks(w), (QStringList{"Pendiente", "Hecho", "Hecho", "Pendiente"}));
        // The clock moves from 09:15 to 09:40 before the departure. The checks below can then tell
        // the moment the voyage was opened, which stays in the leg's key, from the moment it left,
        // which goes to FECREAPAR and HORREAPAR.
        db::setNowForTests(QDateTime(db::dateOf(today), QTime(9, 40)));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    script.then(stepTwo, rolReady());
    script.then(stepThree, [](ui::Window& w) {
        test::type(asForm(w), VDT::CUADVTO, QStringLiteral("NE"));
        test::type(asForm(w), VDT::CONDTIEMPO, QStringLiteral("Despejado"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(legWindows, 1);

    const underway::LiveVoyage live = underway::readLiveVoyage();
    QCOMPARE(live.state, underway::LiveState::Sailing);
    // Loads the stored header into the VCB buffer, so the comparisons that follow see what was
    // written and not what the window left there.
    QVERIFY(readVoyage(live.voyage));
    QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("A Colonia con Berta"));
    QCOMPARE(VCB::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(VCB::FECREGEST.get(), qint64(today));
    QCOMPARE(VCB::HORREGEST.get(), qint64(hour(20)));
    QCOMPARE(VCB::VHF.get(), QStringLiteral("X"));   // the boat's presets
    QVERIFY(readFirstLeg(live.voyage));
    // The key keeps 09:15 although the boat left at 09:40: departing does not move a voyage
    // started from the check list. A plan made current behaves differently, see
    // planMadeCurrentDepartsAtPartir().
    QCOMPARE(voyages::keyOfLeg(), (voyages::LegKey{live.voyage, h.olivos, today, opening}));
    QCOMPARE(VIA::CODLUGDESTINO.get(), qint64(h.olivos));   // round trip
    QCOMPARE(VIA::FECREAPAR.get(), qint64(today));
    QCOMPARE(VIA::HORREAPAR.get(), qint64(hour(9, 40)));
    QCOMPARE(VIA::LTSCOMBINI.get(), 300);
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("5210.00"));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("412.30"));
    QVERIFY(readCrewRowInCharge(live.voyage));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(h.skipper));
    QCOMPARE(rowsOf(voyages::keyOfLeg()).entries, 1);
    QCOMPARE(rowsOf(voyages::keyOfLeg()).crewList, 1);
    QVERIFY(fixture.port().texts().contains(QStringLiteral("Desea imprimir la planilla de rol oficial?")));
}

void DepartureTest::partirRefusedWithoutStepTwo()
{
    test::Fixture fixture;
    // Without a mooring place, opening step 2 cannot complete it by itself, which is what the
    // second refusal below depends on.
    harbour(false);
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("El paso 2 es obligatorio de completar!"));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Debe completar el paso 2 antes de hacer este paso!"));
        test::click(w, QStringLiteral("Derrotero a seguir"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Debe completar el paso 2 antes de hacer este paso!"));
        // Step 2 opened but left: a boat without a mooring place has no place yet.
        test::click(w, QStringLiteral("Hacer ROL"));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("El paso 2 es obligatorio de completar!"));
        w.close();
    });
    // "Cancelar" in step 2 leaves that step only. The voyage survives it, as the Preparing state
    // at the end shows.
    script.then(stepTwo, [](ui::Window& w) { test::click(w, QStringLiteral("Cancelar")); });
    ui::callProcedure(checklist);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Preparing);
}

void DepartureTest::fuelAndEngineStart_data()
{
    QTest::addColumn<QString>("engineButton");   // "" (step 1 not run), "Listo", "Cancelar"
    QTest::addColumn<qint64>("fuel");
    QTest::addColumn<qint64>("engineTime");
    // Without step 1 the leg takes the boat's 300 litres and the hour of "Partir", 10:00. The
    // cancelled row below expects the same pair, although 77 and 09:30 were typed before
    // cancelling.
    QTest::newRow("without step 1: the engine starts at the departure") << "" << qint64(300) << qint64(hour(10));
    QTest::newRow("step 1 done") << "Listo" << qint64(77) << qint64(hour(9, 30));
    QTest::newRow("step 1 cancelled changes nothing") << "Cancelar" << qint64(300) << qint64(hour(10));
}

void DepartureTest::fuelAndEngineStart()
{
    QFETCH(QString, engineButton);
    QFETCH(qint64, fuel);
    QFETCH(qint64, engineTime);
    test::Fixture fixture;
    harbour();
    fixture.port().answer({false});
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        if (!engineButton.isEmpty())
            test::click(w, QStringLiteral("Arranque del motor"));
        test::click(w, QStringLiteral("Hacer ROL"));
        // 10:00 differs from both the opening at 09:15 and the 09:30 typed in step 1, so the
        // engine's hour shows which source it came from.
        db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 0)));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    // The entry is added only when step 1 will open, and before step 2's, because the script
    // expects windows in the order they open.
    if (!engineButton.isEmpty())
        script.then(QStringLiteral("TravesiaActualPaso1"), [&](ui::Window& w) {
            auto edits = w.findChildren<QLineEdit*>();
            // The entries are reached by position: 1 is the engine's hour and 2 the fuel. A field
            // added to the window would shift them, and this count catches that before a value
            // goes into the wrong one.
            QCOMPARE(edits.size(), 3);
            QCOMPARE(edits[2]->text().trimmed(), QStringLiteral("300"));   // the voyage's boat's fuel
            edits[1]->setText(QStringLiteral("09:30:00"));
            // QLineEdit::setText() resets the modified flag. Setting it again makes the value look
            // typed by the user.
            edits[1]->setModified(true);
            edits[2]->setText(QStringLiteral("77"));
            edits[2]->setModified(true);
            test::click(w, engineButton);
        });
    script.then(stepTwo, rolReady());
    ui::callProcedure(checklist);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readFirstLeg(underway::readLiveVoyage().voyage));
    QCOMPARE(VIA::LTSCOMBINI.get(), fuel);
    QCOMPARE(VIA::FECREAMOT.get(), qint64(today));
    QCOMPARE(VIA::HORREAMOT.get(), engineTime);
    // The departure is 10:00 in all three rows: an engine started at 09:30 does not change when
    // the boat left.
    QCOMPARE(VIA::HORREAPAR.get(), qint64(hour(10)));
}

void DepartureTest::stepTwoGivesTheMooringPlace()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    // Called without the window, this is what opening step 2 does to the data: it adds the first
    // leg at the mooring place and its crew-list row, and hands back the person in charge to
    // propose.
    QVERIFY(underway::prepareRolData(&who));
    QVERIFY(readFirstLeg(voyage));
    QCOMPARE(VIA::CODLUGPARTIDA.get(), qint64(h.olivos));
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(who.person, h.skipper);   // the first of the default crew in hierarchy order
    QCOMPARE(who.licence, QStringLiteral("Licencia de Ana Patrón"));
    QCOMPARE(rowsOf(voyages::keyOfLeg()).crewList, 1);
    QVERIFY(readVoyage(voyage));
    QCOMPARE(VCB::ELEMSEGU.get(), QStringLiteral("Costera"));
    QCOMPARE(VCB::FECREGEST.get(), 0);   // no estimated return until one is typed
    QCOMPARE(VCB::HORREGEST.get(), 0);
    // Opening it again finds the same leg and rows.
    const QStringList before = snapshot();
    QVERIFY(underway::prepareRolData(&who));
    QCOMPARE(snapshot(), before);
}

// What "Rol listo" stored is what step 2 shows when it opens again; "Rol listo"
// pressed there untouched writes nothing at all.
void DepartureTest::stepTwoOpenedAgainEditsWhatItStored()
{
    test::Fixture fixture;
    harbour();
    fixture.port().answer({false, false});   // no crew list printed, either time
    const auto box = [](ui::Window& w, db::Field& field) {
        return qobject_cast<QAbstractButton*>(asForm(w).control(field)->widget());
    };
    const auto text = [](ui::Window& w, db::Field& field) { return test::entry(asForm(w), field)->text().trimmed(); };
    // The licence is found by its prompt and not by a field as the other entries are, so rewording
    // the prompt in the window breaks this lookup.
    const auto licence = [](ui::Window& w) {
        return voyagetest::entryOfPrompt(asForm(w), QStringLiteral("Habilitación náutica:"));
    };
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Hacer ROL"));
        // Each click takes the next scripted step 2 window: the first one types and stores, the
        // second one only looks and accepts.
        test::click(w, QStringLiteral("Hacer ROL"));
        w.close();
    });
    script.then(stepTwo, [&](ui::Window& w) {
        box(w, VIA::MARVIRE)->setChecked(true);
        test::type(asForm(w), VIA::NROROL, QStringLiteral("4521"));
        test::type(asForm(w), VCB::ELEMSEGU, QStringLiteral("Chalecos"));
        test::type(asForm(w), VCB::VTOELESEG, QStringLiteral("31/12/2027"));
        // VHF is ticked by the boat's presets and RADAR is not. Both are turned round, so the
        // second opening shows whether the presets overwrite what was stored.
        box(w, VCB::VHF)->setChecked(false);
        box(w, VCB::RADAR)->setChecked(true);
        test::type(asForm(w), VCB::FECREGEST, QStringLiteral("06/05/2026"));
        test::type(asForm(w), VCB::HORREGEST, QStringLiteral("20:00"));
        QLineEdit* l = licence(w);
        l->setFocus();
        // The entry already shows the licence of the person proposed. Selecting it all makes the
        // typed text replace it instead of joining it, and Tab then leaves the entry before the
        // button is pressed.
        l->selectAll();
        test::typeText(l, QStringLiteral("Patrón costero"));
        QTest::keyClick(l, Qt::Key_Tab);
        test::click(w, QStringLiteral("Rol listo"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    script.then(stepTwo, [&](ui::Window& w) {
        QCOMPARE(text(w, VIA::NROROL), QStringLiteral("4521"));
        QCOMPARE(text(w, VCB::ELEMSEGU), QStringLiteral("Chalecos"));
        QCOMPARE(text(w, VCB::VTOELESEG), QStringLiteral("31/12/2027"));
        QVERIFY(!box(w, VCB::VHF)->isChecked());
        QVERIFY(box(w, VCB::RADAR)->isChecked());
        QVERIFY(box(w, VIA::MARVIRE)->isChecked());
        QCOMPARE(text(w, VCB::FECREGEST), QStringLiteral("06/05/2026"));
        QCOMPARE(text(w, VCB::HORREGEST), QStringLiteral("20:00"));
        QCOMPARE(licence(w)->text().trimmed(), QStringLiteral("Patrón costero"));
        // Taken with the window already open, so the comparison covers the writes of "Rol listo"
        // alone and not those of opening the step.
        const QStringList before = snapshot();
        test::click(w, QStringLiteral("Rol listo"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
        QCOMPARE(snapshot(), before);
    });
    ui::callProcedure(checklist);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readVoyage(underway::readLiveVoyage().voyage));
    QCOMPARE(VCB::ELEMSEGU.get().trimmed(), QStringLiteral("Chalecos"));
    QCOMPARE(VCB::RADAR.get(), QStringLiteral("X"));
    QCOMPARE(VCB::FECREGEST.get(), qint64(day(6, 5, 2026)));
}

void DepartureTest::rolChecks_data()
{
    QTest::addColumn<bool>("placeValid");
    QTest::addColumn<bool>("destinationValid");
    QTest::addColumn<bool>("personValid");
    QTest::addColumn<qint32>("returnDate");
    QTest::addColumn<qint32>("returnTime");
    QTest::addColumn<QString>("refusal");
    const QString hourMessage = QStringLiteral("La hora de retorno estimado es anterior a la de salida!");
    QTest::newRow("valid") << true << true << true << today << hour(18) << QString();
    // The limit itself is allowed: a return at 09:15 equals the departure and passes, while 08:00
    // on the same day is refused.
    QTest::newRow("return at the departure time") << true << true << true << today << opening << QString();
    // The hour counts only when the days are equal: 01:00 is earlier than 09:15 but belongs to the
    // next day, so it passes.
    QTest::newRow("a later day, any time") << true << true << true << today + 1 << hour(1) << QString();
    QTest::newRow("no place") << false << true << true << today << hour(18)
                              << QStringLiteral("Lugar de partida inválido!");
    QTest::newRow("no destination") << true << false << true << today << hour(18)
                                    << QStringLiteral("Lugar de destino inválido!");
    QTest::newRow("nobody in charge") << true << true << false << today << hour(18)
                                      << QStringLiteral("Persona a cargo de la embarcación inválida!");
    QTest::newRow("earlier time the same day") << true << true << true << today << hour(8) << hourMessage;
    // An hour of 0 counts as not entered, so the refusal is about the missing hour and not about
    // one earlier than 09:15.
    QTest::newRow("a return date without its time")
        << true << true << true << today << 0 << QStringLiteral("Falta la hora de retorno estimado!");
    // 20:00 is later than the departure's hour, so only the date can cause this refusal.
    QTest::newRow("an earlier day") << true << true << true << today - 1 << hour(20)
                                    << QStringLiteral("La fecha de retorno estimado es anterior a la de salida!");
    // no return estimated: the crew list expects the leg's arrival instead
    QTest::newRow("no return entered") << true << true << true << 0 << 0 << QString();
    QTest::newRow("a return time without its date")
        << true << true << true << 0 << hour(20) << QStringLiteral("Falta la fecha de retorno estimado!");
}

void DepartureTest::rolChecks()
{
    QFETCH(bool, placeValid);
    QFETCH(bool, destinationValid);
    QFETCH(bool, personValid);
    QFETCH(qint32, returnDate);
    QFETCH(qint32, returnTime);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    const Harbour h = harbour();
    newVoyage(h);
    // The return is not part of RolChoices: rolRefusal() reads it from the header buffer, so it
    // has to be set there before the call.
    VCB::FECREGEST = returnDate;
    VCB::HORREGEST = returnTime;
    // 999 is a place that harbour() did not add, while the destination and the person use 0. The
    // rows thus cover an unknown code as well as an empty one. An empty refusal means the choices
    // are accepted.
    const underway::RolChoices c{placeValid ? h.olivos : 999, destinationValid ? h.colonia : 0,
                                 personValid ? h.mate : 0, {}, {}, {}};
    QCOMPARE(underway::rolRefusal(c), refusal);
}

void DepartureTest::noDefaultCrewNamesNobody()
{
    test::Fixture fixture;
    const Harbour h = harbour(true, false);
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    QCOMPARE(who.person, 0);
    // The row of the person in charge exists even with nobody to name. It holds person 0 and the
    // task, ready for step 2 to fill in.
    QVERIFY(readCrewRowInCharge(voyage));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), 0);
    QCOMPARE(PAS::TAREASIG.get(), QStringLiteral("Responsable de la embarcación"));
    QVERIFY(readVoyage(voyage));
    // The return has an hour but still no date, which would be refused too. The message expected
    // is about the person, so that check comes before those of the return.
    VCB::HORREGEST = hour(20);
    QCOMPARE(underway::rolRefusal({h.olivos, h.colonia, who.person, {}, {}, {}}),
             QStringLiteral("Persona a cargo de la embarcación inválida!"));
}

void DepartureTest::personInChargeAddedAgain()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    // Deleted from the crew list meanwhile ("Detallar tripulación").
    QVERIFY(readCrewRowInCharge(voyage));
    // Deletes the record just read into the buffer, so the read above has to succeed first.
    QCOMPARE(Access::VIAJESPASA.DeleteRecord(), sys::Benign);
    QVERIFY(readVoyage(voyage));
    // The records are read before the buffers change, and the result is handed to writeRol()
    // together with the new choices. Keep this order: read, change, write.
    const underway::RolRecordsRead read = underway::readRolRecords(false);
    VCB::HORREGEST = hour(20);
    // The row is gone, so writeRol() has to add it again instead of updating it, with the person
    // and the licence chosen now.
    QVERIFY(underway::writeRol({h.olivos, h.colonia, h.mate, QStringLiteral("Timonel"), {}, {}}, read));
    QVERIFY(readCrewRowInCharge(voyage));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(h.mate));
    QCOMPARE(PAS::HABINAU.get(), QStringLiteral("Timonel"));
}

void DepartureTest::placeChangedAfterStepThreeKeepsItsRows()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    // No check list window runs here to name the leg's place, so the test does it before the
    // departure entry is opened against that leg.
    MOD::LUGPARTIDA = h.olivos;
    QVERIFY(underway::openDepartureEntry());
    const voyages::LegKey atOlivos{voyage, h.olivos, today, opening};
    QCOMPARE(rowsOf(atOlivos), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));

    QVERIFY(readVoyage(voyage));
    const underway::RolRecordsRead read = underway::readRolRecords(false);
    // Set only in the crew-list buffer, after the read. It has to reach the row under its new key,
    // as the last comparison checks.
    VIR::ITIIDA = QStringLiteral("Canal Norte");
    VCB::HORREGEST = hour(20);
    QVERIFY(underway::writeRol({h.colonia, h.olivos, h.skipper, who.licence, QStringLiteral("Colonia"),
                                QStringLiteral("Olivos")},
                               read));
    // The place is part of the leg's key, so choosing Colonia moves the leg and the rows that hang
    // from it. The module leg must follow, or hasDepartureEntry() would look under Olivos, where
    // nothing is left.
    QCOMPARE(MOD::LUGPARTIDA.get(), qint64(h.colonia));
    QCOMPARE(rowsOf(atOlivos), LegRows{});
    const voyages::LegKey atColonia{voyage, h.colonia, today, opening};
    QCOMPARE(rowsOf(atColonia), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(underway::hasDepartureEntry());
    VIR::CODIDENTVIAJE = voyage;
    VIR::CODLUGPARTIDA = h.colonia;
    VIR::FECHAPARTIDA = today;
    VIR::HORAPARTIDA = opening;
    QCOMPARE(Access::VIAJESROL.Fetch(VIR::PORVIAJE), sys::Benign);
    QCOMPARE(VIR::LUGEMBA.get(), QStringLiteral("Colonia"));
    QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Canal Norte"));
}

void DepartureTest::windQuadrant_data()
{
    QTest::addColumn<QString>("quadrant");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("blank") << "" << true;
    QTest::newRow("blanks") << "  " << true;
    for (const char* q : {"N", "S", "E", "O", "NE", "SE", "NO", "SO"})
        QTest::newRow(q) << QString::fromLatin1(q) << true;
    // Trailing blanks are ignored but a leading one is not. The rows below also fix the letters:
    // capitals only, N or S before E or O, and the Spanish O for west, so "W" is refused.
    QTest::newRow("N with a trailing blank") << "N " << true;
    QTest::newRow("EN") << "EN" << false;
    QTest::newRow("ne") << "ne" << false;
    QTest::newRow("W") << "W" << false;
    QTest::newRow("leading blank") << " N" << false;
}

void DepartureTest::windQuadrant()
{
    QFETCH(QString, quadrant);
    QFETCH(bool, accepted);
    QCOMPARE(underway::isWindQuadrant(quadrant), accepted);
}

void DepartureTest::quadrantRefusedInTheWindow()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    // Step 3 is called on its own here, so what the check list and step 2 would have left is set
    // by hand: the leg's place, and the header in its buffer.
    MOD::LUGPARTIDA = h.olivos;
    QVERIFY(readVoyage(voyage));
    test::WindowScript script;
    script.then(stepThree, [&](ui::Window& w) {
        test::type(asForm(w), VDT::CUADVTO, QStringLiteral("ne"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
        // A refusal keeps the window open with the entry editable, so the second attempt corrects
        // the same one.
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("Cuadrante del viento inválido!"));
        test::type(asForm(w), VDT::CUADVTO, QStringLiteral("SO"));
        test::click(w, QStringLiteral("Datos meteorológicos"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(stepThree);
    KELN_VERIFY_WINDOWS(script);
    // Clearing the buffer first makes sure that the "SO" compared below comes from the stored
    // entry and not from what the window left behind.
    VIAJESDET.clear();
    QVERIFY(voyages::readDepartureEntry({voyage, h.olivos, today, opening}));
    QCOMPARE(VDT::CUADVTO.get(), QStringLiteral("SO"));
}

void DepartureTest::cancelYesLeavesNothing()
{
    test::Fixture fixture;
    harbour();
    // Taken before any voyage exists. Equality at the end therefore means that the header, the
    // leg, the departure entry and the crew rows have all gone.
    const QStringList before = snapshot();
    fixture.port().answer({false, false, true});   // no print; "Cancela la travesía?" No, then Yes
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Hacer ROL"));
        test::click(w, QStringLiteral("Datos Meteorológicos"));
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("Cancela la travesía?|Se perderán los datos cargados."));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Cancelar travesía actual"));
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    script.then(stepTwo, rolReady());
    script.then(stepThree, [](ui::Window& w) { test::click(w, QStringLiteral("Datos meteorológicos")); });
    ui::callProcedure(checklist);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(snapshot(), before);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
}

void DepartureTest::closeBoxLeavesTheVoyageBeingPrepared()
{
    test::Fixture fixture;
    harbour();
    test::WindowScript script;
    script.then(checklist, [](ui::Window& w) {
        QTest::keyClick(&w, Qt::Key_Escape);   // Esc does nothing
        QVERIFY(w.isVisible());
        w.close();
    });
    ui::callProcedure(checklist);
    // Closing the window asks nothing, unlike "Cancelar", and the voyage stays to be taken up
    // later.
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Preparing);
}

void DepartureTest::failedWriteLeavesTheDataAsBefore_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("write");
    QTest::newRow("the header as the check list opens") << "open" << "VIAJESCAB" << "INSERT";
    // The step adds a leg as well as this row. Making the row's insert fail shows whether the leg
    // is taken back with it.
    QTest::newRow("opening step 2: its crew-list row") << "step 2" << "VIAJESROL" << "INSERT";
    QTest::newRow("Rol listo: the header") << "Rol listo" << "VIAJESCAB" << "UPDATE";
    QTest::newRow("Partir: the header") << "Partir" << "VIAJESCAB" << "UPDATE";
    QTest::newRow("Cancelar: the header") << "Cancelar" << "VIAJESCAB" << "DELETE";
}

void DepartureTest::failedWriteLeavesTheDataAsBefore()
{
    QFETCH(QString, step);
    QFETCH(QString, table);
    QFETCH(QString, write);
    test::Fixture fixture;
    const Harbour h = harbour();
    qint32 voyage = 0;
    underway::PersonInCharge who;
    if (step != QLatin1String("open")) {
        voyage = newVoyage(h);
        if (step != QLatin1String("step 2")) {
            QVERIFY(underway::prepareRolData(&who));
            MOD::LUGPARTIDA = h.olivos;
            QVERIFY(readVoyage(voyage));
            // Only in the buffer, never stored. A failed "Partir" must leave it there for the
            // window to show.
            VCB::DESCRIPCION = QStringLiteral("tecleada");
        }
    }
    const QStringList before = snapshot();
    // An empty snapshot would make the last comparison prove little. Only the "open" case may
    // start with none, since its voyage is never created.
    QVERIFY(step == QLatin1String("open") || !before.isEmpty());
    // The byte arrays behind these pointers last only until the end of this statement, so
    // FailingWrites must finish with the pointers in its constructor. The snapshot is taken before
    // the writes are made to fail.
    const FailingWrites failing(table.toLatin1().constData(), write.toLatin1().constData());
    QVERIFY(failing.installed());
    bool done = true;
    if (step == QLatin1String("open")) {
        // A script without entries, used only to record which windows open.
        test::WindowScript script;
        ui::callProcedure(checklist);
        QVERIFY(script.opened().isEmpty());   // no window for a voyage that is not there
        done = false;
    } else if (step == QLatin1String("step 2")) {
        done = underway::prepareRolData(&who);
    } else if (step == QLatin1String("Rol listo")) {
        const underway::RolRecordsRead read = underway::readRolRecords(false);
        VCB::HORREGEST = hour(20);
        VIA::NROROL = 1234;
        done = underway::writeRol({h.colonia, h.olivos, h.mate, QStringLiteral("x"), {}, {}}, read);
        // After the failure the module leg must still name Olivos, where the rows are, and not the
        // Colonia that was chosen.
        QCOMPARE(MOD::LUGPARTIDA.get(), qint64(h.olivos));
        QCOMPARE(VIA::NROROL.get(), 1234);   // the window keeps what was typed
    } else if (step == QLatin1String("Partir")) {
        done = underway::depart({QStringLiteral("tecleada"), {}, 100, 0, 0, false, underway::headerVersion(voyage)});
        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("tecleada"));
    } else {
        done = underway::cancelVoyage(voyage);
    }
    QVERIFY(!done);
    // Besides reporting failure to its caller, each step must have told the user something.
    QVERIFY(!fixture.port().isEmpty());
    QCOMPARE(snapshot(), before);
}

void DepartureTest::restartTakesUpTheChecklist()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    MOD::LUGPARTIDA = h.olivos;
    QVERIFY(underway::openDepartureEntry());

    // The program dies; the next start opens the store and removes the leftovers.
    underway::clearModuleLeg();
    VIAJESCAB.clear();
    // Closing and opening the store, with the module leg and the header cleared above, leaves the
    // check list nothing but the stored rows to work from.
    db::Store::instance().close();
    QCOMPARE(db::Store::instance().open(), db::Store::OpenResult::Opened);
    db::removePreAddedLeftovers();

    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        // Step 2 counts as done although "Rol listo" was never pressed: the marks follow the
        // stored data, and the leg already has its place and its person in charge.
        QCOMPARE(marks(w), (QStringList{"Pendiente", "Hecho", "Hecho", "Pendiente"}));
        QCOMPARE(MOD::CODIDENTVIAJE.get(), qint64(voyage));
        QCOMPARE(MOD::LUGPARTIDA.get(), qint64(h.olivos));
        w.close();
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    // With a voyage being prepared, "VentanaTraveActual" goes straight to the check list and does
    // not offer the choice of a new voyage.
    QCOMPARE(script.opened(), QStringList{checklist});
}

// A plan for 10:00 made current ("Realizar") is taken up by the check list:
// "Partir" at 10:43:51 is the voyage's moment, in its header and in its first leg
// with everything kept against the leg, as for a plan started from the choice of
// voyage, so that the voyage's times count from it.
void DepartureTest::planMadeCurrentDepartsAtPartir()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 plan = addVoyage(h.boat, today, hour(10), QStringLiteral("Plan"), "P");
    QVERIFY(addLeg({{plan, h.olivos, today, hour(10)}, h.colonia}));
    QVERIFY(addPersonInCharge(plan, h.skipper));
    QVERIFY(voyages::writeCarriedOutPlan(plan, voyages::PlanBecomes::Current, today));
    // Minutes and seconds differ from the plan's 10:00:00, so a header or leg that kept the
    // planned hour, or lost its seconds, fails the comparison.
    const voyages::Moment departure{today, db::timeOf(10, 43, 51)};
    db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 43, 51)));
    test::WindowScript script;
    script.then(checklist, [](ui::Window& w) {
        // No step is run first: the plan brought its own leg and person in charge, which is all
        // that "Partir" requires.
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(legWindows, 1);

    QVERIFY(readVoyage(plan));
    QCOMPARE((voyages::Moment{qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())}), departure);
    QCOMPARE(VCB::MARACTU.get(), QStringLiteral("A"));
    // the plan declared nothing: the voyage declares what its boat has
    QCOMPARE((QStringList{VCB::VHF.get(), VCB::GPS.get(), VCB::ELEMSEGU.get().trimmed()}),
             (QStringList{"X", "", "Costera"}));
    const voyages::LegKey leg{plan, h.olivos, departure.date, departure.time};
    QCOMPARE(rowsOf(leg), (voyagetest::LegRows{1, 1, 1, 1, 1, 1, 2, 1}));
    // The hour is part of the leg's key, so moving it from 10:00:00 to 10:43:51 has to take every
    // dependent row along. Any row still found under the old key would be orphaned.
    QCOMPARE(rowsOf({plan, h.olivos, today, hour(10)}), voyagetest::LegRows{});
    QVERIFY(readFirstLeg(plan));
    QCOMPARE((voyages::Moment{qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())}), departure);
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("A"));
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Sailing);
}

// A plan without crew made current: its rol names nobody in charge, so "Hacer ROL"
// is not done and "Partir" is refused until step 2 names the person.
void DepartureTest::planWithoutCrewWaitsForItsPersonInCharge()
{
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 plan = addVoyage(h.boat, today, hour(10), QStringLiteral("Plan sin tripulación"), "P");
    QVERIFY(addLeg({{plan, h.olivos, today, hour(10)}, h.colonia}));
    QVERIFY(voyages::writeCarriedOutPlan(plan, voyages::PlanBecomes::Current, today));
    fixture.port().answer({false});   // no crew list printed
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        QCOMPARE(marks(w).value(1), QStringLiteral("Pendiente"));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("El paso 2 es obligatorio de completar!"));
        test::click(w, QStringLiteral("Hacer ROL"));
        // Accepting step 2 as it opens is enough, because it proposes the first of the boat's
        // default crew, the skipper checked at the end.
        QCOMPARE(marks(w).value(1), QStringLiteral("Hecho"));
        test::click(w, QStringLiteral("Partir"));
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    script.then(stepTwo, rolReady());
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Sailing);
    QVERIFY(readCrewRowInCharge(plan));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(h.skipper));
}

void DepartureTest::voyageOfAnotherBoat()
{
    // The current boat changed while the voyage was being prepared: the voyage's own
    // boat gives the title, the fuel and the counters.
    test::Fixture fixture;
    const Harbour h = harbour();
    const qint32 voyage = newVoyage(h);
    underway::PersonInCharge who;
    QVERIFY(underway::prepareRolData(&who));
    // Each figure differs from the Gaviota's (1.00, 2.00 and 10 against 412.30, 5210.00 and 300),
    // so a value taken from the current boat would show at once.
    const qint32 other = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    GLO::NROINTERNO = other;
    GLO::NOMBRE = "Petrel";
    // With the module leg cleared, the check list has to find the voyage, and through it the boat,
    // in the stored data.
    underway::clearModuleLeg();
    test::WindowScript script;
    script.then(checklist, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nueva travesía del Gaviota"));
        QCOMPARE(MOD::NAFTA.get(), 300);
        test::click(w, QStringLiteral("Partir"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("VentanaTraveActual"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readFirstLeg(voyage));
    QCOMPARE(VIA::KMINICIAL.get().toString(), QStringLiteral("5210.00"));
    QCOMPARE(VIA::LTSCOMBINI.get(), 300);
    QCOMPARE(legWindows, 1);
}

// The class is declared in this .cpp, so the moc output for its Q_OBJECT has to be included after
// it.
KELN_TEST_MAIN(DepartureTest)
#include "tst_departure.moc"
