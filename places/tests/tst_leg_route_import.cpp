// A GPS route file into a leg's points: the line rule, the places linked, the final
// pass over the distances, and the load as one transaction.
#include "gps_window_steps.h"
#include "testsupport/version_now.h"
#include "leg_route_data.h"
#include "testsupport/test_main.h"

#include "places/gps_import_window.h"
#include "places/leg_route_copy.h"
#include "places/leg_route_import.h"
#include "routes/tests/route_data.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "testsupport/kill_steps.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace places::gps;
using gpstest::entryOf;
using gpstest::typeInto;

namespace {

const QString importWindow = QStringLiteral("VentanaIntFaseGPSTramo");

// A track as a GPS program exports it, tab-separated, under a line of titles.
const QString track = QStringLiteral(
    "Nombre\tPosición\tFecha\tRumbo\tTramo\tAcumulado\tTiempo\tTotal\tVelocidad\n"
    "Salida\tS34 35.500 W058 22.456\t12/05/2007 10:00:00\t45°\t0 m\t0 m\t0:00:00\t0:00:00\t0 kn\n"
    "Boya 12\tS34 35.000 W058 22.000\t12/05/2007 10:06:00\t50°\t850 m\t850 m\t0:06:00\t0:06:00\t4.6 kn\n"
    "Canal\tS34 34.500 W058 21.500\t12/05/2007 10:20:00\t60°\t1.2 km\t2.05 km\t0:14:00\t0:20:00\t5.1 kn\n"
    "Llegada\tS34 34.000 W058 21.000\t12/05/2007 10:33:00\t0°\t1.11 km\t3.16 km\t0:13:00\t0:33:00\t5.2 kn\n");
// The position in the list is the route field and the number is the file column that fills it,
// with 0 for a field the file lacks. So {1, 0, 0, 0, 0, 2} takes the name from column 1 and the
// cumulative distance from column 2.
const QList<int> trackOrders{1, 2, 3, 4, 5, 6, 7, 8, 9};

// Loads the file into the leg in the buffers, as the import window does.
LoadCounts load(const QString& path, qint64 first = 1, qint64 last = 99999999)
{
    // The path reaches the load through this global, the same one the import window reads, so it
    // is set before the load starts.
    GLO::ASCI2 = path;
    places::LegRouteLoad route(*formatOf(standardFormats(), u'2'));
    LoadCounts counts;
    // The range counts lines of the file and includes both ends; the default last number is simply
    // larger than the files used here, so it means up to the end.
    const LoadOutcome outcome = runLoad(route, {.half = &routeHalf(), .mode = Mode::Separated, .first = first, .last = last, .settings = test::versionNow(Access::GPSWPOIN)},
                                        &counts);
    // A load that was not kept gives -1 instead of its counts, so a caller comparing the number
    // added fails instead of mistaking it for an empty load.
    return outcome == LoadOutcome::Kept ? counts : LoadCounts{-1};
}

// Lines "name;cumulative distance" of a file with two fields.
QString namesAndTotals(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The import window opened on GLO::ASCI2 for the leg in the buffers, driven by the action.
void inImportWindow(const std::function<void(ui::Window&)>& action)
{
    gpstest::inWindow(importWindow, action);
}

} // namespace

// Two ways lead into the same import: load() runs it directly, and inImportWindow goes through the
// window. Both need the leg put in the buffers and the column layout stored first. Results are
// read back as rows of order, GPS code, place id, cumulative distance, distance to the next point
// and the text of that distance, such as "2.0|Boya 12|0|0.85|1.20|1.2".
class LegRouteImportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, failed ones included, so the hook set by the
    // cancel test cannot press Cancelar in a later load.
    void cleanup() { places::setGpsLoadHook({}); }
    void trackIntoALeg();
    void distancesToTheNext_data();
    void distancesToTheNext();
    void placesLinkedByGpsNameThenPosition();
    void pointsComeAfterACopiedRoute();
    void rangePastTheEndWritesNothing();
    void cancelLeavesTheLegAsItWas();
    void killedLoadLeavesTheLegAsItWas();
    void longFileNumbersPast32767();
};

void LegRouteImportTest::trackIntoALeg()
{
    test::Fixture fixture;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral("\t"), trackOrders);
    const QString path = legtest::writeFile(fixture, QStringLiteral("track.txt"), track);
    GLO::ASCI2 = path;
    inImportWindow([&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de derroteros cargados"));
        QVERIFY(test::button(w, QStringLiteral("Separados x caracter"))->isChecked());
        typeInto(entryOf(w, QStringLiteral("Importar datos desde el registro:")), QStringLiteral("2"));
        // The positions are written as degrees and decimal minutes, S34 35.500, and this choice
        // tells the import to read them so.
        test::click(w, QStringLiteral("Lat/LongGGG MM.MMMM"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 4|Agregados: 4"});
    // The distance to the next point is the difference of the cumulative ones in kilometres: 850 m
    // is 0.85, then 2.05 - 0.85 = 1.20 and 3.16 - 2.05 = 1.11. The last point has no next one and
    // gets 0.
    QCOMPARE(legtest::legPoints(), QStringList({
                                       "1.0|Salida|0|0.00|0.85|0.85",
                                       "2.0|Boya 12|0|0.85|1.20|1.2",
                                       "3.0|Canal|0|2.05|1.11|1.11",
                                       "4.0|Llegada|0|3.16|0.00|0",
                                   }));
    // every text as read, the values converted from them
    VIAJESDT.clear();
    // The first four fields are the key of the leg that putLeg set up and the order picks the
    // third point, Canal. The buffer is cleared first so that nothing from an earlier read is
    // mistaken for this record.
    VDD::CODIDENTVIAJE = 7;
    VDD::CODLUGPARTIDA = 0;
    VDD::FECHAPARTIDA = 80000;
    VDD::HORAPARTIDA = 3600001;
    VDD::NROORDEN = 3;
    QCOMPARE(Access::VIAJESDT.Fetch(VDD::PORVIAJEYTRAMO), sys::Benign);
    // The texts keep their units and signs as they stood in the file. The last two are empty
    // because the nine mapped columns do not reach them.
    QCOMPARE(QStringList({VDD::ITFGPSNOM.get(), VDD::ITFGPSPOS.get(), VDD::ITFGPSFECYHOR.get(), VDD::ITFGPSRBO.get(),
                          VDD::ITFGPSLON.get(), VDD::ITFGPSLONAC.get(), VDD::ITFGPSTITR.get(), VDD::ITFGPSTIAC.get(),
                          VDD::ITFGPSVELO.get(), VDD::ITFGPSPROF.get(), VDD::ITFGPSTMP.get()}),
             QStringList({"Canal", "S34 34.500 W058 21.500", "12/05/2007 10:20:00", "60°", "1.2 km", "2.05 km", "0:14:00",
                          "0:20:00", "5.1 kn", "", ""}));
    QCOMPARE(VDD::RUMBOASEGUIR.get().toString(), QStringLiteral("60.00"));
    // "1.2 km" is split into the number and its unit, which are kept in separate fields.
    QCOMPARE(VDD::DISTTRA.get().toString(), QStringLiteral("1.20"));
    QCOMPARE(VDD::UNIDISTTRA.get(), QStringLiteral("km"));
    // Times are turned into minutes: 0:14:00 gives 14 and 0:20:00 gives 20.
    QCOMPARE(VDD::TIMETRA.get(), 14);
    QCOMPARE(VDD::TIMETOT.get(), 20);
    // 34.500 minutes become 34 minutes and 30 seconds, as half a minute is 30 seconds.
    QCOMPARE(QStringList({VDD::LATGR.text(), VDD::LATMIN.text(), VDD::LATSEG.text(), VDD::LATLETRA.get()}),
             QStringList({"34", "34", "30", "S"}));
    QVERIFY(VDD::FECHMOV.get() > 0);
    QCOMPARE(VDD::VELOTRA.get().toString(), QStringLiteral("5.10"));
    // The settings are read again so that the next check sees the file name that was saved, not
    // one left in the buffer.
    QVERIFY(places::gps::readSettings());
    // a file inside the data folder is named relative to it
    QCOMPARE(IWP::RUNOMARC.get(), QStringLiteral("bitacora/track.txt"));
}

void LegRouteImportTest::distancesToTheNext_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QStringList>("points");   // GPS code|cumulative|to the next|its text
    QTest::newRow("kilometres") << QStringList{"A;0", "B;1.2", "C;2.5"} << qint64(1) << qint64(99999999)
                                << QStringList{"A|0.00|1.20|1.2", "B|1.20|1.30|1.3", "C|2.50|0.00|0"};
    // A total larger than the one after it is taken as metres: 850 is above 1.7, so it becomes
    // 0.85, and 1.7 - 0.85 leaves 0.85. For 900, 950, 1.2 the pass runs backwards: 950 becomes
    // 0.95 first, and only then is 900 seen to be larger and turned into 0.90.
    QTest::newRow("metres among kilometres") << QStringList{"A;0", "B;850", "C;1.7"} << qint64(1) << qint64(99999999)
                                             << QStringList{"A|0.00|0.85|0.85", "B|0.85|0.85|0.85", "C|1.70|0.00|0"};
    // the first is divided only once the second has been: the pass works from the last point back
    QTest::newRow("metres twice before kilometres")
        << QStringList{"A;900", "B;950", "C;1.2"} << qint64(1) << qint64(99999999)
        << QStringList{"A|0.90|0.05|0.05", "B|0.95|0.25|0.25", "C|1.20|0.00|0"};
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("L%1;%2").arg(i).arg(i);
    // L5 gets 0 although the file goes on with L6: distances are worked out between the points
    // loaded, not between the lines of the file.
    QTest::newRow("lines 3 to 5 of 10") << ten << qint64(3) << qint64(5)
                                        << QStringList{"L3|3.00|1.00|1", "L4|4.00|1.00|1", "L5|5.00|0.00|0"};
    // "Acumulado" is not a number and is read as 0.00, so the title point adds no distance before
    // A.
    QTest::newRow("titles loaded as a point") << QStringList{"Nombre;Acumulado", "A;0", "B;2"} << qint64(1)
                                              << qint64(99999999)
                                              << QStringList{"Nombre|0.00|0.00|0", "A|0.00|2.00|2", "B|2.00|0.00|0"};
}

void LegRouteImportTest::distancesToTheNext()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QStringList, points);
    test::Fixture fixture;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    fixture.port().answer({true});   // a line of titles is doubtful: written all the same, once asked
    QCOMPARE(load(legtest::writeFile(fixture, QStringLiteral("r.txt"), namesAndTotals(lines)), first, last).added,
             qint64(points.size()));
    QStringList got;
    for (const QString& row : legtest::legPoints()) {
        const QStringList f = row.split(QLatin1Char('|'));
        // Order and place id are dropped, leaving the four columns that the data rows list.
        got << QStringList{f[1], f[3], f[4], f[5]}.join(QLatin1Char('|'));
    }
    QCOMPARE(got, points);
    QCOMPARE(legtest::legPoints().first().section(QLatin1Char('|'), 0, 0), QStringLiteral("1.0"));
}

// By GPS name in any letter case, else by position text; blank texts link nothing,
// and a point without a place keeps the first 10 characters of its name.
void LegRouteImportTest::placesLinkedByGpsNameThenPosition()
{
    test::Fixture fixture;
    // This place has blank GPS texts, and the line ";" is blank in both fields; matching blank
    // with blank would wrongly link the two.
    legtest::addPlace(QStringLiteral("Club Náutico"));   // typed by hand: no GPS texts
    const qint32 buoy = legtest::addPlace(QStringLiteral("Boya de recalada"), QStringLiteral("BOYA 12"),
                                          QStringLiteral("S34 10.000 W058 10.000"), QStringLiteral("B12"));
    const qint32 light = legtest::addPlace(QStringLiteral("Faro"), QStringLiteral("Faro Viejo"),
                                           QStringLiteral("S34 35.500 W058 22.456"), QStringLiteral("FARO"));
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 2});
    const LoadCounts counts = load(legtest::writeFile(fixture, QStringLiteral("r.txt"),
                                                      QStringLiteral("boya 12;S01 00.000 W001 00.000\n"
                                                                     "Otro nombre;S34 35.500 W058 22.456\n"
                                                                     ";\n"
                                                                     "Punta Lara Norte;\n"
                                                                     ";S34 10.000 W058 10.000\n")));
    QCOMPARE(counts.added, qint64(5));
    QStringList got;
    for (const QString& row : legtest::legPoints())
        got << row.section(QLatin1Char('|'), 1, 2);
    QCOMPARE(got, QStringList({QStringLiteral("B12|%1").arg(buoy), QStringLiteral("FARO|%1").arg(light), "|0",
                               "Punta Lara|0", QStringLiteral("B12|%1").arg(buoy)}));
}

// The points of a load follow those the leg holds, and the final pass leaves the
// copied route's distances alone.
void LegRouteImportTest::pointsComeAfterACopiedRoute()
{
    test::Fixture fixture;
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    routetest::addWaypoint(route, 1, 10, 5);
    routetest::addWaypoint(route, 2, 20, 3);
    routetest::addWaypoint(route, 3, 30, 0);
    legtest::putLeg();
    // The copy goes to the leg that keyOfLeg reads from the buffers, so putLeg has to come first.
    QVERIFY(places::copyStoredRoute(route, voyages::keyOfLeg()));
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    load(legtest::writeFile(fixture, QStringLiteral("r.txt"), namesAndTotals({"A;0", "B;850", "C;1.7"})));
    // The loaded points continue at 4 but their distances start again from the file's own 0. Point
    // 3 keeps its total of 8.00 and its 0.00 to the next, although the following point has a
    // smaller total.
    QCOMPARE(legtest::legPoints(), QStringList({
                                       "1.0||0|0.00|5.00|",
                                       "2.0||0|5.00|3.00|",
                                       "3.0||0|8.00|0.00|",
                                       "4.0|A|0|0.00|0.85|0.85",
                                       "5.0|B|0|0.85|0.85|0.85",
                                       "6.0|C|0|1.70|0.00|0",
                                   }));
}

void LegRouteImportTest::rangePastTheEndWritesNothing()
{
    test::Fixture fixture;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral("\t"), trackOrders);
    GLO::ASCI2 = legtest::writeFile(fixture, QStringLiteral("track.txt"), track);
    inImportWindow([&](ui::Window& w) {
        // The file has five lines, so a start at 9 selects none. The message still counts all 5 as
        // read, the titles included.
        typeInto(entryOf(w, QStringLiteral("Importar datos desde el registro:")), QStringLiteral("9"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    QCOMPARE(fixture.port().texts(), QStringList{"No se incorporaron datos|Líneas leídas: 5"});
    QVERIFY(legtest::legPoints().isEmpty());
}

void LegRouteImportTest::cancelLeavesTheLegAsItWas()
{
    test::Fixture fixture;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral("\t"), trackOrders);
    GLO::ASCI2 = legtest::writeFile(fixture, QStringLiteral("track.txt"), track);
    // The hook receives the progress window while the load runs and presses its button, so it must
    // be in place before Cargar datos is clicked.
    places::setGpsLoadHook([](ui::ProgressWindow& progress) { test::click(progress, QStringLiteral("Cancelar")); });
    inImportWindow([&](ui::Window& w) {
        test::click(w, QStringLiteral("Cargar datos"));
        // Cancelling the load stops only the load: the import window stays open and has to be
        // closed by itself, which then reports the request as cancelled.
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{"Carga cancelada|No se incorporaron datos"});
        test::click(w, QStringLiteral("Cerrar"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(legtest::legPoints().isEmpty());
}

// A program killed while it loads leaves the leg's points as they were: the route
// copied before stays, nothing of the file does.
void LegRouteImportTest::killedLoadLeavesTheLegAsItWas()
{
    constexpr int kLines = 2000;
    QStringList lines;
    for (int i = 1; i <= kLines; ++i)
        lines << QStringLiteral("P%1;%2").arg(i).arg(i);
    QStringList before;
    // Sets up the leg with one copied point and returns what the worker program is given: the data
    // folder and the file to load. The state to compare with is taken after the copy, so it
    // includes that point.
    const auto prepare = [&](test::Fixture& fixture) {
        legtest::putLeg();
        const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
        routetest::addWaypoint(route, 1, 10, 5);
        test::written(places::copyStoredRoute(route, voyages::keyOfLeg()));
        before = legtest::legPoints();
        return QStringList{fixture.folder(),
                           legtest::writeFile(fixture, QStringLiteral("muchos.txt"), namesAndTotals(lines))};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        // The leg is put in the buffers again because legPoints reads the points of whichever leg
        // is there.
        legtest::putLeg();
        const QStringList after = legtest::legPoints();
        if (!finished) {
            QCOMPARE(after, before);
        } else {
            // A finished run holds the copied point and the 2000 lines, so the last point is
            // number 2001 while its name is still P2000.
            QCOMPARE(after.size(), kLines + 1);
            QCOMPARE(after.last(), QStringLiteral("2001.0|P2000|0|2000.00|0.00|0"));
        }
    };
    // killed on the first line, on the middle one, then never
    constexpr int kSpread = kLines / 2;
    QCOMPARE(test::runKilledAtEveryStep(QStringLiteral("leg_route_kill_worker"), prepare, check, kSpread * kSpread,
                                        kSpread),
             3);
}

void LegRouteImportTest::longFileNumbersPast32767()
{
    test::Fixture fixture;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    QStringList lines;
    for (int i = 1; i <= 40000; ++i)
        lines << QStringLiteral("P%1;%2").arg(i).arg(i);
    QCOMPARE(load(legtest::writeFile(fixture, QStringLiteral("largo.txt"), namesAndTotals(lines))).added, qint64(40000));
    const QStringList points = legtest::legPoints();
    QCOMPARE(points.size(), 40000);
    // Index 32767 is point 32768, the first whose number does not fit a signed 16-bit integer. A
    // narrower order field would wrap here, and the points would no longer sort in file order.
    QCOMPARE(points[32767], QStringLiteral("32768.0|P32768|0|32768.00|1.00|1"));
    QCOMPARE(points.last(), QStringLiteral("40000.0|P40000|0|40000.00|0.00|0"));
}

KELN_TEST_MAIN(LegRouteImportTest)
#include "tst_leg_route_import.moc"
