// Every window the program opens, in both editions, on a screen of 1024 x 600: the
// windows are reached as the form walk reaches them (the menus' and the panels'
// procedures, and every window they call, on the manual's sample logbook and on
// the states of the data a user brings about), each in the room its edition's
// frame gives it. Each opens inside that room, and its buttons and entries are in
// sight, or reached by scrolling its contents; the windows whose contents scroll
// there are named below with the reason, and a window that scrolls unnamed fails,
// as one named that no longer does.
#include "netbook_screen.h"
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/frame.h"
#include "shell/panels.h"

#include "platform/ui/form_window.h"
#include "platform/ui/window.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/in_sight.h"

#include <QMap>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

using namespace shelltest;
using namespace test::walk;

namespace {

// The windows whose contents need more room than a screen of 1024 x 600 gives
// them (596 pixels high for a called window, 527 to 555 inside the frame), and
// why: each scrolls to what it holds, nothing of it cut or squeezed. Every one is
// taller than the screen; three are wider too.
const QList<std::pair<const char*, const char*>> scrollsThere = {
    {"AltaTrabajos", "a task carried out: the task, its parts and its notes, one under another"},
    {"BrowseBitacora", "the logbook: its entries, the place of the highlighted one with its details and the wind "
                       "rose beside them; wider and taller than the screen"},
    {"BrowseLugares", "the places: the list over the highlighted place's details and chart"},
    {"BrowseProblemasxDescri", "the incidents: the list over the highlighted incident's whole description"},
    {"BrowseViajesCab", "the voyages: the voyages, the legs of the highlighted one and a row of buttons for each"},
    {"BrowseViajesDet", "a voyage's logbook entries: the list over the entry's place and the wind rose"},
    {"CopiarDerrotero", "a route copied: the route, its waypoints and the copy's name and direction"},
    {"MiBarco", "the boat's characteristics: the boat's entries beside its picture and notes"},
    {"NuevoTrabajo", "a work: its header, its lines of parts and of tasks and the incident it solves; wider and "
                     "taller than the screen"},
    {"TrabajoSoluProb", "as NuevoTrabajo, from the incident it solves; wider and taller than the screen"},
    {"TramoTravesiaActualRol", "the crew-list step of the voyage under way: the crew, the boat's radio and "
                               "positioning equipment and the person in charge"},
    {"TravesiaActualPaso2NuevoTramo", "the next leg's check list: every step of it, one under another"},
    {"TravesiaActualPaso3", "the voyage's check list: every step of it, one under another"},
    {"UpdateBarcos", "the boat's form: its entries beside its picture and notes"},
    {"UpdateEquipamiento", "an item of equipment: its entries and the concepts of expenses it is tied to"},
    {"UpdatePatas", "a drive leg: its entries, counters and notes"},
    {"UpdateTrabajos", "a work: its header over its lines of parts and of tasks"},
    {"UpdateViajesCabNuevo", "a voyage: its header, the boat's counters at departure and the crew-list data"},
    {"UpdateViajesFot", "a voyage's file: its entries over the picture it shows"},
    {"UpdateViajesTraNuevo", "a leg: departure and arrival with their counters, the weather and the route"},
    {"UpdateViajesTraProxNuevo", "a planned leg: its places, times and the route to be sailed"},
    {"VentanaIntFaseGPSRutas", "the settings of a GPS route file: every field of the file with its position and "
                               "the three ways of writing coordinates"},
    {"VentanaIntFaseGPSTramo", "as VentanaIntFaseGPSRutas, for a leg's route"},
    {"VentanaIntFaseGPSWaypoints", "as VentanaIntFaseGPSRutas, for waypoints"},
    {"VentanaTramoTravesiaActual", "the leg under way: its figures and a button for every step of the leg"},
    {"VerDetaViajesCab", "a voyage's summary: every figure of the voyage and of its legs"},
    {"VerViajesCab", "the voyage queries: the list over the highlighted voyage's figures and its buttons"},
    {"VerViajesCabTodas", "as VerViajesCab, over every voyage"},
    {"VerViajesDet", "a voyage's logbook entries, read only: the list over the entry's place and the wind rose"},
    {"ViajesDTxTramo:Fcha", "a logbook entry of a leg: the moment, the place, the water, weather and wind"},
};

bool named(const QString& window)
{
    return std::any_of(scrollsThere.begin(), scrollsThere.end(),
                       [&](const auto& s) { return window == QLatin1String(s.first); });
}

} // namespace

class NetbookScreenSurveyTest : public NetbookScreenTest {
    Q_OBJECT
private slots:
    void everyWindowInSight_data() { addEditions(); }
    void everyWindowInSight();
};

void NetbookScreenSurveyTest::everyWindowInSight()
{
    QFETCH(bool, panels);
    // the room the edition's frame gives its windows on this screen
    QSize room;
    {
        test::Fixture fixture;
        const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
        QVERIFY(frame);
        room = frame->area()->viewport()->size();
    }
    QMap<QString, test::Sight> sights;
    const auto look = [&sights](ui::Window& w) {
        if (!sights.contains(w.procedureName()))
            sights.insert(w.procedureName(), test::sightOf(w));
    };
    Survey sample;
    QList<Survey> surveys;
    QList<const DataState*> states{nullptr};
    for (const DataState& s : dataStates())
        states << &s;
    for (const DataState* state : states) {
        test::Fixture fixture;
        addSample();
        Driver driver(fixture, rules());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        driver.area().setGeometry(QRect(screen.topLeft(), room + (driver.area().size() - driver.area().viewport()->size())));
        QCOMPARE(driver.area().viewport()->size(), room);
        const Survey none;
        Walk filler(driver, none);
        driver.fill = [&filler](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
        driver.whenReached = look;
        if (!state && panels)
            for (const shell::Panel& p : shell::panels())
                if (ui::Window* w = driver.openInArea(QString::fromLatin1(p.name))) {
                    look(*w);
                    w->subWindow()->close();
                }
        bringAbout(state, driver, sample);
        QList<const Survey*> earlier;
        for (const Survey& s : surveys)
            earlier << &s;
        surveys << discover(driver, state ? state->starts : startingProcedures(), earlier);
        if (!state)
            sample = surveys.first();
    }

    QStringList problems, scrolling;
    for (auto it = sights.constBegin(); it != sights.constEnd(); ++it) {
        const test::Sight& s = it.value();
        if (!s.outside.isEmpty())
            problems << QStringLiteral("%1: out of sight: %2").arg(it.key(), s.outside.join(QStringLiteral("; ")));
        if (s.scrolls) {
            scrolling << QStringLiteral("%1 needs %2x%3, has %4x%5: %6")
                             .arg(it.key())
                             .arg(s.needs.width())
                             .arg(s.needs.height())
                             .arg(s.has.width())
                             .arg(s.has.height())
                             .arg(s.scrolled.join(QStringLiteral(", ")));
            if (!named(it.key()))
                problems << QStringLiteral("%1: its contents scroll, to %2").arg(it.key(), s.scrolled.join(QStringLiteral(", ")));
        } else if (named(it.key())) {
            problems << QStringLiteral("%1: fits now, to take off the list of windows that scroll").arg(it.key());
        }
    }
    qInfo().noquote() << sights.size() << "windows; their contents scroll in" << scrolling.size() << "of them:";
    for (const QString& w : scrolling)
        qInfo().noquote() << "   " << w;
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(sights.size() > 100, qPrintable(QString::number(sights.size())));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 windows out of sight or scrolling unnamed, above")
                                                .arg(problems.size())));
}

KELN_TEST_MAIN_ON_A_SCREEN(NetbookScreenSurveyTest, 1024, 600, 1)
#include "tst_netbook_screen.moc"
