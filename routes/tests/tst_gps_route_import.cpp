// A GPS route file into a stored route's waypoints: the line import, the post-pass
// over the distances and courses, the places linked, the waypoints the route held,
// the two windows driven as a user would, and the load as one transaction.
#include "route_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "places/gps_import_window.h"
#include "places/tests/gps_window_steps.h"
#include "places/tests/leg_route_data.h"
#include "routes/gps_route_import.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/process.h"
#include "testsupport/kill_steps.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace places::gps;
using gpstest::entryOf;
using gpstest::typeInto;
using routes::WaypointsHeld;

namespace {

// The first two names serve both to open a window and to match it; the third is the caption by
// which the file window's check box is found.
const QString fileWindow = QStringLiteral("VentanaRutasdelGPS");
const QString importWindow = QStringLiteral("VentanaIntFaseGPSRutas");
const QString fileTick = QStringLiteral("Tomar derrota desde este archivo de interface del gps");

// Orders of the fields: name, position, date, course, distance, cumulative.
const QList<int> nameTotalCourse{1, 0, 0, 3, 0, 2};

// The result of formatOf is dereferenced unchecked, so the code has to be one of the route
// formats; the tests use '1', '2' and '3'.
const CoordinateFormat& format(char code)
{
    return *formatOf(routes::gpsRouteFormats(), QChar(code));
}

// The route's waypoints by order: number, description, distance and course.
QStringList rows(qint32 route)
{
    // The route is set and the key cleared from its second part on, so reading starts at the
    // route's lowest order. It stops at the first record of another route or when TryNext finds no
    // more. The DETDERROTEROS buffer is moved by this, so a waypoint needed afterwards has to be
    // read again.
    QStringList out;
    db::FileManager& file = Access::DETDERROTEROS;
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    file.ClearKey(DRT::PORORDENDESDE, 2);
    file.SetKeyFrom(DRT::PORORDENDESDE);
    while (file.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
        out << QStringList{DRT::NROORDEN.get().toString(), DRT::DESCRISINTETICA.get(), DRT::DISTPXPTO.get().toString(),
                           DRT::RUMBOASEGUIR.get().toString()}
                   .join(QLatin1Char('|'));
    return out;
}

// The position of the waypoint in the buffer, "34 36 12 S / 58 22 45 O".
QString position()
{
    // Uses whatever the DETDERROTEROS buffer holds, so readWaypoint comes first. text() gives the
    // plain number, "34", where toString() in rows gives two decimals, "1.00".
    return QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
        .arg(DRT::LATGR.text(), DRT::LATMIN.text(), DRT::LATSEG.text(), DRT::LATLETRA.get(), DRT::LONGGR.text(),
             DRT::LONGMIN.text(), DRT::LONGSEG.text(), DRT::LONGLETRA.get());
}

// Leaves the waypoint in the buffer for the caller to read its fields. The result has to be
// checked first, since without a match the fields don't belong to a stored waypoint.
bool readWaypoint(qint32 route, int order)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = order;
    return Access::DETDERROTEROS.TryFetch(DRT::PORORDENDESDE) == sys::Benign;
}

// Loads the file into the route as the import window does.
LoadCounts load(qint32 route, const QString& path, WaypointsHeld held = WaypointsHeld::KeepAndAppend,
                char coordinates = '1', Mode mode = Mode::Separated)
{
    // The load takes the file's path from this global, so it is set before the load is built. The
    // layout must already be stored as well, which is why the tests call storeRouteLayout first.
    GLO::ASCI2 = path;
    routes::GpsRouteLoad routeLoad(route, format(coordinates), held);
    LoadCounts counts;
    const LoadOutcome outcome = runLoad(routeLoad, {.half = &routeHalf(), .mode = mode, .settings = test::versionNow(Access::GPSWPOIN)}, &counts);
    // A load that was not kept comes back with -1 in its first count, so it can't be mistaken for
    // one that ran and found nothing.
    return outcome == LoadOutcome::Kept ? counts : LoadCounts{-1};
}

// Ends the last line too, as a file written by a program would.
QString lines(const QStringList& l)
{
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A route of five waypoints 5 apart, numbered 1 to 5.
qint32 routeOfFive()
{
    // A waypoint's distance runs to the next one, so the fifth has 0. The tests that keep or
    // restore these waypoints compare against exactly these values.
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    for (int i = 1; i <= 5; ++i)
        routetest::addWaypoint(route, i, 90, i < 5 ? 5 : 0);
    return route;
}

} // namespace

class GpsRouteImportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when it failed. Both
    // hooks are global, and the file chooser set below holds references to locals of its test, so
    // it must not outlive it.
    void cleanup()
    {
        places::setGpsLoadHook({});
        ui::setFileChooser({});
    }
    void lineIntoWaypoint_data();
    void lineIntoWaypoint();
    void postPass_data();
    void postPass();
    void placesByGpsNameThenPosition();
    void intoARouteWithWaypoints_data();
    void intoARouteWithWaypoints();
    void ordersPastTheLimitAreLeftOutAndCounted();
    void encodingsGiveTheSameWaypoints();
    void importWindowFromTheRouteList();
    void linesOfARangeAndTheLayoutKept();
    void fileWindowChecksTheName();
    void cancelLeavesTheRouteAsItWas();
    void killedLoadLeavesTheRouteAsItWas();
};

// An order is the field's place in the line counted from 1, and 0 means the field is not in it.
// Orders left off the end of the list count as not given.
void GpsRouteImportTest::lineIntoWaypoint_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("orders");   // name, position, date, course, distance, cumulative
    QTest::addColumn<char>("coordinates");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("waypoint");     // description|course|distance|position
    QTest::addColumn<bool>("doubtful");
    // The seconds carry a fraction that is cut and not rounded: 45.6 is expected as 45. West is
    // stored as O.
    const QString wpt = QStringLiteral("WPT1,S34 36 12.3 W058 22 45.6,123°");
    const QString at = QStringLiteral("34 36 12 S / 58 22 45 O");
    QTest::newRow("course, order 3") << wpt << QList<int>{1, 2, 0, 3} << '1' << qint64(1)
                                     << "WPT1|123.00|0.00|" + at << false;
    // The line has three fields, so an order of 5 falls back on the last one and the course is 123
    // just as with order 3.
    QTest::newRow("course, order 5 past the last field")
        << wpt << QList<int>{1, 2, 0, 5} << '1' << qint64(1) << "WPT1|123.00|0.00|" + at << false;
    QTest::newRow("course, order 0") << wpt << QList<int>{1, 2, 0, 0} << '1' << qint64(1) << "WPT1|0.00|0.00|" + at
                                     << false;
    // What a waypoint holds when no position could be taken: zeros with the letters S and O.
    const QString none = QStringLiteral("0 0 0 S / 0 0 0 O");
    const QList<int> distance{1, 0, 0, 0, 2};
    // Metres are brought to thousandths, 850 to 0.85.
    QTest::newRow("850 m") << "A;850 m" << distance << '1' << qint64(1) << "A|0.00|0.85|" + none << false;
    QTest::newRow("1200 m") << "A;1200 m" << distance << '1' << qint64(1) << "A|0.00|1.20|" + none << false;
    // Nautical miles are not converted: the number is stored as it stands, as 3 km is in the next
    // row.
    QTest::newRow("12.5 NM") << "A;12.5 NM" << distance << '1' << qint64(1) << "A|0.00|12.50|" + none << false;
    QTest::newRow("3 km") << "A;3 km" << distance << '1' << qint64(1) << "A|0.00|3.00|" + none << false;
    // Without a number the distance is 0 and the line is marked doubtful, but it is still added.
    QTest::newRow("no number") << "A;n/d" << distance << '1' << qint64(1) << "A|0.00|0.00|" + none << true;
    const QList<int> named{1, 2};
    QTest::newRow("format 1, W058 reads 58") << "A;S34 36 12 W058 22 45" << named << '1' << qint64(1)
                                             << "A|0.00|0.00|34 36 12 S / 58 22 45 O" << false;
    // The fraction of a minute becomes seconds: 0.5000 times 60 is 30, and 0.456 times 60 is
    // 27.36, cut to 27.
    QTest::newRow("format 2, decimal minutes to seconds")
        << "A;S34 36.5000 W058 22.456" << named << '2' << qint64(1) << "A|0.00|0.00|34 36 30 S / 58 22 27 O" << false;
    QTest::newRow("format 3, Google Earth") << "A;34°36'30.2\"S  58°22'27\"W" << named << '3' << qint64(1)
                                            << "A|0.00|0.00|34 36 30 S / 58 22 27 O" << false;
    QTest::newRow("format 3, halves parted by a dash")
        << "A;34°36'30\" S - 58°22'27\" E" << named << '3' << qint64(1) << "A|0.00|0.00|34 36 30 S / 58 22 27 E"
        << false;
    // Past 90 degrees the whole position is dropped, the valid longitude with it, and the line is
    // marked doubtful.
    QTest::newRow("latitude 95") << "A;S95 00 00 W058 22 45" << named << '1' << qint64(1) << "A|0.00|0.00|" + none
                                 << true;
    // A waypoint without a name is called after its line in the file, 7, and not after its order
    // in the route, which is 1 here.
    QTest::newRow("blank name, line 7") << ";S34 36 12 W058 22 45" << named << '1' << qint64(7)
                                        << "Wp 7|0.00|0.00|34 36 12 S / 58 22 45 O" << false;
}

// One line through the shared extraction and the line import, as the load takes it.
void GpsRouteImportTest::lineIntoWaypoint()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, orders);
    QFETCH(char, coordinates);
    QFETCH(qint64, number);
    QFETCH(QString, waypoint);
    QFETCH(bool, doubtful);
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    // The separator follows from the row's own line: the lines built on wpt are parted by commas,
    // the others by semicolons.
    legtest::storeRouteLayout(line.contains(u';') ? QStringLiteral(";") : QStringLiteral(","), orders);
    routes::GpsRouteLoad routeLoad(route, format(coordinates), WaypointsHeld::KeepAndAppend);
    // begin, importLine and end are called by hand in the order a load goes through them, and the
    // waypoint is read after end.
    QVERIFY(routeLoad.begin());
    // The separator comes from the settings buffer as storeRouteLayout left it; front() needs it
    // not to be empty.
    const Layout layout{Mode::Separated, IWP::RUCARASEPA.get().front()};
    // Kept in a variable because the raw texts are compared again below, where the distance text
    // is expected in two fields.
    const QStringList texts = fieldTexts(line, layout, routeHalf());
    LineNotes notes;
    QCOMPARE(routeLoad.importLine(texts, number, &notes), LineResult::Added);
    QCOMPARE(notes.doubtful, doubtful);
    // No row gives a cumulative distance, so the line's own course and distance have to come
    // through end unchanged.
    QVERIFY(routeLoad.end({}));
    QVERIFY(readWaypoint(route, 1));
    QCOMPARE(QStringList({DRT::DESCRISINTETICA.get(), DRT::RUMBOASEGUIR.get().toString(),
                          DRT::DISTPXPTO.get().toString(), position()})
                 .join(QLatin1Char('|')),
             waypoint);
    // the texts as read, a position out of range among them
    QCOMPARE(QStringList({DRT::ITFGPSNOM.get(), DRT::ITFGPSPOS.get(), DRT::ITFGPSRBO.get(), DRT::ITFGPSLON.get(),
                          DRT::ITFGPSDAPX.get(), DRT::ITFGPSLONAC.get()}),
             QStringList({texts[RuName], texts[RuPosition], texts[RuCourse], texts[RuDistance], texts[RuDistance],
                          texts[RuCumulative]}));
    // The GPS code is the first ten characters of the name as read. It stays blank for a blank
    // name, even though the description becomes "Wp 7".
    QCOMPARE(DRT::CODIGOGPS.get(), texts[RuName].left(10));
}

void GpsRouteImportTest::postPass_data()
{
    QTest::addColumn<QStringList>("lines");   // name;cumulative;course
    QTest::addColumn<QStringList>("waypoints");
    // Each distance is the next cumulative less the line's own: 12.5 - 0 and 20 - 12.5. Each
    // course is the next line's, as the course to steer from a point stands on the line of the
    // point reached. The last waypoint gets 0 for both.
    QTest::newRow("kilometres, courses moved one line up")
        << QStringList{"A;0 km;10°", "B;12.5 km;20°", "C;20 km;30°"}
        << QStringList{"1.00|A|12.50|20.00", "2.00|B|7.50|30.00", "3.00|C|0.00|0.00"};
    // Both are brought to kilometres before subtracting: 1.2 - 0.95 is 0.25.
    QTest::newRow("950 m before 1.2 km") << QStringList{"A;950 m;10", "B;1.2 km;20"}
                                         << QStringList{"1.00|A|0.25|20.00", "2.00|B|0.00|0.00"};
    // A cumulative can't go down along a route, so the bare 950 followed by 1.2 km is taken as
    // metres, with the same result as the row above.
    QTest::newRow("950 without unit before 1.2 km") << QStringList{"A;950;10", "B;1.2 km;20"}
                                                    << QStringList{"1.00|A|0.25|20.00", "2.00|B|0.00|0.00"};
    // That 850 is metres shows only at the third line, when A's distance would already have come
    // out as 850. It has to end as 0.85 - 0 for A and 1.7 - 0.85 for B.
    QTest::newRow("metres among kilometres, the line before put right")
        << QStringList{"A;0;10", "B;850;20", "C;1.7;30"}
        << QStringList{"1.00|A|0.85|20.00", "2.00|B|0.85|30.00", "3.00|C|0.00|0.00"};
    // The fraction is cut, not rounded: 245.99 gives 245.
    QTest::newRow("a course moved up in whole degrees") << QStringList{"A;0;10", "B;2;110.5°", "C;3;245.99°"}
                                                        << QStringList{"1.00|A|2.00|110.00", "2.00|B|1.00|245.00",
                                                                       "3.00|C|0.00|0.00"};
    // B is passed over: A's distance and course reach to C, 5 - 0 and 30, while B keeps distance 0
    // and its own course 20.
    QTest::newRow("a line without a cumulative keeps its own")
        << QStringList{"A;0 km;10°", "B;;20°", "C;5 km;30°"}
        << QStringList{"1.00|A|5.00|30.00", "2.00|B|0.00|20.00", "3.00|C|0.00|0.00"};
    // B is the last line with a cumulative, so it is the one closed with 0 and 0; C, after it,
    // keeps its own course 30.
    QTest::newRow("the last line without a cumulative")
        << QStringList{"A;0 km;10°", "B;4 km;20°", "C;;30°"}
        << QStringList{"1.00|A|4.00|20.00", "2.00|B|0.00|0.00", "3.00|C|0.00|30.00"};
}

void GpsRouteImportTest::postPass()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, waypoints);
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    legtest::storeRouteLayout(QStringLiteral(";"), nameTotalCourse);
    // The leading :: is needed because QFETCH declares a local variable also called lines, which
    // hides the function.
    const LoadCounts counts = load(route, legtest::writeFile(fixture, QStringLiteral("r.txt"), ::lines(lines)));
    QCOMPARE(counts.added, qint64(lines.size()));
    // A blank cumulative or a missing unit is no reason to mark a line as doubtful.
    QCOMPARE(counts.doubtful, qint64(0));
    QCOMPARE(rows(route), waypoints);
}

// By GPS name in any letter case, else by position text; a blank text links nothing.
void GpsRouteImportTest::placesByGpsNameThenPosition()
{
    test::Fixture fixture;
    legtest::addPlace(QStringLiteral("Club Náutico"));   // typed by hand: no GPS texts
    const qint32 buoy = legtest::addPlace(QStringLiteral("Boya de recalada"), QStringLiteral("BOYA 12"),
                                          QStringLiteral("S34 10 00 W058 10 00"), QStringLiteral("B12"));
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 2});
    // The first line has the buoy's name with another position, so the name decides. The second
    // has neither and must not link to the club through their blank texts. The third has just the
    // buoy's position, and the fourth an unknown name and a blank position.
    QCOMPARE(load(route, legtest::writeFile(fixture, QStringLiteral("r.txt"),
                                            lines({"boya 12;S01 00 00 W001 00 00", ";S02 00 00 W002 00 00",
                                                   ";S34 10 00 W058 10 00", "Punta Lara Norte;"})))
                 .added,
             qint64(4));
    QStringList got;
    for (int order = 1; order <= 4; ++order) {
        QVERIFY(readWaypoint(route, order));
        got << QStringList{DRT::DESCRISINTETICA.get(), DRT::CODIGOGPS.get(), DRT::CODLUGA.text()}.join(u'|');
    }
    // A linked waypoint takes the place's code, B12, along with its number. One without a link has
    // 0 and the first ten characters of its name: "Punta Lara Norte" gives "Punta Lara".
    QCOMPARE(got, QStringList({QStringLiteral("boya 12|B12|%1").arg(buoy), "Wp 2||0",
                               QStringLiteral("Wp 3|B12|%1").arg(buoy), "Punta Lara Norte|Punta Lara|0"}));
}

void GpsRouteImportTest::intoARouteWithWaypoints_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QStringList>("waypoints");
    // The same values routeOfFive stores, as rows prints them.
    QStringList five;
    for (int i = 1; i <= 5; ++i)
        five << QStringLiteral("%1.00|wp %1.00|%2|90.00").arg(i).arg(i < 5 ? QStringLiteral("5.00") : QStringLiteral("0.00"));
    // Numbering goes on from 5. The fifth keeps its distance of 0 and its course of 90, so the
    // post-pass doesn't reach back over the join. The new distances are 1.5 - 0 and 3.5 - 1.5.
    QTest::newRow("No: after the last, the five untouched")
        << false << five + QStringList{"6.00|A|1.50|20.00", "7.00|B|2.00|30.00", "8.00|C|0.00|0.00"};
    QTest::newRow("Yes: the file's alone") << true
                                           << QStringList{"1.00|A|1.50|20.00", "2.00|B|2.00|30.00", "3.00|C|0.00|0.00"};
}

void GpsRouteImportTest::intoARouteWithWaypoints()
{
    QFETCH(bool, replace);
    QFETCH(QStringList, waypoints);
    test::Fixture fixture;
    const qint32 route = routeOfFive();
    legtest::storeRouteLayout(QStringLiteral(";"), nameTotalCourse);
    GLO::ASCI2 = legtest::writeFile(fixture, QStringLiteral("r.txt"), lines({"A;0;10", "B;1.5;20", "C;3.5;30"}));
    // One answer for the one question the window asks: true is Yes, replace, and false is No,
    // append.
    fixture.port().answer({replace});
    gpstest::inWindow(importWindow, [&](ui::Window& w) { test::click(w, QStringLiteral("Cargar datos")); });
    // The texts are the same for both answers, so the messages alone can't tell what was done; the
    // rows compared next do.
    QCOMPARE(fixture.port().texts(),
             QStringList({"El derrotero ya tiene 5 waypoints.|¿Reemplazarlos por los del archivo? (No: se agregan "
                          "después del último)",
                          "Datos incorporados: 3|Agregados: 3"}));
    QCOMPARE(rows(route), waypoints);
}

void GpsRouteImportTest::ordersPastTheLimitAreLeftOutAndCounted()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Larga"));
    // Leaves room for a single order, 99999: A takes it, and B and C are counted as past the
    // limit.
    routetest::addWaypoint(route, 99998);
    legtest::storeRouteLayout(QStringLiteral(";"), nameTotalCourse);
    const LoadCounts counts =
        load(route, legtest::writeFile(fixture, QStringLiteral("r.txt"), lines({"A;0;10", "B;1;20", "C;2;30"})));
    QCOMPARE(counts.added, qint64(1));
    QCOMPARE(counts.beyondLimit, qint64(2));
    QCOMPARE(endMessage(counts),
             QStringLiteral("Datos incorporados: 1|Agregados: 1|Líneas omitidas por superar el número de orden máximo: 2"));
    // A has distance 0 and course 0 although the file goes on after it: B was not stored, so there
    // is no next waypoint to measure to.
    QCOMPARE(rows(route), QStringList({"99998.00|wp 99998.00|0.00|0.00", "99999.00|A|0.00|0.00"}));
}

// The same lines written by a Windows program and by a UTF-8 one with its mark:
// columns are characters, so the degree sign and the ñ are one each.
void GpsRouteImportTest::encodingsGiveTheSameWaypoints()
{
    test::Fixture fixture;
    const QStringList text{
        QStringLiteral("Isla Ñandú  34°36'30\"S  58°22'27\"W 45°   0 km"),
        QStringLiteral("Boya Nº 3   34°35'10\"S  58°21'05\"W 350°  2.5 km"),
    };
    // name 1-12, position 13-35, course 36-41, cumulative 42-49; the speed has no length
    Mode mode;
    // The settings record has to be open before its fields are filled and updated below. The mode
    // it gives back is not used, as the load is told Mode::Fixed directly.
    QCOMPARE(openSettings(routeHalf(), &mode), sys::Benign);
    // Pairs of start, counted from 1, and length, in the order of routeHalf's fields; {0, 0} is a
    // field not taken.
    const QList<QPair<int, int>> columns{{1, 12}, {13, 23}, {0, 0}, {36, 6}, {0, 0}, {42, 8}, {0, 0}, {0, 0}, {50, 0}};
    // start and length point into the settings record's own fields, so writing through them fills
    // the buffer that Update then stores.
    for (int i = 0; i < columns.size(); ++i) {
        *routeHalf().fields[i].start = columns[i].first;
        *routeHalf().fields[i].length = columns[i].second;
    }
    QVERIFY(Access::GPSWPOIN.Update(test::versionNow(Access::GPSWPOIN)) == sys::Benign);
    QDir(fixture.folder()).mkpath(QStringLiteral("bitacora"));
    QStringList got;
    for (const bool windows : {true, false}) {
        const QString path = fixture.path(windows ? QStringLiteral("bitacora/w.txt") : QStringLiteral("bitacora/u.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // In Latin-1 the Ñ, the ú and the degree sign are one byte each, in UTF-8 two. Columns
        // counted in bytes would therefore shift the position by two in the UTF-8 file, and more
        // further on.
        file.write(windows ? lines(text).toLatin1() : "\xEF\xBB\xBF" + lines(text).toUtf8());
        file.close();
        // Each file gets a route of its own, so both number their waypoints from 1 and the results
        // can be compared whole.
        const qint32 route = routetest::addRoute(path);
        const LoadCounts counts = load(route, path, WaypointsHeld::KeepAndAppend, '3', Mode::Fixed);
        QCOMPARE(counts.added, qint64(2));
        QCOMPARE(counts.doubtful, qint64(0));
        QStringList waypoints = rows(route);
        for (int order = 1; order <= 2; ++order) {
            QVERIFY(readWaypoint(route, order));
            waypoints << position() + u'|' + DRT::ITFGPSVELO.get() + u'|' + DRT::ITFGPSRBO.get();
        }
        got << waypoints.join(u'\n');
    }
    QCOMPARE(got[0], got[1]);
    // Equal results could still be wrong alike, so the values are checked too. The stored course
    // of the first waypoint is 350, moved up from the second line, while its raw text stays 45°.
    // The speed is blank because its column has no length.
    QCOMPARE(got[0], QStringLiteral("1.00|Isla Ñandú|2.50|350.00\n2.00|Boya Nº 3|0.00|0.00\n"
                                    "34 36 30 S / 58 22 27 O||45°\n34 35 10 S / 58 21 5 O||350°"));
}

// "Importar del GPS" on a route opens the file window, and the box unticked loads
// the file loaded last; the first opening of the import window adds the settings
// record, separated.
void GpsRouteImportTest::importWindowFromTheRouteList()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    const QString path = legtest::writeFile(fixture, QStringLiteral("r.txt"), lines({"A;0;10", "B;1.5;20"}));
    // A new fixture has no settings record, so the one found later must have been added by the
    // import window.
    QVERIFY(!readSettings());
    test::WindowScript script;
    script.then(QStringLiteral("BrowseDerroteros"), [&](ui::Window& w) {
        test::click(w, QStringLiteral("Importar del GPS"));
        // The click returns after both windows have closed, so the waypoints are stored and the
        // list's totals already show them.
        QCOMPARE(rows(route).size(), 2);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalWaypoints"))->text(), QStringLiteral("2"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("totalDistance"))->text(), QStringLiteral("1.50"));
    });
    script.then(fileWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Importar rutas desde el GPS"));
        const QList<QLabel*> labels = w.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Al Delta"; }));
        auto* tick = qobject_cast<QCheckBox*>(test::button(w, fileTick));
        QVERIFY(!tick->isChecked());
        auto& form = static_cast<ui::FormWindow&>(w);
        // isVisibleTo asks whether the entry would show if the window did, so the answer depends
        // on the check box and not on the window.
        QVERIFY(!test::entry(form, GLO::ASCI2)->isVisibleTo(&w));
        tick->click();
        QVERIFY(test::entry(form, GLO::ASCI2)->isVisibleTo(&w));
        typeInto(test::entry(form, GLO::ASCI2), path);
        test::click(w, QStringLiteral("OK"));
    });
    script.then(importWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero Al Delta"));
        QVERIFY(readSettings());   // added blank as it opened
        QCOMPARE(Access::GPSWPOIN.Records(), qint64(1));
        QVERIFY(test::button(w, QStringLiteral("Separados x caracter"))->isChecked());
        QVERIFY(test::button(w, QStringLiteral("GGG°.MM'  SSS Lat - GGG°.MM'  SSS Long (Google Earth)")));
        auto& form = static_cast<ui::FormWindow&>(w);
        // The choice is announced by emitting activated, since setCurrentIndex alone doesn't count
        // as the user's.
        auto* separator = qobject_cast<QComboBox*>(form.control(IWP::RUCARASEPA)->widget());
        separator->setCurrentIndex(separator->findText(QStringLiteral(";")));
        emit separator->activated(separator->currentIndex());
        // Only the name and the cumulative are given places, so the third field of the file, the
        // course, is not read.
        typeInto(entryOf(w, QStringLiteral("Nombre del waypoint:")), QStringLiteral("1"));
        typeInto(entryOf(w, QStringLiteral("Recorrido acumulado:")), QStringLiteral("2"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    ui::callProcedure(QStringLiteral("BrowseDerroteros"));
    KELN_VERIFY_WINDOWS(script);
    // A single message: the route was empty, so the window did not ask about replacing.
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 2|Agregados: 2"});

    // the box left unticked: the file loaded last, the layout as saved
    fixture.port().clear();
    const qint32 other = routetest::addRoute(QStringLiteral("Otra"));
    test::WindowScript again;
    again.then(fileWindow, [&](ui::Window& w) { test::click(w, QStringLiteral("OK")); });
    again.then(importWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero Otra"));
        QCOMPARE(entryOf(w, QStringLiteral("Recorrido acumulado:"))->text().trimmed(), QStringLiteral("2"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    ui::callProcedure(fileWindow);
    KELN_VERIFY_WINDOWS(again);
    // Both the path and the layout were kept from the first load, so the second route holds the
    // same waypoints without either being entered again.
    QCOMPARE(rows(other), rows(route));
}

// Lines 3 to 5 of ten, named after their lines; a load with fixed positions opens
// the next time with them, and "Cerrar" keeps the layout saved last.
void GpsRouteImportTest::linesOfARangeAndTheLayoutKept()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    QStringList ten;
    // Six blanks, the number in a width of 3, then " km": columns 1 to 6 are empty and 7 to 12
    // hold the distance.
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("      %1 km").arg(i, 3);
    GLO::ASCI2 = legtest::writeFile(fixture, QStringLiteral("r.txt"), lines(ten));
    legtest::storeRouteLayout(QStringLiteral(";"), {1});
    // The name covers the six blank columns, so the waypoints are named after their lines; the
    // cumulative starts at column 7 with length 6.
    IWP::RUNOMBLG = 6;
    IWP::RULONGTRAOR = 7;
    IWP::RULONGTRALG = 6;
    QCOMPARE(Access::GPSWPOIN.Update(test::versionNow(Access::GPSWPOIN)), sys::Benign);
    gpstest::inWindow(importWindow, [&](ui::Window& w) {
        QVERIFY(test::button(w, QStringLiteral("Separados x caracter"))->isChecked());
        test::click(w, QStringLiteral("Posiciones definidas de inicio y longitud"));
        QCOMPARE(entryOf(w, QStringLiteral("Recorrido acumulado:"))->text().trimmed(), QStringLiteral("7"));
        // Both ends are included: records 3 to 5 make three waypoints.
        typeInto(entryOf(w, QStringLiteral("Importar datos desde el registro:")), QStringLiteral("3"));
        typeInto(entryOf(w, QStringLiteral("Hasta el registro nro.:")), QStringLiteral("5"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 3|Agregados: 3"});
    // The names keep the numbers of the file's lines, while the orders start at 1. The distances
    // are 4 - 3 and 5 - 4, then 0 for the last.
    QCOMPARE(rows(route), QStringList({"1.00|Wp 3|1.00|0.00", "2.00|Wp 4|1.00|0.00", "3.00|Wp 5|0.00|0.00"}));
    QVERIFY(readSettings());
    // A load with fixed positions stores a blank separator and an X here, and the next opening
    // selects the fixed mode from the record.
    QCOMPARE(IWP::RUCARASEPA.get(), QString());
    QCOMPARE(IWP::RULONGVARI.get(), QStringLiteral("X"));
    gpstest::inWindow(importWindow, [&](ui::Window& w) {
        QVERIFY(test::button(w, QStringLiteral("Posiciones definidas de inicio y longitud"))->isChecked());
        // Typed but not loaded: "Cerrar" drops the 9, and the opening after this one shows 7
        // again.
        typeInto(entryOf(w, QStringLiteral("Recorrido acumulado:")), QStringLiteral("9"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    gpstest::inWindow(importWindow, [&](ui::Window& w) {
        QCOMPARE(entryOf(w, QStringLiteral("Recorrido acumulado:"))->text().trimmed(), QStringLiteral("7"));
        test::click(w, QStringLiteral("Cerrar"));
    });
}

// No name, or no such file: said, the name shown to put right, nothing imported;
// a cancelled file dialog keeps the name.
void GpsRouteImportTest::fileWindowChecksTheName()
{
    test::Fixture fixture;
    routetest::addRoute(QStringLiteral("Al Delta"));
    const QString path = legtest::writeFile(fixture, QStringLiteral("r.txt"), lines({"A"}));
    QList<ui::FileRequest> asked;
    QString answer;
    // Stands in for the file dialog: it notes what was asked and gives back answer as it is at
    // that moment, so the test changes answer between clicks. An empty string is a cancelled
    // dialog.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked << r;
        return answer;
    });
    gpstest::inWindow(fileWindow, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{"Debe ingresar un nombre de archivo de interface del GPS"});
        // The test did not tick the box: the window does it when the name is missing, so that the
        // entry shows and can take the focus.
        QVERIFY(qobject_cast<QCheckBox*>(test::button(w, fileTick))->isChecked());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(test::entry(form, GLO::ASCI2)));
        fixture.port().clear();
        typeInto(test::entry(form, GLO::ASCI2), fixture.path(QStringLiteral("bitacora/no.txt")));
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{"El archivo de interface no existe!"});
        answer = path;
        w.findChild<QPushButton*>(QStringLiteral("gpsFileButton"))->click();
        // The chosen path is kept relative to the working folder and not as the full path the
        // dialog returned.
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), QDir(fixture.folder()).relativeFilePath(path));
        answer.clear();
        w.findChild<QPushButton*>(QStringLiteral("gpsFileButton"))->click();
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), QDir(fixture.folder()).relativeFilePath(path));
        // a path longer than the field is refused whole: cut, it names another file
        answer = fixture.path(QStringLiteral("bitacora/")) + QString(GLO::ASCI2.size(), u'r') + QStringLiteral(".txt");
        fixture.port().clear();
        w.findChild<QPushButton*>(QStringLiteral("gpsFileButton"))->click();
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), QDir(fixture.folder()).relativeFilePath(path));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        test::click(w, QStringLiteral("Cancelar"));
    });
    // One request for each click on the file button: a file chosen, a dialog cancelled and a path
    // too long. The two clicks on "OK" ask for none.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].filters, (QList<QPair<QString, QString>>{{"All Files", "*.*"}}));
    QCOMPARE(asked[0].startFolder, QStringLiteral("bitacora"));
    QCOMPARE(Access::DETDERROTEROS.Records(), qint64(0));
}

// "Cancelar" while it loads: the five waypoints it was replacing are there again.
void GpsRouteImportTest::cancelLeavesTheRouteAsItWas()
{
    test::Fixture fixture;
    const qint32 route = routeOfFive();
    // Taken before the load, so the comparison at the end covers the numbers, names, distances and
    // courses of all five.
    const QStringList before = rows(route);
    // Brings the route's header record into its buffer by key before the import window opens.
    CDT::NROREGISTRO = route;
    QCOMPARE(Access::CABDERROTEROS.TryFetch(CDT::PORCODIGO), sys::Benign);
    legtest::storeRouteLayout(QStringLiteral(";"), nameTotalCourse);
    GLO::ASCI2 = legtest::writeFile(fixture, QStringLiteral("r.txt"), lines({"A;0;10", "B;1.5;20"}));
    // The hook is handed the progress window while the load runs, and the click there cancels it.
    // cleanup takes the hook away again.
    places::setGpsLoadHook([](ui::ProgressWindow& progress) { test::click(progress, QStringLiteral("Cancelar")); });
    // Yes to replacing, so the cancelled load is one that was to remove the old waypoints and not
    // just to append.
    fixture.port().answerYes();
    gpstest::inWindow(importWindow, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Cargar datos"));
        // After a cancelled load the import window stays open, so the step has to close it itself.
        QVERIFY(w.isVisible());
        test::click(w, QStringLiteral("Cerrar"));
    });
    QCOMPARE(fixture.port().texts().last(), QStringLiteral("Carga cancelada|No se incorporaron datos"));
    QCOMPARE(rows(route), before);
}

// A program killed while it replaces a route's waypoints leaves them as they were.
void GpsRouteImportTest::killedLoadLeavesTheRouteAsItWas()
{
    constexpr int kLines = 2000;
    // The cumulative rises by 1 from line to line and the course stays below 360, so the lines
    // make an ordinary route.
    QStringList file;
    for (int i = 1; i <= kLines; ++i)
        file << QStringLiteral("P%1;%2;%3").arg(i).arg(i).arg(i % 360);
    qint32 route = 0;
    QStringList before;
    // Sets route and before anew for the run it prepares, as check compares against them. The list
    // returned holds the folder, the file and the route's number for the worker program.
    const auto prepare = [&](test::Fixture& fixture) {
        route = routeOfFive();
        before = rows(route);
        return QStringList{fixture.folder(), legtest::writeFile(fixture, QStringLiteral("muchos.txt"), lines(file)),
                           QString::number(route)};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        const QStringList after = rows(route);
        // Either all or nothing: a killed run must leave the five old waypoints unchanged, and a
        // finished one exactly the file's 2000, with none of the five left. The last has distance
        // and course 0, since no line follows it.
        if (!finished) {
            QCOMPARE(after, before);
        } else {
            QCOMPARE(after.size(), kLines);
            QCOMPARE(after.last(), QStringLiteral("2000.00|P2000|0.00|0.00"));
        }
    };
    // killed on the first line, on the middle one, then never
    constexpr int kSpread = kLines / 2;
    // The result counts the runs: two that were killed and the one that finished.
    QCOMPARE(test::runKilledAtEveryStep(QStringLiteral("gps_route_import_kill_worker"), prepare, check,
                                        kSpread * kSpread, kSpread),
             3);
}

// The .moc include has to follow the class here too, since it is declared in this .cpp.
KELN_TEST_MAIN(GpsRouteImportTest)
#include "tst_gps_route_import.moc"
