// The voyage under way over a boat with ten seasons behind it: the choice window,
// the departure check list, its steps 2 and 3 and the crew window each opening
// (up to the window shown), and "Partir" writing; then, on the leg that departed,
// the leg window, its four small windows, the consumption and the finish windows
// opening, one refresh of the leg window, and each event of the leg writing; then
// the between-legs window of a voyage of 50 legs, a leg's detail and the next-leg
// window opening, the start window of a plan of 10 legs and 1,000 dated rows
// opening and its "Partir" writing.
// Targets: each under 100 ms, the refresh under 5 ms.

#include "figure.h"
#include "testsupport/version_now.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"
#include "ten_seasons_live.h"
#include "underway_live_windows.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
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
#include "underway/live_plan_start.h"
#include "underway/live_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every timed step is repeated this many times, so a step that writes needs a prepare that puts
// the records back into a state it can start from. The clock times in legUnderWay also depend on
// this count.
constexpr int kRuns = 5;

// Doubles as a marker: report compares its target with this constant to tell the refresh from the
// other steps.
constexpr double kRefreshTarget = 5;
bench::Slowest slowestStep;
bench::Marks marks;
// Kept apart from slowestStep, because a refresh held to 5 ms says nothing beside steps held to
// 100 ms.
double refreshMilliseconds = 0;

// Prints one figure and records it for the closing line. A time equal to the target already counts
// as missed: 100.0 against 100 is marked, 99.9 is not.
void report(const char* what, double ms, double target = 100)
{
    // Exact comparison of doubles works here because the refresh passes the constant itself.
    // Another step given a target of 5 would be taken for the refresh and overwrite its figure.
    if (target == kRefreshTarget)
        refreshMilliseconds = ms;
    else
        slowestStep.add(what, ms);
    std::printf("%-52s %7.1f ms%s\n", what, ms, marks.add(ms >= target));
}

// From the call to the window shown; the window is then closed by its close box.
double opening(const QString& procedure, const std::function<void()>& prepare = [] {})
{
    // Higher than a real opening could take, so the first run replaces it.
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        // Declared before the hook, which captures it by reference, but started only after prepare
        // and the hook's setup, so neither is timed.
        QElapsedTimer timer;
        double shown = 0;
        ui::Window::setShownHook([&](ui::Window* w) {
            // Only the first window shown sets the time. If the procedure shows another, that one
            // is closed too but does not lengthen the figure.
            if (shown == 0)
                shown = double(timer.nsecsElapsed()) / 1e6;
            w->close();
        });
        timer.start();
        // Cleared before each call, so that a value left by the window closed in the previous run
        // does not carry into this one.
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        // The hook refers to timer and shown, which end with this iteration, so it must be gone
        // before they are. The window therefore has to be shown during the call itself.
        ui::Window::setShownHook({});
        best = qMin(best, shown);
    }
    return best;
}

// The voyage being prepared into the buffer and the module leg, as its check list holds them.
void holdVoyageBeingPrepared()
{
    // Read again before each opening, so that no run depends on what the previous window left in
    // the buffer or the module fields.
    const underway::LiveVoyage live = underway::readLiveVoyage();
    underway::loadModuleLeg(live);
    underway::readHeader(live.voyage);
}

// Sets fields of the leg under way as another station would.
void setLeg(const voyages::LegKey& leg, const std::function<void()>& change)
{
    // The buffer is emptied before the key goes in, and change runs only after the fetch, so the
    // fields it does not touch keep their stored values.
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    if (Access::VIAJESTRA.Fetch(VIA::PORVIAJE) != sys::Benign)
        return;
    change();
    // The version is taken at the moment of writing, unlike the event steps below, which pass the
    // version their window would have read earlier.
    bench::mustHold(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
}

// The leg that "Partir" made depart, through its windows and events.
void legUnderWay()
{
    using namespace KELN7;
    underway::loadModuleLeg(underway::readLiveVoyage());
    // The key is held in a local copy, since the steps below keep using it while windows and
    // reloads work on the module fields.
    const voyages::LegKey leg = underway::moduleLeg();
    const db::Instant departed = db::now();
    // The next day at noon.
    const qint32 day = departed.date + 1;
    // With the clock fixed at noon, the times written below, from 08:00 to 11:30 of that day, fall
    // after the departure and before the present.
    db::setNowForTests(QDateTime(db::dateOf(day), QTime(12, 0)));

    std::printf("\nthe leg under way, shown (best of %d)\n", kRuns);
    report("VentanaTramoTravesiaActual: the leg window", opening(QStringLiteral("VentanaTramoTravesiaActual")));
    report("TravesiaActualAgNafta: refuelling", opening(QStringLiteral("TravesiaActualAgNafta")));
    report("TravesiaActualDetNaveg: a stop", opening(QStringLiteral("TravesiaActualDetNaveg")));
    report("TravesiaActualReanudarNaveg: a resume", opening(QStringLiteral("TravesiaActualReanudarNaveg")));
    report("TramoTravesiaActualArribo: the arrival", opening(QStringLiteral("TramoTravesiaActualArribo")));

    // One refresh of the leg window, as its timer runs it every second.
    double refreshing = 1e9;
    // The refresh can be timed only while the window is open, so the runs take place inside the
    // hook, before the close. The window lives in this thread, so invokeMethod calls refresh
    // directly and returns when it is done.
    ui::Window::setShownHook([&](ui::Window* w) {
        refreshing = bench::bestOf(kRuns, [] {}, [&] { QMetaObject::invokeMethod(w, "refresh"); });
        w->close();
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("VentanaTramoTravesiaActual"));
    ui::Window::setShownHook({});
    report("the leg window's refresh", refreshing, kRefreshTarget);

    // Both functions go in wrapped in lambdas because their default arguments would be lost
    // through a plain function pointer. The figures thus join the same slowest step and marks,
    // against the target of 100.
    bench::duringTheLeg(
        leg, [](const QString& procedure) { return opening(procedure); },
        [](const char* what, double ms) { report(what, ms); });
    underway::loadModuleLeg(underway::readLiveVoyage());

    std::printf("\nthe events of the leg, written (best of %d)\n", kRuns);
    // Minutes since midnight, starting at 08:00. The stop step advances 10 a run and the resume
    // step 20, so five runs end at 480 + 50 + 100 = 630, or 10:30, ahead of the 11:30 arrival.
    // Seven runs would reach 690, the arrival itself.
    int stopAt = 8 * 60;
    db::VersionRead shown;   // the open stop, or the leg, as its window read it
    // Refills shown; the writes below pass it on, so it has to be read anew after each write.
    const auto openStop = [&] { (void)underway::readOpenStop(leg, &shown); };
    const auto legShown = [&] {
        VIAJESTRA.clear();
        voyages::putLegKey(leg);
        (void)Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, shown);
    };
    // The untimed part resumes from the stop before, then moves the clock on. The first run
    // resumes at 08:00 and times a stop at 08:10; the second resumes at 08:10 and stops at 08:20;
    // the fifth stops at 08:50.
    report("a stop: its record and the leg", bench::bestOf(
        kRuns,
        [&] {
            openStop();
            bench::mustHold(underway::saveResume(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, {}, shown, nullptr));
            stopAt += 10;
            // The resume just written has changed the records, so the version is read once more
            // for the timed stop.
            openStop();
        },
        [&] {
            bench::mustHold(
                underway::saveStop(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, QStringLiteral("Pesca"), shown));
        }));
    // The reverse of the step above: the stop is made untimed and the resume is timed. The first
    // run stops at 09:00 and resumes at 09:10, the fifth at 10:20 and 10:30.
    report("a resume: the stop closed, the leg", bench::bestOf(
        kRuns,
        [&] {
            stopAt += 10;
            openStop();
            bench::mustHold(
                underway::saveStop(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, QStringLiteral("Pesca"), shown));
            stopAt += 10;
            openStop();
        },
        [&] {
            bench::mustHold(underway::saveResume(leg, {day, db::timeOf(stopAt / 60, stopAt % 60)}, {}, shown, nullptr));
        }));
    report("refuelling", bench::bestOf(kRuns, legShown, [&] { bench::mustHold(underway::addFuel(leg, db::Dec(25), shown)); }));
    // Each run marks the same arrival again; only the version is renewed between them.
    report("the arrival, its stops summed", bench::bestOf(kRuns, legShown, [&] {
        bench::mustHold(underway::markArrival(leg, {day, db::timeOf(11, 30)}, shown));
    }));
    underway::loadModuleLeg(underway::readLiveVoyage());
    // The arrival was marked by a direct call, not through its window, so the module fields are
    // given the same day and time by hand before the consumption window opens.
    MOD::FECLLEGADA = day;
    MOD::HORLLEGADA = db::timeOf(11, 30);
    report("TramoTravesiaActualConsumos: the consumption", opening(QStringLiteral("TramoTravesiaActualConsumos")));
    report("the consumption saved", bench::bestOf(
        kRuns,
        [&] {
            legShown();
            // Must follow legShown, which empties the buffer and fetches the leg. The reading is
            // derived from the leg's own initial one, so each run writes the same value: 1,000
            // gives 1,030.
            VIA::KMSUSO = VIA::KMINICIAL.get() + db::Dec(30);
        },
        [&] { bench::mustHold(underway::saveConsumption(leg, shown)); }));
    // Closing is not repeatable by itself: the leg is first put back under way, untimed. After the
    // last run it stays closed, ahead of the finish.
    report("the leg closed, the boat's readings carried", bench::bestOf(
        kRuns, [&] { setLeg(leg, [] { VIA::MARACTU = voyages::kUnderWay; }); },
        [&] { bench::mustHold(underway::closeLeg(leg)); }));
    report("VentanaCerrarTravesiaActual: the finish", opening(QStringLiteral("VentanaCerrarTravesiaActual")));
    // The header is put back under way before each run, so that each one finishes a voyage that is
    // still open.
    report("the voyage finished", bench::bestOf(
        kRuns,
        [&] {
            VIAJESCAB.clear();
            VCB::CODIDENTVIAJE = leg.voyage;
            if (Access::VIAJESCAB.Fetch(VCB::PORVIAJE) == sys::Benign) {
                VCB::MARACTU = voyages::kUnderWay;
                bench::mustHold(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)));
            }
            // Comes last because finishVoyage is given the leg's version, not the header's.
            legShown();
        },
        [&] { bench::mustHold(underway::finishVoyage(leg, QStringLiteral("Llegamos"), shown)); }));
    // Lets go of the fixed noon, since the voyage and plans added next take their dates from
    // db::now().
    db::setNowForTests({});
}

// A voyage under way between legs, its 50 legs closed one a day, from place to
// place. One transaction.
qint32 addVoyageBetweenLegs(const bench::TenSeasons& seasons, const QList<qint32>& places)
{
    db::Transaction t;
    // One leg a day from 60 days ago puts the fiftieth 11 days ago, so the whole voyage lies in
    // the past.
    const qint32 first = db::now().date - 60;
    VIAJESCAB.clear();
    VCB::CODIDENT = seasons.boat;
    VCB::FECHA = first;
    VCB::HORA = db::timeOf(8, 0);
    VCB::DESCRIPCION = QStringLiteral("Cincuenta tramos");
    VCB::MARACTU = voyages::kUnderWay;
    bench::mustHold(Access::VIAJESCAB.Insert());
    // The insert leaves the new voyage's number in the buffer; the legs need it for their keys.
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    for (int i = 0; i < 50; ++i) {
        VIAJESTRA.clear();
        // Places are taken in rotation, so each leg departs from where the one before arrived:
        // with five places, leg 4 goes from the fifth to the first. The list must not be empty, as
        // its size is the divisor.
        voyages::putLegKey({voyage, places[i % places.size()], first + i, db::timeOf(8, 0)});
        VIA::CODLUGDESTINO = places[(i + 1) % places.size()];
        VIA::FECREAPAR = first + i;
        VIA::HORREAPAR = db::timeOf(8, 30);
        VIA::FECHALLEGADA = first + i;
        VIA::HORALLEGADA = db::timeOf(17, 0);
        // The readings join up as well: leg 0 runs from 1,000 to 1,030, leg 1 starts at 1,030, and
        // leg 49 ends at 2,500.
        VIA::KMINICIAL = db::Dec(1000 + 30 * i);
        VIA::KMSUSO = db::Dec(1030 + 30 * i);
        VIA::COMBCONSUMO = db::Dec(40);
        VIA::TIEDETE = 20;
        bench::mustHold(Access::VIAJESTRA.Insert());
    }
    bench::mustHold(t.commit());
    return voyage;
}

// A plan of 10 legs dated three days ago with 1,000 dated rows: each leg with its
// crew-list row, ten route points and a map file, and 870 logbook entries.
qint32 addPlan(const bench::TenSeasons& seasons, const QList<qint32>& places)
{
    db::Transaction t;
    // The ten legs run from three days ago to six days ahead.
    const qint32 date = db::now().date - 3;
    VIAJESCAB.clear();
    VCB::CODIDENT = seasons.boat;
    VCB::FECHA = date;
    VCB::HORA = db::timeOf(9, 0);
    VCB::DESCRIPCION = QStringLiteral("Plan de diez tramos");
    VCB::MARACTU = voyages::kPlanned;
    bench::mustHold(Access::VIAJESCAB.Insert());
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    for (int i = 0; i < 10; ++i) {
        const voyages::LegKey k{voyage, places[i % places.size()], date + i, db::timeOf(9, 0)};
        VIAJESTRA.clear();
        voyages::putLegKey(k);
        VIA::CODLUGDESTINO = places[(i + 1) % places.size()];
        VIA::MARACTU = voyages::kPlanned;
        bench::mustHold(Access::VIAJESTRA.Insert());
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = voyage;
        VIR::CODLUGPARTIDA = k.place;
        VIR::FECHAPARTIDA = k.date;
        VIR::HORAPARTIDA = k.time;
        bench::mustHold(Access::VIAJESROL.Insert());
        for (int order = 1; order <= 10; ++order) {
            VIAJESDT.clear();
            VDD::CODIDENTVIAJE = voyage;
            VDD::CODLUGPARTIDA = k.place;
            VDD::FECHAPARTIDA = k.date;
            VDD::HORAPARTIDA = k.time;
            VDD::NROORDEN = order;
            VDD::LONGLETRA = "O";
            VDD::LATLETRA = "S";
            bench::mustHold(Access::VIAJESDT.Insert());
        }
        VIAJESMP.clear();
        VPM::CODIDENTVIAJE = voyage;
        VPM::FECHA = k.date;
        VPM::HORA = k.time;
        bench::mustHold(Access::VIAJESMP.Insert());
    }
    // The legs above make 10 x (1 leg + 1 crew-list row + 10 points + 1 map) = 130 rows, and these
    // 870 bring the plan to 1,000. They spread as 87 a day, and the growing offset gives each
    // entry a time of its own.
    for (int i = 0; i < 870; ++i) {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        VDT::FECHA = date + i % 10;
        VDT::HORA = db::timeOf(10, 0) + i * 100;
        VDT::CODLUGAR = places[i % places.size()];
        bench::mustHold(Access::VIAJESDET.Insert());
    }
    // its rol names who is in charge, as "Partir" needs
    Access::TRIPULANTES.SetRecordOrder();
    // Puts the first crew member in the buffer, from which the row below takes its number; with no
    // crew member stored there would be nobody to name.
    bench::mustHold(Access::TRIPULANTES.Next());
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU.get();
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    bench::mustHold(Access::VIAJESPASA.Insert());
    bench::mustHold(t.commit());
    return voyage;
}

// The voyage between legs and a plan started live.
void betweenLegsAndPlans(const bench::TenSeasons& seasons)
{
    using namespace KELN7;
    QList<qint32> places;
    Access::LUGARES.SetRecordOrder();
    // Takes the first five places, or fewer if the table ends sooner.
    while (places.size() < 5 && Access::LUGARES.TryNext() == sys::Benign)
        places << qint32(LUG::CODINTLUG.get());
    const qint32 voyage = addVoyageBetweenLegs(seasons, places);

    std::printf("\nbetween legs, a voyage of 50 legs, shown (best of %d)\n", kRuns);
    const auto betweenLegs = [] { underway::loadModuleLeg(underway::readLiveVoyage()); };
    report("VentanaDetalleTravesiaActual: between legs", opening(QStringLiteral("VentanaDetalleTravesiaActual"), betweenLegs));
    report("DetalleTramoTravesia: a leg's detail", opening(QStringLiteral("DetalleTramoTravesia"), [&] {
        betweenLegs();   // the module leg at the header's moment: the first leg's
        // Completes the first leg's key: it left places[0] at the header's own date and 08:00.
        MOD::LUGPARTIDA = places[0];
    }));
    report("VentanaNuevoTramoTravesiaActual: the next leg", opening(QStringLiteral("VentanaNuevoTramoTravesiaActual"), [&] {
        betweenLegs();
        underway::readHeader(voyage);
        // The fiftieth leg arrives at places[50 % 5], which is places[0], so the next leg sets out
        // from there.
        MOD::LUGPARTIDA = places[0];
    }));
    // This voyage is marked done before any plan is started, so that it is no longer the one under
    // way.
    underway::readHeader(voyage);
    VCB::MARACTU = voyages::kDone;
    bench::mustHold(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)));

    std::printf("\na plan of 10 legs and 1,000 dated rows started live (best of %d)\n", kRuns);
    const qint32 plan = addPlan(seasons, places);
    // This plan only feeds the window. The start timed below uses up a plan in each run and adds
    // its own.
    report("AltaTravesiaActualdesdePlani: the start window", opening(QStringLiteral("AltaTravesiaActualdesdePlani"), [&] {
        underway::clearModuleLeg();
        MOD::VIAJEPLANI = plan;
    }));
    // The voyage started by the previous run; 0 before the first, when there is nothing to finish.
    qint32 started = 0;
    report("\"Partir\": the plan moved and started", bench::bestOf(
        kRuns,
        [&] {
            if (started && underway::readHeader(started)) {
                VCB::MARACTU = voyages::kDone;
                bench::mustHold(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)));
            }
            // Adding the 1,000 rows is part of the untimed preparation, so the figure covers only
            // the start.
            started = addPlan(seasons, places);
            underway::clearModuleLeg();
            underway::readHeader(started);
            MOD::CODIDENTVIAJE = started;
            MOD::LUGPARTIDA = underway::planDeparturePlace();
        },
        [&] {
            // headerVersion is called inside the timed step, so its cost is part of the figure.
            bench::mustHold(underway::startPlannedVoyage(
                {QStringLiteral("En marcha"), {}, 250, 0, 0, false, underway::headerVersion(started)}));
        }));
    if (underway::readLiveVoyage().state != underway::LiveState::Sailing)
        std::printf("\"Partir\" of the plan was refused: the figure is not a start\n");
}

} // namespace

// The order of the parts matters: the departures leave a leg sailing, legUnderWay works on that
// leg and finishes its voyage, and betweenLegsAndPlans then adds voyages of its own.
int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to be set before it.
    // Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // Without BENCH_DATA the database lives in the temporary folder and is deleted with it at the
    // end.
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
        // The boat gets the first stored place as its mooring, replacing whatever it had.
        BAR::LUGAMARRA = LUG::CODINTLUG.get();
        bench::mustHold(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    }
    const double departing = bench::bestOf(
        kRuns,
        [&] {
            // The voyage that the previous run made depart is cancelled first, so that each run
            // prepares and starts a single one.
            const underway::LiveVoyage live = underway::readLiveVoyage();
            if (live.voyage)
                bench::mustHold(underway::cancelVoyage(live.voyage));
            underway::clearModuleLeg();
            bench::mustHold(underway::addVoyageUnderWay(seasons.boat));
            // Taken from the buffer as addVoyageUnderWay leaves it. In the same way the departure
            // place below is read after prepareRolData, from the leg's buffer.
            KELN7::MOD::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
            underway::PersonInCharge who;
            bench::mustHold(underway::prepareRolData(&who));
            KELN7::MOD::LUGPARTIDA = VIA::CODLUGPARTIDA.get();
        },
        [] {
            const qint32 voyage = qint32(KELN7::MOD::CODIDENTVIAJE.get());
            bench::mustHold(
                underway::depart({QStringLiteral("Banco"), {}, 250, 0, 0, false, underway::headerVersion(voyage)}));
        });
    report("\"Partir\": the leg departs, the header is written", departing);
    // The remaining parts all build on a leg that is sailing, so without one the program ends here
    // and prints no closing figure.
    if (underway::readLiveVoyage().state != underway::LiveState::Sailing) {
        std::printf("\"Partir\" was refused: the figure is not a departure\n");
        return 0;
    }
    legUnderWay();
    betweenLegsAndPlans(seasons);
    bench::figure(marks.worst(), "slowest %.1f ms (%s); the refresh %.2f ms", slowestStep.milliseconds(), slowestStep.what(),
                  refreshMilliseconds);
    return 0;
}
