// The leg under way: its window driven with the test clock through stops,
// resumes, refuelling, the arrival, the consumption and the closing of the leg;
// the checks of each event as tables; each event's writes as one transaction.
#include "leg_underway_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "underway/close_voyage.h"
#include "underway/leg_arrival.h"
#include "underway/leg_consumption.h"
#include "underway/leg_stops.h"
#include "underway/leg_window_parts.h"

#include "platform/db/version_read.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <optional>

using namespace underwaytest;
using namespace KELN7;

namespace {

// Serves twice: ui::callProcedure opens the window by this name, and a script step given the same
// name is the one that drives it.
const QString legWindow = QStringLiteral("VentanaTramoTravesiaActual");

// An unchecked cast, so it may be used only on a window that really is a FormWindow. Here that is
// the consumption window, whose entries are then looked up by field.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// The window's once-a-second refresh, now.
void tick(ui::Window& w)
{
    // Takes the first timer found among the window's children. A second timer added to the window
    // could be picked up here instead of the refresh.
    QTimer* timer = w.findChild<QTimer*>();
    QVERIFY(timer);
    // An interval of 0 makes the timer due as soon as events are processed, so the test doesn't
    // wait a real second. The 1000 ms interval is put back afterwards, otherwise the window would
    // go on refreshing at every turn of the event loop.
    timer->start(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    timer->start(1000);
}

// Three figures in a fixed order: time since departure, time stopped, time moving. Hours and
// minutes are the last two parts of each, and a part that is zero is left blank, so "|01|30" is 1
// h 30 and "||30" is 30 minutes.
QStringList times(ui::Window& w) { return w.findChild<underway::LegTimesGrid*>()->figures(); }

// Wants the whole text of a label, and a label that isn't hidden. A state text left in a hidden
// label therefore doesn't count as shown.
bool shows(ui::Window& w, const QString& text)
{
    // isVisibleTo asks whether the label would show if the window did, so the answer depends on
    // the label and the boxes around it and not on the window being on screen.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(&w))
            return true;
    return false;
}

// Looser than shows(): a fragment is enough and hidden labels count too. Use it for long texts
// with a figure inside, not to prove that something is visible.
bool showsPart(ui::Window& w, const QString& text)
{
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().contains(text))
            return true;
    return false;
}

// One mark for each step, the arrival first and the consumption second, reading "Hecho" or
// "Pendiente".
QStringList marks(ui::Window& w) { return stepMarks(w); }

// Types into the n-th entry of a small window (date, time, litres).
void typeInto(ui::Window& w, int n, const QString& text)
{
    // The entries are counted in the order findChildren returns them, so a new line edit placed
    // earlier in a small window shifts the index the tests pass.
    const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
    QVERIFY(n < edits.size());
    edits[n]->setText(text);
    // setText clears the modified flag of a line edit. It is set again so that the entry looks
    // typed by a user and not filled by the program.
    edits[n]->setModified(true);
}

// Makes a script step that presses one button and expects the window to go away. A window still
// visible after the click has refused the entry, and the step fails.
test::WindowScript::Action grabar(const QString& button = QStringLiteral("Grabar"))
{
    // The button's text is captured by value, because the step runs later, when its window opens,
    // and by then the argument is gone.
    return [button](ui::Window& w) {
        test::click(w, button);
        QVERIFY2(!w.isVisible(), "refused");
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for its
// namesake. The tests that need a database build their own fixture, so no test relies on what an
// earlier one stored.
class LegUnderwayTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every table row, so each starts with the same lock wait.
    void init() { db::Store::setLockWait(200); }
    // Runs after each row even when it failed, so a clock set for one row can't carry over into
    // the next.
    void cleanup() { db::setNowForTests({}); }

    void wholeLeg();
    void changeElsewhereShowsAtTheNextTick();
    void legWindowAndItsDetailShowTheLegAlike_data();
    void legWindowAndItsDetailShowTheLegAlike();
    void timesCountWholeMinutes();
    void laterWindowsAndTheVoyagesBoat();
    void eventChecks_data();
    void eventChecks();
    void refuelling_data();
    void refuelling();
    void detailsChangeTheOpenStop();
    void reopenedMarks_data();
    void reopenedMarks();
    void consumptionRules_data();
    void consumptionRules();
    void badHourMeterKeepsItsValue();
    void arrivalReadingCorrected();
    void closingCarriesToTheVoyagesBoat();
    void correctedConsumptionReachesTheBoat_data();
    void correctedConsumptionReachesTheBoat();
    void continuingKeepsTheNotes();
    void failedEventChangesNothing_data();
    void failedEventChangesNothing();
    void killDuringArrival();
};

// Sailing, stop, resume, a second stop, the arrival while stopped, the arrival
// marked again, the times fixed after it, the steps in order, the consumption and
// the end of the voyage.
void LegUnderwayTest::wholeLeg()
{
    // The steps are registered first and run later, in the order the windows open. The small
    // windows open from clicks made inside the first step, so they are scripted after it although
    // they finish before it does. Adding a click that opens a window means adding a step at the
    // matching place.
    test::Fixture fixture;
    const Sailing s = sailing();
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesía actual del Gaviota"));
        QVERIFY(shows(w, QStringLiteral("A Colonia")));
        QVERIFY(shows(w, QStringLiteral("Olivos")));
        QVERIFY(shows(w, QStringLiteral("NAVEGANDO")));
        // The boat left at 09:00 and the clock stands at 10:00: one hour since departure, nothing
        // stopped, one hour moving.
        QCOMPARE(times(w), (QStringList{"|01|", "||", "|01|"}));
        QCOMPARE(marks(w), (QStringList{"Pendiente", "Pendiente"}));
        QVERIFY(!test::button(w, QStringLiteral("Ver detalles"))->isVisible());

        // The steps are tried out of order first. The consumption asks for step 1, the arrival;
        // closing the leg asks for step 2, the consumption. Neither opens a window, so the script
        // has no step for these two clicks.
        test::click(w, QStringLiteral("Cargar consumos"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Se debe realizar previamente el paso 1!"));
        test::click(w, QStringLiteral("Cerrar tramo"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Se debe realizar previamente el paso 2!"));

        // Opens the stop window, which is saved with the notes "Pesca"; the checks that follow run
        // once it has closed.
        test::click(w, QStringLiteral("Detener navegación"));   // at 10:00
        QVERIFY(shows(w, QStringLiteral("DETENIDO")));
        QVERIFY(test::button(w, QStringLiteral("Ver detalles"))->isVisible());
        QCOMPARE(MOD::MARDETE.get(), QStringLiteral("X"));
        // Moving the clock alone changes nothing on screen; the figures follow at the tick. At
        // 10:30 it is 1 h 30 since departure, 30 minutes stopped, and the moving time stays at the
        // hour sailed before the stop.
        clockAt(sailingDay, 10, 30);
        tick(w);
        QCOMPARE(times(w), (QStringList{"|01|30", "||30", "|01|"}));
        test::click(w, QStringLiteral("Reanudar navegación"));
        QVERIFY(shows(w, QStringLiteral("NAVEGANDO")));
        // The minutes of the finished stop, 10:00 to 10:30, are now in the leg's stopped time.
        QCOMPARE(MOD::TIEDETE.get(), 30);

        clockAt(sailingDay, 11);
        // This second stop is left open on purpose, so that the arrival at 11:30 has to close it
        // and add its 30 minutes.
        test::click(w, QStringLiteral("Detener navegación"));
        clockAt(sailingDay, 11, 30);
        test::click(w, QStringLiteral("Marcar arribo a destino"));
        QVERIFY(shows(w, QStringLiteral("FINALIZADO")));
        // Once arrived, no resume button is found at all, while the stop button is back but can't
        // be pressed.
        QVERIFY(!test::button(w, QStringLiteral("Reanudar navegación")));
        QVERIFY(!test::button(w, QStringLiteral("Detener navegación"))->isEnabled());
        QCOMPARE(marks(w), (QStringList{"Hecho", "Pendiente"}));
        // Marking the arrival again opens its window a second time, which is why the script holds
        // two arrival steps in a row. The clock still says 11:30, so the arrival keeps its time.
        test::click(w, QStringLiteral("Marcar arribo a destino"));   // again, on the same arrival
        // An hour and a half after the arrival the figures must not have grown: 09:00 to 11:30 is
        // 2 h 30, less 30 + 30 minutes stopped leaves 1 h 30 moving.
        clockAt(sailingDay, 13);
        tick(w);
        QCOMPARE(times(w), (QStringList{"|02|30", "|01|", "|01|30"}));

        test::click(w, QStringLiteral("Cargar consumos"));
        QCOMPARE(marks(w), (QStringList{"Hecho", "Hecho"}));
        test::click(w, QStringLiteral("Cerrar tramo"));
        QVERIFY(!w.isVisible());
    });
    script.then(QStringLiteral("TravesiaActualDetNaveg"), [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Detención de la navegación"));
        test::typeText(w.findChild<QPlainTextEdit*>(), QStringLiteral("Pesca"));
        test::click(w, QStringLiteral("Grabar"));
    });
    script.then(QStringLiteral("TravesiaActualReanudarNaveg"), [](ui::Window& w) {
        // The resume window works out the length of the stop from the clock: 10:00 to 10:30 is 30
        // minutes.
        QVERIFY(showsPart(w, QStringLiteral("Minutos 30")));
        test::click(w, QStringLiteral("Grabar"));
    });
    script.then(QStringLiteral("TravesiaActualDetNaveg"), grabar());
    script.then(QStringLiteral("TramoTravesiaActualArribo"), grabar(QStringLiteral("Listo")));
    script.then(QStringLiteral("TramoTravesiaActualArribo"), grabar(QStringLiteral("Listo")));
    script.then(QStringLiteral("TramoTravesiaActualConsumos"), [](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        // 100 litres, none added: 100 left; the engine ran 08:40 to 11:30 less an
        // hour stopped, 1 h 50, from 120.45.
        QCOMPARE(test::entry(f, VIA::LTSCOMBFIN)->text().trimmed(), QStringLiteral("100"));
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("122.35"));
        QCOMPARE(w.findChild<underway::LegTimesGrid*>()->figures(),
                 (QStringList{"|02|30", "|01|", "|01|30"}));
        // 40 litres used of 100 leaves the 60 checked at the end. A consumption above zero also
        // needs a cost, and the distance counter must not be below the one at departure, or the
        // save would be refused.
        test::type(f, VIA::COMBCONSUMO, QStringLiteral("40"));
        test::type(f, VIA::PRECOMB, QStringLiteral("1.250"));
        test::type(f, VIA::KMSUSO, QStringLiteral("5236.50"));
        test::click(w, QStringLiteral("Grabar consumos"));
        QVERIFY(!w.isVisible());
    });
    script.then(QStringLiteral("VentanaCerrarTravesiaActual"), [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Finalizar travesía"));
        auto* notes = w.findChild<QPlainTextEdit*>();
        test::typeText(notes, QStringLiteral("Llegamos bien"));
        // The notes are checked before the button is pressed, so a failure in typing isn't
        // mistaken for a failure in saving.
        QCOMPARE(notes->toPlainText(), QStringLiteral("Llegamos bien"));
        test::click(w, QStringLiteral("Dar por finalizada la travesía"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(legWindow);
    KELN_VERIFY_WINDOWS(script);

    // From here on the stored records are read back, so the checks no longer depend on what the
    // windows showed.
    QVERIFY(readLeg(s.leg));
    QCOMPARE(VIA::FECHALLEGADA.get(), qint64(sailingDay));
    QCOMPARE(VIA::HORALLEGADA.get(), qint64(hour(11, 30)));
    // 30 minutes from the resumed stop and 30 from the one the arrival closed.
    QCOMPARE(VIA::TIEDETE.get(), 60);
    // Both marks must be gone: the one that says the boat is stopped and the one that makes this
    // the current leg.
    QCOMPARE(VIA::MARDETE.get(), QString());
    QCOMPARE(VIA::MARACTU.get(), QString());
    QCOMPARE(VIA::LTSCOMBFIN.get(), 60);
    QCOMPARE(VIA::TOTALHRS.get().toString(), QStringLiteral("122.35"));
    QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Llegamos bien"));
    const QList<voyages::StopSpan> stops = underway::legStops(s.leg);
    QCOMPARE(stops.size(), 2);
    QCOMPARE(stops[0].minutes, 30);
    QCOMPARE(stops[1].minutes, 30);
    QCOMPARE(stops[1].resumeTime, hour(11, 30));   // closed at the arrival
    // The stop buffer is emptied first, so that what readOpenStop finds can't come from values
    // left by earlier reads. With both stops closed it finds none.
    VIAJESST.clear();
    QVERIFY(underway::readOpenStop(s.leg) == false);
    // The record is fetched by its key: the voyage, then the place, date and time of the leg's
    // departure, then the date and time of the stop. Each part has to be in the buffer before the
    // fetch.
    VPA::CODIDENTVIAJE = s.voyage;
    VPA::CODLUGPARTIDA = s.olivos;
    VPA::FECHAPARTIDA = s.leg.date;
    VPA::HORAPARTIDA = s.leg.time;
    VPA::FECSTOP = sailingDay;
    VPA::HORSTOP = hour(10);
    QCOMPARE(Access::VIAJESST.Fetch(VPA::PORVIAJE), sys::Benign);
    // The notes typed in the stop window outlived the resume, which wrote to the same stop.
    QCOMPARE(VPA::OBSERV.get(), QStringLiteral("Pesca"));
    QVERIFY(readVoyage(s.voyage));
    // Finishing the voyage also clears the current mark on the voyage's own record, not only the
    // one on its leg.
    QCOMPARE(VCB::MARACTU.get(), QString());
    BAR::CODIDENT = s.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    // The boat now holds what the consumption window saved for the leg: hour meter, distance
    // counter and fuel left.
    QCOMPARE(BAR::HSACTUAL.get().toString(), QStringLiteral("122.35"));
    QCOMPARE(BAR::KMACTUALES.get().toString(), QStringLiteral("5236.50"));
    QCOMPARE(BAR::LTSCOMBACT.get(), 60);
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
}

// The window reads the leg again every second: a stop written by another
// window shows.
void LegUnderwayTest::legWindowAndItsDetailShowTheLegAlike_data()
{
    QTest::addColumn<QStringList>("assignments");
    // The first text is the sailing or finished state and the second the stopped one. Only one is
    // filled at a time, the other being an empty label.
    QTest::addColumn<QStringList>("state");   // the two state texts
    QTest::newRow("sailing") << QStringList() << QStringList{"NAVEGANDO", ""};
    QTest::newRow("stopped") << QStringList{"MARDETE=X"} << QStringList{"", "DETENIDO"};
    QTest::newRow("arrived") << QStringList{"FECHALLEGADA=" + QString::number(sailingDay), "HORALLEGADA=" +
                                                                                          QString::number(hour(11))}
                             << QStringList{"FINALIZADO", ""};
}

// The leg window and the leg's detail show the top of one leg alike: its voyage,
// places, departure and arrival, times, the clock and its state.
void LegUnderwayTest::legWindowAndItsDetailShowTheLegAlike()
{
    QFETCH(QStringList, assignments);
    QFETCH(QStringList, state);
    test::Fixture fixture;
    // Leaves a leg that is sailing; the row's assignments then move it to the state under test.
    const Sailing s = sailing();
    if (!assignments.isEmpty())
        QVERIFY(setLeg(s.leg, assignments));
    // A stopped leg is two things in the data, the mark on the leg and an open stop record. The
    // row sets only the mark, so the stop is added here.
    if (assignments.contains(QStringLiteral("MARDETE=X")))
        QVERIFY(addStop(s.leg, sailingDay, hour(9, 30)));
    // Collects every label in the boxes both windows share, each with its box's title in front, so
    // that a text in the wrong box shows up as a difference. The titles left out belong to one
    // window's own part.
    const auto top = [](ui::Window& w) {
        QStringList shown;
        for (QGroupBox* g : w.findChildren<QGroupBox*>()) {
            const bool heading = QStringList{"Travesía", "Tramo:", "Fechas y horarios"}.contains(g->title());
            // The state box has no title, and neither need the grid of times, which is a group box
            // too. The grid is excluded here and its figures are added once, at the end.
            const bool stateBox = g->title().isEmpty() && !qobject_cast<underway::LegTimesGrid*>(g);
            if (heading || stateBox)
                for (QLabel* l : g->findChildren<QLabel*>())
                    shown << g->title() + QLatin1Char(':') + l->text();
        }
        shown << w.findChild<underway::LegTimesGrid*>()->figures();
        return shown;
    };
    // Filled by the first window's step and compared in the second's, so the leg window has to be
    // opened before the detail.
    QStringList ofTheLegWindow;
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        ofTheLegWindow = top(w);
        // The untitled box gives its texts a bare colon in front, so "DETENIDO" is looked for as
        // ":DETENIDO". On failure the whole list is printed.
        QVERIFY2(ofTheLegWindow.contains(QLatin1Char(':') + state[1]), qPrintable(ofTheLegWindow.join(u'\n')));
        test::click(w, QStringLiteral("Cerrar"));
    });
    script.then(QStringLiteral("DetalleTramoTravesia"), [&](ui::Window& w) {
        QCOMPARE(top(w), ofTheLegWindow);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(legWindow);
    ui::callProcedure(QStringLiteral("DetalleTramoTravesia"));
    KELN_VERIFY_WINDOWS(script);
    // the state texts, in the box beside the times, each as the leg's state says
    QCOMPARE(ofTheLegWindow.filter(QRegularExpression(QStringLiteral("^:(NAVEGANDO|DETENIDO|FINALIZADO|)$"))),
             (QStringList{QLatin1Char(':') + state[0], QLatin1Char(':') + state[1]}));
}

// The stop and the new place name are written while the window is already open, straight to the
// tables. Only the window's own refresh can bring them to the screen.
void LegUnderwayTest::changeElsewhereShowsAtTheNextTick()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        QVERIFY(shows(w, QStringLiteral("NAVEGANDO")));
        QVERIFY(shows(w, QStringLiteral("Colonia")));
        // The stop record and the leg's mark are written separately, as the two parts of a stopped
        // leg.
        QVERIFY(addStop(s.leg, sailingDay, hour(9, 45)));
        QVERIFY(setLeg(s.leg, {QStringLiteral("MARDETE=X")}));
        // the destination renamed in the places: the window shows what is stored
        LUGARES.clear();
        // The place is fetched before the change so that the update writes back the whole record
        // with only its name altered.
        LUG::CODINTLUG = s.colonia;
        QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), sys::Benign);
        LUG::NOMBRE = QStringLiteral("Colonia del Sacramento");
        QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
        tick(w);
        QVERIFY(shows(w, QStringLiteral("DETENIDO")));
        QVERIFY(shows(w, QStringLiteral("Colonia del Sacramento")));
        // Still 10:00 on the clock: the stop since 09:45 takes 15 minutes of the hour and leaves
        // 45 moving.
        QCOMPARE(times(w), (QStringList{"|01|", "||15", "||45"}));
        QTest::keyClick(&w, Qt::Key_Escape);   // Esc does nothing
        QVERIFY(w.isVisible());
    });
    ui::callProcedure(legWindow);
}

// The boat left at 09:00:23 and lay stopped from 10:00 to 10:30; at 12:00:00 it
// has sailed 2 h 59 min 37 s: 2 h 59 (a minute counts once it is over, never 3 h),
// 30 min of it stopped, 2 h 29 moving.
void LegUnderwayTest::timesCountWholeMinutes()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(setLeg(s.leg, {QStringLiteral("HORREAPAR=%1").arg(db::timeOf(9, 0, 23))}));
    // A stop already closed, with its 30 minutes stored beside the two stamps.
    QVERIFY(addStop(s.leg, sailingDay, hour(10), sailingDay, hour(10, 30), 30));
    // Exactly 12:00:00, so the 23 seconds of the departure are what keeps the third hour from
    // being complete.
    db::setNowForTests(QDateTime(db::dateOf(sailingDay), QTime(12, 0)));
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        QCOMPARE(times(w), (QStringList{"|02|59", "||30", "|02|29"}));
        w.close();
    });
    ui::callProcedure(legWindow);
    KELN_VERIFY_WINDOWS(script);
}

// The buttons of the leg's options open their windows, and the crew list prints;
// the titles and the crew list name the voyage's own boat, whichever boat is
// current.
void LegUnderwayTest::laterWindowsAndTheVoyagesBoat()
{
    test::Fixture fixture;
    sailing();
    // A second boat becomes the current one, by number and by name. Every check below would find
    // "Petrel" if a title or the list took the current boat instead of the voyage's.
    GLO::NROINTERNO = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    GLO::NOMBRE = "Petrel";
    // The two yes answers are used up in order: the first by the question about changing the data,
    // the second by the one about printing. Another question would be counted as unexpected.
    fixture.port().answer({true, true});
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesía actual del Gaviota"));
        // The order of the buttons has to match the order of the windows scripted below, because
        // the script expects them one after another.
        for (const char* button : {"Registros de bitácora", "Ver derrotero", "Cambio de tripulantes", "Datos del rol"})
            test::click(w, QString::fromUtf8(button));
        w.close();
    });
    for (const char* opened : {"VentanaSelecNotasTravesiaActual", "BrowseViajesMpxTramoTravActual",
                               "TravesiaActualCambioPasa", "TramoTravesiaActualRol"})
        script.then(QString::fromLatin1(opened), [](ui::Window& w) { w.close(); });
    ui::callProcedure(legWindow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    const QStringList texts = fixture.port().texts();
    QCOMPARE(texts, (QStringList{"Desea modificar datos para el rol oficial?", "Desea imprimir la planilla de rol oficial?"}));
    QCOMPARE(fixture.port().messages()[0].caption, QStringLiteral("Confirmación de actualización"));
    QCOMPARE(fixture.port().messages()[1].caption, QStringLiteral("Confirmación de impresión"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    // The text of the printed page is searched for both names: finding "Gaviota" alone wouldn't
    // prove that the current boat stays out of the list.
    const QString printed = fixture.printing().lastPreview().pages.first().text();
    QVERIFY(printed.contains(QStringLiteral("Gaviota")));
    QVERIFY(!printed.contains(QStringLiteral("Petrel")));
}

void LegUnderwayTest::eventChecks_data()
{
    QTest::addColumn<QString>("event");
    // Dates are day numbers, so one less or one more than the sailing day is the day before or
    // after.
    QTest::addColumn<qint32>("date");
    QTest::addColumn<qint32>("time");
    QTest::addColumn<QString>("refusal");
    // Departure (leg key) 14/12 08:30, real departure 09:00; a stop 09:40 to
    // 10:10:14; now 12:00:30. A resume is checked against a stop at 11:00:14. The
    // stamps have seconds, the moments are typed as hh:mm.
    const qint32 d = sailingDay;
    // There is one text for a wrong date and one for a wrong time. Which of them comes back tells
    // whether the day was already out of range or only the time within a valid day.
    const QString stopDate = QStringLiteral("Fecha de detención iválida!");
    const QString stopTime = QStringLiteral("Hora de detención iválida!");
    const QString resumeDate = QStringLiteral("Fecha de reanudación inválida!");
    const QString resumeTime = QStringLiteral("Hora de reanudación inválida!");
    const QString arrivalDate = QStringLiteral("Fecha de arribo inválida!");
    const QString arrivalTime = QStringLiteral("Hora de arribo inválida!");
    QTest::newRow("stop now") << "stop" << d << hour(12) << QString();
    // 23:00 would be a late hour on the right day; on the day before it is the date that is
    // refused.
    QTest::newRow("stop on an earlier day") << "stop" << d - 1 << hour(23) << stopDate;
    // The lower limit of a stop is the departure in the leg's key, 08:30, the only departure the
    // check is given. 08:29 is one minute short of it.
    QTest::newRow("stop the same day, before the departure") << "stop" << d << hour(8, 29) << stopTime;
    // The clock stands at 12:00:30. 12:00 typed is the current minute and passes, while 12:01 is
    // still to come and is refused.
    QTest::newRow("stop a minute ahead of the clock") << "stop" << d << hour(12, 1) << stopTime;
    QTest::newRow("stop tomorrow") << "stop" << d + 1 << hour(1) << stopDate;
    QTest::newRow("resume now") << "resume" << d << hour(12) << QString();
    // 11:00 typed means 11:00:00, which is 14 seconds before the stop. It has to pass all the
    // same, since a user can't type seconds, so the comparison goes by the minute.
    QTest::newRow("resume on the stop's minute") << "resume" << d << hour(11) << QString();
    QTest::newRow("resume on an earlier day") << "resume" << d - 1 << hour(23) << resumeDate;
    QTest::newRow("resume before the stop") << "resume" << d << hour(10, 59) << resumeTime;
    QTest::newRow("resume a minute ahead of the clock") << "resume" << d << hour(12, 1) << resumeTime;
    QTest::newRow("resume tomorrow") << "resume" << d + 1 << hour(1) << resumeDate;
    // The same rule at the arrival: the last resume was at 10:10:14, and 10:10 typed counts as the
    // same minute. 10:09 is really earlier and is refused.
    QTest::newRow("arrival on the last resume's minute") << "arrival" << d << hour(10, 10) << QString();
    QTest::newRow("arrival a minute before the last resume") << "arrival" << d << hour(10, 9) << arrivalTime;
    QTest::newRow("arrival on an earlier day") << "arrival" << d - 1 << hour(23) << arrivalDate;
    QTest::newRow("arrival now") << "arrival" << d << hour(12) << QString();
    QTest::newRow("arrival a minute ahead of the clock") << "arrival" << d << hour(12, 1) << arrivalTime;
    QTest::newRow("arrival tomorrow") << "arrival" << d + 1 << hour(1) << arrivalDate;
}

void LegUnderwayTest::eventChecks()
{
    QFETCH(QString, event);
    QFETCH(qint32, date);
    QFETCH(qint32, time);
    QFETCH(QString, refusal);
    // Times are counted in hundredths of a second, so one second is 100 and a minute 6000.
    constexpr qint32 seconds = 100;
    const db::Instant now{sailingDay, hour(12) + 30 * seconds};
    if (event == QLatin1String("stop")) {
        // The stop and resume checks get everything they compare as arguments and need no
        // database. The first two numbers of the key, voyage and place, only fill it here.
        QCOMPARE(underway::stopRefusal({1, 1, sailingDay, hour(8, 30)}, {date, time}, now), refusal);
    } else if (event == QLatin1String("resume")) {
        QCOMPARE(underway::resumeRefusal({sailingDay, hour(11) + 14 * seconds}, {date, time}, now), refusal);
    } else {
        test::Fixture fixture;
        const Sailing s = sailing();
        // The arrival check is given just the leg's key and looks up the stops itself, so this
        // case needs a fixture with a stop that ended at 10:10:14.
        QVERIFY(addStop(s.leg, sailingDay, hour(9, 40), sailingDay, hour(10, 10) + 14 * seconds, 30));
        QCOMPARE(underway::arrivalRefusal(s.leg, {date, time}, now), refusal);
    }
}

void LegUnderwayTest::refuelling_data()
{
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("added");
    // The litres typed are added to those already there: 7.5 + 25 = 32.5.
    QTest::newRow("25 litres") << "25" << "Listo" << "32.5";
    QTest::newRow("0 writes nothing") << "0" << "Listo" << "7.5";
    QTest::newRow("cancelled after typing") << "25" << "Cancelar" << "7.5";
}

void LegUnderwayTest::refuelling()
{
    QFETCH(QString, litres);
    QFETCH(QString, button);
    QFETCH(QString, added);
    test::Fixture fixture;
    const Sailing s = sailing();
    // The leg starts with 7.5 litres already added, so a save that replaced the figure instead of
    // adding to it would give 25 and fail.
    QVERIFY(setLeg(s.leg, {QStringLiteral("LTSCOMBAG=7.5")}));
    // Taken after the leg has been prepared, so any difference later comes from the window.
    const QStringList before = snapshot();
    test::WindowScript script;
    script.then(legWindow, [](ui::Window& w) {
        test::click(w, QStringLiteral("Agregar combustible"));
        w.close();
    });
    script.then(QStringLiteral("TravesiaActualAgNafta"), [&](ui::Window& w) {
        QVERIFY(showsPart(w, QStringLiteral("7.5")));
        typeInto(w, 0, litres);
        test::click(w, button);
    });
    ui::callProcedure(legWindow);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readLeg(s.leg));
    QCOMPARE(VIA::LTSCOMBAG.get().toString(), added);
    // In the rows where nothing is to be written, the whole stored state has to be the same as
    // before, not just this one field.
    if (added == QLatin1String("7.5"))
        QCOMPARE(snapshot(), before);
    // Holds whether the litres were saved, were 0 or were cancelled: no amount stays behind for
    // the next refuelling.
    QCOMPARE(MOD::NAFTA.get(), 0);
}

void LegUnderwayTest::detailsChangeTheOpenStop()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(addStop(s.leg, sailingDay, hour(9, 30)));
    VPA::OBSERV = QStringLiteral("Niebla");
    QVERIFY(setLeg(s.leg, {QStringLiteral("MARDETE=X")}));
    test::WindowScript script;
    script.then(legWindow, [](ui::Window& w) {
        test::click(w, QStringLiteral("Ver detalles"));
        QVERIFY(shows(w, QStringLiteral("DETENIDO")));
        // The clock is at 10:00 and the stop now begins at 09:15 instead of 09:30: 45 minutes
        // stopped and 15 moving.
        QCOMPARE(times(w), (QStringList{"|01|", "||45", "||15"}));
        w.close();
    });
    script.then(QStringLiteral("TravesiaActualDetNaveg"), [](ui::Window& w) {
        const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        // The entry must offer the stop's own time and not the current 10:00. Only the first five
        // characters, hh:mm, are compared.
        QCOMPARE(edits[1]->text().left(5), QStringLiteral("09:30"));   // its own stamp
        typeInto(w, 1, QStringLiteral("09:15"));
        test::click(w, QStringLiteral("Grabar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(legWindow);
    KELN_VERIFY_WINDOWS(script);
    const QList<voyages::StopSpan> stops = underway::legStops(s.leg);
    // Moving the start changes the record there was: still one stop, and with no resume date still
    // an open one.
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops[0].stopTime, hour(9, 15));
    QCOMPARE(stops[0].resumeDate, 0);
}

void LegUnderwayTest::reopenedMarks_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("consumption saved") << "5236.50" << QStringList{"Hecho", "Hecho"};
    // The second step counts as done when the leg has a distance counter other than 0, so a leg
    // saved with 0 comes back with the consumption pending. The first step depends on the arrival
    // alone.
    QTest::newRow("counter saved as 0") << "0" << QStringList{"Hecho", "Pendiente"};
}

void LegUnderwayTest::reopenedMarks()
{
    QFETCH(QString, counter);
    QFETCH(QStringList, marks);
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                           QStringLiteral("HORALLEGADA=") + QString::number(hour(11)), QStringLiteral("KMSUSO=") + counter}));
    test::WindowScript script;
    script.then(legWindow, [&](ui::Window& w) {
        // The column variable hides the helper of the same name, hence the leading colons.
        QCOMPARE(::marks(w), marks);
        QVERIFY(shows(w, QStringLiteral("FINALIZADO")));
    });
    ui::callProcedure(legWindow);
}

void LegUnderwayTest::consumptionRules_data()
{
    // Chooses the function to call. The "leg" column is written over the test's default values
    // before the call, and "after" lists what must be in the fields once it returns.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("leg");        // the leg's fields before
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");      // the leg's fields after
    const QString badFuel = QStringLiteral("Consumo de combustible inválido!");
    QTest::newRow("100 + 20 - 30: 90 left") << "fuel left" << QStringList{"LTSCOMBINI=100", "LTSCOMBAG=20", "COMBCONSUMO=30"}
                                             << QString() << QStringList{"LTSCOMBFIN=90"};
    // Only 100 + 20 = 120 litres were ever there, so 130 left is impossible: the message comes and
    // the consumption goes to 0.
    QTest::newRow("130 left typed") << "fuel used" << QStringList{"LTSCOMBINI=100", "LTSCOMBAG=20", "LTSCOMBFIN=130"}
                                    << badFuel << QStringList{"COMBCONSUMO=0.0"};
    // 120 litres less the 90 left gives 30 used.
    QTest::newRow("90 left typed") << "fuel used" << QStringList{"LTSCOMBINI=100", "LTSCOMBAG=20", "LTSCOMBFIN=90"}
                                   << QString() << QStringList{"COMBCONSUMO=30.0"};
    QTest::newRow("consumption and cost 0 saved")
        << "save" << QStringList{"LTSCOMBINI=100", "COMBCONSUMO=0", "PRECOMB=0", "KMSUSO=5230"} << QString()
        << QStringList{"LTSCOMBFIN=100"};
    // The refusal is about the cost, yet the fuel left has already been worked out: 100 - 30 = 70.
    QTest::newRow("consumption with cost 0 refused")
        << "save" << QStringList{"LTSCOMBINI=100", "COMBCONSUMO=30", "PRECOMB=0", "KMSUSO=5230"}
        << QStringLiteral("Costo del combustible inválido!") << QStringList{"LTSCOMBFIN=70"};
    // 10 - 30 would be negative; the fuel left stops at 0 and the consumption is refused.
    QTest::newRow("using more than there was refused")
        << "save" << QStringList{"LTSCOMBINI=10", "COMBCONSUMO=30", "PRECOMB=1", "KMSUSO=5230"} << badFuel
        << QStringList{"LTSCOMBFIN=0"};
    // cleared as it is left, and said: the user sees the counter typed go
    QTest::newRow("counter below the departure's typed")
        << "counter" << QStringList{"KMSUSO=5200"} << QStringLiteral("Distancia recorrida inválida!")
        << QStringList{"KMSUSO=0.00"};
    // The zero date takes away the arrival that the test sets for every row, so the save has to
    // stop at step 1.
    QTest::newRow("a leg not arrived keeps no readings at arrival")
        << "save" << QStringList{"FECHALLEGADA=0", "KMSUSO=5230"}
        << QStringLiteral("Se debe realizar previamente el paso 1!") << QStringList{};
    QTest::newRow("counter below the departure's saved")
        << "save" << QStringList{"KMSUSO=5200"} << QStringLiteral("Distancia recorrida inválida!") << QStringList{};
    // Hours are written hours.minutes, not as decimals: 120 h 45 and 1 h 30 make 122 h 15, and
    // plain addition would give 122.75's kind of error.
    QTest::newRow("120.45 + 1 h 30") << "hours at arrival" << QStringList{"HRSINICIAL=120.45"} << QString()
                                     << QStringList{"TOTALHRS=122.15"};
    // A reading corrected at the arrival is the hours of use that change, never the
    // reading at departure: 120.45 to 122.10 is 1 h 25, 85 minutes.
    QTest::newRow("122.10 typed at arrival, 1 h 30") << "hours of use" << QStringList{"TOTALHRS=122.10"} << QString()
                                                     << QStringList{"HRSINICIAL=120.45", "USE=85"};
    // From 120 h 45 to 122 h 55 is 2 h 10, or 130 minutes.
    QTest::newRow("122.55 typed at arrival") << "hours of use" << QStringList{"TOTALHRS=122.55"} << QString()
                                             << QStringList{"HRSINICIAL=120.45", "USE=130"};
    // below the reading at departure: refused, the reading the 1 h 30 gave put back
    QTest::newRow("below the departure's reading") << "hours of use" << QStringList{"TOTALHRS=1.00"}
                                                   << QStringLiteral("Horas finales de uso de motor inválida!")
                                                   << QStringList{"HRSINICIAL=120.45", "TOTALHRS=122.15", "USE=90"};
    // a reading stored with 75 minutes: the message names it, and says how hours are written
    QTest::newRow("122.75 refused on saving")
        << "save" << QStringList{"KMSUSO=5230", "TOTALHRS=122.75"}
        << QStringLiteral("Hrs. al arribo inválidas!|Las horas se escriben horas.minutos, con los minutos de 00 a "
                          "59: 122.75 tiene 75 minutos.|122 horas y 75 minutos se escriben 123.15.")
        << QStringList{};
    QTest::newRow("412.75 at departure refused on saving")
        << "save" << QStringList{"KMSUSO=5230", "HRSINICIAL=412.75", "TOTALHRS=413.15"}
        << QStringLiteral("Hrs. al partir inválidas!|Las horas se escriben horas.minutos, con los minutos de 00 a "
                          "59: 412.75 tiene 75 minutos.|412 horas y 75 minutos se escriben 413.15.")
        << QStringList{};
    // Both readings are well written here; it is their order that is refused, 100.00 at arrival
    // against 120.45 at departure.
    QTest::newRow("below the departure's hours")
        << "save" << QStringList{"KMSUSO=5230", "TOTALHRS=100.00"} << QStringLiteral("Hrs. iniciales/finales inválidas!")
        << QStringList{};
}

void LegUnderwayTest::consumptionRules()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, leg);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    // The leg of sailing() as its buffer holds it; only a save needs the data.
    const bool saving = rule == QLatin1String("save") && message.isEmpty();
    std::optional<test::Fixture> fixture;
    Sailing s;
    if (saving) {
        fixture.emplace();
        s = sailing();
        QVERIFY(readLeg(s.leg));
    } else {
        // Clearing first keeps the values of the previous row out of this one, since the buffer is
        // shared by all of them.
        VIAJESTRA.clear();
        VIA::KMINICIAL.setText(QStringLiteral("5210.00"));
        VIA::HRSINICIAL.setText(QStringLiteral("120.45"));
        VIA::LTSCOMBINI = 100;
    }
    // The reading that fits the 90 minutes of engine used below: 120.45 and 1 h 30 give 122.15.
    VIA::TOTALHRS.setText(QStringLiteral("122.15"));
    VIA::FECHALLEGADA = sailingDay;   // its arrival marked, as the second step needs
    VIA::HORALLEGADA = hour(11);
    // Applied last so that a row can override any default above. Each assignment is split at its
    // equals sign into the field's name and its text.
    for (const QString& a : leg)
        QVERIFY(VIAJESTRA.field(a.section(QLatin1Char('='), 0, 0))->setText(a.section(QLatin1Char('='), 1)));
    const qint64 engine = 90;
    // Passed by address to the rule that corrects the hours of use; it starts from the engine's
    // minutes so that a refused reading can be seen to leave 90.
    qint64 use = engine;
    QString said;
    if (rule == QLatin1String("fuel left"))
        said = underway::fuelLeftRecomputed();
    else if (rule == QLatin1String("fuel used"))
        said = underway::fuelUsedRecomputed();
    else if (rule == QLatin1String("counter")) {
        // Starts at 1 so that the 0 expected afterwards must have been written by the call.
        db::Dec distance = 1;
        said = underway::distanceRecomputed(&distance);
        QCOMPARE(distance.toString(), QStringLiteral("0"));
    }
    else if (rule == QLatin1String("hours at arrival"))
        underway::hoursAtArrivalRecomputed(engine);
    else if (rule == QLatin1String("hours of use"))
        said = underway::hoursOfUseRecomputed(&use);
    else
        said = underway::consumptionRefusal();
    QCOMPARE(said, message);
    for (const QString& a : after) {
        const QString field = a.section(QLatin1Char('='), 0, 0), value = a.section(QLatin1Char('='), 1);
        // "USE" is not a field of the leg but the minutes variable above, so it is compared on its
        // own.
        if (field == QLatin1String("USE"))
            QCOMPARE(use, value.toLongLong());
        else
            QCOMPARE(VIAJESTRA.field(field)->text(), value);
    }
    if (saving) {
        // Reset so that the 1 found after the save can only come from the save itself.
        MOD::MARCONSU = 0;
        QVERIFY(underway::saveConsumption(s.leg, legAsShown(s.leg)));
        QCOMPARE(MOD::MARCONSU.get(), 1);
        QVERIFY(readLeg(s.leg));
        // Compared as numbers, because the row's text and the stored text may differ in decimals:
        // 5230 and 5230.00 are the same reading.
        for (const QString& a : leg)
            QCOMPARE(VIAJESTRA.field(a.section(QLatin1Char('='), 0, 0))->number(),
                     db::Dec::parse(a.section(QLatin1Char('='), 1)).value());
    }
}

// An hour meter typed with 75 minutes is refused where it is typed, saying how
// hours are written, and the reading keeps its value. One stored so at the
// departure (the boat's meter brought it) is named when the arrival's is typed, and
// the user is sent to retype it. The crew list opens from the window without
// losing what was typed.
void LegUnderwayTest::badHourMeterKeepsItsValue()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    // From the engine's start at 08:40 to an arrival at 10:10 is the 1 h 30 that turns 120.45 into
    // 122.15.
    QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                           QStringLiteral("HORALLEGADA=") + QString::number(hour(10, 10))}));
    test::WindowScript script;
    script.then(QStringLiteral("TramoTravesiaActualConsumos"), [&](ui::Window& w) {
        // Key presses and focus are checked below, and the focus widget is only reliable while the
        // window is the active one.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::FormWindow& f = asForm(w);
        const ui::InRecordsOf own(&w);
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("122.15"));   // 1 h 30 of engine
        // Typed with a comma, which is accepted as the decimal sign. The message has to quote the
        // entry as the user wrote it, so it shows "122,75" as well.
        test::type(f, VIA::TOTALHRS, QStringLiteral("122,75"));
        QTest::keyClick(test::entry(f, VIA::TOTALHRS), Qt::Key_Tab);
        QVERIFY(!fixture.port().isEmpty());
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Las horas se escriben horas.minutos, con los minutos de 00 a 59: 122,75 tiene 75 "
                                "minutos.|122 horas y 75 minutos se escriben 123.15."));
        // The record still holds the reading from before the refused entry, and the focus stays
        // where the correction has to be made.
        QCOMPARE(VIA::TOTALHRS.get(), db::Dec::parse(u"122.15").value());
        QCOMPARE(QApplication::focusWidget(), test::entry(f, VIA::TOTALHRS));
        test::type(f, VIA::TOTALHRS, QStringLiteral("122.15"));
        QTest::keyClick(test::entry(f, VIA::TOTALHRS), Qt::Key_Tab);
        // The crew, and back to the figures as typed.
        test::type(f, VIA::PRECOMB, QStringLiteral("1.5"));
        test::click(w, QStringLiteral("Tripulantes"));
        // "1.5" comes back as "1.500": the entry was taken in when the crew window opened, and
        // closing that window didn't reload the leg over it.
        QCOMPARE(test::entry(f, VIA::PRECOMB)->text().trimmed(), QStringLiteral("1.500"));
        w.close();
    });
    script.then(QStringLiteral("TravesiaActualPasa"), [](ui::Window& w) {
        QVERIFY(showsPart(w, QStringLiteral("A Colonia")));
        w.close();
    });
    ui::callProcedure(QStringLiteral("TramoTravesiaActualConsumos"));
    KELN_VERIFY_WINDOWS(script);

    QVERIFY(setLeg(s.leg, {QStringLiteral("HRSINICIAL=412.75")}));
    // Forgets the messages of the first part, so that the next check can't be met by an old one.
    fixture.port().clear();
    test::WindowScript stored;
    stored.then(QStringLiteral("TramoTravesiaActualConsumos"), [&](ui::Window& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::FormWindow& f = asForm(w);
        const ui::InRecordsOf own(&w);
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("414.45"));   // 412 h 75 and 1 h 30
        // 414.50 is well written in itself. Leaving the entry still brings a message, because the
        // departure reading it is measured from has 75 minutes.
        test::type(f, VIA::TOTALHRS, QStringLiteral("414.50"));
        QTest::keyClick(test::entry(f, VIA::TOTALHRS), Qt::Key_Tab);
        QVERIFY(!fixture.port().isEmpty());
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Hrs. al partir inválidas!|Las horas se escriben horas.minutos, con los minutos de 00 "
                                "a 59: 412.75 tiene 75 minutos.|412 horas y 75 minutos se escriben 413.15."));
        QCOMPARE(QApplication::focusWidget(), test::entry(f, VIA::HRSINICIAL));
        // retyped, the arrival follows from it again
        test::type(f, VIA::HRSINICIAL, QStringLiteral("413.15"));
        QTest::keyClick(test::entry(f, VIA::HRSINICIAL), Qt::Key_Tab);
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("414.45"));
        QCOMPARE(underway::badReading(), QString());
        w.close();
    });
    ui::callProcedure(QStringLiteral("TramoTravesiaActualConsumos"));
    KELN_VERIFY_WINDOWS(stored);
}

// The hour meter read 100.00 at the departure; the engine ran 08:40 to 10:55,
// 2 h 15, so 102.15 is proposed at the arrival. The meter said 102.30: typed, the
// hours of use become 2.30 and the reading at departure stays the one taken,
// 100.00, saved so and shown so again when the window is opened once more.
void LegUnderwayTest::arrivalReadingCorrected()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                           QStringLiteral("HORALLEGADA=") + QString::number(hour(10, 55)),
                           QStringLiteral("HRSINICIAL=100.00")}));
    // Shared by both openings of the window, so the figures after the correction and those after
    // the save and reopening are held to the same values.
    const auto shown = [](ui::Window& w, const QString& use) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(test::entry(f, VIA::HRSINICIAL)->text().trimmed(), QStringLiteral("100.00"));
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("102.30"));
        QVERIFY(shows(w, use));
    };
    test::WindowScript script;
    script.then(QStringLiteral("TramoTravesiaActualConsumos"), [&](ui::Window& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::FormWindow& f = asForm(w);
        QCOMPARE(test::entry(f, VIA::TOTALHRS)->text().trimmed(), QStringLiteral("102.15"));
        QVERIFY(shows(w, QStringLiteral("2.15")));
        test::type(f, VIA::TOTALHRS, QStringLiteral("102.30"));
        // Leaving the entry is what sets off the recomputing; typing alone would leave the hours
        // of use at 2.15.
        QTest::keyClick(test::entry(f, VIA::TOTALHRS), Qt::Key_Tab);
        shown(w, QStringLiteral("2.30"));
        // The save needs a distance counter not below the 5210.00 at departure.
        test::type(f, VIA::KMSUSO, QStringLiteral("5230.00"));
        test::click(w, QStringLiteral("Grabar consumos"));
        QVERIFY(!w.isVisible());
    });
    script.then(QStringLiteral("TramoTravesiaActualConsumos"), [&](ui::Window& w) {
        shown(w, QStringLiteral("2.30"));
        w.close();
    });
    ui::callProcedure(QStringLiteral("TramoTravesiaActualConsumos"));
    // Read between the two openings, so it shows what the save itself stored, before the window is
    // opened again and could work anything out anew.
    QVERIFY(readLeg(s.leg));
    QCOMPARE(VIA::HRSINICIAL.get().toString(), QStringLiteral("100.00"));
    QCOMPARE(VIA::TOTALHRS.get().toString(), QStringLiteral("102.30"));
    ui::callProcedure(QStringLiteral("TramoTravesiaActualConsumos"));
    KELN_VERIFY_WINDOWS(script);
    // No step may have brought up a message, the correction of a valid reading included.
    QVERIFY(fixture.port().isEmpty());
}

// The voyage's own boat takes the readings, though another boat is current.
void LegUnderwayTest::closingCarriesToTheVoyagesBoat()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    // The boat gets an engine with an hour meter of its own, which the closing has to bring up to
    // date as well.
    const qint32 engine = addEngine(s.boat);
    QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                           QStringLiteral("HORALLEGADA=") + QString::number(hour(11)), QStringLiteral("KMSUSO=5240.25"),
                           QStringLiteral("TOTALHRS=122.50"), QStringLiteral("LTSCOMBFIN=70")}));
    // Added after the leg and made current, with readings far from the leg's, so a closing that
    // took the current boat would be noticed.
    GLO::NROINTERNO = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    QVERIFY(underway::closeLeg(s.leg));
    BAR::CODIDENT = s.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    QCOMPARE(BAR::HSACTUAL.get().toString(), QStringLiteral("122.50"));
    QCOMPARE(BAR::KMACTUALES.get().toString(), QStringLiteral("5240.25"));
    QCOMPARE(BAR::LTSCOMBACT.get(), 70);
    MOT::CODIDENTMOT = engine;
    QCOMPARE(Access::MOTORES.Fetch(MOT::PORCODINTERNO), sys::Benign);
    // The engine takes the same reading as the boat.
    QCOMPARE(MOT::HSACTUAL.get().toString(), QStringLiteral("122.50"));
    // Closing the leg doesn't finish the voyage: it stays live and waits for its next leg.
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::BetweenLegs);
}

// The leg arrived at 11:00 having used 10 of its 100 litres (90 left) and run
// 5.00 (counter 5215.00), hour meter 122.30; closing it left those in the boat.
// Corrected between legs to 20 used (80 left) and a counter and hour meter read
// again: when it is the leg the boat closed last, the boat takes the corrected
// readings in the same write, lower ones too, each while the boat still holds
// what the leg left (a reading moved since, here by the boat's own form, stays and
// is named); an earlier leg, or a leg not closed yet, leaves the boat as it is.
void LegUnderwayTest::correctedConsumptionReachesTheBoat_data()
{
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("counter");     // typed at the arrival
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("movedBoat");   // the boat's counter set meanwhile, or nothing
    QTest::addColumn<QStringList>("boat");    // fuel, distance counter, hour meter
    QTest::addColumn<QString>("said");
    QTest::newRow("the leg the boat closed last") << "closed" << "5218.00" << "122.30" << ""
                                                  << QStringList{"80", "5218.00", "122.30"} << "";
    QTest::newRow("lower readings") << "closed" << "5213.00" << "122.10" << ""
                                    << QStringList{"80", "5213.00", "122.10"} << "";
    // Each reading is judged by itself. The counter no longer stands at the 5215.00 the leg left
    // and is kept, while the fuel and the hour meter are still the leg's and go down to the
    // corrected values.
    QTest::newRow("a counter moved since stays")
        << "closed" << "5213.00" << "122.10" << "5300.00" << QStringList{"80", "5300.00", "122.10"}
        << "Los valores actuales de la embarcación cambiaron después del cierre del tramo y quedan como están:|"
           "Cuenta kms.: 5300.00 (el tramo dejó 5215.00)";
    // the second leg, closed after it, left 70 litres, 5240.00 and 124.00
    QTest::newRow("an earlier leg") << "earlier" << "5213.00" << "122.10" << ""
                                    << QStringList{"70", "5240.00", "124.00"} << "";
    // The boat still has its own figures from before the leg, 300 litres among them, since only a
    // closing hands the leg's over.
    QTest::newRow("the leg not closed yet") << "sailing" << "5213.00" << "122.10" << ""
                                            << QStringList{"300", "5210.00", "120.45"} << "";
}

void LegUnderwayTest::correctedConsumptionReachesTheBoat()
{
    QFETCH(QString, corrected);
    QFETCH(QString, counter);
    QFETCH(QString, hours);
    QFETCH(QString, movedBoat);
    QFETCH(QStringList, boat);
    QFETCH(QString, said);
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                           QStringLiteral("HORALLEGADA=") + QString::number(hour(11)), QStringLiteral("KMSUSO=5215.00"),
                           QStringLiteral("TOTALHRS=122.30"), QStringLiteral("COMBCONSUMO=10"),
                           QStringLiteral("LTSCOMBFIN=90"), QStringLiteral("PRECOMB=1.5")}));
    // In the "sailing" row the leg stays open, so the save that follows has no closing to correct.
    if (corrected != QLatin1String("sailing"))
        QVERIFY(underway::closeLeg(s.leg));
    if (corrected == QLatin1String("earlier")) {
        // The way back, Colonia to Olivos, starting at 13:00 from the readings the first leg left:
        // 5215.00, 122.30 and 90 litres. Using 20 of them leaves 70.
        const voyages::LegKey second{s.voyage, s.colonia, sailingDay, hour(13)};
        VIAJESTRA.clear();
        voyages::putLegKey(second);
        VIA::CODLUGDESTINO = s.olivos;
        VIA::MARACTU = "A";
        VIA::FECREAPAR = sailingDay;
        VIA::HORREAPAR = hour(13);
        VIA::FECHALLEGADA = sailingDay;
        VIA::HORALLEGADA = hour(15);
        VIA::KMINICIAL.setText(QStringLiteral("5215.00"));
        VIA::KMSUSO.setText(QStringLiteral("5240.00"));
        VIA::HRSINICIAL.setText(QStringLiteral("122.30"));
        VIA::TOTALHRS.setText(QStringLiteral("124.00"));
        VIA::LTSCOMBINI = 90;
        VIA::COMBCONSUMO = 20;
        VIA::LTSCOMBFIN = 70;
        test::written(Access::VIAJESTRA.Insert());
        // Closed after the first, this becomes the leg the boat closed last, and correcting the
        // first must then leave the boat alone.
        QVERIFY(underway::closeLeg(second));
    }
    // Stands for a change made in the boat's own record after the closing: the counter is written
    // straight to the table and the leg doesn't know of it.
    if (!movedBoat.isEmpty()) {
        BARCOS.clear();
        BAR::CODIDENT = s.boat;
        QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
        BAR::KMACTUALES.setText(movedBoat);
        test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    }

    // the consumption window of the first leg, as "Grabar consumos" leaves it
    QVERIFY(voyagetest::readLeg(s.leg));
    // The figures are set together as the window would have them, 100 - 20 = 80, because saving
    // takes the buffer as it finds it.
    VIA::COMBCONSUMO = 20;
    VIA::LTSCOMBFIN = 80;
    VIA::KMSUSO.setText(counter);
    VIA::TOTALHRS.setText(hours);
    // The second argument is the version of the leg the user had in front of them, read just
    // before the save.
    QVERIFY(underway::saveConsumption(s.leg, legAsShown(s.leg)));
    // With no message the text is a null string, which compares equal to the empty one in the
    // table.
    QCOMPARE(fixture.port().isEmpty() ? QString() : fixture.port().last().text, said);

    QVERIFY(voyagetest::readLeg(s.leg));
    QCOMPARE(VIA::LTSCOMBFIN.get(), 80);
    QCOMPARE(VIA::KMSUSO.get().toString(), counter);
    // Emptied so that the three figures come from the stored boat and not from the fetch or update
    // made earlier in the test.
    BARCOS.clear();
    BAR::CODIDENT = s.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    QCOMPARE((QStringList{QString::number(BAR::LTSCOMBACT.get()), BAR::KMACTUALES.get().toString(),
                          BAR::HSACTUAL.get().toString()}),
             boat);
}

// "No cerrar la travesía" and the close box leave the voyage between legs with
// the notes typed.
void LegUnderwayTest::continuingKeepsTheNotes()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    // Without its current mark the leg is closed while the voyage remains open, the state in which
    // this window has its place.
    QVERIFY(setLeg(s.leg, {QStringLiteral("MARACTU=")}));
    // Both ways of leaving run on the same voyage, one after the other. The text typed differs, so
    // the second can't pass on the notes left by the first.
    for (const QString& how : {QStringLiteral("button"), QStringLiteral("close box")}) {
        test::WindowScript script;
        script.then(QStringLiteral("VentanaCerrarTravesiaActual"), [&](ui::Window& w) {
            auto* notes = w.findChild<QPlainTextEdit*>();
            notes->clear();
            test::typeText(notes, QStringLiteral("Seguimos ") + how);
            if (how == QLatin1String("button"))
                test::click(w, QStringLiteral("No cerrar la travesía, continua con otro tramo"));
            else
                w.close();
            QVERIFY(!w.isVisible());
        });
        ui::callProcedure(QStringLiteral("VentanaCerrarTravesiaActual"));
        KELN_VERIFY_WINDOWS(script);
        QVERIFY(readLeg(s.leg));
        QCOMPARE(VIA::OBSERV.get(), QStringLiteral("Seguimos ") + how);
        QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::BetweenLegs);
    }
}

void LegUnderwayTest::failedEventChangesNothing_data()
{
    QTest::addColumn<QString>("event");
    // The failure is placed on the last write of the event. Whatever the event wrote before that
    // has been done by then and has to be undone, which a failure at the first write wouldn't
    // show.
    QTest::addColumn<QString>("table");   // the table of its last write
    QTest::addColumn<QString>("write");
    QTest::newRow("stop") << "stop" << "VIAJESTRA" << "UPDATE";
    QTest::newRow("resume") << "resume" << "VIAJESTRA" << "UPDATE";
    QTest::newRow("arrival") << "arrival" << "VIAJESTRA" << "UPDATE";
    QTest::newRow("refuelling") << "refuelling" << "VIAJESTRA" << "UPDATE";
    QTest::newRow("consumption") << "consumption" << "VIAJESTRA" << "UPDATE";
    // The engine's hour meter is written last when a leg is closed, after the leg and the boat.
    QTest::newRow("closing the leg") << "close" << "MOTORES" << "UPDATE";
    QTest::newRow("finishing") << "finish" << "VIAJESCAB" << "UPDATE";
}

void LegUnderwayTest::failedEventChangesNothing()
{
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, write);
    test::Fixture fixture;
    const Sailing s = sailing();
    // Without an engine the closing would never write to MOTORES, and its row would have no write
    // to fail.
    addEngine(s.boat);
    if (event == QLatin1String("resume")) {
        QVERIFY(addStop(s.leg, sailingDay, hour(9, 30)));
        QVERIFY(setLeg(s.leg, {QStringLiteral("MARDETE=X")}));
    } else if (event == QLatin1String("arrival")) {
        // An open stop and one without a date give the arrival stops to close and to delete before
        // it comes to the leg.
        QVERIFY(addStop(s.leg, sailingDay, hour(9, 30)));
        QVERIFY(addStop(s.leg, 0, 0));
    } else if (event == QLatin1String("close")) {
        QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                               QStringLiteral("HORALLEGADA=") + QString::number(hour(11)),
                               QStringLiteral("KMSUSO=5240.25"), QStringLiteral("TOTALHRS=122.50")}));
    } else if (event == QLatin1String("finish")) {
        QVERIFY(setLeg(s.leg, {QStringLiteral("MARACTU=")}));
    }
    // The state and the tables are recorded once the event's setup is complete and before the
    // failure is put in place.
    const underway::LiveState stateBefore = underway::readLiveVoyage().state;
    const QStringList before = snapshot();
    // Bound to this object, the failure lasts until the test ends. It is checked to be in place,
    // since otherwise the event would simply succeed.
    const FailingWrites failing(table.toLatin1().constData(), write.toLatin1().constData());
    QVERIFY(failing.installed());
    bool done = true;
    // What the user had been shown is read before the event, as a window would. Not every event
    // has an open stop, so the result of the read doesn't matter here.
    db::VersionRead stopShown;
    (void)underway::readOpenStop(s.leg, &stopShown);
    const db::VersionRead legShown = legAsShown(s.leg);
    if (event == QLatin1String("stop"))
        done = underway::saveStop(s.leg, {sailingDay, hour(10)}, QStringLiteral("Pesca"), stopShown);
    else if (event == QLatin1String("resume"))
        done = underway::saveResume(s.leg, {sailingDay, hour(10)}, {}, stopShown, nullptr);
    else if (event == QLatin1String("arrival"))
        done = underway::markArrival(s.leg, {sailingDay, hour(10)}, legShown);
    else if (event == QLatin1String("refuelling"))
        done = underway::addFuel(s.leg, db::Dec(20), legShown);
    else if (event == QLatin1String("consumption")) {
        QVERIFY(readLeg(s.leg));
        VIA::KMSUSO.setText(QStringLiteral("5230"));
        done = underway::saveConsumption(s.leg, legShown);
    } else if (event == QLatin1String("close"))
        done = underway::closeLeg(s.leg);
    else
        done = underway::finishVoyage(s.leg, QStringLiteral("notas"), legShown);
    // Three things are asked of a failed event: it reports false, it tells the user, and it leaves
    // the tables and the live state exactly as they were.
    QVERIFY(!done);
    QVERIFY(!fixture.port().isEmpty());
    QCOMPARE(snapshot(), before);
    QCOMPARE(underway::readLiveVoyage().state, stateBefore);
}

// A program killed at moments spread over the arrival of a leg with 200 stops
// leaves no arrival with the stops as they were, or the arrival with every stop
// closed and the leg's stopped time their sum.
void LegUnderwayTest::killDuringArrival()
{
    // Counts of the two permitted outcomes over all the runs, checked against each other at the
    // end.
    int none = 0, all = 0;
    // 200 stops: 197 closed, 2 without a date, 1 open; the write is the two
    // deletes, the open stop closed, the leg and the commit: killed at each in turn.
    Sailing s;
    QStringList stopsBefore;
    // Builds the data for a run and returns the arguments for the worker program: the data folder,
    // the four parts of the leg's key, and the date and time of the arrival to mark.
    const auto prepare = [&](test::Fixture& fixture) {
        s = sailing();
        // The 200 stops are written as one transaction, committed together before the worker
        // starts.
        db::WriteGroup group;
        test::written(group.severalWrites());
        // Each stop begins one second after the last, which keeps their keys apart, and ends 6000
        // hundredths later, one minute, as its stored minutes say.
        for (int i = 0; i < 197; ++i)
            test::written(addStop(s.leg, sailingDay, hour(9) + i * 100, sailingDay, hour(9) + i * 100 + 6000, 1));
        test::written(addStop(s.leg, 0, 0));
        // The two stops without a date differ only in their time, 0 and 1, so that both can be
        // stored under the same leg.
        test::written(addStop(s.leg, 0, 1));
        test::written(addStop(s.leg, sailingDay, hour(11)));
        test::written(group.commit());
        // Only the lines of the stops table are kept, to be compared after a run that left no
        // arrival.
        stopsBefore = snapshot().filter(QRegularExpression(QStringLiteral("^VIAJESST")));
        return QStringList{fixture.folder(), QString::number(s.voyage), QString::number(s.olivos),
                           QString::number(s.leg.date), QString::number(s.leg.time), QString::number(sailingDay),
                           QString::number(hour(11, 30))};
    };
    const auto check = [&](test::Fixture&, bool) {
        QVERIFY(readLeg(s.leg));
        const QList<voyages::StopSpan> stops = underway::legStops(s.leg);
        // The arrival date tells the outcome: 0 means that the transaction didn't take effect, and
        // then neither the stops nor the stopped time may have changed.
        if (VIA::FECHALLEGADA.get() == 0) {
            ++none;
            QCOMPARE(snapshot().filter(QRegularExpression(QStringLiteral("^VIAJESST"))), stopsBefore);
            QCOMPARE(VIA::TIEDETE.get(), 0);
        } else {
            ++all;
            // Of 200 stops the two without a date are deleted, and 198 remain.
            QCOMPARE(stops.size(), 198);
            qint64 sum = 0;
            for (const voyages::StopSpan& stop : stops) {
                QVERIFY(stop.resumeDate > 0);
                sum += stop.minutes;
            }
            // 197 stops of one minute and the open one, 11:00 to 11:30, with 30: 227 minutes in
            // all.
            QCOMPARE(sum, qint64(197 + 30));
            QCOMPARE(VIA::TIEDETE.get(), sum);
            QCOMPARE(VIA::MARDETE.get(), QString());
        }
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("leg_arrival_kill_worker"), prepare, check, 20));
    // Exactly one run gets as far as the commit and leaves the arrival.
    QCOMPARE(all, 1);
    // The two deletes, the stop, the leg and the commit are five steps, and a kill at each has to
    // leave the leg without its arrival. Fewer would mean that some steps were never interrupted.
    QVERIFY(none >= 5);
}

// The .moc file is included below because the test class, with its Q_OBJECT, is declared in this
// source file and not in a header.
KELN_TEST_MAIN(LegUnderwayTest)
#include "tst_leg_underway.moc"
