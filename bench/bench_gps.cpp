// GPS text files. First figure: a generated 100,000-line route file read through its
// text table, every line cut into its nine fields and converted into a route
// point's fields, nothing written (target: under 0.5 s). Beside it: the same file
// shown in the import window's viewer, and a 10,000-line waypoint file loaded into
// places. Second figure: the same route file loaded into a leg's route points, the
// final pass over the distances included and committed. Third figure: a
// 99,000-line route file loaded into an empty stored route, its post-pass included
// and committed. Each load's target is processor time, at most 1 s, so that it
// holds on a machine busy with other work, where the clock runs on regardless.
// Every run prints its time on the clock and its processor time side by side.
#include "figure.h"
#include "stop_on_message.h"
#include "places/gps_load.h"
#include "places/gps_waypoints.h"
#include "places/leg_route_import.h"
#include "routes/gps_route_import.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/text_file_viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRouteLines = 100000;
constexpr int kWaypointLines = 10000;
constexpr int kStoredRouteLines = 99000;

// Every run's time on the clock, and the processor time it took: on a machine
// shared with other work the first says what a user waits, the second what the
// code costs.
struct Runs {
    QList<double> wall;
    QList<double> cpu;
};
Runs routeRuns;
Runs viewerRuns;
Runs waypointRuns;
Runs legRuns;
Runs storedRouteRuns;
QString routeFile;         // the generated route file, in the first data folder
QString storedRouteFile;   // the one for a stored route, beside it

// Times one run from its making to its end.
class RunClock {
public:
    RunClock() : cpu_(std::clock()) { wall_.start(); }
    double stop(Runs& runs)
    {
        const double wall = double(wall_.nsecsElapsed()) / 1e6;
        runs.wall << wall;
        runs.cpu << double(std::clock() - cpu_) * 1000.0 / CLOCKS_PER_SEC;
        return wall;
    }

private:
    QElapsedTimer wall_;
    std::clock_t cpu_;
};

// A track as GPS programs export it, tab-separated: name, position, date and time,
// course, distance from the previous point, cumulative distance, leg time, total
// time, speed.
QString writeRouteFile(const QString& name, int lines)
{
    const QString path = sys::dataPath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text;
    text.reserve(lines * 110);
    for (int i = 0; i < lines; ++i) {
        const int minutes = i / 60;
        text += QStringLiteral("TRK%1\tS34 %2.%3 W058 %4.%5\t12/05/2007 %6:%7:%8\t%9°\t%10 m\t%11 km\t0:00:10\t%12:%13:%14\t5.%15 kn\r\n")
                    .arg(i)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 10000, 4, 10, QLatin1Char('0'))
                    .arg((i / 7) % 60, 2, 10, QLatin1Char('0'))
                    .arg((i * 7) % 1000, 3, 10, QLatin1Char('0'))
                    .arg((minutes / 60) % 24, 2, 10, QLatin1Char('0'))
                    .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 360)
                    .arg(10 + i % 90)
                    .arg(double(i) * 0.05, 0, 'f', 2)
                    .arg(minutes / 60)
                    .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 10)
                    .toUtf8();
    }
    file.write(text);
    return path;
}

QString writeWaypointFile()
{
    const QString path = sys::dataPath(QStringLiteral("waypoints.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < kWaypointLines; ++i)
        file.write(QStringLiteral("WP%1;S34 %2.500 W058 22.%3;Punto %1;%4\r\n")
                       .arg(i)
                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                       .arg(i % 1000, 3, 10, QLatin1Char('0'))
                       .arg(i % 20)
                       .toUtf8());
    return path;
}

void BM_ReadAndConvertRouteLines(benchmark::State& state)
{
    using namespace places::gps;
    const Half& half = routeHalf();
    for (int i = 0; i < half.fields.size(); ++i)
        *half.fields[i].start = i + 1;
    const Layout layout{Mode::Separated, u'\t'};
    const CoordinateFormat& format = *formatOf(standardFormats(), u'2');
    for (auto _ : state) {
        RunClock clock;
        db::FileManager& file = Access::XXASCI2;
        file.SetRecordOrder();
        qint64 lines = 0;
        qint64 doubtful = 0;
        while (file.TryNext() == sys::Benign) {
            ++lines;
            doubtful += ConvertirDatosRuta(fieldTexts(file.currentLine(), layout, half), format) ? 1 : 0;
        }
        state.SetIterationTime(clock.stop(routeRuns) / 1000);
        if (lines != kRouteLines || doubtful != 0)
            state.SkipWithError("the route file did not read as written");
    }
}

void BM_ShowRouteFile(benchmark::State& state)
{
    for (auto _ : state) {
        RunClock clock;
        ui::TextFileViewer viewer;
        viewer.setHeaders(QStringLiteral("Datos del archivo de interface a importar"), QStringLiteral("Campo 2"));
        viewer.open(GLO::ASCI2.get());
        viewer.resize(800, 400);
        viewer.show();
        viewer.grab();   // the first screen painted
        state.SetIterationTime(clock.stop(viewerRuns) / 1000);
    }
}

void BM_LoadWaypointsIntoPlaces(benchmark::State& state)
{
    using namespace places::gps;
    for (auto _ : state) {
        QTemporaryDir folder;
        sys::setDataFolder(folder.path());
        db::Store::instance().close();
        GLO::ASCI2 = writeWaypointFile();
        Mode mode;
        if (openSettings(waypointHalf(), &mode) != sys::Benign)
            state.SkipWithError("the settings record could not be added");
        IWP::WPCARASEPA = ";";
        IWP::WPNOMBOR = 1;
        IWP::WPCOORDEOR = 2;
        IWP::WPCOMENOR = 3;
        IWP::WPPROFUNOR = 4;
        const auto load = places::waypointLoad(*formatOf(standardFormats(), u'2'));
        LoadCounts counts;
        RunClock clock;
        const LoadOutcome outcome = runLoad(*load, {&waypointHalf(), Mode::Separated}, &counts);
        state.SetIterationTime(clock.stop(waypointRuns) / 1000);
        if (outcome != LoadOutcome::Kept || counts.added != kWaypointLines)
            state.SkipWithError("the waypoints were not loaded");
        db::Store::instance().close();
    }
}

// A data folder made ready for a route file's load: the file's layout (tab-separated,
// every field) and a few hundred places with GPS names, as a catalogue fed by
// earlier waypoint loads.
void prepareRouteLoad(const QString& folder, const QString& file)
{
    using namespace places::gps;
    sys::setDataFolder(folder);
    db::Store::instance().close();
    GLO::ASCI2 = file;
    Mode mode;
    if (openSettings(routeHalf(), &mode) != sys::Benign)
        std::fprintf(stderr, "the settings record could not be added in %s\n", qPrintable(folder));
    IWP::RUCARASEPA = "\t";
    for (int i = 0; i < routeHalf().fields.size(); ++i)
        *routeHalf().fields[i].start = i + 1;
    for (int i = 0; i < 500; ++i) {
        LUGARES.clear();
        LUG::NOMBRE = QStringLiteral("Lugar %1").arg(i);
        LUG::TIPOLUGAR = "R";
        LUG::ITFGPSNOM = QStringLiteral("TRK%1").arg(i * 200);
        LUG::LATLETRA = "S";
        LUG::LONGLETRA = "O";
        bench::mustHold(Access::LUGARES.Insert());
    }
}

// The load of the whole file, its final pass and commit timed.
void timeRouteLoad(benchmark::State& state, places::gps::Load& load, Runs& runs, qint64 lines)
{
    using namespace places::gps;
    LoadCounts counts;
    RunClock clock;
    const LoadOutcome outcome = runLoad(load, {&routeHalf(), Mode::Separated}, &counts);
    state.SetIterationTime(clock.stop(runs) / 1000);
    if (outcome != LoadOutcome::Kept || counts.added != lines)
        state.SkipWithError("the route was not loaded");
    db::Store::instance().close();
}

void BM_LoadRouteIntoLeg(benchmark::State& state)
{
    using namespace places::gps;
    for (auto _ : state) {
        QTemporaryDir folder;
        prepareRouteLoad(folder.path(), routeFile);
        VIA::CODIDENTVIAJE = 1;
        VIA::CODLUGPARTIDA = 1;
        VIA::FECHAPARTIDA = 80000;
        VIA::HORAPARTIDA = 1;
        places::LegRouteLoad load(*formatOf(standardFormats(), u'2'));
        timeRouteLoad(state, load, legRuns, kRouteLines);
    }
}

void BM_LoadRouteIntoStoredRoute(benchmark::State& state)
{
    using namespace places::gps;
    for (auto _ : state) {
        QTemporaryDir folder;
        prepareRouteLoad(folder.path(), storedRouteFile);
        CABDERROTEROS.clear();
        CDT::DESCRISINTETICA = QStringLiteral("Costa uruguaya");
        bench::mustHold(Access::CABDERROTEROS.Insert());
        routes::GpsRouteLoad load(qint32(CDT::NROREGISTRO.get()), *formatOf(routes::gpsRouteFormats(), u'2'),
                                  routes::WaypointsHeld::KeepAndAppend);
        timeRouteLoad(state, load, storedRouteRuns, kStoredRouteLines);
    }
}

BENCHMARK(BM_ReadAndConvertRouteLines)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowRouteFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWaypointsIntoPlaces)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRouteIntoLeg)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRouteIntoStoredRoute)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// Each run as "clock/processor" ms, then the medians of both.
void printRuns(const char* what, const Runs& runs, const char* target)
{
    std::printf("%s\n   ", what);
    for (qsizetype i = 0; i < runs.wall.size(); ++i)
        std::printf(" %7.1f/%-7.1f", runs.wall[i], runs.cpu[i]);
    std::printf("   median %7.1f ms on the clock, %7.1f ms processor time%s\n", median(runs.wall), median(runs.cpu),
                target);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    std::printf("writing a %d-line and a %d-line route file...\n", kRouteLines, kStoredRouteLines);
    routeFile = writeRouteFile(QStringLiteral("track.txt"), kRouteLines);
    storedRouteFile = writeRouteFile(QStringLiteral("route.txt"), kStoredRouteLines);
    GLO::ASCI2 = routeFile;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nevery run, clock/processor time in ms:\n");
    printRuns("100,000 route lines read and converted:", routeRuns, " (target < 500 on the clock)");
    printRuns("the same file shown in the viewer:", viewerRuns, "");
    printRuns("10,000 waypoints loaded into places, committed:", waypointRuns, "");
    printRuns("100,000 route lines into a leg, final pass, committed:", legRuns, " (target: processor time <= 1000)");
    printRuns("99,000 route lines into a stored route, post-pass, committed:", storedRouteRuns,
              " (target: processor time <= 1000)");
    bench::figure(bench::overTarget(median(routeRuns.wall) >= 500 || median(legRuns.cpu) > 1000
                                    || median(storedRouteRuns.cpu) > 1000),
                  "reading %.1f ms; processor time into a leg %.1f ms, into a stored route %.1f ms (medians)",
                  median(routeRuns.wall), median(legRuns.cpu), median(storedRouteRuns.cpu));
    db::Store::instance().close();
    return 0;
}
