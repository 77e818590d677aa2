// GPS text files. First figure: a generated 100,000-line route file read through its
// text table, every line cut into its nine fields and converted into a route
// point's fields, nothing written (target: under 0.5 s). Beside it: the same file
// shown in the import window's viewer, and a 10,000-line waypoint file loaded into
// places. Second figure: the same route file loaded into a leg's route points, the
// final pass over the distances included and committed. Third figure: a
// 99,000-line route file loaded into an empty stored route, its post-pass included
// and committed. Beside each load, taking turns with it, raw SQLite inserts the same
// rows (as the load left them) into the same table with the same indexes, on a
// database made as the program makes its own, in one transaction. Each load's
// target: its processor time at most twice raw SQLite's (processor time, so that it
// holds on a machine busy with other work, where the clock runs on regardless).
// Every run prints its time on the clock and its processor time side by side.
#include "figure.h"
#include "testsupport/version_now.h"
#include "stop_on_message.h"
#include "places/gps_load.h"
#include "places/gps_waypoints.h"
#include "places/leg_route_import.h"
#include "routes/gps_route_import.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/text_file_viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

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
Runs rawLegRuns;           // the same rows inserted the plainest way
Runs rawStoredRouteRuns;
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
        const LoadOutcome outcome = runLoad(*load, {.half = &waypointHalf(), .mode = Mode::Separated, .settings = test::versionNow(Access::GPSWPOIN)}, &counts);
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

// The rows a load wrote into a table, as the database holds them, and the table as
// the program made it: what raw SQLite then inserts.
class RawInsert {
public:
    ~RawInsert() { clear(); }

    // Taken from the data folder's database once the load is committed and closed.
    bool take(const QString& database, const QString& table)
    {
        clear();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        db::registerCollation(db);
        // the table first, then its indexes, as the store made them
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE tbl_name=?1 AND sql IS NOT NULL ORDER BY type<>'table'",
                           -1, &s, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            schema_ << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        // every column but the row number, which the insert gives as the program's does
        QStringList columns;
        sqlite3_prepare_v2(db, QByteArray("PRAGMA table_info(" + db::quoted(table).toUtf8() + ")").constData(), -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (column != QLatin1String("_row"))
                columns << db::quoted(column);
        }
        sqlite3_finalize(s);
        QStringList parameters;
        for (qsizetype i = 1; i <= columns.size(); ++i)
            parameters << QStringLiteral("?%1").arg(i);
        insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoted(table), columns.join(QLatin1String(", ")), parameters.join(QLatin1String(", ")))
                      .toUtf8();
        sqlite3_prepare_v2(db,
                           QStringLiteral("SELECT %1 FROM %2 ORDER BY _row").arg(columns.join(QLatin1String(", ")),
                                                                                 db::quoted(table)).toUtf8().constData(),
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row(columns.size());
            for (qsizetype i = 0; i < columns.size(); ++i)
                row[i] = sqlite3_value_dup(sqlite3_column_value(s, int(i)));
            rows_.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return !schema_.isEmpty() && !rows_.empty();
    }

    qsizetype rows() const { return qsizetype(rows_.size()); }

    // A new database in `folder`, made as the store makes its own (UTF-16 texts, the
    // keys' collation, WAL with synchronous FULL, the same page cache), holding the
    // table and its indexes; the rows then inserted in one transaction, timed with
    // its commit. False when a statement was refused.
    bool run(const QString& folder, Runs& runs) const
    {
        const QString path = folder + QStringLiteral("/raw.db");
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        db::registerCollation(db);
        bool ok = true;
        const auto exec = [&](const QByteArray& sql) {
            ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        };
        exec("PRAGMA encoding='UTF-16le'");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA cache_size=-" + QByteArray::number(db::Store::kCacheKiB));
        for (const QByteArray& sql : schema_)
            exec(sql);
        RunClock clock;
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, insert_.constData(), -1, &s, nullptr);
        for (const std::vector<sqlite3_value*>& row : rows_) {
            for (size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(s, int(i + 1), row[i]);
            ok = sqlite3_step(s) == SQLITE_DONE && ok;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
        clock.stop(runs);
        sqlite3_close(db);
        return ok;
    }

private:
    void clear()
    {
        for (std::vector<sqlite3_value*>& row : rows_)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
        rows_.clear();
        schema_.clear();
    }

    QList<QByteArray> schema_;
    QByteArray insert_;
    std::vector<std::vector<sqlite3_value*>> rows_;
};

RawInsert rawLeg;
RawInsert rawStoredRoute;

// The load of the whole file, its final pass and commit timed; then the rows it
// wrote are taken (the first time) and inserted raw, the two sides taking turns
// at going first.
void timeRouteLoad(benchmark::State& state, places::gps::Load& load, Runs& runs, qint64 lines, RawInsert& raw,
                   Runs& rawRuns)
{
    using namespace places::gps;
    const QString folder = sys::dataFolder();
    const bool rawFirst = raw.rows() > 0 && runs.wall.size() % 2 == 1;
    if (rawFirst && !raw.run(folder, rawRuns))
        state.SkipWithError("raw SQLite refused the rows");
    LoadCounts counts;
    RunClock clock;
    const LoadOutcome outcome = runLoad(load, {.half = &routeHalf(), .mode = Mode::Separated, .settings = test::versionNow(Access::GPSWPOIN)}, &counts);
    state.SetIterationTime(clock.stop(runs) / 1000);
    if (outcome != LoadOutcome::Kept || counts.added != lines)
        state.SkipWithError("the route was not loaded");
    db::Store::instance().close();
    if (raw.rows() == 0 && !raw.take(sys::dataPath(QString::fromLatin1(db::Store::kDatabaseFile)), load.table().label()))
        state.SkipWithError("the rows loaded could not be read");
    if (!rawFirst && !raw.run(folder, rawRuns))
        state.SkipWithError("raw SQLite refused the rows");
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
        timeRouteLoad(state, load, legRuns, kRouteLines, rawLeg, rawLegRuns);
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
        timeRouteLoad(state, load, storedRouteRuns, kStoredRouteLines, rawStoredRoute, rawStoredRouteRuns);
    }
}

BENCHMARK(BM_ReadAndConvertRouteLines)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowRouteFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWaypointsIntoPlaces)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRouteIntoLeg)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRouteIntoStoredRoute)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    printRuns("100,000 route lines into a leg, final pass, committed:", legRuns, "");
    printRuns("  the same rows inserted by raw SQLite, committed:", rawLegRuns, "");
    printRuns("99,000 route lines into a stored route, post-pass, committed:", storedRouteRuns, "");
    printRuns("  the same rows inserted by raw SQLite, committed:", rawStoredRouteRuns, "");
    // each load against raw SQLite, processor time, medians: at most 2
    const auto ratio = [](const Runs& load, const Runs& raw) {
        return median(raw.cpu) > 0 ? median(load.cpu) / median(raw.cpu) : 0.0;
    };
    const double legRatio = ratio(legRuns, rawLegRuns);
    const double storedRouteRatio = ratio(storedRouteRuns, rawStoredRouteRuns);
    std::printf("processor time against raw SQLite: into a leg %.2f, into a stored route %.2f (target <= 2)\n", legRatio,
                storedRouteRatio);
    bench::figure(bench::overTarget(median(routeRuns.wall) >= 500 || legRatio > 2 || storedRouteRatio > 2),
                  "reading %.1f ms; processor time into a leg %.1f ms (%.2f times raw SQLite), into a stored route "
                  "%.1f ms (%.2f times) (medians)",
                  median(routeRuns.wall), median(legRuns.cpu), legRatio, median(storedRouteRuns.cpu), storedRouteRatio);
    db::Store::instance().close();
    return 0;
}
