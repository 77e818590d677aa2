// The voyage under way over a boat with ten seasons behind it: the choice window,
// the departure check list, its steps 2 and 3 and the crew window each opening
// (up to the window shown), and "Partir" writing; then, on the leg that departed,
// the leg window, its four small windows, the consumption and the finish windows
// opening, one refresh of the leg window, and each event of the leg writing.
// Targets: each under 100 ms, the refresh under 5 ms.

#include "bench_timing.h"
#include "ten_seasons.h"
#include "ten_seasons_live.h"
#include "underway_live_windows.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "underway/close_voyage.h"
#include "underway/departure.h"
#include "underway/leg_arrival.h"
#include "underway/leg_consumption.h"
#include "underway/leg_stops.h"
#include "underway/keln7.h"
#include "underway/live_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

void report(const char* what, double ms, double target = 100)
{
    std::printf("%-52s %7.1f ms%s\n", what, ms, ms < target ? "" : "  OVER TARGET");
}

// From the call to the window shown; the window is then closed by its close box.
double opening(const QString& procedure, const std::function<void()>& prepare = [] {})
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        double shown = 0;
        ui::Window::setShownHook([&](ui::Window* w) {
            if (shown == 0)
                shown = double(timer.nsecsElapsed()) / 1e6;
            w->close();
        });
        timer.start();
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        ui::Window::setShownHook({});
        best = qMin(best, shown);
    }
    return best;
}

// The voyage being prepared into the buffer and the module leg, as its check list holds them.
void holdVoyageBeingPrepared()
{
    const underway::LiveVoyage live = underway::readLiveVoyage();
    underway::loadModuleLeg(live);
    underway::readHeader(live.voyage);
}

// Sets fields of the leg under way as another station would.
void setLeg(const voyages::LegKey& leg, const std::function<void()>& change)
{
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    if (Access::VIAJESTRA.Fetch(VIA::PORVIAJE) != sys::Benign)
        return;
    change();
    Access::VIAJESTRA.Update();
}

// The leg that "Partir" made depart, through its windows and events.
void legUnderWay()
{
    using namespace KELN7;
    underway::loadModuleLeg(underway::readLiveVoyage());
    const voyages::LegKey leg = underway::moduleLeg();
    const db::Instant departed = db::now();
    // The next day at noon.
    const qint32 day = departed.date + 1;
    db::setNowForTests(QDateTime(db::dateOf(day), QTime(12, 0)));

    std::printf("\nthe leg under way, shown (best of %d)\n", kRuns);
    report("VentanaTramoTravesiaActual: the leg window", opening(QStringLiteral("VentanaTramoTravesiaActual")));
    report("TravesiaActualAgNafta: refuelling", opening(QStringLiteral("TravesiaActualAgNafta")));
    report("TravesiaActualDetNaveg: a stop", opening(QStringLiteral("TravesiaActualDetNaveg")));
    report("TravesiaActualReanudarNaveg: a resume", opening(QStringLiteral("TravesiaActualReanudarNaveg")));
    report("TramoTravesiaActualArribo: the arrival", opening(QStringLiteral("TramoTravesiaActualArribo")));

    // One refresh of the leg window, as its timer runs it every second.
    double refreshing = 1e9;
    ui::Window::setShownHook([&](ui::Window* w) {
        refreshing = bench::bestOf(kRuns, [] {}, [&] { QMetaObject::invokeMethod(w, "refresh"); });
        w->close();
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("VentanaTramoTravesiaActual"));
    ui::Window::setShownHook({});
    report("the leg window's refresh", refreshing, 5);

    bench::duringTheLeg(
        leg, [](const QString& procedure) { return opening(procedure); },
        [](const char* what, double ms) { report(what, ms); });
    underway::loadModuleLeg(underway::readLiveVoyage());

    std::printf("\nthe events of the leg, written (best of %d)\n", kRuns);
    int stopAt = 8 * 60;
    report("a stop: its record and the leg", bench::bestOf(
        kRuns,
        [&] {
            underway::saveResume(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, {}, nullptr);
            stopAt += 10;
        },
        [&] { underway::saveStop(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, QStringLiteral("Pesca")); }));
    report("a resume: the stop closed, the leg", bench::bestOf(
        kRuns,
        [&] {
            stopAt += 10;
            underway::saveStop(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, QStringLiteral("Pesca"));
            stopAt += 10;
        },
        [&] { underway::saveResume(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, {}, nullptr); }));
    report("refuelling", bench::bestOf(kRuns, [] {}, [&] { underway::addFuel(leg, db::Dec(25)); }));
    report("the arrival, its stops summed", bench::bestOf(kRuns, [] {}, [&] {
        underway::markArrival(leg, {day, db::timeOf(11, 30)});
    }));
    underway::loadModuleLeg(underway::readLiveVoyage());
    MOD::FECLLEGADA = day;
    MOD::HORLLEGADA = db::timeOf(11, 30);
    report("TramoTravesiaActualConsumos: the consumption", opening(QStringLiteral("TramoTravesiaActualConsumos")));
    report("the consumption saved", bench::bestOf(
        kRuns,
        [&] {
            underway::readModuleLeg();
            VIA::KMSUSO = VIA::KMINICIAL.get() + db::Dec(30);
        },
        [&] { underway::saveConsumption(leg); }));
    report("the leg closed, the boat's readings carried", bench::bestOf(
        kRuns, [&] { setLeg(leg, [] { VIA::MARACTU = voyages::kUnderWay; }); },
        [&] { underway::closeLeg(leg); }));
    report("VentanaCerrarTravesiaActual: the finish", opening(QStringLiteral("VentanaCerrarTravesiaActual")));
    report("the voyage finished", bench::bestOf(
        kRuns,
        [&] {
            VIAJESCAB.clear();
            VCB::CODIDENTVIAJE = leg.voyage;
            if (Access::VIAJESCAB.Fetch(VCB::PORVIAJE) == sys::Benign) {
                VCB::MARACTU = voyages::kUnderWay;
                Access::VIAJESCAB.Update();
            }
        },
        [&] { underway::finishVoyage(leg, QStringLiteral("Llegamos")); }));
    db::setNowForTests({});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building ten seasons of voyages...\n");
    const bench::TenSeasons seasons = bench::buildTenSeasons();
    const bench::LiveExtras extras = bench::addLiveVoyageRows(seasons);
    std::printf("%d voyages, %d legs, %d logbook entries, %d stops, %d crew moves, %d route points, %d plans\n",
                seasons.voyages, seasons.legs, seasons.entries, extras.stops, extras.crewMoves, extras.routePoints,
                extras.plans);
    GLO::NROINTERNO = seasons.boat;
    GLO::NOMBRE = "Diez temporadas";

    std::printf("\nthe voyage under way, shown (best of %d)\n", kRuns);
    report("VentanaSelecNuevaTravesia: the choice, 200 plans", opening(QStringLiteral("VentanaSelecNuevaTravesia")));
    report("AltaTravesiaActual: the check list", opening(QStringLiteral("AltaTravesiaActual")));
    report("TravesiaActualPaso2: crew-list data", opening(QStringLiteral("TravesiaActualPaso2"), holdVoyageBeingPrepared));
    report("TravesiaActualPaso3: weather at the departure",
           opening(QStringLiteral("TravesiaActualPaso3"), holdVoyageBeingPrepared));
    report("TravesiaActualPasa: the voyage's crew", opening(QStringLiteral("TravesiaActualPasa"), holdVoyageBeingPrepared));

    // "Partir" of a voyage prepared afresh each time, from the boat's mooring place.
    BARCOS.clear();
    BAR::CODIDENT = seasons.boat;
    if (Access::BARCOS.Fetch(BAR::PORCODINTERNO) == sys::Benign) {
        Access::LUGARES.SetRecordOrder();
        Access::LUGARES.Next();
        BAR::LUGAMARRA = LUG::CODINTLUG.get();
        Access::BARCOS.Update();
    }
    const double departing = bench::bestOf(
        kRuns,
        [&] {
            const underway::LiveVoyage live = underway::readLiveVoyage();
            if (live.voyage)
                underway::cancelVoyage(live.voyage);
            underway::clearModuleLeg();
            underway::addVoyageUnderWay(seasons.boat);
            KELN7::MOD::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
            underway::PersonInCharge who;
            underway::prepareRolData(&who);
            KELN7::MOD::LUGPARTIDA = VIA::CODLUGPARTIDA.get();
        },
        [] { underway::depart({QStringLiteral("Banco"), {}, 250, 0, 0}); });
    report("\"Partir\": the leg departs, the header is written", departing);
    if (underway::readLiveVoyage().state != underway::LiveState::Sailing) {
        std::printf("\"Partir\" was refused: the figure is not a departure\n");
        return 0;
    }
    legUnderWay();
    return 0;
}
