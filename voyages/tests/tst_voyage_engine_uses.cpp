// The secondary engines run during a voyage: the voyage's uses and the form of one
// use, whose hours move the engine's counter with them.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using namespace voyagetest;

namespace {

// The name under which the list is both opened with ui::callProcedure and awaited by the script;
// the form's name is only awaited, as the list's buttons open it.
const QString useList = QStringLiteral("Usomotsec");
const QString useForm = QStringLiteral("Cargadeuso");

// Codes of the rows one test works on. An engine left at 0 is one whose insert was refused. Both
// engines belong to the same class, so it is their brand and code that tell them apart.
struct Voyage {
    qint32 boat = 0, generator = 0, pump = 0, voyage = 0;
};

// Stores an engine of the boat with its counter at `hours` and returns the code it was given, or 0
// if the insert is refused.
qint32 addSecondaryEngine(qint32 boat, qint32 klass, const char* brand, const char* hours)
{
    // The record is shared by every call: without clearing it, the second engine would start from
    // the first one's fields, its code included.
    MOTORSEC.clear();
    MTS::CODIDENT = boat;
    MTS::NROINTTIPACC = klass;
    MTS::TIPOCOMB = "N";
    MTS::MARCA = brand;
    MTS::HSACTUAL.setText(QString::fromLatin1(hours));
    // The code is not set above; it is read from the record once Insert has succeeded.
    return Access::MOTORSEC.Insert() == sys::Benign ? qint32(MTS::CODIDENTSEC.get()) : 0;
}

// A boat with two engines, the generator at 120.20 and the pump at 10.00, and one voyage on
// 10/05/2026 that has no uses yet.
Voyage addVoyageWithEngines()
{
    Voyage v;
    v.boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = v.boat;
    TIPOSACC.clear();
    TIA::DESCRIPCION = QStringLiteral("Generador");
    test::written(Access::TIPOSACC.Insert());
    // Read while the record still holds the class just inserted; both engines below need it.
    const qint32 klass = qint32(TIA::NROINTTIPACC.get());
    v.generator = addSecondaryEngine(v.boat, klass, "Onan", "120.20");
    v.pump = addSecondaryEngine(v.boat, klass, "Jabsco", "10.00");
    v.voyage = addVoyage(v.boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
    return v;
}

// Reads the engine's hours afresh from the store, replacing whatever the MOTORSEC record held. An
// engine that can't be read gives "none", which matches no expected number, so the comparison
// fails instead of passing on old contents.
QString counter(qint32 engine)
{
    MOTORSEC.clear();
    MTS::CODIDENTSEC = engine;
    return Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO) == sys::Benign ? MTS::HSACTUAL.get().toString()
                                                                          : QStringLiteral("none");
}

// Neither cast is checked: use them only on a window the script has matched by its name, useList
// for the first and useForm for the second.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// The text of one column, row by row, without its padding; a list with no rows gives an empty
// QStringList.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c).trimmed();
    return out;
}

// The form called from the list's button, doing `action`; the list's hours after.
QStringList throughTheList(test::WindowScript& script, const QString& button, const test::WindowScript::Action& action)
{
    // Filled inside the step while callProcedure runs below, which is why the step may capture
    // this local and `action` by reference.
    QStringList hours;
    script.then(useList, [&](ui::Window& w) {
        // The form's step has to be waiting before the click that opens the form. "Eliminar" is
        // called with an empty action, since it asks a question and opens no form.
        if (action)
            script.then(useForm, action);
        test::click(w, button);
        // Read after the click returns, so the rows are those left by the save, the cancel or the
        // deletion.
        hours = column(asList(w).list(), 5);
    });
    ui::callProcedure(useList);
    return hours;
}

// Engine 0 leaves the form's engine as it is. OK is clicked whatever comes of it; the caller
// checks whether the use was saved.
void typeAndSave(ui::Window& w, qint32 engine, const char* hours)
{
    if (engine)
        test::type(asForm(w), UMS::CODIDENTSEC, QString::number(engine));
    test::type(asForm(w), UMS::HSUSO, QString::fromLatin1(hours));
    test::click(w, QStringLiteral("OK"));
}

} // namespace

// Qt Test runs each private slot as a test, with init() before each one. Each test builds its own
// Fixture and rows, so none relies on what another stored.
class VoyageEngineUsesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }
    void usesMoveTheCounter();
    void listAndNewUse();
    void refusedCounterWriteLeavesNoUse();
    void useChangedElsewhereGoesOnFromItAsStored();
};

// 120.20 + 3.50 is 123.70; changed to 2.00, 122.20; moved to another engine, its
// hours leave the first and reach the second; deleted after No, nothing changes;
// after Yes, the hours come off.
void VoyageEngineUsesTest::usesMoveTheCounter()
{
    test::Fixture fixture;
    const Voyage v = addVoyageWithEngines();
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    // Hours are added as decimals, not as hours and minutes: .20 and .50 make .70.
    QCOMPARE(throughTheList(script, QStringLiteral("Agregar uso"),
                            [&](ui::Window& w) { typeAndSave(w, v.generator, "3.50"); }),
             QStringList{"3.50"});
    QCOMPARE(counter(v.generator), QStringLiteral("123.70"));
    QVERIFY(readVoyage(v.voyage));
    // Engine 0 keeps the generator. Only the difference reaches its counter: 2.00 - 3.50 = -1.50,
    // and 123.70 becomes 122.20.
    QCOMPARE(throughTheList(script, QStringLiteral("&Cambiar"), [&](ui::Window& w) { typeAndSave(w, 0, "2.00"); }),
             QStringList{"2.00"});
    QCOMPARE(counter(v.generator), QStringLiteral("122.20"));
    QVERIFY(readVoyage(v.voyage));
    // Same hours, another engine: the generator gives back its 2.00 (122.20 to 120.20) and the
    // pump takes them (10.00 to 12.00).
    throughTheList(script, QStringLiteral("&Cambiar"), [&](ui::Window& w) { typeAndSave(w, v.pump, "2.00"); });
    QCOMPARE(counter(v.generator), QStringLiteral("120.20"));
    QCOMPARE(counter(v.pump), QStringLiteral("12.00"));
    QVERIFY(readVoyage(v.voyage));
    // Back to the generator, so that the deletion below has 2.00 hours to take from 122.20.
    throughTheList(script, QStringLiteral("&Cambiar"), [&](ui::Window& w) { typeAndSave(w, v.generator, "2.00"); });
    QCOMPARE(counter(v.pump), QStringLiteral("10.00"));
    QCOMPARE(counter(v.generator), QStringLiteral("122.20"));

    // The answer is set before the click, because the question comes up while "Eliminar" is being
    // handled.
    fixture.port().answerNo();
    QVERIFY(readVoyage(v.voyage));
    QCOMPARE(throughTheList(script, QStringLiteral("Eliminar"), {}), QStringList{"2.00"});
    QCOMPARE(counter(v.generator), QStringLiteral("122.20"));
    fixture.port().answerYes();
    QVERIFY(readVoyage(v.voyage));
    QCOMPARE(throughTheList(script, QStringLiteral("Eliminar"), {}), QStringList());
    QCOMPARE(counter(v.generator), QStringLiteral("120.20"));
    // The two questions are the only messages, so none of the four saves above raised one.
    QCOMPARE(fixture.port().messages().size(), 2);   // message 9, twice
}

// The list shows the voyage's own uses with their engine; a new use starts on the
// voyage's first day, on no engine, with no hours, and shows its engine once chosen.
void VoyageEngineUsesTest::listAndNewUse()
{
    test::Fixture fixture;
    const Voyage v = addVoyageWithEngines();
    const qint32 other = addVoyage(v.boat, day(20, 5, 2026), hour(9), QStringLiteral("Otra"));
    // A use of the other voyage, written straight to its file; the list opened below must still be
    // empty.
    USOMOTSE.clear();
    UMS::CODIDENTVIAJE = other;
    UMS::CODIDENTSEC = v.pump;
    UMS::HSUSO.setText(QStringLiteral("1.00"));
    QCOMPARE(Access::USOMOTSE.Insert(), sys::Benign);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    // A check that fails in a step returns from its lambda only; the test function itself goes on
    // after callProcedure.
    script.then(useList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Motores y generadores utilizados en la travesía"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("departure"))->text(), QStringLiteral("10/05/2026"));
        QVERIFY(asList(w).list().isEmpty());
        QVERIFY(!asList(w).selectButton()->isVisible());
        script.then(useForm, [&](ui::Window& f) {
            ui::FormWindow& form = asForm(f);
            f.activateWindow();   // the engine is read as the focus leaves its code
            // Activation is asynchronous, and the entries get no focus changes until the window is
            // active.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QCOMPARE(f.windowTitle(), QStringLiteral("Motores utilizados en la travesía: A Colonia"));
            QCOMPARE(test::entry(form, UMS::FECHA)->text(), QStringLiteral("10/05/2026"));
            QCOMPARE(test::entry(form, UMS::CODIDENTSEC)->text().trimmed(), QStringLiteral("0"));
            QCOMPARE(test::entry(form, UMS::HSUSO)->text().trimmed(), QString());
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("engineClass"))->text(), QString());
            test::type(form, UMS::CODIDENTSEC, QString::number(v.generator));
            // Typing here also takes the focus off the engine's code, which is what fills in the
            // class checked next.
            test::type(form, UMS::DESCRIPCION, QStringLiteral("Carga de baterías"));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("engineClass"))->text(), QStringLiteral("Generador"));
            test::type(form, UMS::HSUSO, QStringLiteral("1.30"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar uso"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(column(l, 0), QStringList{"10/05/2026"});
        QCOMPARE(column(l, 1), QStringList{"Generador"});
        QCOMPARE(column(l, 2), QStringList{"Onan"});
    });
    ui::callProcedure(useList);
    KELN_VERIFY_WINDOWS(script);
    // Exactly one row: the use was neither lost nor written twice. The boat was never typed, so
    // the form has to supply it.
    QCOMPARE(countWhere(USOMOTSE, [&] {
                 return UMS::CODIDENTVIAJE.get() == v.voyage && UMS::CODIDENT.get() == v.boat &&
                        UMS::CODIDENTSEC.get() == v.generator && UMS::FECHA.get() == day(10, 5, 2026) &&
                        UMS::DESCRIPCION.get() == QStringLiteral("Carga de baterías");
             }),
             1);
    // 120.20 + 1.30.
    QCOMPARE(counter(v.generator), QStringLiteral("121.50"));
}

// An engine whose write is refused: its message, no use written, the counter as
// it was, and the form open to be corrected or cancelled.
void VoyageEngineUsesTest::refusedCounterWriteLeavesNoUse()
{
    test::Fixture fixture;
    const Voyage v = addVoyageWithEngines();
    // The fuel type is changed with plain SQL, past Access::MOTORSEC, whose own write of this row
    // is the one expected to be refused. The row can still be read, as the counter check at the
    // end shows.
    const QByteArray sql = "UPDATE " + MOTORSEC.access().sqlTable().toUtf8() +
                           " SET TIPOCOMB='X' WHERE CODIDENTSEC=" + QByteArray::number(v.generator);
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    // Stays false if the form never opens, so the check below fails then too.
    bool stayed = false;
    throughTheList(script, QStringLiteral("Agregar uso"), [&](ui::Window& w) {
        typeAndSave(w, v.generator, "3.50");
        // Noted before "Cancelar", which closes the form.
        stayed = w.isVisible();
        test::click(w, QStringLiteral("Cancelar"));
    });
    QVERIFY(stayed);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(Access::USOMOTSE.Records(), 0);
    QCOMPARE(counter(v.generator), QStringLiteral("120.20"));
}

// A use changed by another station while its form was open (3.50 hours made 4.00,
// the generator's counter moved with them): OK says so (message 7) and shows the
// use as stored now; Ctrl+' brings back the 5.00 typed, and the next OK moves the
// counter by what it adds to the hours stored.
void VoyageEngineUsesTest::useChangedElsewhereGoesOnFromItAsStored()
{
    test::Fixture fixture;
    const Voyage v = addVoyageWithEngines();
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    throughTheList(script, QStringLiteral("Agregar uso"), [&](ui::Window& w) { typeAndSave(w, v.generator, "3.50"); });
    QCOMPARE(counter(v.generator), QStringLiteral("123.70"));
    QVERIFY(readVoyage(v.voyage));
    throughTheList(script, QStringLiteral("&Cambiar"), [&](ui::Window& w) {
        test::type(asForm(w), UMS::HSUSO, QStringLiteral("5.00"));
        {
            // Plays the other station through the same files the form is using. Both are held by a
            // KeptFile, and the block ends their life before OK is clicked.
            const db::KeptFile uses(Access::USOMOTSE), engines(Access::MOTORSEC);
            Access::USOMOTSE.SetRecordOrder();   // the voyage's one use
            QCOMPARE(Access::USOMOTSE.TryNext(), sys::Benign);
            UMS::HSUSO.setText(QStringLiteral("4.00"));
            QCOMPARE(Access::USOMOTSE.Update(test::versionNow(Access::USOMOTSE)), sys::Benign);
            MTS::CODIDENTSEC = v.generator;
            QCOMPARE(Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO), sys::Benign);
            // 123.70 plus the 0.50 added to the use, so use and counter agree again: 120.20 +
            // 4.00.
            MTS::HSACTUAL.setText(QStringLiteral("124.20"));
            QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), sys::Benign);
        }
        // The form was filled from the use at 3.50, which is no longer what is stored, so this OK
        // must not save.
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
        QLineEdit* hours = test::entry(asForm(w), UMS::HSUSO);
        QCOMPARE(hours->text().trimmed(), QStringLiteral("4.00"));
        hours->setFocus();
        QTest::keyClick(hours, Qt::Key_Apostrophe, Qt::ControlModifier);
        QCOMPARE(hours->text().trimmed(), QStringLiteral("5.00"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    KELN_VERIFY_WINDOWS(script);
    // Only the first OK raised a message; the second one saved without any.
    QCOMPARE(fixture.port().messages().size(), 1);
    // 124.20 + (5.00 - 4.00). Counting from the 3.50 the form first read would give 125.70.
    QCOMPARE(counter(v.generator), QStringLiteral("125.20"));
}

KELN_TEST_MAIN(VoyageEngineUsesTest)
#include "tst_voyage_engine_uses.moc"
