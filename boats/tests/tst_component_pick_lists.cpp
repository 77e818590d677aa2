// The pick lists of the current boat's installed engines, drive legs and secondary
// engines (SelectMotores, SelectPatas, SelectPatas2, SelectMotorSec).
#include "platform/ui/list_window.h"
#include "testsupport/version_now.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QTableView>
#include <QTest>

using sys::Benign;

namespace {

// The current boat Alondra with two installed engines and an uninstalled one, the
// first engine with legs (one uninstalled), secondary engines of two classes (one
// uninstalled); another boat with one of each.
struct Register {
    // Ids of the stored records, which the tests compare with the buffers. An engine or leg id of
    // 0 means that adding it failed.
    qint32 boat = 0;
    qint32 engine = 0;
    qint32 otherBoatsEngine = 0;
    qint32 leg = 0;

    // The order of the calls matters: lists in id or class number order are expected to show the
    // rows as they were added here.
    Register()
    {
        boat = regdata::addBoat(QStringLiteral("Alondra"));
        const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
        engine = addEngine(boat, 1, "Volvo");
        addEngine(boat, 2, "Yanmar");
        // A value other than 0 as the last argument marks the component as uninstalled; the
        // default 0 means it is still fitted.
        addEngine(boat, 3, "Perkins", 70000);
        otherBoatsEngine = addEngine(other, 1, "Otro");
        // Pata 3 is added before Pata 1 so that the expected order, Pata 3 first, cannot come from
        // sorting by brand.
        addLeg(engine, "Pata 3");
        leg = addLeg(engine, "Pata 1");
        addLeg(engine, "Pata vieja", 70000);
        addLeg(otherBoatsEngine, "Pata de otro");
        const qint32 generators = regdata::addClass(QStringLiteral("Generador"));
        const qint32 air = regdata::addClass(QStringLiteral("Aire acondicionado"));
        addSecondary(boat, generators, "Onan");
        addSecondary(boat, air, "Dometic");
        // Has the same boat and class as Onan, so only its uninstall value can keep it out of the
        // list; the next one differs in the boat instead.
        addSecondary(boat, generators, "Viejo", 70000);
        addSecondary(other, generators, "Ajeno");
        // The lists take the current boat from these globals. The name turns up in their titles,
        // as in "Motores del Alondra".
        GLO::NROINTERNO = boat;
        GLO::NOMBRE = "Alondra";
    }

    // Works in two steps: regdata inserts the engine, then the record is read back to set the
    // brand and updated against its present version. Returns 0 if either the reading or the update
    // fails.
    static qint32 addEngine(qint32 boat, int number, const char* brand, qint32 uninstalled = 0)
    {
        const qint32 id = regdata::addEngine(boat, number, uninstalled);
        if (!regdata::readEngine(id))
            return 0;
        MOT::MARCA = brand;
        return Access::MOTORES.Update(test::versionNow(Access::MOTORES)) == Benign ? id : 0;
    }

    // Returns the id that the insert left in the buffer, or 0 if the insert failed.
    static qint32 addLeg(qint32 engine, const char* brand, qint32 uninstalled = 0)
    {
        PATAS.clear();
        PAT::CODIDENTMOT = engine;
        PAT::MARCA = brand;
        PAT::FECBAJA = uninstalled;
        return Access::PATAS.Insert() == Benign ? qint32(PAT::CODIDENTPAT.get()) : 0;
    }

    // Returns nothing so that QCOMPARE can be used, since the macro leaves the function with a
    // bare return. addEngine and addLeg return an id and therefore test the result by hand.
    static void addSecondary(qint32 boat, qint32 klass, const char* brand, qint32 uninstalled = 0)
    {
        MOTORSEC.clear();
        MTS::CODIDENT = boat;
        MTS::NROINTTIPACC = klass;
        MTS::TIPOCOMB = "N";
        MTS::MARCA = brand;
        MTS::FECBAJA = uninstalled;
        QCOMPARE(Access::MOTORSEC.Insert(), Benign);
    }
};

ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// Cells are trimmed so that padding in the shown text, around a number for instance, does not
// enter the comparison.
QStringList columnOf(ui::Window& w, int column)
{
    QStringList out;
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, column).trimmed();
    return out;
}

// The engine whose legs the leg lists show, as their callers leave it.
void engineInTheBuffer(qint32 engine)
{
    // With engine 0 the buffer stays cleared, which is how a caller without an engine leaves it.
    MOTORES.clear();
    if (engine)
        QVERIFY(regdata::readEngine(engine));
}

} // namespace

class ComponentPickListsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row. A request left over from a test that
    // failed early would otherwise put the next window into the wrong mode, and
    // withoutTheSelectRequest sets none of its own.
    void cleanup() { GLOBALREQUEST = 0; }
    void installedRowsOfTheCurrentBoat_data();
    void installedRowsOfTheCurrentBoat();
    void noEngineNoLegs_data();
    void noEngineNoLegs();
    void closeRestoresTheBuffers();
    void withoutTheSelectRequest();
};

void ComponentPickListsTest::installedRowsOfTheCurrentBoat_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("brandColumn");
    QTest::addColumn<QStringList>("brands");
    QTest::addColumn<QString>("chosenFirst");   // the text of the first column of the first row
    QTest::newRow("engines") << "SelectMotores" << "Motores del Alondra"
                             << QStringList{"Motor", "Marca", "Modelo", "Nro. de  Serie"} << 1
                             << QStringList{"Volvo", "Yanmar"} << "1";
    QTest::newRow("legs by engine") << "SelectPatas" << "Patas del Alondra"
                                    << QStringList{"Motor", "Marca de la pata", "Modelo", "Nro. de Serie"} << 1
                                    << QStringList{"Pata 3", "Pata 1"} << "0";
    QTest::newRow("legs by id") << "SelectPatas2" << "Patas del Alondra"
                                << QStringList{"Motor", "Marca de la pata", "Modelo", "Nro. de Serie"} << 1
                                << QStringList{"Pata 3", "Pata 1"} << "0";
    // by class number (generators were added first), then the class's name
    QTest::newRow("secondary engines") << "SelectMotorSec" << "Motores secundarios del Alondra"
                                       << QStringList{"Motor", "Marca", "Modelo", "Nro. de Serie"} << 1
                                       << QStringList{"Onan", "Dometic"} << "Generador";
}

// Checks the title, visible columns and rows while the list is open, then picks the second row and
// checks that the right buffers hold it after the call.
void ComponentPickListsTest::installedRowsOfTheCurrentBoat()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QStringList, headers);
    QFETCH(int, brandColumn);
    QFETCH(QStringList, brands);
    QFETCH(QString, chosenFirst);
    test::Fixture fixture;
    const Register r;
    engineInTheBuffer(r.engine);
    // Emptied so that the class name found after SelectMotorSec can only have come from the list.
    TIPOSACC.clear();
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), title);
        ui::BrowseList& l = asList(w).list();
        QStringList shownHeaders;
        // A list may carry columns that it hides, so only the headers of visible ones are gathered
        // for the comparison.
        for (int c = 0; c < l.columns().size(); ++c)
            if (!l.tableView()->isColumnHidden(c))
                shownHeaders << l.columns()[c].header;
        QCOMPARE(shownHeaders, headers);
        QCOMPARE(columnOf(w, brandColumn), brands);
        QCOMPARE(columnOf(w, 0).first(), chosenFirst);
        QVERIFY(asList(w).selectButton()->isVisible());
        QCOMPARE(asList(w).selectButton()->text(), QStringLiteral("&Seleccionar"));
        // the legs are the engine's as the list opened, whatever the buffer holds later
        MOT::CODIDENTMOT = r.otherBoatsEngine;
        l.refresh();
        QCOMPARE(columnOf(w, brandColumn), brands);
        // a double click chooses the row
        l.setCurrentIndex(1);
        // Raises the list's own signal in place of a mouse event. No button is clicked afterwards,
        // so this alone has to complete the request.
        emit l.activated();
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The request must be used up by the call, or it would carry over to the next window opened.
    QCOMPARE(GLOBALREQUEST.get(), 0);
    if (procedure == "SelectMotores") {
        // Row index 1 was chosen, so the buffer must hold the second expected brand: Yanmar here,
        // Dometic or Pata 1 in the branches below.
        QCOMPARE(MOT::MARCA.get(), brands[1]);
        QCOMPARE(qint32(MOT::CODIDENT.get()), r.boat);
    } else if (procedure == "SelectMotorSec") {
        QCOMPARE(MTS::MARCA.get(), brands[1]);
        QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("Aire acondicionado"));   // its class comes with it
    } else {
        QCOMPARE(PAT::MARCA.get(), brands[1]);
        QCOMPARE(qint32(PAT::CODIDENTMOT.get()), r.engine);
    }
}

void ComponentPickListsTest::noEngineNoLegs_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("by engine") << "SelectPatas";
    QTest::newRow("by id") << "SelectPatas2";
}

// With an empty engine buffer the engine id is 0, and a plain comparison of ids would match the
// stored leg whose engine is also 0. The list must come up empty all the same.
void ComponentPickListsTest::noEngineNoLegs()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const Register r;
    regdata::addLeg(0);   // a leg of no engine is not a leg of "no engine"
    engineInTheBuffer(0);
    test::WindowScript script;
    // Starts at -1 so that a handler that did not run cannot be mistaken for an empty list.
    int rows = -1;
    script.then(procedure, [&](ui::Window& w) {
        rows = asList(w).list().rowCount();
        QVERIFY(!asList(w).selectButton()->isEnabled());
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows, 0);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

// Fills four buffers with texts that are stored nowhere, closes each list without choosing and
// expects all four back, so a list that disturbs a related table's buffer is caught too.
void ComponentPickListsTest::closeRestoresTheBuffers()
{
    test::Fixture fixture;
    const Register r;
    for (const char* name : {"SelectMotores", "SelectPatas", "SelectMotorSec"}) {
        const QString procedure = QString::fromLatin1(name);
        engineInTheBuffer(r.engine);
        // Changed in the buffer only, like an entry not yet saved. Restoring by reading the engine
        // again would bring back Volvo and fail the check.
        MOT::MARCA = "tipeado";
        PATAS.clear();
        PAT::MARCA = "tipeada";
        MOTORSEC.clear();
        MTS::MARCA = "tipeado";
        TIPOSACC.clear();
        TIA::DESCRIPCION = "clase";
        test::WindowScript script;
        script.then(procedure, [&](ui::Window& w) {
            asList(w).list().setCurrentIndex(1);   // the buffers hold the highlighted row
            test::click(w, QStringLiteral("Cerrar"));
        });
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(procedure);
        KELN_VERIFY_WINDOWS(script);
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
        QCOMPARE(MOT::MARCA.get(), QStringLiteral("tipeado"));
        QCOMPARE(PAT::MARCA.get(), QStringLiteral("tipeada"));
        QCOMPARE(MTS::MARCA.get(), QStringLiteral("tipeado"));
        QCOMPARE(TIA::DESCRIPCION.get(), QStringLiteral("clase"));
    }
}

// No request is set, so the list is for looking only: the select button is hidden, activating a
// row leaves the window open, and the response is a cancel.
void ComponentPickListsTest::withoutTheSelectRequest()
{
    test::Fixture fixture;
    const Register r;
    test::WindowScript script;
    script.then(QStringLiteral("SelectMotores"), [&](ui::Window& w) {
        QVERIFY(!asList(w).selectButton()->isVisible());
        // Volvo and Yanmar; the uninstalled Perkins and the other boat's engine stay out without a
        // select request as well.
        QCOMPARE(asList(w).list().rowCount(), 2);
        emit asList(w).list().activated();   // chooses nothing
        QVERIFY(w.isVisible());
    });
    ui::callProcedure(QStringLiteral("SelectMotores"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

KELN_TEST_MAIN(ComponentPickListsTest)
#include "tst_component_pick_lists.moc"
