// The general cost listing over a long history: ten seasons of voyages (20,000 legs
// with their fuel), 100,000 expenses and 50,000 works of the current boat, an
// engine with a leg and parts, and as many expenses and works of another boat.
// The first window's chain over the whole history with every listing ticked:
// the loaders once, then each listing to its preview (its pages laid out).
// Target: each listing under 2 s, the loaders included in the first, with
// processor time at most half of it.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"

#include "data/dictionary.h"
#include "expenses/cost_request.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/print_port.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kExpenses = 100000;
constexpr int kWorks = 50000;
constexpr int kRuns = 3;

// The preview, as the owner sees it once its pages are laid out.
class CountingPort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override
    {
        pages = document.pageCount();
        rows = int(document.rows.size());
    }
    void print(const ui::ReportDocument&) override {}
    bool setupPrinter(QPrinter&) override { return false; }
    int pages = 0;
    int rows = 0;
};

void build(const bench::TenSeasons& seasons)
{
    GASTOS.access().Open();
    if (GASTOS.access().Records() >= kExpenses)
        return;
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = "Gaviota";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    bench::mustHold(BARCOS.access().Insert());
    const qint32 other = qint32(BAR::CODIDENT.get());
    MOTORES.clear();
    MOT::CODIDENT = seasons.boat;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::MARCA = "Volvo";
    MOT::FECINSTALA = seasons.firstDay + 10;
    MOT::PRECIO = db::Dec(25000);
    bench::mustHold(MOTORES.access().Insert());
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    PAT::FECINSTALA = seasons.firstDay + 11;
    PAT::PRECIO = db::Dec(4000);
    bench::mustHold(PATAS.access().Insert());
    const qint32 leg = qint32(PAT::CODIDENTPAT.get());
    for (int i = 0; i < 20; ++i) {
        PARTES.clear();
        PAR::CODIDENTMOT = engine;
        PAR::CODIDENTPAT = i % 2 ? leg : 0;
        PAR::MARCA = "Parte";
        PAR::FECINSTALA = seasons.firstDay + 20 + i * 100;
        PAR::PRECIO = db::Dec(100 + i);
        bench::mustHold(PARTES.access().Insert());
    }
    const qint32 span = seasons.lastDay - seasons.firstDay;
    for (int i = 0; i < 2 * kExpenses; ++i) {
        GASTOS.clear();
        GSA::CODIDENT = i % 2 ? other : seasons.boat;
        GSA::FECHA = seasons.firstDay + qint32(qint64(i / 2) * span / kExpenses);
        GSA::DESCRIPCION = QStringLiteral("Gasto %1").arg(i);
        GSA::PRECIO = db::Dec::fromUnits(500 + i % 991, 2);
        GSA::TIPOGASTO = 2 + i % 5;
        if (i % 7 == 0)
            GSA::CODIDENTMOT = engine;
        bench::mustHold(GASTOS.access().Insert());
    }
    // a work names its contractor by a name the suppliers have
    PROVEEDOR.clear();
    PRV::RAZSOC = "Astillero Sur";
    (void)Access::PROVEEDOR.Insert();
    for (int i = 0; i < 2 * kWorks; ++i) {
        TRABAJOS.clear();
        TRA::CODIDENT = i % 2 ? other : seasons.boat;
        TRA::FECHA = seasons.firstDay + qint32(qint64(i / 2) * span / kWorks);
        TRA::DESCRIPCION = QStringLiteral("Trabajo %1").arg(i);
        TRA::PRECIO = db::Dec::fromUnits(1000 + i % 977, 2);
        TRA::PROVEEDOR = "Astillero Sur";
        TRA::OBSERVACION = i % 10 ? "" : "Notas del trabajo";
        if (i % 5 == 0)
            TRA::CODIDENTPAT = leg;
        bench::mustHold(TRABAJOS.access().Insert());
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
    // BENCH_DATA keeps the history between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building ten seasons of voyages, %d expenses and %d works of the current boat and of another...\n",
                kExpenses, kWorks);
    const bench::TenSeasons seasons = bench::buildTenSeasons();
    build(seasons);
    GLO::NROINTERNO = seasons.boat;
    GLO::NOMBRE = "Alondra";
    GLO::UNIVOL = "Lts";
    CountingPort port;
    ui::setPrintPort(&port);

    stats::CostRunParameters p;
    p.from = seasons.firstDay;
    p.to = seasons.lastDay;
    p.boat = seasons.boat;
    p.byDate = true;
    p.byClass = true;
    p.summaryTable = true;
    p.detailedTable = true;
    p.title = QStringLiteral("Listado completo de gastos");
    p.volumeUnit = QStringLiteral("Lts");
    const expenses::CostChain chain = expenses::costChain(stats::CostChainKind::General, p);
    const char* const names[] = {"  fuel", "  purchases", "  expenses", "  works", "  listing by date",
                                 "  listing by class", "  cost table", "  cost table by task",
                                 "  percentages", "  suppliers"};
    constexpr int kLoaders = 4;
    QList<bench::Cost> best(chain.steps.size(), bench::kNoRunYet);
    qsizetype rows = 0;
    for (int r = 0; r < kRuns; ++r) {
        stats::CostRun run(p);
        for (qsizetype i = 0; i < chain.steps.size(); ++i)
            best[i] = bench::least(best[i], bench::costOf([&] { chain.steps[i](run); }));
        rows = run.size();
    }
    bench::Cost loaders;
    for (int i = 0; i < kLoaders; ++i) {
        loaders += best[i];
        std::printf("%-50s %s\n", names[i], bench::text(best[i]).c_str());
    }
    std::printf("%-50s %s  (%lld cost rows)\n", "DatosGastosCompleto loaders", bench::text(loaders).c_str(),
                static_cast<long long>(rows));
    bench::Slowest slowest;
    bench::Marks marks;
    for (qsizetype i = kLoaders; i < chain.steps.size(); ++i) {
        // the first listing waits for the loaders too
        const bench::Cost cost = i == kLoaders ? best[i] + loaders : best[i];
        const char* name = i < 10 ? names[i] : "  step";
        std::printf("%-50s %s%s\n", name, bench::text(cost).c_str(), marks.add(bench::verdict(cost, 2000)));
        slowest.add(name + 2, cost.wall);   // past the indent
    }
    bench::figure(marks.worst(), "slowest listing %.0f ms (%s)", slowest.milliseconds(), slowest.what());
    ui::setPrintPort(nullptr);
    db::Store::instance().close();
    return 0;
}
