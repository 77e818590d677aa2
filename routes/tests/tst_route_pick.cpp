// "Lista de derroteros cargados" as the pick list of stored routes, alone and from
// "Derrota seguida".
#include "route_data.h"
#include "testsupport/test_main.h"

#include "places/tests/leg_route_data.h"

#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString pickList = QStringLiteral("VerDerroteros");

ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }

// The text is compared as shown: a route without waypoints gives an empty string, not "0".
QString waypointCount(ui::Window& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text();
}

// Three routes: one without a start place and two waypoints, one from a place to
// another with three, one with none.
struct Routes {
    // Record numbers as addRoute returned them, for naming a route to the list and recognising the
    // one it answers.
    qint32 noStart = 0;
    qint32 placed = 0;
    qint32 empty = 0;
};

// The places are added first because the routes refer to them by number. The descriptions sort in
// the order they are added, so the tests can count on row 0 being noStart, row 1 placed and row 2
// empty.
Routes threeRoutes()
{
    const qint32 tigre = legtest::addPlace(QStringLiteral("Puerto de Tigre"));
    const qint32 colonia = legtest::addPlace(QStringLiteral("Colonia del Sacramento"));
    Routes r;
    // A start place of 0 means none, and the list must show that cell blank.
    r.noStart = routetest::addRoute(QStringLiteral("Sin partida"), 0, colonia);
    routetest::addWaypoint(r.noStart, 1, 10, 5);
    routetest::addWaypoint(r.noStart, 2, 0, 0);
    r.placed = routetest::addRoute(QStringLiteral("Tigre - Colonia"), tigre, colonia);
    for (int i = 1; i <= 3; ++i)
        routetest::addWaypoint(r.placed, i, 20, 4);
    r.empty = routetest::addRoute(QStringLiteral("Vacío"));
    return r;
}

} // namespace

// The list is run in two ways. Called plainly it only shows routes; with SelectRecord in
// GLOBALREQUEST it offers "&Seleccionar" and answers through GLOBALRESPONSE and the ALC record.
// The last test goes through the second way by way of another window's button.
class RoutePickTest : public QObject {
    Q_OBJECT
private slots:
    void listsRoutesWithTheirWaypoints();
    void pickReturnsTheRoute();
    void closeReturnsNothing();
    void pickedFromTheLegRouteWindow();
};

void RoutePickTest::listsRoutesWithTheirWaypoints()
{
    test::Fixture fixture;
    const Routes r = threeRoutes();
    test::WindowScript script;
    script.then(pickList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de derroteros cargados"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.rowCount(), 3);
        QCOMPARE(QStringList({l.cellText(0, 0), l.cellText(0, 1), l.cellText(0, 2)}),
                 QStringList({"Sin partida", "", "Colonia del Sacramento"}));
        QCOMPARE(l.cellText(1, 1), QStringLiteral("Puerto de Tigre"));
        // No route was asked for, so the list stands on its first row, whose two waypoints fill
        // both the total and the lower list.
        QCOMPARE(waypointCount(w), QStringLiteral("2"));
        auto* waypoints = w.findChild<ui::BrowseList*>(QStringLiteral("waypoints"));
        QCOMPARE(waypoints->rowCount(), 2);
        QCOMPARE(waypoints->columns().first().header, QStringLiteral("Orden"));
        QCOMPARE(waypoints->cellText(0, 0).trimmed(), QStringLiteral("1.00"));
        l.setCurrentIndex(1);
        QCOMPARE(waypointCount(w), QStringLiteral("3"));
        // a waypoint added meanwhile is counted when the list is read again
        routetest::addWaypoint(r.placed, 4, 0, 0);
        // Leaving row 1 and coming back makes its waypoints be read again, so the total goes from
        // 3 to 4. The stop at the empty route checks that the previous route's total and rows are
        // cleared.
        l.setCurrentIndex(2);
        QCOMPARE(waypointCount(w), QString());
        QCOMPARE(waypoints->rowCount(), 0);
        l.setCurrentIndex(1);
        QCOMPARE(waypointCount(w), QStringLiteral("4"));
        // nothing to select without the select request
        QVERIFY(!asList(w).selectButton()->isVisible());
    });
    ui::callProcedure(pickList);
}

// It opens on the caller's route and answers the one picked in ALCABDER.
void RoutePickTest::pickReturnsTheRoute()
{
    test::Fixture fixture;
    const Routes r = threeRoutes();
    test::WindowScript script;
    script.then(pickList, [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("Tigre - Colonia"));
        QCOMPARE(waypointCount(w), QStringLiteral("3"));
        // Picks a row other than the one it opened on, so that an untouched ALC record cannot pass
        // for an answer.
        l.setCurrentIndex(0);
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    // The caller's half of the exchange, set just before the call. The placed route is row 1, so
    // opening on it cannot be confused with simply starting at the top.
    ALC::NROREGISTRO = r.placed;
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(pickList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(ALC::NROREGISTRO.get(), r.noStart);
    // The description is checked as well as the number: the caller gets the picked route's record,
    // not just its key.
    QCOMPARE(ALC::DESCRISINTETICA.get(), QStringLiteral("Sin partida"));
}

void RoutePickTest::closeReturnsNothing()
{
    test::Fixture fixture;
    const Routes r = threeRoutes();
    test::WindowScript script;
    script.then(pickList, [&](ui::Window& w) {
        // Moves to another row before closing. Browsing alone must not change the caller's route,
        // so ALC::NROREGISTRO has to come back as it was.
        asList(w).list().setCurrentIndex(2);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ALC::NROREGISTRO = r.placed;
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(pickList);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(ALC::NROREGISTRO.get(), r.placed);
}

// The lookup button of "Derrota seguida" opens the list on the route typed, and
// the route picked is the one copied.
void RoutePickTest::pickedFromTheLegRouteWindow()
{
    test::Fixture fixture;
    const Routes r = threeRoutes();
    legtest::putLeg();
    test::WindowScript script;
    script.then(QStringLiteral("TramoDerrota:Ventana"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("Tomar derrota desde un derrotero ya cargado"));
        // This step is added from within the running one, ahead of the click that opens the list.
        // click() returns only when the list has closed, so the route name can be read straight
        // after it.
        script.then(pickList, [&](ui::Window& list) {
            ui::BrowseList& l = asList(list).list();
            // No route has been entered in the window, so the list starts at the top, and picking
            // row 1 is a real change.
            QCOMPARE(l.cellText(l.currentIndex(), 0), QStringLiteral("Sin partida"));
            l.setCurrentIndex(1);
            test::click(list, QStringLiteral("&Seleccionar"));
        });
        w.findChild<QPushButton*>(QStringLiteral("routeButton"))->click();
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("routeName"))->text(), QStringLiteral("Tigre - Colonia"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("TramoDerrota:Ventana"));
    KELN_VERIFY_WINDOWS(script);
    // The three waypoints of the placed route were all added with a last value of 4. It appears in
    // the fifth part, while the fourth adds up those of the points before: 0.00, 4.00, 8.00.
    QCOMPARE(legtest::legPoints(), QStringList({"1.0||0|0.00|4.00|", "2.0||0|4.00|4.00|", "3.0||0|8.00|4.00|"}));
    // Rows are reached by position here, so the record numbers are not needed.
    Q_UNUSED(r);
}

KELN_TEST_MAIN(RoutePickTest)
#include "tst_route_pick.moc"
