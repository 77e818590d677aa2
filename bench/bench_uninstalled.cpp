// The uninstalled legs of the current boat among 20,000 legs of 1,000 boats (far
// beyond any fleet): the first screen of BrowsePatasDesinstaladas as it opens,
// painted. The current boat has 30 uninstalled legs; a third of every other boat's
// legs are uninstalled too, so the list must leave out many that pass its date
// filter. Target: under 50 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kBoats = 1000;
constexpr int kLegs = 20000;
constexpr int kEnginesPerBoat = 2;
constexpr int kCurrentUninstalled = 30;
constexpr int kRuns = 5;

// Boat 1 is the current one; the legs are spread over the engines of the others,
// and the current boat's 30 uninstalled ones among them.
qint32 build()
{
    BARCOS.access().Open();
    if (BARCOS.access().Records() == kBoats)
        return 1;
    db::Transaction t;
    QList<qint32> engines;
    for (int b = 1; b <= kBoats; ++b) {
        BARCOS.clear();
        BAR::NOMBRE = QStringLiteral("Barco %1").arg(b, 4, 10, QLatin1Char('0'));
        BAR::TIPOMOTOR = "P";
        BAR::ESTADOCPRA = "U";
        bench::mustHold(BARCOS.access().Insert());
        for (int e = 1; e <= kEnginesPerBoat; ++e) {
            MOTORES.clear();
            MOT::CODIDENT = BAR::CODIDENT.get();
            MOT::NROMOTOR = e;
            MOT::TIPOMOTOR = "P";
            MOT::TIPOCOMB = "D";
            bench::mustHold(MOTORES.access().Insert());
            engines << qint32(MOT::CODIDENTMOT.get());
        }
    }
    for (int i = 0; i < kLegs; ++i) {
        PATAS.clear();
        const int spacing = kLegs / kCurrentUninstalled;
        const bool current = i % spacing == 0 && i / spacing < kCurrentUninstalled;
        PAT::CODIDENTMOT = current ? engines[i % kEnginesPerBoat]
                                   : engines[kEnginesPerBoat + i % (engines.size() - kEnginesPerBoat)];
        PAT::NROMOTOR = 1;
        PAT::MARCA = QStringLiteral("Pata %1").arg(i);
        PAT::FECBAJA = current || i % 3 == 0 ? 80000 + i % 1000 : 0;
        bench::mustHold(PATAS.access().Insert());
    }
    bench::mustHold(t.commit());
    return 1;
}

double best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bench::bestOf(kRuns, prepare, step);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the fleet between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d legs of %d boats...\n", kLegs, kBoats);
    GLO::NROINTERNO = build();
    GLO::NOMBRE = "Barco 0001";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    ui::ListWindow* w = nullptr;
    const auto open = [&] {
        ui::startProcedure(QStringLiteral("BrowsePatasDesinstaladas"), &area);
        w = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
        w->repaint();
    };
    const auto close = [&] {
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    const double ms = best(close, open);
    const qint64 listed = w->list().view().count();
    std::printf("first screen of BrowsePatasDesinstaladas, painted (best of %d): %.1f ms  (%lld legs listed)%s\n",
                kRuns, ms, static_cast<long long>(listed), ms < 50 ? "" : "  OVER TARGET");
    bench::figure(bench::overTarget(ms >= 50), "%.1f ms", ms);
    close();
    db::Store::instance().close();
    return 0;
}
