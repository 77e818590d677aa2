// "Cuadro porcentual" of the statistics window over ten seasons: 2,000 voyages
// (20,000 legs with their fuel, 50,000 logbook entries), 5,000 works, 10,000
// sundry expenses and the boat's priced components. The chain from the press of
// the button to the preview of the percentage report, then on to the preview of
// the supplier report; the period's voyage reports and the comparative table of
// voyages and costs. Target: under 1 s to each preview, with processor time at
// most half of it.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "stats/statistics_chain.h"
#include "voyages/keln3.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 3;

// Notes when each preview opens, its pages laid out.
class TimingPort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override
    {
        at << clock.elapsed();
        rows << int(document.rows.size());
        clock.restart();
    }
    void print(const ui::ReportDocument&) override {}
    bool setupPrinter(QPrinter&) override { return false; }
    bench::Stopwatch clock;
    QList<bench::Cost> at;
    QList<int> rows;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the seasons between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building ten seasons of voyages, works and expenses...\n");
    const bench::TenSeasons seasons = bench::buildTenSeasons();
    GLO::NROINTERNO = seasons.boat;
    GLO::UNIVOL = "Lts";
    TimingPort port;
    ui::setPrintPort(&port);

    bench::Cost toPercentages = bench::kNoRunYet, toSuppliers = bench::kNoRunYet;
    qsizetype rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        port.at.clear();
        port.clock.restart();
        rows = stats::runCostStatistics(seasons.firstDay, seasons.lastDay, seasons.boat).size();
        if (port.at.size() == 2) {
            toPercentages = bench::least(toPercentages, port.at[0]);
            toSuppliers = bench::least(toSuppliers, port.at[1]);
        }
    }
    bench::Slowest slowest;
    bench::Marks marks;
    const auto line = [&slowest, &marks](const char* what, const bench::Cost& cost, const QString& detail) {
        slowest.add(QByteArray(what).trimmed().toStdString(), cost.wall);
        std::printf("%-62s %s  %s%s\n", what, bench::text(cost).c_str(), qPrintable(detail),
                    marks.add(bench::verdict(cost, 1000)));
    };
    line("Cuadro porcentual: the chain to the percentage preview", toPercentages,
         QStringLiteral("(%1 cost rows, %2 export rows)").arg(rows).arg(port.rows.value(0)));
    line("  then to the supplier preview", toSuppliers, QStringLiteral("(%1 export rows)").arg(port.rows.value(1)));

    KELN3::MOD::DESDE = seasons.firstDay;
    KELN3::MOD::HASTA = seasons.lastDay;
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
    const std::pair<const char*, const char*> reports[] = {
        {"ImprimirEstadTravC", "Registros de consumos of the ten seasons to its preview"},
        {"ImprimirResumenTravesias", "Resúmen de travesías of the ten seasons to its preview"},
        {"ImprimirResumenTravesiasDeta", "  detailed by legs, to its preview"},
        {"ResumenComparativoAnual", "Resumen comparativo of the ten seasons to its preview"}};
    for (const auto& [procedure, what] : reports) {
        bench::Cost best = bench::kNoRunYet;
        for (int run = 0; run < kRuns; ++run) {
            port.at.clear();
            port.rows.clear();
            port.clock.restart();
            ui::callProcedure(QString::fromLatin1(procedure));
            if (port.at.size() == 1)
                best = bench::least(best, port.at[0]);
        }
        line(what, best, QStringLiteral("(%1 rows)").arg(port.rows.value(0)));
    }
    bench::figure(marks.worst(), "slowest %.1f ms (%s)", slowest.milliseconds(), slowest.what());
    ui::setPrintPort(nullptr);
    db::Store::instance().close();
    return 0;
}
