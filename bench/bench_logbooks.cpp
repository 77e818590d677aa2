// The printed logbook of ten seasons (2,000 voyages, 20,000 legs, 50,000 entries):
// the period's logbook ("Bitácora completa" of the logbook window, the printed
// logbook of the period) and the complete logbook of the 2,000 voyages chosen
// (the voyage listings' "Bitácora completa"), each from the call to the first page
// painted in the real preview (which opens on the first pages laid out), and from
// the call to a PDF written whole. Each case
// runs in a process of its own, so that its peak memory is its own.
// Targets: the first page in under 2 s; a PDF in under 10 s; every case under
// 300 MB at its peak.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "platform/sys/process_memory.h"
#include "voyages/keln3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <tuple>

namespace {

constexpr int kRuns = 2;
constexpr double kFirstPageTarget = 2000;   // ms
constexpr double kPdfTarget = 10000;        // ms
constexpr double kMemoryTarget = 300;       // MB

// The peak of the process's memory so far, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// Takes a report as it reaches its preview: either the real preview, closed once it
// has painted its first page, or a PDF written from its pages.
class CasePort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>& commands) override
    {
        pages = document.pageCount();
        laidOut = clock.elapsed();
        if (!pdf.isEmpty()) {
            written = ui::writePdf(document, pdf);
            return;
        }
        closeOnceShown();
        ui::DialogPrintPort().preview(document, commands);
    }
    // The preview opens on the first pages, the rest laid out behind it; a PDF
    // waits for the last page.
    bool opensEarly() const override { return pdf.isEmpty(); }
    void previewGrowing(const ui::ReportDocument& document, const QList<ui::PreviewCommand>& commands,
                        ui::GrowingLayout& layout) override
    {
        pages = document.pageCount();
        laidOut = clock.elapsed();
        closeOnceShown();
        ui::DialogPrintPort().previewGrowing(document, commands, layout);
    }
    void print(const ui::ReportDocument&) override {}
    bool setupPrinter(QPrinter&) override { return false; }

    // The preview painted as the screen would paint it, then closed.
    void closeOnceShown()
    {
        QTimer::singleShot(0, [this] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                static_cast<void>(shown->grab());
                written = true;
                shown->close();
            }
        });
    }

    QString pdf;   // empty: the preview
    bench::Stopwatch clock;
    bench::Cost laidOut;
    int pages = 0;
    bool written = false;
};

// One case, in this process: its figures on one line of standard output.
int runCase(const QString& folder, const QString& which, const QString& to)
{
    sys::setDataFolder(folder);
    const bench::TenSeasons seasons = bench::buildTenSeasons();
    GLO::NROINTERNO = seasons.boat;
    GLO::NOMBRE = "Diez temporadas";
    const double before = peakMegabytes();
    CasePort port;
    if (to == QLatin1String("pdf"))
        port.pdf = QDir(folder).filePath(QStringLiteral("bitacora.pdf"));
    ui::setPrintPort(&port);
    port.clock.restart();
    if (which == QLatin1String("period")) {
        KELN3::MOD::DESDE = seasons.firstDay;
        KELN3::MOD::HASTA = seasons.lastDay;
        ui::callProcedure(QStringLiteral("ImprimirBitacoraNuevaC"));
    } else {
        // the listing runs over the settings' one record, which the program makes as it starts
        if (Access::INICIAL.Records() == 0) {
            INICIAL.clear();
            bench::mustHold(Access::INICIAL.Insert());
        }
        GLO::QUETRAV.clear();
        GLO::QUETRAV.setTitle(QStringLiteral("Las travesías de diez temporadas"));
        VIAJESCAB.clear();
        Access::VIAJESCAB.Open();
        for (Access::VIAJESCAB.SetRecordOrder(); Access::VIAJESCAB.Next() == sys::Benign;)
            GLO::QUETRAV.add(qint32(VCB::CODIDENTVIAJE.get()));
        port.clock.restart();
        ui::callProcedure(QStringLiteral("ListTravSeldeBitacoraCompleta"));
    }
    const bench::Cost total = port.clock.elapsed();
    ui::setPrintPort(nullptr);
    const qint64 bytes = port.pdf.isEmpty() ? 0 : QFileInfo(port.pdf).size();
    std::printf("%.1f %.1f %.1f %.1f %d %d %.1f %.1f %lld\n", total.wall, total.processor, port.laidOut.wall,
                port.laidOut.processor, port.pages, port.written ? 1 : 0, before, peakMegabytes(), bytes);
    db::Store::instance().close();
    return 0;
}

struct Figures {
    bench::Cost total = bench::kNoRunYet;
    bench::Cost laidOut = bench::kNoRunYet;
    int pages = 0;
    bool written = true;
    double before = 0;
    double peak = 0;
    qint64 bytes = 0;
};

Figures measure(const QString& self, const QString& folder, const char* which, const char* to)
{
    Figures f;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {QStringLiteral("--case"), QString::fromLatin1(which), QString::fromLatin1(to), folder});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::printf("%s to its %s: the run failed\n", which, to);
            f.written = false;
            return f;
        }
        const QStringList n = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (n.size() < 9) {
            f.written = false;
            return f;
        }
        f.total = bench::least(f.total, {n[0].toDouble(), n[1].toDouble()});
        f.laidOut = bench::least(f.laidOut, {n[2].toDouble(), n[3].toDouble()});
        f.pages = n[4].toInt();
        f.written = f.written && n[5] == QLatin1String("1");
        f.before = n[6].toDouble();
        f.peak = qMax(f.peak, n[7].toDouble());
        f.bytes = n[8].toLongLong();
    }
    return f;
}

// A peak over its target is a figure over its target too.
const char* memoryVerdict(bench::Marks& marks, double megabytes)
{
    return marks.add(megabytes >= kMemoryTarget ? "  MEMORY OVER TARGET" : "");
}

} // namespace

int main(int argc, char** argv)
{
    sys::keepLargeBuffers();   // as the program starts: its PDFs are written so
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--case"))
        return runCase(arguments[4], arguments[2], arguments[3]);

    QTemporaryDir dir;
    // BENCH_DATA keeps the seasons between runs.
    const QString folder = qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path();
    sys::setDataFolder(folder);
    std::printf("building ten seasons of voyages...\n");
    bench::buildTenSeasons();
    db::Store::instance().close();

    bench::Marks marks;
    std::string cases;   // each case's figures, for the figure line
    for (const auto& [which, name, shortName] :
         {std::tuple{"period", "ImprimirBitacoraNuevaC, the period's logbook", "the period's logbook"},
          std::tuple{"chosen", "ListTravSeldeBitacoraCompleta, 2,000 voyages", "the complete logbook"}}) {
        const Figures shown = measure(app.applicationFilePath(), folder, which, "preview");
        const Figures pdf = measure(app.applicationFilePath(), folder, which, "pdf");
        std::printf("%s: %d pages\n", name, pdf.pages);
        std::printf("  %-26s %s  (%d pages laid out)\n", "to the preview", bench::text(shown.laidOut).c_str(),
                    shown.pages);
        std::printf("  %-26s %s  peak %.0f MB (%.0f MB before)%s%s%s\n", "first page painted",
                    bench::text(shown.total).c_str(), shown.peak, shown.before,
                    marks.add(bench::verdict(shown.total, kFirstPageTarget)), memoryVerdict(marks, shown.peak),
                    marks.add(shown.written ? "" : "  NOT SHOWN"));
        std::printf("  %-26s %s  peak %.0f MB, %lld KB%s%s%s\n", "PDF written", bench::text(pdf.total).c_str(),
                    pdf.peak, pdf.bytes / 1024, marks.add(bench::verdict(pdf.total, kPdfTarget)),
                    memoryVerdict(marks, pdf.peak), marks.add(pdf.written ? "" : "  PDF NOT WRITTEN"));
        cases += QString::asprintf("%s%s (%d pages): first page %.0f ms, peak %.0f MB, PDF %.0f ms, peak %.0f MB",
                                   cases.empty() ? "" : "; ", shortName, pdf.pages, shown.total.wall, shown.peak,
                                   pdf.total.wall, pdf.peak)
                     .toStdString();
    }
    bench::figure(marks.worst(), "%s", cases.c_str());
    return 0;
}
