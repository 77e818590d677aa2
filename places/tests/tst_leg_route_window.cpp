// "Derrota seguida" driven as a user would: the ticks, the checks before anything is
// written, and the stored route, the GPS file and the map file written together.
#include "gps_window_steps.h"
#include "testsupport/version_now.h"
#include "leg_route_data.h"
#include "testsupport/test_main.h"

#include "places/leg_route_window.h"
#include "routes/tests/route_data.h"

#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString window = QStringLiteral("TramoDerrota:Ventana");
const QString importWindow = QStringLiteral("VentanaIntFaseGPSTramo");
// The ticks are found by their captions, so these texts must equal those in the window, letter for
// letter.
const QString gpsTick = QStringLiteral("Tomar derrota desde archivo de interface del gps");
const QString routeTick = QStringLiteral("Tomar derrota desde un derrotero ya cargado");
const QString mapTick = QStringLiteral("Relacionar con archivo MapSource-Google Earth-etc.");

// What the user ticks and types.
struct Choice {
    // The defaults leave everything unticked, so a test names only the fields it needs. A data row
    // may carry -1 as the route, to be replaced by a real id before it is used.
    bool gps = false;
    QString gpsFile = {};
    qint32 route = 0;     // 0: not ticked
    // When false, the route is ticked but its number is left empty, which is how a test reaches
    // the case of no route chosen.
    bool typeRoute = true;
    bool map = false;
    QString mapFile = {};
};

using gpstest::typeInto;

QLineEdit* routeEntry(ui::Window& w)
{
    return gpstest::entryOf(w, QStringLiteral("Derrotero:"));
}

// Each option is ticked before its field is typed in, since the GPS file and route fields are
// hidden until then.
void choose(ui::Window& w, const Choice& c)
{
    auto& form = static_cast<ui::FormWindow&>(w);
    if (c.gps) {
        test::click(w, gpsTick);
        typeInto(test::entry(form, GLO::ASCI2), c.gpsFile);
    }
    // Any number other than 0 ticks the route, -1 included, so a placeholder has to be replaced
    // before this is called.
    if (c.route) {
        test::click(w, routeTick);
        if (c.typeRoute)
            typeInto(routeEntry(w), QString::number(c.route));
    }
    if (c.map) {
        test::click(w, mapTick);
        typeInto(test::entry(form, VPM::ARCHIVO), c.mapFile);
    }
}

// The window opened on the leg in the buffers; `action` runs in it, then `more`
// for the windows it opens.
void inWindow(const std::function<void(ui::Window&, test::WindowScript&)>& action)
{
    test::WindowScript script;
    // The script is handed to the action as well, because a click on OK can open the import
    // window, and the step for it must be added before that click.
    script.then(window, [&](ui::Window& w) { action(w, script); });
    ui::callProcedure(window);
}

// A route of three waypoints whose distances to the next are 5, 3 and 0, stored
// in the order given.
qint32 routeOfThree(const QList<int>& storedOrder = {1, 2, 3})
{
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    // The leading 0 is a filler, so that the order numbers, which start at 1, can index the list
    // directly.
    const QList<int> distances{0, 5, 3, 0};
    for (int order : storedOrder)
        routetest::addWaypoint(route, order, order * 10, distances[order]);
    return route;
}

// The cumulative distance is the sum of the distances before the point: 0, then 5, then 5 + 3 = 8.
// The last text is blank because these points come from a stored route, not from a file.
const QStringList routePoints{"1.0||0|0.00|5.00|", "2.0||0|5.00|3.00|", "3.0||0|8.00|0.00|"};

QString smallTrack(const test::Fixture& fixture)
{
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    return legtest::writeFile(fixture, QStringLiteral("track.txt"), QStringLiteral("A;0\nB;1.5\n"));
}

} // namespace

// QFETCH and addColumn carry a Choice inside a QVariant, which needs this declaration. It has to
// stand outside any namespace and after the struct is complete.
Q_DECLARE_METATYPE(Choice)

class LegRouteWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithNothingTicked();
    void tickMessages_data();
    void tickMessages();
    void storedRouteRunningTotals_data();
    void storedRouteRunningTotals();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void routeThenGpsFile();
    void gpsFileThenMapFile();
    void importClosedWritesNothing();
    void routeNumberChecked();
    void fileDialogs();
    void cancelWritesNothing();
    void withoutTheGpsOption();
};

void LegRouteWindowTest::opensWithNothingTicked()
{
    test::Fixture fixture;
    const qint32 from = legtest::addPlace(QStringLiteral("Club Náutico San Isidro"));
    const qint32 to = legtest::addPlace(QStringLiteral("Puerto de Tigre"));
    legtest::putLeg(from, to);
    smallTrack(fixture);
    // The settings are read before one field is changed, so the update writes the others back as
    // they were.
    QVERIFY(places::gps::readSettings());
    IWP::RUNOMARC = QStringLiteral("bitacora/ultimo.txt");
    QCOMPARE(Access::GPSWPOIN.Update(test::versionNow(Access::GPSWPOIN)), sys::Benign);
    inWindow([&](ui::Window& w, test::WindowScript&) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrota seguida"));
        QStringList labels;
        // Looks through the text of every label, so the check does not depend on the labels'
        // object names.
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Vuelta por el Delta")));
        QVERIFY(labels.contains(QStringLiteral("Singladura: Club Náutico San Isidro - Puerto de Tigre")));
        for (const QString& tick : {gpsTick, routeTick, mapTick})
            QVERIFY(!test::button(w, tick)->isChecked());
        auto& form = static_cast<ui::FormWindow&>(w);
        QLineEdit* file = test::entry(form, GLO::ASCI2);
        // The file used last is already filled in although the field stays hidden until its option
        // is ticked.
        QCOMPARE(file->text(), QStringLiteral("bitacora/ultimo.txt"));
        QVERIFY(!file->isVisible());
        QVERIFY(!routeEntry(w)->isVisible());
        // Unlike the other two fields, the one for the map file is visible without its tick.
        QVERIFY(test::entry(form, VPM::ARCHIVO)->isVisible());
        test::click(w, gpsTick);
        QVERIFY(file->isVisible());
        test::click(w, routeTick);
        QVERIFY(routeEntry(w)->isVisible());
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("routeButton"))->isVisible());
        // A second click removes the tick, and the field goes with it.
        test::click(w, routeTick);
        QVERIFY(!routeEntry(w)->isVisible());
    });
}

void LegRouteWindowTest::tickMessages_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << false << "Debe seleccionar una de las tres opciones";
    QTest::newRow("all three") << true << "Debe seleccionar una de las tres opciones solamente";
}

// With no tick or with all three, OK gives one message, leaves the window open and puts the focus
// on the route option. The other tests cover one option or two together.
void LegRouteWindowTest::tickMessages()
{
    QFETCH(bool, all);
    QFETCH(QString, message);
    test::Fixture fixture;
    legtest::putLeg();
    inWindow([&](ui::Window& w, test::WindowScript&) {
        if (all)
            for (const QString& tick : {gpsTick, routeTick, mapTick})
                test::click(w, tick);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(test::button(w, routeTick)));
    });
    QVERIFY(legtest::legPoints().isEmpty());
}

void LegRouteWindowTest::storedRouteRunningTotals_data()
{
    QTest::addColumn<QList<int>>("storedOrder");
    QTest::newRow("stored in order") << QList<int>{1, 2, 3};
    // Adding up in the order of storing would give point 3 a total of 0, as it would come first.
    // The expected rows are the same for both orders, so the copy has to go by order number.
    QTest::newRow("stored out of order") << QList<int>{3, 1, 2};
}

// The running total follows the order numbers, and the points are dated at the
// leg's departure.
void LegRouteWindowTest::storedRouteRunningTotals()
{
    QFETCH(QList<int>, storedOrder);
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree(storedOrder);
    inWindow([&](ui::Window& w, test::WindowScript&) {
        choose(w, {.route = route});
        // The name appears as soon as the number has been typed, before OK.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("routeName"))->text(), QStringLiteral("Al Delta"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(legtest::legPoints(), routePoints);
    // These fields are read from the record buffer, which holds the last point that legPoints went
    // through. That is why the course is 30, the third waypoint's.
    QCOMPARE(VDD::FECHMOV.get(), 80000);
    QCOMPARE(VDD::HORAMOV.get(), 3600001);
    QCOMPARE(VDD::RUMBOASEGUIR.get().toString(), QStringLiteral("30.00"));
    QCOMPARE(legtest::mapRows(), 0);
}

// Every ticked input is checked before anything is written.
void LegRouteWindowTest::refusalsWriteNothing_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");   // the object name or field of the control that takes the focus
    // Here and in the next two rows a good route goes with one bad file. If the route were copied
    // before the files are checked, its three points would be found in the leg afterwards.
    QTest::newRow("route and a blank GPS file")
        << Choice{.gps = true, .route = -1} << "Debe ingresar un nombre de archivo de interface del GPS" << "gps";
    QTest::newRow("route and a missing GPS file")
        << Choice{.gps = true, .gpsFile = "bitacora/nada.txt", .route = -1} << "El archivo de interface no existe!"
        << "gps";
    QTest::newRow("route and a missing map file")
        << Choice{.route = -1, .map = true, .mapFile = "bitacora/nada.kml"} << "El archivo ingresado no existe!"
        << "map";
    QTest::newRow("a blank map file")
        << Choice{.route = -1, .map = true} << "Debe ingresar un nombre de archivo del derrotero seguido!" << "map";
    // The route is missing and the map file "x" does not exist either, yet one message is
    // expected: the route is checked first and the checking stops there.
    QTest::newRow("no route chosen") << Choice{.route = -1, .typeRoute = false, .map = true, .mapFile = "x"}
                                     << "Derrotero incorrecto" << "routeButton";
}

void LegRouteWindowTest::refusalsWriteNothing()
{
    QFETCH(Choice, choice);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    // The id is known only after the route is stored in this test's own data, so it cannot be
    // written in the table.
    if (choice.route == -1)
        choice.route = route;
    inWindow([&](ui::Window& w, test::WindowScript&) {
        auto& form = static_cast<ui::FormWindow&>(w);
        choose(w, choice);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QVERIFY(form.okButton()->isVisible());
        // "gps" and "map" stand for controls found through their record fields; any other word is
        // taken as the object name of a widget.
        QWidget* expected = focus == QStringLiteral("gps")   ? static_cast<QWidget*>(test::entry(form, GLO::ASCI2))
                            : focus == QStringLiteral("map") ? static_cast<QWidget*>(test::entry(form, VPM::ARCHIVO))
                                                             : w.findChild<QWidget*>(focus);
        QCOMPARE(w.focusWidget(), expected);
    });
    QVERIFY(legtest::legPoints().isEmpty());
    QCOMPARE(legtest::mapRows(), 0);
}

// The route's points, then the file's after them.
void LegRouteWindowTest::routeThenGpsFile()
{
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    const QString track = smallTrack(fixture);
    inWindow([&](ui::Window& w, test::WindowScript& script) {
        choose(w, {.gps = true, .gpsFile = track, .route = route});
        script.then(importWindow, [](ui::Window& import) { test::click(import, QStringLiteral("Cargar datos")); });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    // The message counts the file's points only; the three copied from the route are not in it.
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 2|Agregados: 2"});
    // Numbering goes on from the route's third point, but the cumulative distance starts again at
    // 0.00 instead of continuing from 8.00.
    QCOMPARE(legtest::legPoints(), routePoints + QStringList({"4.0|A|0|0.00|1.50|1.5", "5.0|B|0|1.50|0.00|0"}));
}

// The load, then the map file's row, then the window closes.
void LegRouteWindowTest::gpsFileThenMapFile()
{
    test::Fixture fixture;
    legtest::putLeg();
    const QString track = smallTrack(fixture);
    // The content of the map file plays no part in the checks; it has to exist, or OK would refuse
    // it.
    const QString map = legtest::writeFile(fixture, QStringLiteral("delta.kml"), QStringLiteral("<kml/>"));
    inWindow([&](ui::Window& w, test::WindowScript& script) {
        choose(w, {.gps = true, .gpsFile = track, .map = true, .mapFile = map});
        QTest::keyClicks(static_cast<ui::FormWindow&>(w).control(VPM::NOTA)->widget(),
                         QStringLiteral("Track de Google Earth"));
        script.then(importWindow, [](ui::Window& import) { test::click(import, QStringLiteral("Cargar datos")); });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    QCOMPARE(legtest::legPoints(), QStringList({"1.0|A|0|0.00|1.50|1.5", "2.0|B|0|1.50|0.00|0"}));
    QCOMPARE(legtest::mapRows(), 1);
    VIAJESMP.clear();
    VPM::CODIDENTVIAJE = 7;
    // With only the voyage set in a cleared buffer, the read starts at the first row of voyage 7.
    // The count of 1 above makes sure that this is the row just written.
    Access::VIAJESMP.SetKeyFrom(VPM::PORCODIGO);
    QCOMPARE(Access::VIAJESMP.TryNext(), sys::Benign);
    QCOMPARE(VPM::FECHA.get(), 80000);
    QCOMPARE(VPM::HORA.get(), 3600001);
    // The file is recorded relative to the data folder, although its full path was typed.
    QCOMPARE(QStringList({VPM::ARCHIVO.get(), VPM::NOTA.get()}), QStringList({QDir(fixture.folder()).relativeFilePath(map), "Track de Google Earth"}));
}

// The import window closed without loading: nothing of the route copied before it
// stays, nor the layout typed there, and OK can be pressed again.
void LegRouteWindowTest::importClosedWritesNothing()
{
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    const QString track = smallTrack(fixture);
    QVERIFY(places::gps::readSettings());
    // Copied out now, because the buffer will be read into again before the comparison at the end.
    const QString separator = IWP::RUCARASEPA.get();
    inWindow([&](ui::Window& w, test::WindowScript& script) {
        choose(w, {.gps = true, .gpsFile = track, .route = route});
        script.then(importWindow, [](ui::Window& import) {
            // Changes the layout in the window and then leaves without loading, so the change must
            // be dropped along with the copied route.
            test::click(import, QStringLiteral("Posiciones definidas de inicio y longitud"));
            test::click(import, QStringLiteral("Cerrar"));
        });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QVERIFY(static_cast<ui::FormWindow&>(w).okButton()->isVisible());
        // The route had been chosen together with the file, so an empty leg here means that its
        // points are not kept unless the load is completed too.
        QVERIFY(legtest::legPoints().isEmpty());
        // a second OK loads
        script.then(importWindow, [](ui::Window& import) { test::click(import, QStringLiteral("Cargar datos")); });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    // Three route points and two from the file. Had the first attempt left its copy behind, there
    // would be eight.
    QCOMPARE(legtest::legPoints().size(), 5);
    QVERIFY(places::gps::readSettings());
    QCOMPARE(IWP::RUCARASEPA.get(), separator);
}

void LegRouteWindowTest::routeNumberChecked()
{
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    inWindow([&](ui::Window& w, test::WindowScript&) {
        test::click(w, routeTick);
        typeInto(routeEntry(w), QString::number(route));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("routeName"))->text(), QStringLiteral("Al Delta"));
        QVERIFY(fixture.port().texts().isEmpty());
        // An empty number is refused as an unknown one is, and the name shown for the previous
        // route is removed so that it cannot be taken for the current choice.
        typeInto(routeEntry(w), QString());
        QCOMPARE(fixture.port().texts(), QStringList{"Derrotero incorrecto"});
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("routeName"))->text(), QString());
        // The messages are cleared so that the next check counts only the one caused by 99, a
        // number no route has.
        fixture.port().clear();
        typeInto(routeEntry(w), QStringLiteral("99"));
        QCOMPARE(fixture.port().texts(), QStringList{"Derrotero incorrecto"});
    });
}

// "All Files" from "bitacora/"; a cancelled dialog keeps the name, and so does a
// path the field cannot hold.
void LegRouteWindowTest::fileDialogs()
{
    test::Fixture fixture;
    legtest::putLeg();
    const QString map = legtest::writeFile(fixture, QStringLiteral("delta.kml"), QStringLiteral("<kml/>"));
    const QString kept = QDir(fixture.folder()).relativeFilePath(map);   // as a record names it
    QList<ui::FileRequest> asked;
    QString answer = map;
    // Stands in for the system dialog. It holds the answer by reference, so the steps below change
    // the reply between clicks, and each request is kept for the checks at the end.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked << r;
        return answer;
    });
    inWindow([&](ui::Window& w, test::WindowScript&) {
        auto& form = static_cast<ui::FormWindow&>(w);
        test::click(w, gpsTick);
        w.findChild<QPushButton*>(QStringLiteral("gpsFileButton"))->click();
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), kept);
        // An empty path is what a cancelled dialog returns; the name already in the field must
        // survive it.
        answer.clear();
        w.findChild<QPushButton*>(QStringLiteral("gpsFileButton"))->click();
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), kept);
        w.findChild<QPushButton*>(QStringLiteral("mapFileButton"))->click();
        QCOMPARE(test::entry(form, VPM::ARCHIVO)->text(), QString());
        answer = map;
        w.findChild<QPushButton*>(QStringLiteral("mapFileButton"))->click();
        QCOMPARE(test::entry(form, VPM::ARCHIVO)->text(), kept);
        // a path longer than its field is refused whole, never cut to another file's name
        answer = QStringLiteral("/mapas/") + QString(256, u'm') + QStringLiteral(".kml");
        for (const char* button : {"gpsFileButton", "mapFileButton"})
            w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        QCOMPARE(test::entry(form, GLO::ASCI2)->text(), kept);
        QCOMPARE(test::entry(form, VPM::ARCHIVO)->text(), kept);
        // One refusal for each of the two fields, while both keep the name they had.
        QCOMPARE(fixture.port().captions(), QStringList(2, QStringLiteral("Ruta demasiado larga")));
    });
    // The chooser refers to local variables of this test, so it is removed before they go out of
    // scope.
    ui::setFileChooser({});
    // Two clicks on each button with normal or empty answers, then one on each with the long path:
    // 2 + 2 + 2.
    QCOMPARE(asked.size(), 6);
    for (const ui::FileRequest& r : asked) {
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(r.filters, (QList<QPair<QString, QString>>{{"All Files", "*.*"}}));
        QCOMPARE(r.startFolder, QStringLiteral("bitacora"));
    }
}

void LegRouteWindowTest::cancelWritesNothing()
{
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    const QString map = legtest::writeFile(fixture, QStringLiteral("delta.kml"), QStringLiteral("<kml/>"));
    inWindow([&](ui::Window& w, test::WindowScript&) {
        // Both inputs are valid, so nothing but the cancel can be the reason that no point and no
        // map row is written.
        choose(w, {.route = route, .map = true, .mapFile = map});
        test::click(w, QStringLiteral("Cancelar"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(legtest::legPoints().isEmpty());
    QCOMPARE(legtest::mapRows(), 0);
    QVERIFY(fixture.port().texts().isEmpty());
}

// As the voyage under way opens it: no GPS file; the other two together.
void LegRouteWindowTest::withoutTheGpsOption()
{
    test::Fixture fixture;
    legtest::putLeg();
    const qint32 route = routeOfThree();
    const QString map = legtest::writeFile(fixture, QStringLiteral("delta.kml"), QStringLiteral("<kml/>"));
    // A value is left in the global beforehand, so the last check can tell that a window without
    // the GPS option does not touch it.
    GLO::ASCI2 = QStringLiteral("bitacora/otro.txt");
    test::WindowScript script;
    script.then(QStringLiteral("TramoDerrotaTravActual:Ventana"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrota seguida"));
        // Both the tick and the control bound to the file field must be missing, not merely
        // hidden.
        QVERIFY(!test::button(w, gpsTick));
        QVERIFY(!static_cast<ui::FormWindow&>(w).control(GLO::ASCI2));
        choose(w, {.route = route, .map = true, .mapFile = map});
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    // The window is run directly, under another name and with the GPS option off; the script step
    // has to use that same name to be reached.
    places::runLegRouteWindow({QStringLiteral("TramoDerrotaTravActual:Ventana"), false});
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(legtest::legPoints(), routePoints);
    QCOMPARE(legtest::mapRows(), 1);
    QCOMPARE(GLO::ASCI2.get(), QStringLiteral("bitacora/otro.txt"));
}

KELN_TEST_MAIN(LegRouteWindowTest)
#include "tst_leg_route_window.moc"
