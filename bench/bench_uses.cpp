// The uses of one generator with 20,000 uses over 20 years, among 200,000 uses of
// 100 secondary engines: the first screen of BrowseusoMotSec as it opens (this
// month's uses) and after "Historial hasta hoy" (every use to today), painted; and
// a use saved with its engine's counter in one transaction. Targets: 20 ms for
// each screen, 10 ms for a save.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "boats/engine_uses.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEngines = 100;
constexpr int kUses = 200000;
constexpr int kListedUses = 20000;   // of engine 1
constexpr int kYears = 20;
constexpr int kRuns = 5;

// Engine 1 is the one listed, with 20,000 uses spread over 20 years to today; the
// other uses are of the other engines, over the same years.
void build()
{
    MOTORSEC.access().Open();
    USOMOTSE.access().Open();
    if (USOMOTSE.access().Records() >= kUses)
        return;
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = QStringLiteral("Alondra");
    BAR::TIPOMOTOR = "I";
    BAR::ESTADOCPRA = "U";
    bench::mustHold(BARCOS.access().Insert());
    for (int e = 1; e <= kEngines; ++e) {
        MOTORSEC.clear();
        MTS::CODIDENT = BAR::CODIDENT.get();
        MTS::TIPOCOMB = "D";
        MTS::MARCA = QStringLiteral("Generador %1").arg(e);
        bench::mustHold(MOTORSEC.access().Insert());
    }
    const qint32 today = db::today();
    const qint64 days = 365LL * kYears;
    for (int i = 0; i < kUses; ++i) {
        USOMOTSE.clear();
        const bool listed = i < kListedUses;
        UMS::CODIDENTSEC = listed ? 1 : 2 + i % (kEngines - 1);
        UMS::FECHA = today - qint32(listed ? i * days / kListedUses : (i - kListedUses) * days / (kUses - kListedUses));
        UMS::HSUSO = db::Dec::fromUnits(150, 2);
        UMS::DESCRIPCION = QStringLiteral("Uso %1").arg(i);
        bench::mustHold(USOMOTSE.access().Insert());
    }
    bench::mustHold(t.commit());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the uses between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d uses of %d engines...\n", kUses, kEngines);
    build();

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    ui::ListWindow* w = nullptr;
    const auto open = [&] {
        MOTORSEC.clear();
        MTS::CODIDENTSEC = 1;
        MOTORSEC.access().Fetch(MTS::PORCODINTERNO);
        ui::startProcedure(QStringLiteral("BrowseusoMotSec"), &area);
        w = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
        w->repaint();
    };
    const auto close = [&] {
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    const double opening = bench::bestOf(kRuns, close, open);
    const qint64 thisMonth = w->list().view().count();
    QAbstractButton* history = nullptr;
    const auto reopen = [&] {
        close();
        open();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("Historial hasta hoy"))
                history = b;
    };
    const double whole = bench::bestOf(kRuns, reopen, [&] {
        history->click();
        w->repaint();
    });
    const qint64 listed = w->list().view().count();
    close();

    // the form pre-adds the new use as it opens; OK writes it with the counter
    const auto prime = [] {
        USOMOTSE.clear();
        bench::mustHold(USOMOTSE.access().PrimeAutoInc());
    };
    const double save = bench::bestOf(kRuns, prime, [] {
        UMS::CODIDENTSEC = 1;
        UMS::FECHA = db::today();
        UMS::HSUSO = db::Dec::fromUnits(250, 2);
        bench::mustHold(boats::saveEngineUse({}, [] { return USOMOTSE.access().Insert() == sys::Benign; }));
    });
    std::printf("first screen of BrowseusoMotSec, this month (best of %d): %.1f ms  (%lld uses)%s\n", kRuns, opening,
                static_cast<long long>(thisMonth), opening < 20 ? "" : "  OVER TARGET");
    std::printf("first screen after \"Historial hasta hoy\" (best of %d): %.1f ms  (%lld uses)%s\n", kRuns, whole,
                static_cast<long long>(listed), whole < 20 ? "" : "  OVER TARGET");
    std::printf("a use saved with its counter (best of %d): %.2f ms%s\n", kRuns, save, save < 10 ? "" : "  OVER TARGET");
    bench::figure(bench::overTarget(opening >= 20 || whole >= 20 || save >= 10), "screens %.1f and %.1f ms; a save %.2f ms",
                  opening, whole, save);
    db::Store::instance().close();
    return 0;
}
