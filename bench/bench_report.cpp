// A report of 10,000 detail lines read from a table: the process reads the rows
// with its progress window up and lays out the page model, then the pages are
// written to a PDF file. Target: both together in under 2 s, with processor time
// at most half of it.

#include "figure.h"
#include "bench_timing.h"

#include "stop_on_message.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/print_port.h"
#include "platform/ui/report_process.h"
#include "platform/ui/report_renderer.h"
#include "platform/sys/process_memory.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <tuple>

// Declares a table of its own, fills it in build and times a listing of it, from reading the rows
// to the finished PDF. Listing lays out the pages, and KeepingPort, set as the print port, catches
// the document so that writePdf can work on it. The benchmark function leaves its figures in best,
// and main prints them once the benchmarks have run. Before that, main must set the data folder
// and the page layout and call build, so that filling the table is not timed.
db::Table INFORME{{.label = "INFORME", .prefix = "INF", .display = "Informe"}};
namespace INF {
db::Long CODIGO{INFORME, "CODIGO"};
db::String DESCRIPCION{INFORME, "DESCRIPCION", 130};
db::String LUGAR{INFORME, "LUGAR", 30};
db::Decimal PRECIO{INFORME, "PRECIO", 6, 2};
db::Date FECHA{INFORME, "FECHA"};
// build leaves CODIGO unset and relies on this key to number the rows.
db::Key PORCODIGO{INFORME, "PORCODIGO", "INF:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
}

namespace {

constexpr int kRows = 10000;

void build()
{
    INFORME.access().Open();
    if (INFORME.access().Records() == kRows)
        return;
    db::Transaction t;
    for (int i = 0; i < kRows; ++i) {
        INFORME.clear();
        // One description in five is long enough to take two lines.
        INF::DESCRIPCION = i % 5 ? QStringLiteral("Accesorio %1 Marca Modelo").arg(i)
                                 : QStringLiteral("Sonda de pesca con transductor de popa Marca%1 Modelo %1 de serie "
                                                  "Número de serie %1 largo").arg(i);
        INF::LUGAR = QStringLiteral("Cabina %1").arg(i % 7);
        // The amount is given in hundredths: row 9999 has 369,963 of them, a price of 3699.63.
        INF::PRECIO = db::Dec::fromUnits(i * 37, 2);
        INF::FECHA = 80000 + i % 3000;
        bench::mustHold(INFORME.access().Insert());
    }
    bench::mustHold(t.commit());
}

// Keeps the pages it is given instead of showing them.
class KeepingPort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override { kept = document; }
    void print(const ui::ReportDocument& document) override { kept = document; }
    bool setupPrinter(QPrinter&) override { return false; }
    // Holds only the latest document, so the PDF of one run must be written before the next
    // listing replaces it.
    ui::ReportDocument kept;
};

// A listing as the register's are: title, column headings, four columns with a
// wrapping description, a total, and the page footer.
class Listing : public ui::ReportProcess {
public:
    // The base class is constructed first, then detail_ and total_ add their bands to its report,
    // and only then does this body run, so it can fill both bands.
    Listing() : ReportProcess(QStringLiteral("ListadoDePrueba"), INFORME, QStringLiteral("Listado de prueba"))
    {
        view().setOrder(&INF::PORCODIGO);
        ui::Report& r = report();
        ui::Band& header = r.pageHeader();
        header.setHeight(22);
        header.text(0, 0, r.width(), r.title()).points(14).bold().centred();
        // The first entry spells out its tuple type, which fixes the element type for the braced
        // ones after it. The positions recur in the detail fields below and must change with them:
        // each column starts 2 units after the one before it ends, as 0 + 90 leads to 92.
        for (const auto& [x, width, text] : {std::tuple{0.0, 90.0, "Descripción"}, {92.0, 20.0, "Instalación"},
                                            {114.0, 44.0, "Ubicación"}, {160.0, 25.0, "Precio"}})
            header.text(x, 16, width, QString::fromUtf8(text)).bold();
        header.line(0, 20, r.width(), 20);
        ui::Band& footer = r.pageFooter();
        footer.setHeight(11);
        footer.line(0, 0, r.width(), 0);
        footer.printDate(0, 1.5, 40, QStringLiteral("@d06"));
        footer.pageNumber(r.width() - 40, 1.5, 40, QStringLiteral("@pHoja <<<#p"));
        footer.text(0, 6, r.width(), QStringLiteral("Producto")).italic().centred();
        detail_.setHeight(detail_.font().lineHeight() + 1);
        detail_.field(0, 0, 90, INF::DESCRIPCION, QStringLiteral("@s130")).wrap();
        detail_.field(92, 0, 20, INF::FECHA, QStringLiteral("@d06b"));
        detail_.field(114, 0, 44, INF::LUGAR, QStringLiteral("@s30")).wrap();
        detail_.field(160, 0, 25, INF::PRECIO, QStringLiteral("@n11.2b"));
        total_.text(0, 1, 158, QStringLiteral("Total:")).right();
        total_.sum(160, 1, 25, INF::PRECIO, QStringLiteral("@n11.2"));
    }

protected:
    bool takeRecord() override
    {
        // No record is filtered out here: each one taken sends the detail band once, with the
        // values then in the table's fields.
        report().detail(detail_);
        return true;
    }
    void endOfReport() override { report().print(total_); }

private:
    ui::Band& detail_ = report().addBand(4);
    ui::Band& total_ = report().addBand(6);
};

// The least of each figure over the runs.
struct Result {
    bench::Cost model = bench::kNoRunYet;
    bench::Cost pdf = bench::kNoRunYet;
    // Taken from the sum within one run, so it need not equal the two figures above added up: wall
    // times of 900 + 300 and 800 + 500 ms leave 800 and 300, but a total of 1200.
    bench::Cost total = bench::kNoRunYet;
    // The page count and the file size are not minimums; each run overwrites them, so the last one
    // stands.
    int pages = 0;
    qint64 bytes = 0;
};
Result best;

void BM_ReportOfTenThousandRows(benchmark::State& state)
{
    KeepingPort port;
    ui::setPrintPort(&port);
    const QString pdf = sys::dataPath(QStringLiteral("listado.pdf"));
    for (auto _ : state) {
        // Started before the listing is constructed, so setting up its bands counts towards the
        // model time.
        bench::Stopwatch watch;
        Listing listing;
        listing.run();
        const bench::Cost model = watch.elapsed();
        watch.restart();
        if (!ui::writePdf(port.kept, pdf))
            state.SkipWithError("the PDF could not be written");
        const bench::Cost written = watch.elapsed();
        // The costs are in milliseconds, while the benchmark library expects seconds.
        state.SetIterationTime((model.wall + written.wall) / 1000);
        best.model = bench::least(best.model, model);
        best.pdf = bench::least(best.pdf, written);
        best.total = bench::least(best.total, model + written);
        best.pages = port.kept.pageCount();
        best.bytes = QFileInfo(pdf).size();
    }
    // The port is a local object, so it is taken out of use before it is destroyed.
    ui::setPrintPort(nullptr);
}

BENCHMARK(BM_ReportOfTenThousandRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    sys::keepLargeBuffers();   // as the program starts: its PDFs are written so
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    ui::printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    std::printf("building %d rows...\n", kRows);
    build();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nreport of %d detail lines: %d pages, PDF of %lld KB\n", kRows, best.pages,
                static_cast<long long>(best.bytes / 1024));
    std::printf("read and laid out:      %s\n", bench::text(best.model).c_str());
    std::printf("PDF written:            %s\n", bench::text(best.pdf).c_str());
    std::printf("together:               %s  (target < 2000)%s\n", bench::text(best.total).c_str(),
                bench::verdict(best.total, 2000));
    bench::figure(bench::verdict(best.total, 2000), "%.1f ms (processor %.1f ms), %d pages", best.total.wall, best.total.processor, best.pages);
    // Closed while dir still exists, since the temporary folder that holds the data is removed
    // when main returns.
    db::Store::instance().close();
    return 0;
}
