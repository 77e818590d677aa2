// Every window of the voyage under way that writes over a record it showed holds
// to the version it read: a record another station changed while the window was
// open is not written over with what the window showed. OK says so once (message
// 7), the window shows the record as stored now, Ctrl+' brings back what was
// typed, and the next OK writes over the record as it then stands, the other
// station's change kept.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "leg_underway_data.h"
#include "voyages/tests/form_entries.h"

#include "underway/departure.h"
#include "underway/live_state.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include <QPlainTextEdit>
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace underwaytest;
using namespace KELN7;

namespace {

// Tests count texts equal to this one, so it must match the program's message to the letter, the
// mixed-language "or" included. The tests that expect a count of 0 would still pass if the wording
// here drifted; the ones that expect 1 are what show it is right.
const QString changedElsewhere = QStringLiteral(
    "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto or "
    "Ctrl+' para restaurar sus cambios.");

// The leg under way, with the person in charge of its voyage.
struct Afloat {
    // Carries the keys the callbacks read rows by: the voyage number and the leg, itself made of
    // voyage, place, date and time.
    Sailing sailing;
    // The number addPerson gave; tasksKept compares it with the stored row to see that the same
    // person is still in charge.
    qint32 skipper = 0;
};

// When it returns true, the row is in the PAS fields, which callers go on to check or change. Wrap
// it in QVERIFY, or the checks after it may look at an earlier row.
bool readPersonInCharge(qint32 voyage) { return underway::readPersonInCharge(voyage); }

// The voyage's person in charge, of a position when given.
void addPersonInCharge(qint32 voyage, qint32 person, const char* licence, qint32 position = 1)
{
    // Clears the buffer first, so that no field of a row read earlier, such as its tasks, goes
    // into the new one.
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::NIVEL = 1;
    // The tests that open the crew window pass a position made with addPosition; the others leave
    // the default.
    PAS::CARGO = position;
    PAS::CODIDENTTRIPU = person;
    PAS::HABINAU = licence;
    QCOMPARE(Access::VIAJESPASA.Insert(), sys::Benign);
}

// A window of the voyage under way, the state it opens in, what is typed in it
// (an entry found by its prompt: what the window shows there once it has read
// the record again, and what was typed), the record another station changes
// meanwhile, and what the records hold after the second OK.
struct Typed {
    // The entry is looked up by this text each time it is used, before and after the record is
    // read again. A prompt that finds no entry fails in typeInto, which names it.
    QString prompt;
    QString text;
    // Compared with the trimmed text of the entry. QString() stands for an entry shown blank,
    // since a null and an empty QString compare equal.
    QString shownAgain;
};
struct LiveWrite {
    // Used twice: to call the procedure and to name the script step that acts on its window.
    QString procedure;
    // Runs before the window opens, after the person in charge and the leg's destination are
    // stored, so it may change or load what the window starts from.
    std::function<void(const Afloat&)> state;
    QList<Typed> typed;
    // Runs with the window open, after the typing and before the first OK. It has to change a
    // record that the window writes, otherwise the first OK would have nothing to refuse.
    std::function<void(const Afloat&)> elsewhere;
    // Runs once every window has closed and reads the records again, so it checks what was stored
    // and not what the window showed.
    std::function<void(const Afloat&)> stored;
    // windows the window opens before anything is typed (its own steps)
    QList<std::pair<QString, std::function<void(ui::Window&)>>> steps = {};
    // Runs first in the window's own script step. A row that lists steps puts here the click that
    // opens those windows, which must be done before anything is typed.
    std::function<void(ui::Window&)> beforeTyping = {};
};

// The result is null when no entry has that prompt; typeInto checks for it before use.
QLineEdit* entryOf(QWidget& window, const QString& prompt)
{
    // The cast is not checked at run time, so only form windows may be passed in.
    return voyagetest::entryOfPrompt(static_cast<ui::FormWindow&>(window), prompt);
}

// Replaces the whole text of an entry the way a user does. A failed check in a helper like this
// one marks the test as failed but returns only from the helper, and the caller runs on.
void typeInto(QWidget& window, const Typed& t)
{
    QLineEdit* e = entryOf(window, t.prompt);
    QVERIFY2(e, qPrintable(t.prompt));
    e->setFocus();
    // Without the selection the typed text would be added to what the entry already shows.
    e->selectAll();
    test::typeText(e, t.text);
    // Tab leaves the entry, so the typed text is finished as a user's would be before another
    // station's change and the OK that follows.
    QTest::keyClick(e, Qt::Key_Tab);
}

void setLegNotes(const Afloat& a, const QString& notes)
{
    // changeElsewhere is given the table, a reader that loads the row and a change to make to the
    // loaded fields. The other helpers that play another station follow the same pattern.
    voyagetest::changeElsewhere(VIAJESTRA, [&] { return voyagetest::readLeg(a.sailing.leg); }, [&] { VIA::OBSERV = notes; });
}

// Leaves the leg loaded, and the callers rely on that: they check further VIA fields, such as
// KMSUSO or NROROL, without reading it again.
void legNotesAre(const Afloat& a, const QString& notes)
{
    QVERIFY(voyagetest::readLeg(a.sailing.leg));
    QCOMPARE(VIA::OBSERV.get(), notes);
}

// Another station gives the person in charge tasks: a field of the row the crew-list
// data windows do not write.
void setTasks(const Afloat& a)
{
    // The licence in the same row is left alone. After the first OK the windows therefore show the
    // stored "Timonel", and a second OK that wrote back the old row would lose these tasks.
    voyagetest::changeElsewhere(VIAJESPASA, [&] { return readPersonInCharge(a.sailing.voyage); },
                   [] { PAS::TAREASIG = "Guardia de proa (otra estación)"; });
}

// Checks both sides of the merge: the tasks come from setTasks, the licence and the crew-list
// number from what the data rows type. The texts and 4521 must stay equal to those used there.
void tasksKept(const Afloat& a)
{
    QVERIFY(readPersonInCharge(a.sailing.voyage));
    QCOMPARE(PAS::TAREASIG.get(), QStringLiteral("Guardia de proa (otra estación)"));
    QCOMPARE(PAS::HABINAU.get(), QStringLiteral("Patrón costero"));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(a.skipper));
    QVERIFY(voyagetest::readLeg(a.sailing.leg));
    QCOMPARE(VIA::NROROL.get(), qint64(4521));
}

// The key is the whole leg, so all four fields are set before the fetch. It returns false when the
// leg has no crew-list row; otherwise the row stays in the VIR fields.
bool readCrewListRow(const Afloat& a)
{
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = a.sailing.leg.voyage;
    VIR::CODLUGPARTIDA = a.sailing.leg.place;
    VIR::FECHAPARTIDA = a.sailing.leg.date;
    VIR::HORAPARTIDA = a.sailing.leg.time;
    return Access::VIAJESROL.TryFetch(VIR::PORVIAJE) == sys::Benign;
}

// Gives null when the field's control is not a plain text editor. The field must have a control in
// the window, because the control is used without a check.
QPlainTextEdit* memoOf(ui::Window& w, db::Field& field)
{
    return qobject_cast<QPlainTextEdit*>(static_cast<ui::FormWindow&>(w).control(field)->widget());
}

bool readTheStop(const Afloat& a)
{
    VIAJESST.clear();
    VPA::CODIDENTVIAJE = a.sailing.leg.voyage;
    VPA::CODLUGPARTIDA = a.sailing.leg.place;
    VPA::FECHAPARTIDA = a.sailing.leg.date;
    VPA::HORAPARTIDA = a.sailing.leg.time;
    // The key holds only the leg, not which of its stops is wanted, so the read starts there and
    // takes the next record. With no stop to find, that record may belong to another voyage, which
    // is why the voyage is compared afterwards.
    Access::VIAJESST.SetKeyFrom(VPA::PORVIAJE);
    return Access::VIAJESST.TryNext() == sys::Benign && VPA::CODIDENTVIAJE.get() == a.sailing.leg.voyage;
}

void stopped(const Afloat& a)
{
    // The 9:30 of this stop is what the "Detención" row expects the entry to show again as
    // "09:30:00".
    QVERIFY(addStop(a.sailing.leg, sailingDay, hour(9, 30)));
    QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("MARDETE=X")}));
}

void setCause(const Afloat& a)
{
    // Only the stop's notes change; its hour stays, so a row can type a new hour and still tell
    // whose change is whose.
    voyagetest::changeElsewhere(VIAJESST, [&] { return readTheStop(a); }, [] { VPA::OBSERV = "Niebla (otra estación)"; });
}

} // namespace

// Lets the struct travel in a QVariant, which addColumn and QFETCH need. The macro specializes a
// Qt template, so it must stand outside the unnamed namespace and before the first
// addColumn<LiveWrite>.
Q_DECLARE_METATYPE(LiveWrite)

class LiveWritesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, not once for the class, so each run starts with the
    // same lock wait.
    void init() { db::Store::setLockWait(200); }
    // Runs after a failed row too, so a time set for one run does not carry over into the next.
    void cleanup() { db::setNowForTests({}); }
    // Qt Test pairs a test with its data slot by name alone, the test's name plus "_data", so the
    // two must be renamed together.
    void heldToTheVersionShown_data();
    void heldToTheVersionShown();
    void ownStepsAreNoOtherStation();
    void crewWindowIsNoOtherStation_data();
    void crewWindowIsNoOtherStation();
    void typedLicenceOutlivesTheCrewWindow_data();
    void typedLicenceOutlivesTheCrewWindow();
    void crewListHeldToItsVersion_data();
    void crewListHeldToItsVersion();
    void typedPlaceNamesOutliveAnUntouchedOk_data();
    void typedPlaceNamesOutliveAnUntouchedOk();
};

void LiveWritesTest::heldToTheVersionShown_data()
{
    // The column name must equal the variable name given to QFETCH in the test.
    QTest::addColumn<LiveWrite>("window");
    // Gives the leg an arrival at 11 before the consumption window opens on it.
    const auto arrived = [](const Afloat& a) {
        QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                                       QStringLiteral("HORALLEGADA=") + QString::number(hour(11))}));
    };
    QTest::newRow("Cargar consumos, the leg's notes")
        << LiveWrite{QStringLiteral("TramoTravesiaActualConsumos"),
                     arrived,
                     {{QStringLiteral("Valor actual del cuenta"), QStringLiteral("5240.00"), QStringLiteral("0.00")}},
                     [](const Afloat& a) { setLegNotes(a, QStringLiteral("Notas de otra estación")); },
                     [](const Afloat& a) {
                         legNotesAre(a, QStringLiteral("Notas de otra estación"));
                         // The typed 5240.00 and the other station's notes end up in the same leg
                         // record. Both are there only if the second OK wrote over the record as
                         // read again, not over the one first shown.
                         QCOMPARE(VIA::KMSUSO.get(), db::Dec(5240));
                     }};
    QTest::newRow("Finalizar travesía, the leg's notes")
        << LiveWrite{QStringLiteral("VentanaCerrarTravesiaActual"),
                     [](const Afloat& a) { QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("MARACTU=")})); },
                     {},
                     [](const Afloat& a) { setLegNotes(a, QStringLiteral("Notas de otra estación")); },
                     [](const Afloat& a) {
                         legNotesAre(a, QStringLiteral("Notas de otra estación"));
                         // Nothing is typed in this row, so the end of the voyage is the window's
                         // own effect: after the second OK there is no live voyage left.
                         QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::None);
                     }};
    // The two entries go to different records: the number to the leg, the licence to the row of
    // the person in charge. Only the second record changes elsewhere, yet both entries go back to
    // their stored values, blank and "Timonel".
    QTest::newRow("Datos de Rol of the leg, the row of the person in charge")
        << LiveWrite{QStringLiteral("TramoTravesiaActualRol"),
                     [](const Afloat&) {},
                     {{QStringLiteral("Nro. de rol, (si corresponde)"), QStringLiteral("4521"), QString()},
                      {QStringLiteral("Habilitación náutica:"), QStringLiteral("Patrón costero"),
                       QStringLiteral("Timonel")}},
                     setTasks,
                     tasksKept};
    // Same entries and checks as the row before, but the voyage is read into its buffer before
    // this window opens.
    QTest::newRow("Datos de Rol of step 2, the row of the person in charge")
        << LiveWrite{QStringLiteral("TravesiaActualPaso2"),
                     [](const Afloat& a) { QVERIFY(voyagetest::readVoyage(a.sailing.voyage)); },
                     {{QStringLiteral("Rol:"), QStringLiteral("4521"), QString()},
                      {QStringLiteral("Habilitación náutica:"), QStringLiteral("Patrón costero"),
                       QStringLiteral("Timonel")}},
                     setTasks,
                     tasksKept};
    // the leg the crew-list data windows write (its crew-list number), over the
    // version they showed
    for (const auto& [procedure, prompt] : {std::pair{"TramoTravesiaActualRol", "Nro. de rol, (si corresponde)"},
                                            std::pair{"TravesiaActualPaso2", "Rol:"}})
        QTest::addRow("%s, the leg's notes written by another station", procedure)
            << LiveWrite{QString::fromLatin1(procedure),
                         [](const Afloat& a) { QVERIFY(voyagetest::readVoyage(a.sailing.voyage)); },
                         {{QString::fromUtf8(prompt), QStringLiteral("4521"), QString()}},
                         [](const Afloat& a) { setLegNotes(a, QStringLiteral("Notas de otra estación")); },
                         [](const Afloat& a) {
                             // Here the other station changes the leg itself, the very record the
                             // typed number goes into, while the row of the person in charge stays
                             // as it was.
                             legNotesAre(a, QStringLiteral("Notas de otra estación"));
                             QCOMPARE(VIA::NROROL.get(), qint64(4521));
                         }};
    QTest::newRow("Marcar arribo, an arrival marked by another station")
        << LiveWrite{QStringLiteral("TramoTravesiaActualArribo"),
                     [](const Afloat&) {},
                     {{QStringLiteral("Hora"), QStringLiteral("09:45:00"), QStringLiteral("09:30:00")}},
                     [](const Afloat& a) {
                         // Marks the arrival at 9:30 while the window holds 9:45. Both stations
                         // write the same field, so after the refusal the entry shows 09:30:00,
                         // and the time brought back replaces it on the second OK.
                         QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("FECHALLEGADA=") + QString::number(sailingDay),
                                                        QStringLiteral("HORALLEGADA=") + QString::number(hour(9, 30))}));
                     },
                     [](const Afloat& a) {
                         QVERIFY(voyagetest::readLeg(a.sailing.leg));
                         QCOMPARE(VIA::FECHALLEGADA.get(), qint64(sailingDay));
                         QCOMPARE(VIA::HORALLEGADA.get(), qint64(hour(9, 45)));
                     }};
    // The litres typed stay as typed: they are added to what is shown as added.
    QTest::newRow("Agregar combustible, fuel added by another station")
        << LiveWrite{QStringLiteral("TravesiaActualAgNafta"),
                     [](const Afloat&) {},
                     {{QStringLiteral("Nuevo agregado en tanques:"), QStringLiteral("20"), QStringLiteral("20")}},
                     [](const Afloat& a) { QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("LTSCOMBAG=15.0")})); },
                     [](const Afloat& a) {
                         QVERIFY(voyagetest::readLeg(a.sailing.leg));
                         // 15 litres from the other station plus the 20 typed make 35. A sum built
                         // on the total the window first showed would lose the 15.
                         QCOMPARE(VIA::LTSCOMBAG.get(), db::Dec(35));
                     }};
    // Nothing is typed: the second OK alone must put the day of resuming into the stop's record,
    // beside the cause the other station wrote.
    QTest::newRow("Reanudar navegación, the stop's cause")
        << LiveWrite{QStringLiteral("TravesiaActualReanudarNaveg"), stopped, {}, setCause, [](const Afloat& a) {
                         QVERIFY(readTheStop(a));
                         QCOMPARE(VPA::OBSERV.get(), QStringLiteral("Niebla (otra estación)"));
                         QCOMPARE(VPA::FECARR.get(), qint64(sailingDay));   // resumed
                     }};
    // The leg is already stopped when the window opens, so the window changes an existing stop,
    // from 9:30 to 9:45.
    QTest::newRow("Detención de la navegación, the stop's cause")
        << LiveWrite{QStringLiteral("TravesiaActualDetNaveg"),
                     stopped,
                     {{QStringLiteral("Hora"), QStringLiteral("09:45:00"), QStringLiteral("09:30:00")}},
                     setCause,
                     [](const Afloat& a) {
                         QVERIFY(readTheStop(a));
                         QCOMPARE(VPA::OBSERV.get(), QStringLiteral("Niebla (otra estación)"));
                         QCOMPARE(VPA::HORSTOP.get(), qint64(hour(9, 45)));
                     }};
    // The leg is still moving when the window opens; the stop appears only while 9:45 is being
    // typed. The second OK must then change the other station's stop instead of adding its own.
    QTest::newRow("Detención de la navegación, the leg stopped by another station")
        << LiveWrite{QStringLiteral("TravesiaActualDetNaveg"),
                     [](const Afloat&) {},
                     {{QStringLiteral("Hora"), QStringLiteral("09:45:00"), QStringLiteral("09:30:00")}},
                     [](const Afloat& a) {
                         QVERIFY(addStop(a.sailing.leg, sailingDay, hour(9, 30)));
                         QVERIFY(readTheStop(a));
                         VPA::OBSERV = "Niebla (otra estación)";
                         // Update is told which version it writes over. Taking the one stored now
                         // lets this write through and leaves the open window behind it.
                         QCOMPARE(Access::VIAJESST.Update(test::versionNow(Access::VIAJESST)), sys::Benign);
                     },
                     [](const Afloat& a) {
                         QVERIFY(readTheStop(a));
                         QCOMPARE(VPA::OBSERV.get(), QStringLiteral("Niebla (otra estación)"));
                         QCOMPARE(VPA::HORSTOP.get(), qint64(hour(9, 45)));
                         QCOMPARE(underway::legStops(a.sailing.leg).size(), 1);   // not a second one
                     }};
    // The check list of a voyage being prepared: its own step 2 writes the header
    // and is no other station; another station's change of the header is.
    QTest::newRow("Partir, the header's notes")
        << LiveWrite{QStringLiteral("AltaTravesiaActual"),
                     [](const Afloat& a) { QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("FECREAPAR=0")})); },
                     {{QStringLiteral("Descripción de la travesía"), QStringLiteral("Con viento a favor"),
                       QStringLiteral("A Colonia")}},
                     [](const Afloat& a) {
                         // Comes after step 2 has been opened and closed from the check list, so
                         // the one message counted belongs to this change and not to the header
                         // written by step 2.
                         voyagetest::changeElsewhere(VIAJESCAB, [&] { return voyagetest::readVoyage(a.sailing.voyage); },
                                        [] { VCB::NOTA = "Nota de otra estación"; });
                     },
                     [](const Afloat& a) {
                         QVERIFY(voyagetest::readVoyage(a.sailing.voyage));
                         // The description is the typed one, brought back after the window had
                         // shown "A Colonia" again; the notes next to it are the other station's.
                         QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("Con viento a favor"));
                         QCOMPARE(VCB::NOTA.get(), QStringLiteral("Nota de otra estación"));
                         QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Sailing);
                     },
                     {{QStringLiteral("TravesiaActualPaso2"),
                       [](ui::Window& w) { test::click(w, QStringLiteral("Rol listo")); }}},
                     [](ui::Window& w) { test::click(w, QStringLiteral("Hacer ROL")); }};
}

void LiveWritesTest::heldToTheVersionShown()
{
    QFETCH(LiveWrite, window);
    test::Fixture fixture;
    Afloat afloat;
    afloat.sailing = sailing();
    afloat.skipper = addPerson(QStringLiteral("Ana Patrón"));
    addPersonInCharge(afloat.sailing.voyage, afloat.skipper, "Timonel");
    QVERIFY(setLeg(afloat.sailing.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(afloat.sailing.colonia)}));
    // Comes after the common setup, so a row can overwrite part of it, for instance by setting an
    // arrival on the leg.
    window.state(afloat);
    if (!window.steps.isEmpty())
        fixture.port().answer({false});   // no crew list printed after step 2

    test::WindowScript script;
    // The script runs inside callProcedure further down, so the locals captured by reference are
    // still alive. A failed check in this lambda leaves only the lambda.
    script.then(window.procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        if (window.beforeTyping)
            window.beforeTyping(w);
        for (const Typed& t : window.typed)
            typeInto(w, t);
        // The order matters: the window has read its records and holds typed text, and only now
        // does the stored record move on. Any earlier, and the window would simply open on the
        // changed record.
        window.elsewhere(afloat);
        form.save();
        // The first OK must be refused: the window stays open and the message has been given
        // exactly once.
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts().count(changedElsewhere), 1);
        for (const Typed& t : window.typed) {
            QLineEdit* e = entryOf(w, t.prompt);
            // Looked at before the recall, to show that the window really read the record again
            // and did not just keep the typed text.
            QCOMPARE(e->text().trimmed(), t.shownAgain);
            // Ctrl+' is sent to one entry at a time, so each typed entry gets the focus and its
            // own recall.
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Apostrophe, Qt::ControlModifier);
            QCOMPARE(e->text().trimmed(), t.text);
        }
        // Now the window holds the version it has just read again, so this OK goes through and
        // closes it.
        form.save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    // Adds the windows that open from inside the main one; only the "Partir" row has one.
    for (const auto& [procedure, action] : window.steps)
        script.then(procedure, action);
    // Clears the global before the call, so that a request left over from earlier work does not
    // reach the procedure.
    GLOBALREQUEST = 0;
    ui::callProcedure(window.procedure);
    KELN_VERIFY_WINDOWS(script);
    // Still one after both OKs, so the second one was accepted without the message.
    QCOMPARE(fixture.port().texts().count(changedElsewhere), 1);
    window.stored(afloat);
}

// What the check list's own steps write of the header (step 2: the equipment and
// the estimated return) is the window's own doing: "Partir" then departs with no
// word of another station.
void LiveWritesTest::ownStepsAreNoOtherStation()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    addPersonInCharge(s.voyage, addPerson(QStringLiteral("Ana Patrón")), "");
    QVERIFY(setLeg(s.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(s.colonia),
                           QStringLiteral("FECREAPAR=0")}));
    fixture.port().answer({false});   // no crew list printed after step 2
    test::WindowScript script;
    script.then(QStringLiteral("AltaTravesiaActual"), [&](ui::Window& w) {
        // The click returns when step 2 has closed again, so the OK on the next line meets a
        // header that has already been rewritten since the check list first read it.
        test::click(w, QStringLiteral("Hacer ROL"));
        static_cast<ui::FormWindow&>(w).save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    script.then(QStringLiteral("TravesiaActualPaso2"), [](ui::Window& w) {
        // Makes step 2 really change the header. Without a change, the missing message would prove
        // nothing.
        test::type(static_cast<ui::FormWindow&>(w), VCB::ELEMSEGU, QStringLiteral("Bengalas"));
        test::click(w, QStringLiteral("Rol listo"));
        QVERIFY(!w.isVisible());
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("AltaTravesiaActual"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().count(changedElsewhere), 0);
    // The voyage has departed after a single OK, so the window took step 2's write as its own.
    QCOMPARE(underway::readLiveVoyage().state, underway::LiveState::Sailing);
    QVERIFY(voyagetest::readVoyage(s.voyage));
    QCOMPARE(VCB::ELEMSEGU.get().trimmed(), QStringLiteral("Bengalas"));
}

// The voyage's crew opened from a crew-list data window ("Detallar tripulación")
// is the user's own doing too: the licence of the person in charge changed there
// is what the window then shows and writes, with no word of another station.
void LiveWritesTest::crewWindowIsNoOtherStation_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("Datos de Rol of the leg") << QStringLiteral("TramoTravesiaActualRol");
    QTest::newRow("Datos de Rol of step 2") << QStringLiteral("TravesiaActualPaso2");
}

void LiveWritesTest::crewWindowIsNoOtherStation()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const Sailing s = sailing();
    addPersonInCharge(s.voyage, addPerson(QStringLiteral("Ana Patrón")), "Timonel",
                      addPosition(QStringLiteral("Patrón"), 1));
    QVERIFY(setLeg(s.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(s.colonia)}));
    QVERIFY(voyagetest::readVoyage(s.voyage));
    const QString changed = QStringLiteral("Capitán (en la tripulación)");
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Detallar tripulación"));
        // The entry must already show the licence set in the crew window, before any OK: "Timonel"
        // has given way to the new text.
        QCOMPARE(entryOf(w, QStringLiteral("Habilitación náutica:"))->text().trimmed(), changed);
        static_cast<ui::FormWindow&>(w).save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    script.then(QStringLiteral("TravesiaActualPasa"), [](ui::Window& w) {
        // This click runs the whole UpdateViajesPasa step before it returns; only then is the crew
        // window closed. The three windows are nested, each driven by its own script step.
        test::click(w, QStringLiteral("Cambiar"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    script.then(QStringLiteral("UpdateViajesPasa"), [&](ui::Window& w) {
        test::type(static_cast<ui::FormWindow&>(w), PAS::HABINAU, changed);
        test::click(w, QStringLiteral("OK"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().count(changedElsewhere), 0);
    QVERIFY(readPersonInCharge(s.voyage));
    // The OK of the crew-list window must leave the licence written by the crew window, not put
    // back the "Timonel" it first read.
    QCOMPARE(PAS::HABINAU.get(), changed);
}

// A licence typed in a crew-list data window stays typed through "Detallar
// tripulación" when the row of the person in charge moved meanwhile: by the user's
// own change of the person's tasks there (written with no word of another
// station), or by another station, before the crew window opened or while it was
// open (its change is said, shown, and the licence typed comes back with Ctrl+').
void LiveWritesTest::typedLicenceOutlivesTheCrewWindow_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("otherStation");   // 0: none, 1: before the crew window, 2: while it is open
    // Two windows times three cases make six rows.
    for (const char* procedure : {"TramoTravesiaActualRol", "TravesiaActualPaso2"}) {
        QTest::addRow("%s, tasks changed in the crew window", procedure) << QString::fromLatin1(procedure) << 0;
        QTest::addRow("%s, tasks changed by another station", procedure) << QString::fromLatin1(procedure) << 1;
        QTest::addRow("%s, licence changed by another station in the crew window's time", procedure)
            << QString::fromLatin1(procedure) << 2;
    }
}

void LiveWritesTest::typedLicenceOutlivesTheCrewWindow()
{
    QFETCH(QString, procedure);
    QFETCH(int, otherStation);
    const bool byAnotherStation = otherStation != 0;
    test::Fixture fixture;
    Afloat a;
    a.sailing = sailing();
    a.skipper = addPerson(QStringLiteral("Ana Patrón"));
    addPersonInCharge(a.sailing.voyage, a.skipper, "Timonel", addPosition(QStringLiteral("Patrón"), 1));
    QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(a.sailing.colonia)}));
    QVERIFY(voyagetest::readVoyage(a.sailing.voyage));
    const QString typed = QStringLiteral("Patrón costero");
    const QString othersLicence = QStringLiteral("Capitán (otra estación)");
    // The tasks expected at the end: in case 0 the text typed in the crew window, in case 1 the
    // text setTasks writes.
    QString tasks = otherStation == 1 ? QStringLiteral("Guardia de proa (otra estación)")
                                      : QStringLiteral("Timón y radio");
    if (otherStation == 2) {
        QVERIFY(readPersonInCharge(a.sailing.voyage));
        // In case 2 the other station changes only the licence, so the tasks must end as they were
        // stored before the window opened.
        tasks = PAS::TAREASIG.get();
    }
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        typeInto(w, {QStringLiteral("Habilitación náutica:"), typed, {}});
        // Case 1 moves the row after the licence is typed but before the crew window opens. Case 2
        // does it inside the crew window's own step.
        if (otherStation == 1)
            setTasks(a);
        test::click(w, QStringLiteral("Detallar tripulación"));
        QLineEdit* licence = entryOf(w, QStringLiteral("Habilitación náutica:"));
        // In all three cases the typed licence is still in the entry after the crew window closes,
        // although the row under it may have changed.
        QCOMPARE(licence->text().trimmed(), typed);
        form.save();
        if (byAnotherStation) {
            QVERIFY(w.isVisible());
            QCOMPARE(fixture.port().texts().count(changedElsewhere), 1);
            // After the refusal the entry shows the stored licence: the other station's in case 2,
            // but still "Timonel" in case 1, where only the tasks were changed.
            QCOMPARE(licence->text().trimmed(), otherStation == 2 ? othersLicence : QStringLiteral("Timonel"));
            licence->setFocus();
            QTest::keyClick(licence, Qt::Key_Apostrophe, Qt::ControlModifier);
            QCOMPARE(licence->text().trimmed(), typed);
            form.save();
        }
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    script.then(QStringLiteral("TravesiaActualPasa"), [&](ui::Window& w) {
        // Only case 0 edits the person here. In the other two the user just opens the crew window
        // and closes it.
        if (otherStation == 0)
            test::click(w, QStringLiteral("Cambiar"));
        if (otherStation == 2)
            voyagetest::changeElsewhere(VIAJESPASA, [&] { return readPersonInCharge(a.sailing.voyage); },
                                        [&] { PAS::HABINAU = othersLicence; });
        test::click(w, QStringLiteral("Cerrar"));
    });
    // Scripted only for case 0, because no other case clicks "Cambiar" and so opens this window.
    if (otherStation == 0)
        script.then(QStringLiteral("UpdateViajesPasa"), [&](ui::Window& w) {
            QPlainTextEdit* memo = memoOf(w, PAS::TAREASIG);
            QVERIFY(memo);
            memo->setFocus();
            // Nothing is selected first. The final comparison with the exact text works because
            // the person was added without tasks, so the memo starts empty.
            test::typeText(memo, tasks);
            test::click(w, QStringLiteral("OK"));
            QVERIFY(!w.isVisible());
        });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().count(changedElsewhere), byAnotherStation ? 1 : 0);
    QVERIFY(readPersonInCharge(a.sailing.voyage));
    // The typed licence wins in every case, even over the one the other station stored in case 2,
    // while the tasks next to it are kept.
    QCOMPARE(PAS::HABINAU.get(), typed);
    QCOMPARE(PAS::TAREASIG.get(), tasks);
}

// The names of the places the crew list prints may be typed in the leg's form
// ("Yacht Club Olivos amarra 12"): the crew-list data windows, which only show the
// places (or choose them), confirmed with the places left as they were, keep that
// text. They take a place's name only for a place chosen there.
void LiveWritesTest::typedPlaceNamesOutliveAnUntouchedOk_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("Datos de Rol of the leg") << QStringLiteral("TramoTravesiaActualRol");
    QTest::newRow("Datos de Rol of step 2") << QStringLiteral("TravesiaActualPaso2");
}

void LiveWritesTest::typedPlaceNamesOutliveAnUntouchedOk()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    Afloat a;
    a.sailing = sailing();
    a.skipper = addPerson(QStringLiteral("Ana Patrón"));
    addPersonInCharge(a.sailing.voyage, a.skipper, "Timonel");
    QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(a.sailing.colonia)}));
    QVERIFY(voyagetest::readVoyage(a.sailing.voyage));
    const QString embarkation = QStringLiteral("Yacht Club Olivos amarra 12");
    const QString destination = QStringLiteral("Colonia, dársena norte");
    QStringList stored;
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        // typed in the leg's form (the row is there once the window opened)
        voyagetest::changeElsewhere(VIAJESROL, [&] { return readCrewListRow(a); }, [&] {
            VIR::LUGEMBA = embarkation;
            VIR::LUGDEST = destination;
        });
        // Taken after the names are in place and before the OK, so any later difference in the
        // stored data is the OK's doing.
        stored = test::storedData();
        static_cast<ui::FormWindow&>(w).save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    // The crew-list row did change after the window opened, yet no message is expected, since the
    // user touched nothing.
    QCOMPARE(fixture.port().texts().count(changedElsewhere), 0);
    QVERIFY(readCrewListRow(a));
    QCOMPARE(VIR::LUGEMBA.get(), embarkation);
    QCOMPARE(VIR::LUGDEST.get(), destination);
    // Compared for the leg's window only; for step 2 the test checks just the two names and the
    // missing message.
    if (procedure == QLatin1String("TramoTravesiaActualRol"))
        QCOMPARE(test::storedData(), stored);   // nothing else to write either
}

// The crew-list row (the itineraries) is written over the version the window
// showed: an itinerary another station wrote meanwhile is said, shown and kept.
void LiveWritesTest::crewListHeldToItsVersion_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("Datos de Rol of the leg") << QStringLiteral("TramoTravesiaActualRol");
    QTest::newRow("Datos de Rol of step 2") << QStringLiteral("TravesiaActualPaso2");
}

void LiveWritesTest::crewListHeldToItsVersion()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    Afloat a;
    a.sailing = sailing();
    a.skipper = addPerson(QStringLiteral("Ana Patrón"));
    addPersonInCharge(a.sailing.voyage, a.skipper, "Timonel");
    QVERIFY(setLeg(a.sailing.leg, {QStringLiteral("CODLUGDESTINO=") + QString::number(a.sailing.colonia)}));
    QVERIFY(voyagetest::readVoyage(a.sailing.voyage));
    const QString outward = QStringLiteral("Canal Emilio Mitre");
    const QString homeward = QStringLiteral("Por el Río Luján (otra estación)");
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QPlainTextEdit* memo = memoOf(w, VIR::ITIIDA);
        QVERIFY(memo);
        memo->setFocus();
        test::typeText(memo, outward);
        // The other station writes the return itinerary while the outward one is being typed: two
        // fields of one row, so losing either shows up in the final checks.
        voyagetest::changeElsewhere(VIAJESROL, [&] { return readCrewListRow(a); }, [&] { VIR::ITIVTA = homeward; });
        form.save();
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts().count(changedElsewhere), 1);
        QCOMPARE(memoOf(w, VIR::ITIVTA)->toPlainText(), homeward);
        // The typed itinerary has gone from the memo because the stored row has none yet; the
        // other station's text stands in the other memo.
        QCOMPARE(memo->toPlainText(), QString());
        // The recall is called directly here instead of by key and is not told which control to
        // act on, so the memo gets the focus first.
        memo->setFocus();
        form.recallHistory();
        QCOMPARE(memo->toPlainText(), outward);
        form.save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join(u'|')));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readCrewListRow(a));
    // The outward text was typed here and the return text elsewhere. Finding both in one row shows
    // that the second OK wrote over the row as read again.
    QCOMPARE(VIR::ITIIDA.get(), outward);
    QCOMPARE(VIR::ITIVTA.get(), homeward);
}

// The test class is declared in this source file, so the moc output has to be included after it
// for the slots to be found.
KELN_TEST_MAIN(LiveWritesTest)
#include "tst_live_writes.moc"
