// The main program's start-up on a data folder in use: 10 boats, 5,000 rows of
// maintenance plan, 1,000 obligations. In this process: from the opening of the
// data to the frame's first paint (settings, current boat, overdue scan,
// wallpaper, menus, status bar), and to a usable frame with the start-up alert
// open and painted. Then the real kelnmain launched as a process on that folder:
// from the launch to its first paint and to a usable frame (library loading, the
// lock and the first frame included), beside a bare Qt window launched the same
// way as the floor. Targets: the first paint in under 300 ms, and the launched
// program's first paint within 1.25 times the floor's.

#include "figure.h"
#include "stop_on_message.h"
#include "data/dictionary.h"
#include "data/keln1.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/ini_manager.h"
#include "platform/ui/window.h"
#include "shell/menu_kelni.h"
#include "shell/program.h"

#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kBoats = 10;
constexpr int kPlanRows = 5000;
constexpr int kObligations = 1000;

void build(const QString& folder)
{
    // the current boat's photo, as a camera leaves it
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(30, 90, 140));
    {
        QPainter p(&photo);
        p.setBrush(Qt::white);
        p.drawEllipse(1200, 800, 1600, 1400);
    }
    photo.save(folder + QStringLiteral("/barco.jpg"), "JPG", 90);

    const qint32 today = db::today();
    BARCOS.access().Open();   // the database open, so that one transaction holds every row
    db::Transaction t;
    for (int b = 1; b <= kBoats; ++b) {
        BARCOS.clear();
        BAR::NOMBRE = QStringLiteral("Barco %1").arg(b);
        BAR::MARCA = "Beneteau";
        BAR::MODELO = "Oceanis";
        BAR::ESTADOCPRA = "N";
        BAR::TIPOMOTOR = "V";
        BAR::FOTO = b == 1 ? "barco.jpg" : "";
        BAR::HSACTUAL = db::Dec(1200);
        BAR::KMACTUALES = db::Dec(30000);
        bench::mustHold(Access::BARCOS.Insert());
    }
    for (int i = 0; i < kPlanRows; ++i) {
        PROGMANT.clear();
        PRO::CODIDENT = 1 + i % kBoats;
        PRO::CODIDENTTAM = 1 + i % 40;
        // one task in ten is overdue, by date, hours or distance
        const bool late = i % 10 == 0;
        PRO::PROXFECHA = today + (late ? -(i % 60) - 1 : (i % 300) + 1);
        PRO::PORHSUSO = i % 3 == 0 ? 100 : 0;
        PRO::PROXHSUSO = 1300;
        PRO::PORKMUSO = i % 4 == 0 ? 500 : 0;
        PRO::PROXKMUSO = 31000;
        bench::mustHold(Access::PROGMANT.Insert());
    }
    for (int i = 0; i < 40; ++i) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QStringLiteral("Tarea de mantenimiento %1").arg(i + 1);
        bench::mustHold(Access::TAREMANT.Insert());
    }
    for (int i = 0; i < kObligations; ++i) {
        OBLIGACI.clear();
        OBL::TIPO = 1;
        OBL::CODIDENT = 1 + i % kBoats;
        OBL::FECHA = today - 700 + i;
        OBL::SALDO = db::Dec(100 + i);
        OBL::ESTADO = i % 3 == 0 ? "" : "X";
        OBL::OBSERVACION = QStringLiteral("Obligación %1").arg(i);
        bench::mustHold(Access::OBLIGACI.Insert());
    }
    INICIAL.clear();
    INI::NROINTERNO = 1;
    INI::NOMBRE = "Barco 1";
    INI::VERTARPRG = "S";
    bench::mustHold(Access::INICIAL.Insert());
    bench::mustHold(t.commit());
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
}

struct Result {
    double firstPaint = 1e9;
    double usable = 1e9;
    double firstRun = 0;   // the first start, which also writes the overdue marks
};
Result best;

void BM_StartUpToTheFrame(benchmark::State& state)
{
    bool first = true;
    for (auto _ : state) {
        // as a new process finds it: the data closed, globals and buffers blank
        db::Store::instance().close();
        KELN1::clearGlobalsAndBuffers();
        bool alertUp = false;
        ui::Window::setShownHook([&](ui::Window* w) {
            if (w->procedureName() == QLatin1String("WindowTareaProgAtra"))
                alertUp = true;
        });
        QElapsedTimer timer;
        timer.start();
        shell::MenuKelni frame;
        if (!frame.startUp())
            state.SkipWithError("start-up failed");
        frame.resize(1280, 800);
        frame.show();
        frame.repaint();
        const double painted = double(timer.nsecsElapsed()) / 1e6;
        while (!alertUp)
            QApplication::processEvents();
        QApplication::processEvents();
        const double usable = double(timer.nsecsElapsed()) / 1e6;
        ui::Window::setShownHook({});
        state.SetIterationTime(painted / 1000);
        if (first)
            best.firstRun = painted;
        first = false;
        best.firstPaint = qMin(best.firstPaint, painted);
        best.usable = qMin(best.usable, usable);
    }
}

BENCHMARK(BM_StartUpToTheFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Launches on a machine that other work shares scatter by a third: medians of
// fifteen a side make the ratio steadier from run to run.
constexpr int kLaunches = 15;

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Launch {
    std::vector<double> painted;   // ms from the launch to the first paint
    std::vector<double> usable;    // ... to the first moment with nothing left to do
};

// Launches a program with the probe loaded into it and reads when it painted and
// when it was usable; the probe then ends it.
bool launch(const QString& program, const QStringList& arguments, Launch& into)
{
    const QString bin = QCoreApplication::applicationDirPath();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), bin + QStringLiteral("/libstartup_probe.so"));
    process.setProcessEnvironment(environment);
    const long long start = now();
    process.start(bin + QLatin1Char('/') + program, arguments);
    const bool finished = process.waitForFinished(60000);
    long long painted = 0;
    long long usable = 0;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 3 && words[0] == "probe")
            (words[1] == "painted" ? painted : usable) = words[2].toLongLong();
    }
    if (!finished || painted == 0 || usable == 0) {
        std::fprintf(stderr, "%s", process.readAllStandardError().constData());
        return false;
    }
    into.painted.push_back(double(painted - start) / 1e6);
    into.usable.push_back(double(usable - start) / 1e6);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    QDir::setCurrent(dir.path());
    std::printf("building %d boats, %d plan rows, %d obligations...\n", kBoats, kPlanRows, kObligations);
    build(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nstart-up on %d boats, %d plan rows, %d obligations\n", kBoats, kPlanRows, kObligations);
    std::printf("first start (writes the overdue marks): %8.1f ms\n", best.firstRun);
    std::printf("to the frame's first paint:             %8.1f ms (target < 300)\n", best.firstPaint);
    std::printf("to a usable frame, the alert painted:   %8.1f ms\n", best.usable);
    db::Store::instance().close();

    // The real program as the user starts it, turn about with the bare window.
    Launch program;
    Launch floor;
    for (int run = 0; run < kLaunches; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool isProgram = (run + side) % 2 == 0;
            const bool ok = isProgram ? launch(QStringLiteral("kelnmain"), {QStringLiteral("--data"), dir.path()}, program)
                                      : launch(QStringLiteral("startup_floor"), {}, floor);
            if (!ok) {
                std::fprintf(stderr, "%s did not report its start\n", isProgram ? "kelnmain" : "startup_floor");
                return 1;
            }
        }
    }
    std::printf("\nlaunched as a process, medians of %d launches (ms)   first paint   usable\n", kLaunches);
    std::printf("kelnmain on the same data folder                  %11.1f %8.1f\n", bench::median(program.painted),
                bench::median(program.usable));
    std::printf("bare Qt window (the floor)                        %11.1f %8.1f\n", bench::median(floor.painted),
                bench::median(floor.usable));
    const double againstFloor = bench::median(program.painted) / bench::median(floor.painted);
    std::printf("kelnmain's first paint against the floor's: %.2f times (target <= 1.25)\n", againstFloor);
    bench::figure(bench::overTarget(best.firstPaint >= 300 || againstFloor > 1.25), "first paint %.1f ms; the launch %.2f times the floor", best.firstPaint, againstFloor);
    return 0;
}
