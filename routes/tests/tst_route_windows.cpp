// The route window, the route and waypoint forms, the file form, the copy window
// and the two printouts, driven as a user drives them.
#include "route_data.h"
#include "testsupport/version_now.h"
#include "places/tests/leg_points_data.h"
#include "testsupport/test_main.h"

#include "routes/keln5.h"
#include "boats/attachment_panel.h"
#include "boats/attachments.h"
#include "platform/ui/image_box.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/page_overlaps.h"
#include "testsupport/window_script.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using sys::Benign;
using routetest::dec;

namespace {

// One name serves twice: callProcedure opens the window by it, and a script step states by it
// which window it expects.
const QString routeList = QStringLiteral("BrowseDerroteros");
const QString routeForm = QStringLiteral("UpdateCabDerroteros");
const QString waypointForm = QStringLiteral("UpdateDetDerroteros");
const QString copyProcedure = QStringLiteral("CopiarDerrotero");

// An unchecked cast, so the window must really be a form. The list windows are cast to
// ui::ListWindow instead.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Stores a place with a fixed position apart from the degrees, and gives its code, or 0 when the
// insert fails. Tests rely on the fixed parts: 20 seconds of longitude, 30 minutes of latitude,
// type "P", and a GPS code of the first three letters in capitals, so "Nutria" gets "NUT".
qint32 addPlace(const QString& name, int longitude, int latitude, qint32 river = 0)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGGR = longitude;
    LUG::LONGMIN = 10;
    LUG::LONGSEG = 20;
    LUG::LONGLETRA = "O";
    LUG::LATGR = latitude;
    LUG::LATMIN = 30;
    LUG::LATSEG = 40;
    LUG::LATLETRA = "S";
    LUG::CODIDENTRIO = river;
    LUG::CODIGOGPS = name.left(3).toUpper();
    LUG::CARACTERISTICAS = "Calado 3 m";
    return Access::LUGARES.Insert() == Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

// Leaves the place in the LUG:: buffer, where the callers compare its fields or delete it.
bool readPlace(qint32 code)
{
    LUGARES.clear();
    LUG::CODINTLUG = code;
    return Access::LUGARES.Fetch(LUG::PORCODIGO) == Benign;
}

// Makes the route current in the CDT:: buffer. The printouts and the forms called directly below
// take no argument, so the route has to stand there before the call.
bool readRoute(qint32 route)
{
    CABDERROTEROS.clear();
    CDT::NROREGISTRO = route;
    return Access::CABDERROTEROS.Fetch(CDT::PORCODIGO) == Benign;
}

// Sets both parts of the key, route and order, before fetching. Whatever stood in the waypoint
// buffer is replaced.
bool readWaypoint(qint32 route, const db::Dec& order)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = order;
    return Access::DETDERROTEROS.Fetch(DRT::PORORDENDESDE) == Benign;
}

// The waypoint form for a new waypoint of the route, as the route window calls it.
void addWaypoints(qint32 route)
{
    QVERIFY(readRoute(route));
    // Supplies the route's number to the new record. The object has to live until callProcedure
    // returns, so it is a named local and not a temporary.
    ui::NewRecordValues values(DETDERROTEROS, [route] { DRT::NROREGISTRO = route; });
    // The form learns from GLOBALREQUEST whether it adds or changes, so it is set right before the
    // call.
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(waypointForm);
}

// To change a waypoint, the waypoint itself must be in the buffer as well as its route, as the
// form opens on the record standing there.
void changeWaypoint(qint32 route, const db::Dec& order)
{
    QVERIFY(readRoute(route));
    QVERIFY(readWaypoint(route, order));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(waypointForm);
}

// Blanks around the shown value are cut, so the comparisons look at the value alone.
QString entryText(ui::Window& w, const db::Field& field)
{
    return test::entry(asForm(w), field)->text().trimmed();
}

// The panel must exist under this name, since the pointer found is dereferenced at once.
ui::ListPanel& panel(ui::Window& w, const QString& name)
{
    return *w.findChild<ui::ListPanel*>(name);
}

// Types into an entry found by name (a variable of the window's own) and
// accepts it.
void typeInto(ui::Window& w, const QString& name, const QString& text)
{
    // Selecting all first makes the typed text replace the old value, and Return then makes the
    // window act on it. A QVERIFY2 that fails leaves just this helper: the test is marked as
    // failed but its next lines still run.
    auto* e = w.findChild<QLineEdit*>(name);
    QVERIFY2(e, qPrintable(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Accepts what was typed in the field's entry, as Enter moves the focus on.
void accept(ui::Window& w, const db::Field& field)
{
    QTest::keyClick(test::entry(asForm(w), field), Qt::Key_Return);
}

QStringList orders(qint32 route)
{
    QStringList out;
    for (const QString& w : routetest::waypoints(route))
        out << w.section(QLatin1Char(':'), 0, 0);
    return out;
}

QStringList descriptions(qint32 route)
{
    QStringList out;
    for (const QString& w : routetest::waypoints(route))
        out << w.section(QLatin1Char(':'), 1);
    return out;
}

// Counts the rows of the whole table, over all routes. The tests compare it with a count taken
// earlier or with the total that they inserted themselves.
qint64 count(db::Table& table)
{
    return table.access().Records();
}

// Keeps the order of the pages and of the texts within a page, which lets a test look for the
// page's foot at the end of the list.
QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

// The numbers with hundredths a printout shows, in the order they print.
QStringList amounts(const ui::ReportDocument& document)
{
    // The pattern is tied to both ends and wants exactly two decimals: "12.00" matches, while
    // "058°" and the page number "1" do not.
    static const QRegularExpression amount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    QStringList out;
    for (const QString& t : texts(document))
        if (amount.match(t.trimmed()).hasMatch())
            out << t.trimmed();
    return out;
}

} // namespace

// The windows open and close inside callProcedure. So a test first queues its script steps, one
// per expected window and in the order they open, then makes the call, and after it checks the
// database. A step that itself opens another window has that window's step run before its own
// click or typing returns. The steps capture locals by reference, so the script is kept in the
// same function as what it uses.
class RouteWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newWaypointMakesItsPlaceAndPrimesTheNext();
    void waypointRenamesItsPlace();
    void waypointWritesOnlyWhatChanged_data();
    void waypointWritesOnlyWhatChanged();
    void duplicateOrderKeepsTheForm();
    void changedOrderRenumbers_data();
    void changedOrderRenumbers();
    void coordinateOutOfRange();
    void routeDescriptionFromThePlaces();
    void routeListNamesAndTotals();
    void totalsOfTheFirstRouteFromTheStart();
    void deletingARouteTakesItsWaypointsAndFiles();
    void nothingAddedUnderNoRoute();
    void fileCaptions_data();
    void fileCaptions();
    void fileFormKeepsPathOnCancel();
    void copyWindow();
    void copySourceTypedAsTarget();
    void forwardPrintout();
    void reversePrintout();
    void dueNorthPrintsItsCourse();
    void everyRoutePrintoutSharesItsColumns();
};

// Qt Test calls init() before each test function and before each data row. The waypoint form
// starts a new waypoint on the last one's waterway, so without this a test would inherit the
// waterway typed in the one before it.
void RouteWindowsTest::init()
{
    // the form's memory lives for the run: each test starts as the program does
    KELN5::MOD::LONGLETRA.clear();
    KELN5::MOD::LATLETRA.clear();
    KELN5::MOD::CODIDRIO = 0;
}

// Adds a waypoint that names no place, which makes the form create the place, then looks at what
// the form that follows has taken over. The first is saved with OK and the second is left unsaved.
void RouteWindowsTest::newWaypointMakesItsPlaceAndPrimesTheNext()
{
    test::Fixture fixture;
    RIOS.clear();
    RIO::NOMBRE = "Paraná";
    RIO::TIPO = "R";
    QCOMPARE(Access::RIOS.Insert(), Benign);
    const qint32 river = qint32(RIO::CODIDENTRIO.get());
    const qint32 route = routetest::addRoute(QStringLiteral("Derrotero: Tigre - Colonia"));
    // Counted before the form opens, so the check below can demand exactly one place more.
    const qint64 places = count(LUGARES);
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Waypoint relevado"));
        // The number offered is the next whole one: 1.00 in an empty route, then 2.00 when the
        // first is saved.
        QCOMPARE(entryText(f, DRT::NROORDEN), QStringLiteral("1.00"));
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("Boya 14"));
        test::type(asForm(f), DRT::LONGGR, QStringLiteral("58"));
        test::type(asForm(f), DRT::LONGMIN, QStringLiteral("22"));
        test::type(asForm(f), DRT::LONGSEG, QStringLiteral("40"));
        test::type(asForm(f), DRT::LATGR, QStringLiteral("34"));
        test::type(asForm(f), DRT::LATSEG, QStringLiteral("15"));
        // The waterway is a variable of the window and not a field of the waypoint, so its entry
        // is found by name. The Return sent by typeInto makes the river's name appear beside it.
        typeInto(f, QStringLiteral("waterway"), QString::number(river));
        test::type(asForm(f), DRT::CODIGOGPS, QStringLiteral("B14"));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("waterwayName"))->text(), QStringLiteral("Paraná"));
        // Saving in insert mode opens the form again for another waypoint, and the second step
        // receives that one.
        test::click(f, QStringLiteral("OK"));
    });
    script.then(waypointForm, [&](ui::Window& f) {
        // the next one starts on the last one's waterway, its position empty
        QCOMPARE(entryText(f, DRT::NROORDEN), QStringLiteral("2.00"));
        for (db::Field* coordinate : {&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG, &DRT::LATGR, &DRT::LATMIN, &DRT::LATSEG})
            QCOMPARE(entryText(f, *coordinate), QStringLiteral("0"));
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("waterway"))->text().trimmed(), QString::number(river));
        // The step ends without pressing OK, so this waypoint is not kept.
        QVERIFY(test::entry(asForm(f), DRT::DESCRISINTETICA)->text().trimmed().isEmpty());
    });
    addWaypoints(route);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    // The response is that of a completed request although the last form was not saved.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(descriptions(route), QStringList{"Boya 14"});   // the cancelled second one is gone
    QVERIFY(readWaypoint(route, 1));
    QCOMPARE(count(LUGARES), places + 1);
    // The new waypoint holds the code of the place made for it, which is how that place is found
    // here.
    QVERIFY(readPlace(qint32(DRT::CODLUGA.get())));
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Boya 14"));
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("R"));
    // The note is a fixed text followed by the route's description. As that description begins
    // with "Derrotero:" itself, the word stands there twice.
    QCOMPARE(LUG::OBSERVACIONES.get(), QStringLiteral("Waypoint del derrotero Derrotero: Tigre - Colonia"));
    QCOMPARE(LUG::CODIDENTRIO.get(), river);
    QCOMPARE(LUG::CODIGOGPS.get(), QStringLiteral("B14"));
    QCOMPARE(LUG::LONGSEG.get(), db::Dec(40));
    // Neither letter was typed, and init() emptied the remembered ones, so "S" and "O" are what
    // the form supplies by itself.
    QCOMPARE(LUG::LATLETRA.get(), QStringLiteral("S"));
    QCOMPARE(LUG::LONGLETRA.get(), QStringLiteral("O"));
}

// Choosing a place fills the waypoint from it. What is then changed in the waypoint goes back to
// the place on OK, and no second place is made.
void RouteWindowsTest::waypointRenamesItsPlace()
{
    test::Fixture fixture;
    const qint32 nutria = addPlace(QStringLiteral("Nutria"), 58, 34);
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    const qint64 places = count(LUGARES);
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        test::type(asForm(f), DRT::CODLUGA, QString::number(nutria));
        // Typing the code is not enough. The form looks the place up when the entry is accepted,
        // so this comes before the comparisons.
        accept(f, DRT::CODLUGA);
        // the place's values come into the waypoint
        QCOMPARE(entryText(f, DRT::DESCRISINTETICA), QStringLiteral("Nutria"));
        QCOMPARE(entryText(f, DRT::LONGSEG), QStringLiteral("20"));
        QCOMPARE(entryText(f, DRT::LATMIN), QStringLiteral("30"));
        QCOMPARE(entryText(f, DRT::CODIGOGPS), QStringLiteral("NUT"));
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("Nutria Norte"));
        test::type(asForm(f), DRT::LONGGR, QStringLiteral("59"));
        test::click(f, QStringLiteral("OK"));
    });
    // An empty step: it takes the form that opens for a next waypoint and leaves it unsaved.
    script.then(waypointForm, [](ui::Window&) {});
    addWaypoints(route);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(count(LUGARES), places);
    QVERIFY(readWaypoint(route, 1));
    QCOMPARE(DRT::CODLUGA.get(), nutria);
    // The waypoint's notes were not typed: they come from the place's CARACTERISTICAS.
    QCOMPARE(DRT::NOTAS.get(), QStringLiteral("Calado 3 m"));
    QVERIFY(readPlace(nutria));
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Nutria Norte"));
    QCOMPARE(LUG::LONGGR.get(), db::Dec(59));
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("P"));   // still what it was
}

// A waypoint writes to its place only what the user changed in it: its place
// moved since by a GPS import (another position and GPS id) keeps them when the
// waypoint is confirmed untouched, or with only its name typed; a place moved
// while the waypoint's form is open is not written over (message 7).
void RouteWindowsTest::waypointWritesOnlyWhatChanged_data()
{
    // The rows cross two choices: whether a name is typed, and whether the place moves before the
    // form opens or while it is open. Just the last row, with both a typed name and a move while
    // open, leads to the message.
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("movedWhileOpen");
    QTest::newRow("untouched") << QString() << false;
    QTest::newRow("name typed") << QStringLiteral("Nutria Norte") << false;
    QTest::newRow("untouched, the place moved while open") << QString() << true;
    QTest::newRow("name typed, the place moved while open") << QStringLiteral("Nutria Norte") << true;
}

// The first script ties a waypoint to Nutria, and with that the waypoint copies the position and
// GPS code of that time. The import then changes the place alone, so the waypoint still carries 30
// minutes and "NUT" when it is opened for change.
void RouteWindowsTest::waypointWritesOnlyWhatChanged()
{
    QFETCH(QString, typedName);
    QFETCH(bool, movedWhileOpen);
    test::Fixture fixture;
    const qint32 nutria = addPlace(QStringLiteral("Nutria"), 58, 34);
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        test::type(asForm(f), DRT::CODLUGA, QString::number(nutria));
        accept(f, DRT::CODLUGA);
        test::click(f, QStringLiteral("OK"));
    });
    script.then(waypointForm, [](ui::Window&) {});
    addWaypoints(route);
    KELN_VERIFY_WINDOWS(script);
    // a GPS import moves the place
    const auto gpsImport = [nutria](int minutes) {
        // This goes through the LUGARES buffer and leaves the moved place in it. A failed check
        // returns from the lambda and not from the test.
        QVERIFY(readPlace(nutria));
        LUG::LATMIN = minutes;
        LUG::CODIGOGPS = "NUT2";
        QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    };
    // In these rows the place has already moved when the form opens, so what the form reads is the
    // moved place and there is no clash.
    if (!movedWhileOpen)
        gpsImport(45);
    test::WindowScript change;
    change.then(waypointForm, [&](ui::Window& f) {
        if (movedWhileOpen) {
            // The import works through the same buffer as the open form. The guard spans just this
            // block, so it is gone before the form is used again.
            const db::KeptFile kept(Access::LUGARES);
            gpsImport(45);
        }
        if (!typedName.isEmpty())
            test::type(asForm(f), DRT::DESCRISINTETICA, typedName);
        test::click(f, QStringLiteral("OK"));
        // The place was changed after the form had read it, so OK is refused: the form stays open,
        // and the message names the record as not updated.
        if (movedWhileOpen && !typedName.isEmpty()) {
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
            QLineEdit* name = test::entry(asForm(f), DRT::DESCRISINTETICA);
            name->setFocus();
            // With the focus in the name's entry, Ctrl and the apostrophe are enough for the
            // second OK to save the typed name: it is not typed again, and the place is expected
            // to bear it at the end.
            QTest::keyClick(name, Qt::Key_Apostrophe, Qt::ControlModifier);
            test::click(f, QStringLiteral("OK"));
        }
        QVERIFY(!f.isVisible());
    });
    changeWaypoint(route, 1);
    KELN_VERIFY_WINDOWS(change);
    // In all four rows the place must keep 45 and "NUT2". Had the form written back the full set
    // of values, the waypoint's older 30 and "NUT" would stand here.
    QVERIFY(readPlace(nutria));
    QCOMPARE(LUG::LATMIN.get(), db::Dec(45));
    QCOMPARE(LUG::CODIGOGPS.get().trimmed(), QStringLiteral("NUT2"));
    QCOMPARE(LUG::NOMBRE.get().trimmed(), typedName.isEmpty() ? QStringLiteral("Nutria") : typedName);
    // The row with the clash is left out, because its message is still in the port.
    if (typedName.isEmpty() || !movedWhileOpen)
        QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
}

// One form goes through three attempts: order 2 without a place, order 2 with a place and a new
// name, and then 2.5. A refused waypoint must leave the places alone, so the place is made or
// renamed just when the waypoint itself is accepted.
void RouteWindowsTest::duplicateOrderKeepsTheForm()
{
    test::Fixture fixture;
    const qint32 ancla = addPlace(QStringLiteral("Ancla"), 58, 34);
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    routetest::addWaypoint(route, 1);
    routetest::addWaypoint(route, 2);
    // Counted after Ancla is stored, so any later difference would be a place made by the form.
    const qint64 places = count(LUGARES);
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        QCOMPARE(entryText(f, DRT::NROORDEN), QStringLiteral("3.00"));
        test::type(asForm(f), DRT::NROORDEN, QStringLiteral("2"));
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("Sin lugar"));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(count(LUGARES), places);   // no place made for a refused waypoint
        // The code is still 0, so the form has not been tied to a place by the refused attempt.
        QCOMPARE(entryText(f, DRT::CODLUGA), QStringLiteral("0"));

        // The port keeps its messages until it is cleared, and the next check expects exactly one.
        fixture.port().clear();
        test::type(asForm(f), DRT::CODLUGA, QString::number(ancla));
        accept(f, DRT::CODLUGA);
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("Ancla nueva"));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        QVERIFY(readPlace(ancla));
        QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Ancla"));   // not renamed

        fixture.port().clear();
        // Just the order is typed again. The place and the name entered before are still in the
        // form and go in with this OK.
        test::type(asForm(f), DRT::NROORDEN, QStringLiteral("2.5"));
        test::click(f, QStringLiteral("OK"));
    });
    script.then(waypointForm, [](ui::Window&) {});
    addWaypoints(route);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    // The accepted waypoint uses Ancla, so it too adds no place; it renames the one it has.
    QCOMPARE(count(LUGARES), places);
    QVERIFY(readPlace(ancla));
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Ancla nueva"));
    // 2.5 went between 2 and the end, and the route was numbered again
    QCOMPARE(orders(route), QStringList({"1.00", "2.00", "3.00"}));
    QCOMPARE(descriptions(route), QStringList({"wp 1.00", "wp 2.00", "Ancla nueva"}));
}

// The route has 1, 2, 3 and 7, and waypoint 3 is renamed "otro" to follow it. Left at 3, the gap
// before 7 stays, which shows that no renumbering ran. At 5.5 it is still third and 7 becomes 4;
// at 9 it passes 7 and becomes the fourth.
void RouteWindowsTest::changedOrderRenumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("ordersAfter");
    QTest::addColumn<QStringList>("descriptionsAfter");
    QTest::newRow("unchanged: no renumbering") << QString() << QStringList{"1.00", "2.00", "3.00", "7.00"}
                                               << QStringList{"wp 1.00", "wp 2.00", "otro", "wp 7.00"};
    QTest::newRow("3 to 5.5") << QStringLiteral("5.5") << QStringList{"1.00", "2.00", "3.00", "4.00"}
                              << QStringList{"wp 1.00", "wp 2.00", "otro", "wp 7.00"};
    QTest::newRow("3 to 9") << QStringLiteral("9") << QStringList{"1.00", "2.00", "3.00", "4.00"}
                            << QStringList{"wp 1.00", "wp 2.00", "wp 7.00", "otro"};
}

// An empty text in the table means that the order's entry is left alone. The description is typed
// in each row, so there is a change to save even then.
void RouteWindowsTest::changedOrderRenumbers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, ordersAfter);
    QFETCH(QStringList, descriptionsAfter);
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    for (int o : {1, 2, 3, 7})
        routetest::addWaypoint(route, o);
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        // The same form shows another title when it changes a waypoint than when it adds one.
        QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar datos del waypoint"));
        if (!typed.isEmpty())
            test::type(asForm(f), DRT::NROORDEN, typed);
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("otro"));
        test::click(f, QStringLiteral("OK"));
    });
    changeWaypoint(route, 3);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(orders(route), ordersAfter);
    QCOMPARE(descriptions(route), descriptionsAfter);
}

// 400 lies outside 0 to 360. The value is refused on leaving the entry and again by OK, and the
// form can be saved once a good value is accepted.
void RouteWindowsTest::coordinateOutOfRange()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    test::WindowScript script;
    script.then(waypointForm, [&](ui::Window& f) {
        test::type(asForm(f), DRT::DESCRISINTETICA, QStringLiteral("Boya"));
        test::type(asForm(f), DRT::LATGR, QStringLiteral("400"));
        accept(f, DRT::LATGR);
        // the rule's message, naming the field as the form shows it
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("El valor de Grados de latitud debe ser entre 0 .. 360.")});
        QVERIFY(asForm(f).control(DRT::LATGR)->showsInvalid());
        // OK with the bad value still in place must not close the form.
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        test::type(asForm(f), DRT::LATGR, QStringLiteral("34"));
        accept(f, DRT::LATGR);
        // The mark goes when a good value is accepted, without waiting for OK.
        QVERIFY(!asForm(f).control(DRT::LATGR)->showsInvalid());
        // Drops the messages of the bad value, so the check after the call speaks for the save
        // alone.
        fixture.port().clear();
        test::click(f, QStringLiteral("OK"));
    });
    script.then(waypointForm, [](ui::Window&) {});
    addWaypoints(route);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QVERIFY(readWaypoint(route, 1));
    QCOMPARE(DRT::LATGR.get(), db::Dec(34));
}

// The description is built from the names of the two places, and just when both are known: with
// Tigre alone it stays empty, and with Colonia it becomes "Derrotero: Tigre - Colonia".
void RouteWindowsTest::routeDescriptionFromThePlaces()
{
    test::Fixture fixture;
    const qint32 tigre = addPlace(QStringLiteral("Tigre"), 58, 34);
    const qint32 colonia = addPlace(QStringLiteral("Colonia"), 57, 34);
    const qint32 isidro = addPlace(QStringLiteral("San Isidro"), 58, 34);
    test::WindowScript script;
    script.then(routeForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Ingresar derrotero"));
        test::type(asForm(f), CDT::CODLUGARDESDE, QString::number(tigre));
        accept(f, CDT::CODLUGARDESDE);
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("departureName"))->text(), QStringLiteral("Tigre"));
        QCOMPARE(entryText(f, CDT::DESCRISINTETICA), QString());
        test::type(asForm(f), CDT::CODLUGARHASTA, QString::number(colonia));
        accept(f, CDT::CODLUGARHASTA);
        QCOMPARE(entryText(f, CDT::DESCRISINTETICA), QStringLiteral("Derrotero: Tigre - Colonia"));
        // A text typed by the user does not last through a change of place: accepting San Isidro
        // builds the description again over "Mi texto".
        test::type(asForm(f), CDT::DESCRISINTETICA, QStringLiteral("Mi texto"));
        test::type(asForm(f), CDT::CODLUGARDESDE, QString::number(isidro));
        accept(f, CDT::CODLUGARDESDE);
        QCOMPARE(entryText(f, CDT::DESCRISINTETICA), QStringLiteral("Derrotero: San Isidro - Colonia"));
        test::type(asForm(f), CDT::NOMGPS, QStringLiteral("R01"));
        test::click(f, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(routeForm);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(count(CABDERROTEROS), 1);
    CABDERROTEROS.clear();
    // The buffer is empty, so reading in key order starts at the lowest code. One route exists,
    // and the first Next gives it.
    Access::CABDERROTEROS.SetKey(CDT::PORCODIGO);
    QCOMPARE(Access::CABDERROTEROS.Next(), Benign);
    QCOMPARE(CDT::DESCRISINTETICA.get(), QStringLiteral("Derrotero: San Isidro - Colonia"));
    QCOMPARE(CDT::CODLUGARDESDE.get(), isidro);
    QCOMPARE(CDT::CODLUGARHASTA.get(), colonia);
    QCOMPARE(CDT::NOMGPS.get(), QStringLiteral("R01"));
}

// Three routes show the three cases of a place's name: both places there, no departure given (code
// 0), and a departure whose place has been deleted. The last two leave the cell blank.
void RouteWindowsTest::routeListNamesAndTotals()
{
    test::Fixture fixture;
    const qint32 tigre = addPlace(QStringLiteral("Tigre"), 58, 34);
    const qint32 colonia = addPlace(QStringLiteral("Colonia"), 57, 34);
    const qint32 gone = addPlace(QStringLiteral("Borrado"), 57, 34);
    const qint32 full = routetest::addRoute(QStringLiteral("Completo"), tigre, colonia);
    routetest::addRoute(QStringLiteral("Sin partida"), 0, colonia);
    routetest::addRoute(QStringLiteral("Lugar borrado"), gone, tigre);
    // DeleteRecord removes the record standing in the buffer, so the place is read first.
    QVERIFY(readPlace(gone));
    QCOMPARE(Access::LUGARES.DeleteRecord(), Benign);
    {
        // 40 waypoints of 1.25 each add up to the 50.00 that the window must show.
        db::Transaction t;
        for (int i = 1; i <= 40; ++i)
            routetest::addWaypoint(full, i, 90, dec("1.25"));
        QVERIFY(t.commit());
    }
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de derroteros cargados"));
        ui::BrowseList& l = static_cast<ui::ListWindow&>(w).list();
        QCOMPARE(l.cellText(0, 1), QStringLiteral("Tigre"));
        QCOMPARE(l.cellText(1, 1), QString());   // blank, also under a row that has one
        QCOMPARE(l.cellText(1, 2), QStringLiteral("Colonia"));
        QCOMPARE(l.cellText(2, 1), QString());
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text(), QStringLiteral("40"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalDistance"))->text(), QStringLiteral("50.00"));
        // Fewer than 40 rows are loaded while the total already says 40, so the totals cannot be
        // taken from the loaded rows.
        QVERIFY(panel(w, QStringLiteral("waypoints")).list().rowCount() < 40);   // a page of them
        l.setCurrentIndex(1);
        // A route without waypoints leaves the total blank and not "0".
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text(), QString());
        QCOMPARE(panel(w, QStringLiteral("waypoints")).list().rowCount(), 0);
        // the import fills the highlighted route
        test::click(w, QStringLiteral("Importar del GPS"));
    });
    // This window opens from the click at the end of the step above, which is still running. The
    // step looks for the name of the route at row 1, the one highlighted before the click.
    script.then(QStringLiteral("VentanaRutasdelGPS"), [&](ui::Window& w) {
        const QList<QLabel*> labels = w.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Sin partida"; }));
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(routeList);
}

// Two routes: the window opens on the first with its own waypoints counted and
// summed, not every route's.
void RouteWindowsTest::totalsOfTheFirstRouteFromTheStart()
{
    // Over both routes the totals would be 16 waypoints and 63.40, so a window that forgot the
    // route on opening would not show 9 and 33.35.
    test::Fixture fixture;
    const qint32 first = routetest::addRoute(QStringLiteral("Primera"));
    const qint32 second = routetest::addRoute(QStringLiteral("Segunda"));
    {
        db::Transaction t;
        for (int i = 1; i <= 9; ++i)   // 8 x 3.70 + 3.75 = 33.35
            QVERIFY(routetest::addWaypoint(first, i, 90, dec(i == 9 ? "3.75" : "3.70")));
        for (int i = 1; i <= 7; ++i)   // 6 x 4.30 + 4.25 = 30.05
            QVERIFY(routetest::addWaypoint(second, i, 90, dec(i == 7 ? "4.25" : "4.30")));
        QVERIFY(t.commit());
    }
    QStringList shown;
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        // Joins count and distance as "9/33.35", so that one comparison covers both entries.
        const auto totals = [&w] {
            return w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text() + QLatin1Char('/')
                   + w.findChild<QLineEdit*>(QStringLiteral("totalDistance"))->text();
        };
        // Read before the selection is moved, as moving it brings the totals up to date anyway.
        shown << totals();
        static_cast<ui::ListWindow&>(w).list().setCurrentIndex(1);
        shown << totals();
    });
    ui::callProcedure(routeList);
    KELN_VERIFY_WINDOWS(script);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, and
    // the comma in the list would split the macro's argument.
    QCOMPARE(shown, (QStringList{"9/33.35", "7/30.05"}));
}

// The route to delete has three waypoints and two files and the other has one of each, so the
// counts in the message and the rows left over can be told apart by route.
void RouteWindowsTest::deletingARouteTakesItsWaypointsAndFiles()
{
    test::Fixture fixture;
    const qint32 kept = routetest::addRoute(QStringLiteral("Queda"));
    routetest::addWaypoint(kept, 1);
    const qint32 gone = routetest::addRoute(QStringLiteral("Se va"));
    for (int i = 1; i <= 3; ++i)
        routetest::addWaypoint(gone, i);
    // Naming the second route twice gives it two files.
    for (qint32 route : {kept, gone, gone}) {
        FOTDERROTEROS.clear();
        IMD::NROREGISTRO = route;
        IMD::FOTO = "carta.jpg";
        QCOMPARE(Access::FOTDERROTEROS.Insert(), Benign);
    }
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        auto& list = static_cast<ui::ListWindow&>(w);
        list.list().setCurrentIndex(1);
        // Two questions follow the click, so both answers are queued before it.
        fixture.port().answer({true, true});
        list.deleteButton()->click();
        QCOMPARE(list.list().rowCount(), 1);
    });
    ui::callProcedure(routeList);
    // message 9, then what goes with it
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Eliminar derrotero"}));
    // The text has to state what goes with the route, with its own counts: 2 files and 3
    // waypoints, not the 3 and 4 of the whole tables.
    QVERIFY2(fixture.port().last().text.contains(QLatin1String("|2 archivos de derroteros|3 waypoints|")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(count(CABDERROTEROS), 1);
    QCOMPARE(count(DETDERROTEROS), 1);
    QCOMPARE(count(FOTDERROTEROS), 1);
    QCOMPARE(orders(kept), QStringList{"1.00"});
}

// The last route deleted: its waypoints' and files' lists add nothing, as a row
// added then would belong to no route and show nowhere.
void RouteWindowsTest::nothingAddedUnderNoRoute()
{
    test::Fixture fixture;
    routetest::addRoute(QStringLiteral("Única"));
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        auto& list = static_cast<ui::ListWindow&>(w);
        const QList<ui::ListPanel*> owned = w.findChildren<ui::ListPanel*>();
        QCOMPARE(owned.size(), 2);   // the waypoints and the files
        // Checked while the route still exists, so that the disabled buttons further down are
        // known to come from the deletion.
        for (ui::ListPanel* p : owned)
            QVERIFY(p->insertButton()->isEnabled());
        fixture.port().answer({true, true});
        list.deleteButton()->click();
        QVERIFY(list.list().isEmpty());
        for (ui::ListPanel* p : owned) {
            QVERIFY2(!p->insertButton()->isEnabled(), qPrintable(p->formProcedure()));
            // A disabled button stops just the mouse. This call goes past the button, so the panel
            // itself has to refuse; the two counts at the end show that nothing was stored.
            p->callForm(sys::InsertRecord);   // the Insert key's way
        }
    });
    ui::callProcedure(routeList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(count(DETDERROTEROS), 0);
    QCOMPARE(count(FOTDERROTEROS), 0);
}

// The rows hold the caption for three ways to write a path. The same carta.jpg gives one caption
// by itself and another behind a folder with a dot in its name, and capitals give a third.
void RouteWindowsTest::fileCaptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::newRow("dot in a folder") << QStringLiteral("C:\\mis.docs\\carta.jpg") << QStringLiteral("Editar texto");
    QTest::newRow("capitals") << QStringLiteral("CARTA.JPG") << QStringLiteral("Editar objeto");
    QTest::newRow("picture") << QStringLiteral("carta.jpg") << QStringLiteral("Editar imagen");
}

void RouteWindowsTest::fileCaptions()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    FOTDERROTEROS.clear();
    IMD::NROREGISTRO = route;
    IMD::FOTO = path;
    IMD::NOTAS = "Carta del delta";
    QCOMPARE(Access::FOTDERROTEROS.Insert(), Benign);
    QString opened;
    // Replaces the opener with one that notes the path, so the click starts no other program. The
    // lambda refers to the local variable, which is why the opener is reset after the window
    // closes.
    boats::setAttachmentOpener([&](QWidget*, const QString& file) { opened = file; });
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        // The files are on the second tab, which is brought to the front before its list and
        // buttons are looked at.
        w.findChild<QTabWidget*>(QStringLiteral("routeTabs"))->setCurrentIndex(1);
        auto* files = w.findChild<boats::AttachmentPanel*>();
        QVERIFY(files);
        // The row shows the file's notes and not its path.
        QCOMPARE(files->rows().cellText(0, 0), QStringLiteral("Carta del delta"));
        QCOMPARE(files->openButton()->text(), caption);
        QVERIFY(!files->preview()->isVisible());
        files->openButton()->click();
    });
    ui::callProcedure(routeList);
    boats::setAttachmentOpener({});
    // The path reaches the opener exactly as it was stored.
    QCOMPARE(opened, path);
}

// Presses the browse button three times with three answers: none, a path too long for the field,
// and a good path. Just the last may change the entry.
void RouteWindowsTest::fileFormKeepsPathOnCancel()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    FOTDERROTEROS.clear();
    IMD::NROREGISTRO = route;
    IMD::FOTO = "/cartas/delta.jpg";
    QCOMPARE(Access::FOTDERROTEROS.Insert(), Benign);
    QStringList filters;
    QString answer;
    // Stands in for the file dialog. It reads the answer at the moment of the call, so the step
    // can change it between clicks, and it keeps the filters of the latest request for the checks
    // below.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        filters.clear();
        for (const auto& f : r.filters)
            filters << f.first + QLatin1Char(' ') + f.second;
        return answer;
    });
    test::WindowScript script;
    script.then(QStringLiteral("UpdateFotDerroteros"), [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Objeto relacioando al derrotero Delta"));
        test::click(f, QStringLiteral("..."));   // cancelled
        QCOMPARE(entryText(f, IMD::FOTO), QStringLiteral("/cartas/delta.jpg"));
        // As many letters as the field has room for, plus the folder's 8 characters and the
        // extension's 4, make a path 12 longer than the field.
        answer = QStringLiteral("/cartas/") + QString(IMD::FOTO.size(), u'd') + QStringLiteral(".pdf");
        test::click(f, QStringLiteral("..."));   // longer than the field: refused, never cut
        QCOMPARE(entryText(f, IMD::FOTO), QStringLiteral("/cartas/delta.jpg"));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        answer = QStringLiteral("/cartas/delta.pdf");
        test::click(f, QStringLiteral("..."));
        QCOMPARE(entryText(f, IMD::FOTO), QStringLiteral("/cartas/delta.pdf"));
        test::click(f, QStringLiteral("OK"));
    });
    // Puts the route in its buffer, whose description the form's title shows. The file inserted
    // above is still in its own buffer, and that is the record the form changes.
    QVERIFY(readRoute(route));
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(QStringLiteral("UpdateFotDerroteros"));
    // The chooser refers to locals of this test, so it is taken away before they go out of scope.
    ui::setFileChooser({});
    // Each filter was noted as its name, a blank and its pattern, in the order the form offers
    // them.
    QCOMPARE(filters.first(), QStringLiteral("Textos *.doc"));
    QCOMPARE(filters.size(), 8);
    QCOMPARE(filters.at(6), QStringLiteral("Imagenes GIF *.GIF"));
    FOTDERROTEROS.clear();
    Access::FOTDERROTEROS.SetKey(IMD::PORCODIGO);
    QCOMPARE(Access::FOTDERROTEROS.Next(), Benign);
    QCOMPARE(IMD::FOTO.get(), QStringLiteral("/cartas/delta.pdf"));
}

// Copies from within the route window: three attempts with bad numbers, then a good one, all in
// the same open copy window. Afterwards both windows must show the result without being opened
// again.
void RouteWindowsTest::copyWindow()
{
    test::Fixture fixture;
    const qint32 target = routetest::addRoute(QStringLiteral("Destino"));
    for (int i = 1; i <= 5; ++i)
        routetest::addWaypoint(target, i);
    const qint32 source = routetest::addRoute(QStringLiteral("Origen"));
    for (int i = 1; i <= 5; ++i) {
        routetest::addWaypoint(source, i);
        DRT::DESCRISINTETICA = QStringLiteral("s%1").arg(i);
        QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), Benign);
    }
    QStringList said;
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        // Queued from inside the first step, before the click that opens the copy window, so it is
        // the next step when that window appears.
        script.then(copyProcedure, [&](ui::Window& f) {
            auto* group = f.findChild<QGroupBox*>(QStringLiteral("copyGroup"));
            // The entries for the range stay hidden until a source route is accepted.
            QVERIFY(!group->isVisible());
            typeInto(f, QStringLiteral("sourceId"), QString::number(source));
            QVERIFY(group->isVisible());
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("sourceName"))->text(), QStringLiteral("Origen"));
            auto* sourceList = f.findChild<ui::BrowseList*>(QStringLiteral("sourceWaypoints"));
            QCOMPARE(sourceList->view().count(), 5);
            // One attempt: fills the three numbers, presses the button and notes the message, or
            // "-" when there was none. Clearing the port first keeps an earlier refusal out of the
            // note.
            const auto copy = [&](const char* from, const char* to, const char* after) {
                fixture.port().clear();
                typeInto(f, QStringLiteral("fromOrder"), QString::fromLatin1(from));
                typeInto(f, QStringLiteral("toOrder"), QString::fromLatin1(to));
                typeInto(f, QStringLiteral("afterOrder"), QString::fromLatin1(after));
                test::click(f, QStringLiteral("Copiar"));
                said << (fixture.port().isEmpty() ? QStringLiteral("-") : fixture.port().texts().join('|'));
            };
            // The four attempts in turn: no start, an end before the start, a range in which the
            // source has no waypoints, and a good range. 3 to 2 brings the same message as a
            // missing end.
            copy("0", "4", "3");
            copy("3", "2", "3");
            copy("10", "12", "3");
            copy("2", "4", "3");
            // Row 3 is the fourth waypoint. The copies go in after 3, so s2 stands there, and the
            // target's list has been read again while the window is open.
            QCOMPARE(f.findChild<ui::BrowseList*>(QStringLiteral("targetWaypoints"))->cellText(3, 1), QStringLiteral("s2"));
            test::click(f, QStringLiteral("OK"));   // closes, as "Cancelar" does
            QVERIFY(!f.isVisible());
        });
        static_cast<ui::ListWindow&>(w).list().setCurrentIndex(0);
        test::click(w, QStringLiteral("Copiar desde otro"));
        // Back in the route window the total has followed the copy: 5 + 3 = 8.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text(), QStringLiteral("8"));
    });
    ui::callProcedure(routeList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(said, QStringList({"Falta indicar waypoint de inicio para copiar!",
                                "Falta indicar waypoint de final para copiar!",
                                "Verifique datos ingresados, no hay registros para agregar!", "-"}));
    QCOMPARE(descriptions(target), QStringList({"wp 1.00", "wp 2.00", "wp 3.00", "s2", "s3", "s4", "wp 4.00", "wp 5.00"}));
    QCOMPARE(orders(target).last(), QStringLiteral("8.00"));
}

// A route may not be chosen here as its own source. Typing the target's number opens the list to
// pick another route, and picking the target there is refused as well.
void RouteWindowsTest::copySourceTypedAsTarget()
{
    test::Fixture fixture;
    const qint32 target = routetest::addRoute(QStringLiteral("Destino"));
    routetest::addWaypoint(target, 1);
    const qint32 source = routetest::addRoute(QStringLiteral("Origen"));
    routetest::addWaypoint(source, 1);
    QVERIFY(readRoute(target));
    // The copy window is called directly and not from the route window, so the number of the route
    // copied into is set by hand.
    KELN5::MOD::NRODERROTERO = target;
    test::WindowScript script;
    script.then(copyProcedure, [&](ui::Window& f) {
        // Queued before the number is typed, because the list opens while typeInto is still
        // running.
        script.then(QStringLiteral("SelectDerroteros"), [&](ui::Window& s) {
            auto& list = static_cast<ui::ListWindow&>(s);
            QCOMPARE(list.list().cellText(0, 0), QStringLiteral("Destino"));
            list.list().setCurrentIndex(0);
            test::click(s, QStringLiteral("&Seleccionar"));   // not the route copied into
            // The list stays open on a refused choice, and the same step goes on to the next row.
            QVERIFY(s.isVisible());
            list.list().setCurrentIndex(1);
            test::click(s, QStringLiteral("&Seleccionar"));
        });
        typeInto(f, QStringLiteral("sourceId"), QString::number(target));
        // The chosen route's number has replaced the one typed.
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("sourceId"))->text().trimmed(), QString::number(source));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("sourceName"))->text(), QStringLiteral("Origen"));
        // chosen again: the list opens on the route the window holds
        script.then(QStringLiteral("SelectDerroteros"), [&](ui::Window& s) {
            QCOMPARE(static_cast<ui::ListWindow&>(s).list().currentIndex(), 1);
            // Closing the list without choosing keeps the source, as the name read after the click
            // shows.
            test::click(s, QStringLiteral("Cerrar"));
        });
        test::click(f, QStringLiteral("..."));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("sourceName"))->text(), QStringLiteral("Origen"));
    });
    ui::callProcedure(copyProcedure);
}

// A route of three waypoints, distances 5, 7, 0 and courses 90, 45, 0.
qint32 printedRoute()
{
    // The last two arguments are the course and the distance to the next waypoint. The third
    // waypoint has none to go to and holds 0 for both.
    const qint32 route = routetest::addRoute(QStringLiteral("Derrotero: Tigre - Colonia"));
    routetest::addWaypoint(route, 1, 90, 5);
    routetest::addWaypoint(route, 2, 45, 7);
    routetest::addWaypoint(route, 3, 0, 0);
    return route;
}

// The printout takes its route from the buffer, shows one preview and gives no message.
void RouteWindowsTest::forwardPrintout()
{
    test::Fixture fixture;
    QVERIFY(readRoute(printedRoute()));
    ui::callProcedure(QStringLiteral("PrintDerrotero"));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    // By line, the amounts are 90.00 and 5.00 with a partial of 0 left blank; 45.00, 7.00 and the
    // partial 5.00; and for the last waypoint, which has no leg, just 5 + 7 = 12.00.
    const QStringList t = texts(doc);
    // The lone " - " is the registration line when no boat is stored. The degrees are filled up to
    // three digits, so 58 prints as "058°".
    for (const char* expected : {"Listado de waypoints de derroteros", "Derrotero: Tigre - Colonia", " - ", "Parcial",
                                 "Pxmo. waypoint", "058°", "00'", "034°"})
        QVERIFY2(t.contains(QString::fromUtf8(expected)), expected);
    // course, distance and partial of each line: 0 prints blank
    QCOMPARE(amounts(doc), QStringList({"90.00", "5.00", "45.00", "7.00", "5.00", "12.00"}));
    // the page's foot as the voyage reports': the product's line and the page number
    QCOMPARE(t.mid(t.size() - 2), (QStringList{"Dalmora - Bitácora electrónica", "1"}));
}

// Printed from the last waypoint to the first: 3, 2.5, 2 and 1. Waypoints 2.5 and 2 share a whole
// number and so print the same leg back to 1.
void RouteWindowsTest::reversePrintout()
{
    test::Fixture fixture;
    const qint32 route = printedRoute();
    routetest::addWaypoint(route, dec("2.5"), 10, 9);   // shares the leg of 2
    QVERIFY(readRoute(route));
    QVERIFY(readWaypoint(route, 2));
    // Keeps a copy of a waypoint that is current before the printout, to be compared when the
    // report is done.
    const db::Record buffer = DETDERROTEROS.save();
    ui::callProcedure(QStringLiteral("PrintDerroteroInverso"));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    // The partials add up the distances as they are printed, the shared leg twice: a blank for 3,
    // then 9, 9 + 5 = 14 and 14 + 5 = 19.
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QVERIFY(texts(doc).contains(QStringLiteral("Listado de waypoints de derroteros (Trayecto inverso)")));
    // 3: back to 2.5, the reciprocal of 10 (190) and 9; 2.5 and 2: back to 1, the
    // reciprocal of 90 (270) and 5; 1 closes the report: nothing
    QCOMPARE(amounts(doc), QStringList({"190.00", "9.00", "270.00", "5.00", "9.00", "270.00", "5.00", "14.00",
                                        "19.00"}));
    QVERIFY(DETDERROTEROS.save() == buffer);   // the buffer never held the printed leg
}

// A course of 0° is due north: it prints and shows as 0.00 wherever a leg follows,
// and only a waypoint without a leg to the next has no course. WP1 heads north
// (0°) 4 miles to WP2, which heads south (180°) 6 miles to WP3, the last.
void RouteWindowsTest::dueNorthPrintsItsCourse()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al norte y vuelta"));
    // Course 0 with a distance of 4 is a leg to the north. The third waypoint has the same course
    // with a distance of 0, so it is the distance that tells the two apart.
    routetest::addWaypoint(route, 1, 0, 4);
    routetest::addWaypoint(route, 2, 180, 6);
    routetest::addWaypoint(route, 3, 0, 0);
    QVERIFY(readRoute(route));
    ui::callProcedure(QStringLiteral("PrintDerrotero"));
    // course, distance and partial of each line: WP1 0° 4 (partial 0, blank), WP2
    // 180° 6 partial 4, WP3 no leg, partial 10
    QCOMPARE(amounts(fixture.printing().lastPreview()),
             QStringList({"0.00", "4.00", "180.00", "6.00", "4.00", "10.00"}));
    ui::callProcedure(QStringLiteral("PrintDerroteroInverso"));
    // back: WP3 to WP2 the reciprocal of 180 (0°) 6; WP2 to WP1 the reciprocal of 0
    // (180°) 4, partial 6; WP1 closes it, partial 10
    QCOMPARE(amounts(fixture.printing().lastPreview()),
             QStringList({"0.00", "6.00", "180.00", "4.00", "6.00", "10.00"}));

    QStringList courses;
    test::WindowScript script;
    script.then(routeList, [&](ui::Window& w) {
        const ui::BrowseList& waypoints = panel(w, QStringLiteral("waypoints")).list();
        // The column is looked up by its heading, so the test does not depend on where the list
        // puts it; -1 means it was not found.
        int rumbo = -1;
        for (int c = 0; c < waypoints.columns().size(); ++c)
            if (waypoints.columns().at(c).header == QStringLiteral("Rumbo"))
                rumbo = c;
        QVERIFY(rumbo >= 0);
        for (int row = 0; row < waypoints.rowCount(); ++row)
            courses << waypoints.cellText(row, rumbo).trimmed();
    });
    ui::callProcedure(routeList);
    KELN_VERIFY_WINDOWS(script);
    // The first and the last waypoint both hold course 0, yet one shows 0.00 and the other
    // nothing.
    QCOMPARE(courses, QStringList({"0.00", "180.00", ""}));
}

// The printed routes, a stored route's both ways and a voyage's, put the columns
// they share at the same places under the same headings, but the three whose titles
// their own descriptions give each ("Descripción " and "Descripción del lugar", "Id.
// en GPS" and "Id. GPS", "Parcial" and "Distancia recorrida"); the longest
// description each prints stands clear of the next column.
void RouteWindowsTest::everyRoutePrintoutSharesItsColumns()
{
    test::Fixture fixture;
    // Used as the description of a stored waypoint and as the name of a place, so the stored
    // route's printouts and the voyage's are all tried with the same long text.
    const QString longest = QStringLiteral("Canal de acceso al puerto de Colonia, boya roja 4");
    const qint32 route = printedRoute();
    DETDERROTEROS.clear();
    QVERIFY(routetest::addWaypoint(route, 4, 10, 2));
    // The waypoint added just before is still in the buffer, so this gives the long description to
    // waypoint 4.
    DRT::DESCRISINTETICA = longest;
    QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), sys::Benign);
    QVERIFY(readRoute(route));
    ui::callProcedure(QStringLiteral("PrintDerrotero"));
    // The route is read again before the second printout, which like the first takes it from the
    // buffer.
    QVERIFY(readRoute(route));
    ui::callProcedure(QStringLiteral("PrintDerroteroInverso"));
    // Builds the smallest voyage that prints: a boat, two places and one leg with two points,
    // where the first leads to the second and the second, with "0", to none.
    const qint32 boat = legtest::addBoat(QStringLiteral("Alba"), QStringLiteral("REY"), QStringLiteral("123"));
    const qint32 colonia = legtest::addPlace(longest, QStringLiteral("COLONIA"));
    const qint32 tigre = legtest::addPlace(QStringLiteral("Tigre"));
    const qint32 voyage = legtest::addVoyage(boat, QStringLiteral("Delta y Colonia"));
    const voyages::LegKey leg{voyage, tigre, 80000, 1000};
    QVERIFY(legtest::addLeg(leg, colonia));
    QVERIFY(legtest::addPoint(leg, {.order = "1", .toNext = "2", .place = colonia}));
    QVERIFY(legtest::addPoint(leg, {.order = "2", .toNext = "0", .place = tigre}));
    // Has to come before the call below, which takes no argument to say which leg to print.
    QVERIFY(legtest::showLeg(leg));
    ui::callProcedure(QStringLiteral("ImprimirDerroteroViaje"));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    const QList<ui::ReportDocument>& docs = fixture.printing().previews();
    // The previews are kept in the order of the calls: 0 is the stored route, 1 its way back and 2
    // the voyage.
    QCOMPARE(docs.size(), 3);

    // where each heading stands, by the part it heads
    const auto headings = [](const ui::ReportDocument& doc, const QStringList& own) {
        // Notes each heading found on the first page as its place in this list with its left and
        // right edges. The index stands in for the text, so columns with different titles can
        // still be compared. The match is exact, so the blank at the end of "Coordenadas " counts.
        QStringList shared{"Nro.", "Coordenadas ", "Longitud", "Latitud", "Pxmo. waypoint", "Rumbo", "Distancia"};
        shared += own;
        QStringList at;
        const ui::Page page = doc.pages[0];
        // std::as_const keeps the loop from detaching the shared list, which a range-for over a
        // non-const Qt container may do.
        for (const QString& heading : std::as_const(shared))
            for (const ui::PageItem& item : page.items)
                if (item.kind == ui::PageItem::Kind::Text && item.text == heading)
                    at << QStringLiteral("%1 %2-%3").arg(shared.indexOf(heading)).arg(item.rect.left()).arg(item.rect.right());
        return at;
    };
    const QStringList stored = headings(docs[0], {"Descripción ", "Id. en GPS", "Parcial"});
    // Seven shared headings and three of the printout's own make ten. A heading that is not found
    // adds no entry, and without this count two printouts lacking the same one would still compare
    // equal.
    QCOMPARE(stored.size(), 10);
    QCOMPARE(headings(docs[1], {"Descripción ", "Id. en GPS", "Parcial"}), stored);
    QCOMPARE(headings(docs[2], {"Descripción del lugar", "Id. GPS", "Distancia recorrida"}), stored);
    // Looks at the whole document and not just the headings: no text may lie over another, which
    // is where a description too long for its column would show.
    for (const ui::ReportDocument& doc : docs)
        QVERIFY2(test::textsOverOthers(doc).isEmpty(), qPrintable(test::textsOverOthers(doc).join(u'\n')));
}

// As the test class is declared in this .cpp, its moc code is included at the end, where the class
// is already known.
KELN_TEST_MAIN(RouteWindowsTest)
#include "tst_route_windows.moc"
