// The voyage under way over a boat with ten seasons behind it: the choice window,
// the departure check list, its steps 2 and 3 and the crew window each opening
// (up to the window shown), and "Partir" writing. Target: each under 100 ms.

#include "bench_timing.h"
#include "ten_seasons.h"
#include "ten_seasons_live.h"

#include "data/dictionary.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "underway/departure.h"
#include "underway/keln7.h"
#include "underway/live_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

void report(const char* what, double ms)
{
    std::printf("%-52s %7.1f ms%s\n", what, ms, ms < 100 ? "" : "  OVER TARGET");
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
    if (underway::readLiveVoyage().state != underway::LiveState::Sailing)
        std::printf("\"Partir\" was refused: the figure is not a departure\n");
    return 0;
}
