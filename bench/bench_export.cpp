// The export of a large report's rows: 10,000 rows of 14 columns (a label, twelve
// months and a total, as the comparative table's), through the preview's
// "Exportacion" with the format and the file answered. Target: the .xlsx in under
// 1 s; the .docx and .txt times are printed beside it.

#include "figure.h"
#include "stop_on_message.h"
#include "platform/ui/export_format_window.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/report_export.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 14;
constexpr int kRuns = 3;

ui::ExportSite site()
{
    ui::ExportSite s;
    s.columns << ui::ExportColumn{QStringLiteral("Detalle"), QStringLiteral("@s30"), QStringLiteral("Arial")};
    for (int c = 1; c < kColumns; ++c)
        s.columns << ui::ExportColumn{QStringLiteral("Col %1").arg(c), QStringLiteral("@S20"), QStringLiteral("Arial")};
    s.language = QStringLiteral("Spanish");
    s.folder = QStringLiteral("c:\\");
    s.offersText = true;
    s.title = QStringLiteral(" Resumen comparativo de travesías -- prueba");
    return s;
}

// Numbers as the pictures write them, a text cell in every row, and a label.
ui::ReportDocument document()
{
    ui::ReportDocument d;
    d.rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList row{QStringLiteral("Fila %1 de gastos y travesías").arg(r)};
        for (int c = 1; c < kColumns; ++c)
            row << (c == 3 ? QStringLiteral("  3ds  5hs ")
                           : QString::number((r * 37 + c * 11) % 100000 / 100.0 - 200, 'f', 2).rightJustified(10));
        d.rows << row;
    }
    return d;
}

double timeExport(ui::ReportExport& exporter, const ui::ReportDocument& d, ui::ExportFormat format, const QString& path)
{
    ui::setExportFormatChooser([format](const QList<ui::ExportFormat>&) { return format; });
    ui::setFileChooser([path](const ui::FileRequest&) { return path; });
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(path);
        QElapsedTimer timer;
        timer.start();
        exporter.run(d);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        if (!QFileInfo::exists(path)) {
            std::printf("the export wrote no file: %s\n", qPrintable(path));
            return -1;
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    const ui::ReportDocument d = document();
    ui::ReportExport exporter(site());
    std::printf("export of %d rows x %d columns (best of %d)\n", kRows, kColumns, kRuns);
    const struct {
        ui::ExportFormat format;
        const char* name;
        const char* target;
    } runs[] = {{ui::ExportFormat::Excel, "xlsx", " (target < 1000)"},
                {ui::ExportFormat::Word, "docx", ""},
                {ui::ExportFormat::Text, "txt", ""}};
    for (const auto& run : runs) {
        const QString path = dir.filePath(QStringLiteral("listado.") + QLatin1String(run.name));
        const double ms = timeExport(exporter, d, run.format, path);
        std::printf(".%-5s %8.1f ms, %6lld KB%s\n", run.name, ms, QFileInfo(path).size() / 1024, run.target);
        if (run.format == ui::ExportFormat::Excel)
            bench::figure(bench::overTarget(ms >= 1000), ".xlsx %.1f ms", ms);
    }
    return 0;
}
