// The order of a route's waypoints (renumbering, copying a run of another route's
// waypoints) and what the printouts compute beside the waypoints.
#include "route_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "routes/route_order.h"
#include "routes/route_printing.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"

#include <QTest>
#include <sqlite3.h>

using routetest::dec;

namespace {

// Runs raw SQL on the store's own connection. The TEMP trigger used below has to go through this
// handle, because SQLite shows a temp object just to the connection that made it. The error
// pointer passed is null, so a failing statement yields false and no text.
bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A waypoint comes as one string, its order and its description parted by a colon; "2.50:wp 2.50"
// gives "2.50" here.
QStringList orders(qint32 route)
{
    QStringList out;
    for (const QString& w : routetest::waypoints(route))
        out << w.section(QLatin1Char(':'), 0, 0);
    return out;
}

// Takes everything from the first colon on, so a description that has a colon of its own comes
// back whole.
QStringList descriptions(qint32 route)
{
    QStringList out;
    for (const QString& w : routetest::waypoints(route))
        out << w.section(QLatin1Char(':'), 1);
    return out;
}

// A route with waypoints 1..n.
qint32 routeOf(int n, const QString& name = QStringLiteral("r"))
{
    const qint32 route = routetest::addRoute(name);
    for (int i = 1; i <= n; ++i)
        routetest::addWaypoint(route, i);
    return route;
}

// The orders a freshly numbered route must show, as text with two decimals, because orders() cuts
// text: for 3 it gives "1.00", "2.00", "3.00".
QStringList wholeNumbers(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1.00").arg(i);
    return out;
}

} // namespace

// The tests share the global record buffers (DRT::, BAR::, GLO::), so a field set or fetched stays
// until something else writes that buffer. A slot ending in _data fills the table for the slot of
// the same name without it, which Qt Test then runs once per row.
class RouteRulesTest : public QObject {
    Q_OBJECT
private slots:
    void renumberingKeepsEveryColumn();
    void renumberingOrders_data();
    void renumberingOrders();
    void renumberingOnlyTheRoute();
    void renumberingALongRoute();
    void failedRenumberingLeavesTheRoute();
    void copying_data();
    void copying();
    void copyingAnEmptyRange();
    void copyingIntoItself();
    void copyLeavesGpsTextsBlank();
    void runningDistance_data();
    void runningDistance();
    void reversedCourse_data();
    void reversedCourse();
    void reverseLegs();
    void registrationLine();
};

// Gives one waypoint values in columns that addWaypoint leaves alone, renumbers, and looks for
// that waypoint under its new number. Of 1, 2, 2.01, 2.02, 3 and 7, the order 2.02 is the fourth,
// so its row is expected at 4.
void RouteRulesTest::renumberingKeepsEveryColumn()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Delta"));
    for (const char* o : {"1", "2", "2.01", "2.02", "3", "7"})
        QVERIFY(routetest::addWaypoint(route, dec(o)));
    // the texts read from the GPS, the GPS code and notes of one waypoint
    DETDERROTEROS.clear();
    // Fetch finds the row by the key fields standing in the buffer, so route and order are both
    // set first. It then fills the buffer with that row, and the assignments below change what
    // Update writes back to it.
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = dec("2.02");
    QCOMPARE(Access::DETDERROTEROS.Fetch(DRT::PORORDENDESDE), sys::Benign);
    DRT::CODIGOGPS = "GPS7";
    DRT::NOTAS = "fondeadero";
    DRT::ITFGPSNOM = "WPT007";
    DRT::ITFGPSPOS = "S34 35.123 W58 22.456";
    DRT::ITFGPSFECYHOR = "14/12/2026 10:00";
    DRT::ITFGPSVELO = "5.5 kn";
    QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), sys::Benign);

    QVERIFY(routes::renumber(route));
    QCOMPARE(orders(route), wholeNumbers(6));
    // The descriptions were made from the first orders, so they tell which waypoint received which
    // number: "wp 2.02" in fourth place means 2.02 became 4.
    QCOMPARE(descriptions(route),
             QStringList({"wp 1.00", "wp 2.00", "wp 2.01", "wp 2.02", "wp 3.00", "wp 7.00"}));
    // Empties the buffer that still holds the values written above; what is compared below can
    // then come from the fetched row alone.
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = 4;
    QCOMPARE(Access::DETDERROTEROS.Fetch(DRT::PORORDENDESDE), sys::Benign);
    QCOMPARE(DRT::DESCRISINTETICA.get(), QStringLiteral("wp 2.02"));
    QCOMPARE(DRT::CODIGOGPS.get(), QStringLiteral("GPS7"));
    QCOMPARE(DRT::NOTAS.get(), QStringLiteral("fondeadero"));
    QCOMPARE(DRT::ITFGPSNOM.get(), QStringLiteral("WPT007"));
    QCOMPARE(DRT::ITFGPSPOS.get(), QStringLiteral("S34 35.123 W58 22.456"));
    QCOMPARE(DRT::ITFGPSFECYHOR.get(), QStringLiteral("14/12/2026 10:00"));
    QCOMPARE(DRT::ITFGPSVELO.get(), QStringLiteral("5.5 kn"));
    QCOMPARE(DRT::LONGGR.get(), db::Dec(58));
}

// In each row the orders stand in ascending order, so the descriptions must come back in the same
// sequence and just the numbers change.
void RouteRulesTest::renumberingOrders_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("descriptionsAfter");
    QTest::newRow("already 1..n") << QStringList{"1", "2", "3"} << QStringList{"wp 1.00", "wp 2.00", "wp 3.00"};
    QTest::newRow("moved down onto a number in use") << QStringList{"1", "2", "3", "5.5"}
                                                     << QStringList{"wp 1.00", "wp 2.00", "wp 3.00", "wp 5.50"};
    // 3 changed to 5.5 in a route of five: it goes between 5 and the end
    QTest::newRow("3 to 5.5") << QStringList{"1", "2", "4", "5", "5.5"}
                              << QStringList{"wp 1.00", "wp 2.00", "wp 4.00", "wp 5.00", "wp 5.50"};
    // below 1, every number shifts up onto the next one's
    QTest::newRow("before the first") << QStringList{"0.5", "1", "2"} << QStringList{"wp 0.50", "wp 1.00", "wp 2.00"};
    // Here the waypoints all move up: 0.01 to 1, 0.02 to 2 and 1.5 to 3. In the next row they all
    // move down: 10 to 1, 20 to 2 and 30.99 to 3.
    QTest::newRow("fractions") << QStringList{"0.01", "0.02", "1.5"} << QStringList{"wp 0.01", "wp 0.02", "wp 1.50"};
    QTest::newRow("gaps") << QStringList{"10", "20", "30.99"} << QStringList{"wp 10.00", "wp 20.00", "wp 30.99"};
}

// The orders are parsed from text and the result is dereferenced at once, so each text in the
// table must be a valid number. A renumbering that succeeds also leaves no message in the port.
void RouteRulesTest::renumberingOrders()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, descriptionsAfter);
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("r"));
    for (const QString& o : before)
        QVERIFY(routetest::addWaypoint(route, *db::Dec::parse(o)));
    QVERIFY(routes::renumber(route));
    QCOMPARE(orders(route), wholeNumbers(int(before.size())));
    QCOMPARE(descriptions(route), descriptionsAfter);
    QVERIFY(fixture.port().isEmpty());
}

// The other route holds 1.5 and 4, which would turn into 1 and 2 if the renumbering reached beyond
// the route asked for.
void RouteRulesTest::renumberingOnlyTheRoute()
{
    test::Fixture fixture;
    const qint32 other = routetest::addRoute(QStringLiteral("otro"));
    routetest::addWaypoint(other, dec("1.5"));
    routetest::addWaypoint(other, dec("4"));
    const qint32 route = routetest::addRoute(QStringLiteral("r"));
    routetest::addWaypoint(route, dec("3"));
    QVERIFY(routes::renumber(route));
    QCOMPARE(orders(route), QStringList{"1.00"});
    QCOMPARE(orders(other), QStringList({"1.50", "4.00"}));
    // A route without waypoints has nothing to move, and that counts as success.
    QVERIFY(routes::renumber(routetest::addRoute(QStringLiteral("vacío"))));
}

// The orders run from 0.08 to 84.00, so many final numbers are still held by another waypoint when
// the work starts: waypoint 84 stands at 5.88 and must go to 84, where waypoint 1200 stands.
void RouteRulesTest::renumberingALongRoute()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("larga"));
    {
        // One transaction for the 1200 inserts. The block closes it before renumber starts.
        db::Transaction t;
        // The order is counted in hundredths: i = 1 gives 7 + 1 = 8, or 0.08, i = 2 gives 16 and i
        // = 3 gives 21. Neighbours are 5 or 8 apart, so the orders rise without a duplicate.
        for (int i = 1; i <= 1200; ++i)
            routetest::addWaypoint(route, db::Dec::fromUnits(i * 7 + (i % 3), 2));
        QVERIFY(t.commit());
    }
    QVERIFY(routes::renumber(route));
    QCOMPARE(orders(route), wholeNumbers(1200));
}

// RAISE(ABORT) undoes just the statement that failed and leaves the transaction open, so the three
// waypoints already moved return to their places only if renumber rolls its work back. The
// trigger's condition on a positive NROORDEN lets an update to zero or a negative order pass.
void RouteRulesTest::failedRenumberingLeavesTheRoute()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("r"));
    for (const char* o : {"1", "1.5", "2", "2.5", "3"})
        routetest::addWaypoint(route, dec(o));
    const QStringList before = routetest::waypoints(route);
    // the fourth waypoint refuses its final number, after three have moved
    QVERIFY(execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.DETDERROTEROS "
                    "WHEN NEW.DESCRISINTETICA = 'wp 2.50' AND NEW.NROORDEN > 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // A failure shows in three ways: false is returned, one message is given, and orders and
    // descriptions read as they did before.
    QVERIFY(!routes::renumber(route));
    QVERIFY(execute("DROP TRIGGER temp.refuse"));
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(routetest::waypoints(route), before);
}

// The target holds t1 to t5 and the source s1 to s6, so each result tells where the copies went
// and which they were.
void RouteRulesTest::copying_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("2-4 after 3") << 2 << 4 << 3
                                 << QStringList{"t1", "t2", "t3", "s2", "s3", "s4", "t4", "t5"};
    QTest::newRow("after 0: first") << 1 << 2 << 0 << QStringList{"s1", "s2", "t1", "t2", "t3", "t4", "t5"};
    QTest::newRow("after the last") << 5 << 6 << 5 << QStringList{"t1", "t2", "t3", "t4", "t5", "s5", "s6"};
    // An order past the target's last waypoint appends: after 40 in a route of five puts s1 sixth.
    QTest::newRow("beyond the last") << 1 << 1 << 40 << QStringList{"t1", "t2", "t3", "t4", "t5", "s1"};
    // The range may run beyond the source: of 6 to 99 just s6 exists, and one copy is made.
    QTest::newRow("range past the source's end") << 6 << 99 << 1 << QStringList{"t1", "s6", "t2", "t3", "t4", "t5"};
}

void RouteRulesTest::copying()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, after);
    QFETCH(QStringList, result);
    test::Fixture fixture;
    const qint32 target = routetest::addRoute(QStringLiteral("destino"));
    for (int i = 1; i <= 5; ++i) {
        routetest::addWaypoint(target, i);
        // The waypoint just added is still in the buffer, so setting the description and updating
        // renames that row.
        DRT::DESCRISINTETICA = QStringLiteral("t%1").arg(i);
        QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), sys::Benign);
    }
    const qint32 source = routetest::addRoute(QStringLiteral("origen"));
    for (int i = 1; i <= 6; ++i) {
        routetest::addWaypoint(source, i);
        DRT::DESCRISINTETICA = QStringLiteral("s%1").arg(i);
        QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), sys::Benign);
    }
    // What the result has beyond the target's five waypoints is the expected count: eight names
    // mean three copies.
    const int copies = int(result.size()) - 5;
    QCOMPARE(routes::copyWaypoints(target, source, from, to, after), copies);
    QCOMPARE(descriptions(target), result);
    QCOMPARE(orders(target), wholeNumbers(int(result.size())));
    QCOMPARE(orders(source), wholeNumbers(6));
    QVERIFY(fixture.port().isEmpty());
}

// No waypoint of the source lies between 10 and 12, so the count is 0 and the target keeps its
// numbers.
void RouteRulesTest::copyingAnEmptyRange()
{
    test::Fixture fixture;
    const qint32 target = routeOf(5, QStringLiteral("destino"));
    const qint32 source = routeOf(5, QStringLiteral("origen"));
    QCOMPARE(routes::copyWaypoints(target, source, 10, 12, 3), 0);
    QCOMPARE(orders(target), wholeNumbers(5));
}

// The source rows are read from the route that is being added to. The copies must not be picked up
// as source rows in turn: three waypoints become six, and 3 is returned.
void RouteRulesTest::copyingIntoItself()
{
    test::Fixture fixture;
    const qint32 route = routeOf(3);
    QCOMPARE(routes::copyWaypoints(route, route, 1, 3, 3), 3);
    QCOMPARE(descriptions(route),
             QStringList({"wp 1.00", "wp 2.00", "wp 3.00", "wp 1.00", "wp 2.00", "wp 3.00"}));
}

void RouteRulesTest::copyLeavesGpsTextsBlank()
{
    test::Fixture fixture;
    const qint32 source = routetest::addRoute(QStringLiteral("origen"));
    // The 45 and 10 are the course and the distance, read back from RUMBOASEGUIR and DISTPXPTO at
    // the end.
    routetest::addWaypoint(source, 1, 45, 10);
    DRT::ITFGPSNOM = "WPT001";
    DRT::CODIGOGPS = "G1";
    DRT::NOTAS = "boya roja";
    DRT::CODLUGA = 9;
    QCOMPARE(Access::DETDERROTEROS.Update(test::versionNow(Access::DETDERROTEROS)), sys::Benign);
    const qint32 target = routeOf(150, QStringLiteral("destino"));
    // more copies after one waypoint than steps of a hundredth before the next
    const qint32 many = routetest::addRoute(QStringLiteral("muchos"));
    for (int i = 1; i <= 150; ++i)
        routetest::addWaypoint(many, i);
    // Between 3 and 4 there are 99 free hundredths, 3.01 to 3.99, too few for 150 copies. The
    // result must still be the whole numbers 1 to 300.
    QCOMPARE(routes::copyWaypoints(target, many, 1, 150, 3), 150);
    QCOMPARE(orders(target), wholeNumbers(300));
    QStringList d = descriptions(target);
    QCOMPARE(d.mid(0, 4), QStringList({"wp 1.00", "wp 2.00", "wp 3.00", "wp 1.00"}));
    // Three waypoints and 150 copies fill the indexes 0 to 152, so the last copy is at 152 and the
    // target's old 4 follows at 153.
    QCOMPARE(d.at(152), QStringLiteral("wp 150.00"));
    QCOMPARE(d.at(153), QStringLiteral("wp 4.00"));

    // After 0 means before the first, so the copy is fetched below as waypoint 1.
    QCOMPARE(routes::copyWaypoints(target, source, 1, 1, 0), 1);
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = target;
    DRT::NROORDEN = 1;
    QCOMPARE(Access::DETDERROTEROS.Fetch(DRT::PORORDENDESDE), sys::Benign);
    QCOMPARE(DRT::CODIGOGPS.get(), QStringLiteral("G1"));
    QCOMPARE(DRT::NOTAS.get(), QStringLiteral("boya roja"));
    QCOMPARE(DRT::CODLUGA.get(), 9);
    QCOMPARE(DRT::RUMBOASEGUIR.get(), db::Dec(45));
    QCOMPARE(DRT::DISTPXPTO.get(), db::Dec(10));
    // The name read from the GPS stays behind, while the GPS code, notes, place, course and
    // distance were copied.
    QVERIFY(DRT::ITFGPSNOM.isEmpty());
}

// A partial is the sum of the distances before its waypoint, without its own: 5, 7, 0 gives 0, 5
// and 5 + 7 = 12.
void RouteRulesTest::runningDistance_data()
{
    QTest::addColumn<QStringList>("distances");
    QTest::addColumn<QStringList>("partials");
    QTest::newRow("5 7 0") << QStringList{"5", "7", "0"} << QStringList{"0", "5", "12"};
    QTest::newRow("reverse 7 5 0") << QStringList{"7", "5", "0"} << QStringList{"0", "7", "12"};
    // A distance of 0 ends a stretch. Its own waypoint still shows the 5 run so far; the next one
    // starts at 0 and the one after it shows 3.
    QTest::newRow("0 in the middle restarts") << QStringList{"5", "0", "3", "4"} << QStringList{"0", "5", "0", "3"};
    QTest::newRow("hundredths") << QStringList{"1.25", "2.50", "0"} << QStringList{"0", "1.25", "3.75"};
}

void RouteRulesTest::runningDistance()
{
    QFETCH(QStringList, distances);
    QFETCH(QStringList, partials);
    // The sum lives in this object between calls, so next() has to be called once per waypoint in
    // the order of travel, with a new object for each run.
    routes::RunningDistance running;
    for (int i = 0; i < distances.size(); ++i)
        QCOMPARE(running.next(*db::Dec::parse(distances[i])), *db::Dec::parse(partials[i]));
}

void RouteRulesTest::reversedCourse_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("back");
    // the way back steers the reciprocal: out north-east, back south-west
    QTest::newRow("45 back is 225") << "45" << "225";
    QTest::newRow("90 back is 270") << "90" << "270";
    QTest::newRow("north back is south") << "0" << "180";
    // 180 + 180 = 360, which is expected as 0; in the last row 360 + 180 = 540 comes back as 180,
    // the same as for 0.
    QTest::newRow("south back is north, 0 not 360") << "180" << "0";
    QTest::newRow("270 back is 90") << "270" << "90";
    QTest::newRow("hundredths") << "123.45" << "303.45";
    QTest::newRow("360 is north") << "360" << "180";
}

void RouteRulesTest::reversedCourse()
{
    QFETCH(QString, course);
    QFETCH(QString, back);
    QCOMPARE(routes::reversedCourse(*db::Dec::parse(course)), *db::Dec::parse(back));
}

// Each entry holds an order and the course and distance to the next waypoint. The way back from a
// waypoint uses the entry before it, reversed: 2 takes 90 and 5 from 1 and gives 270 and 5, and 3
// takes 10 and 9 from 2.5 and gives 190 and 9. The first waypoint has nothing before it and gets 0
// and 0.
void RouteRulesTest::reverseLegs()
{
    // 3 ends a stretch (no course, no distance): 4 has no leg back to it
    const routes::ReverseLegs legs =
        routes::reverseLegs({{1, 90, 5}, {2, 45, 7}, {dec("2.5"), 10, 9}, {3, 0, 0}, {4, 30, 2}});
    // An order that is not in the list gives a null pointer, shown as "none". That differs from
    // "0/0", a waypoint that is listed but has no leg back.
    const auto leg = [&](const char* order) {
        const routes::ReverseLeg* l = routes::legOf(legs, dec(order));
        return l ? l->course.toString() + QLatin1Char('/') + l->distance.toString() : QStringLiteral("none");
    };
    QCOMPARE(leg("1"), QStringLiteral("0/0"));
    QCOMPARE(leg("2"), QStringLiteral("270/5"));
    QCOMPARE(leg("2.5"), QStringLiteral("270/5"));   // the first of whole number 2
    QCOMPARE(leg("3"), QStringLiteral("190/9"));
    QCOMPARE(leg("4"), QStringLiteral("0/0"));
    QCOMPARE(leg("5"), QStringLiteral("none"));
}

// The boat is the one whose code stands in GLO::NROINTERNO. Without such a boat just the separator
// is left, and the blanks behind the stored registry and number are cut.
void RouteRulesTest::registrationLine()
{
    test::Fixture fixture;
    QCOMPARE(routes::registrationLine(), QStringLiteral(" - "));
    BARCOS.clear();
    BAR::NOMBRE = "Gaviota";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::REGISTRO = "REY  ";
    BAR::NROREGISTRO = "12345  ";
    QCOMPARE(Access::BARCOS.Insert(), sys::Benign);
    GLO::NROINTERNO = BAR::CODIDENT.get();
    // Puts an unsaved value in the boats' buffer: registrationLine must read the boat and leave
    // the buffer as it found it.
    BARCOS.clear();
    BAR::NOMBRE = "en el buffer";
    QCOMPARE(routes::registrationLine(), QStringLiteral("REY - 12345"));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("en el buffer"));
    GLO::NROINTERNO = 999;
    QCOMPARE(routes::registrationLine(), QStringLiteral(" - "));
}

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included here, after the class is complete.
KELN_TEST_MAIN(RouteRulesTest)
#include "tst_route_rules.moc"
