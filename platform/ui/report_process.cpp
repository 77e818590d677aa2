#include "report_process.h"

#include "report_export.h"

namespace ui {

ReportProcess::ReportProcess(const QString& procedureName, db::Table& table, const QString& title)
    : Process(procedureName, table), report_(title)
{
}

void ReportProcess::addPreviewCommand(const QString& text, std::function<void(const ReportDocument&)> run)
{
    commands_.append({text, std::move(run)});
}

ReportExport& ReportProcess::setExportSite(ExportSite site)
{
    export_ = std::make_shared<ReportExport>(std::move(site));
    return *export_;
}

void ReportProcess::done(Outcome outcome)
{
    if (outcome != Outcome::Completed)
        return;
    endOfReport();
    if (readsFailed())
        return;   // the totals rest on rows that could not be read
    report_.finish();
    if (destination_ == Destination::Printer) {
        printPort().print(report_.document());
        return;
    }
    QList<PreviewCommand> commands = commands_;
    if (export_)
        commands.append({QStringLiteral("Exportacion"),
                         [exporter = export_](const ReportDocument& document) { exporter->run(document); }});
    printPort().preview(report_.document(), commands);
}

} // namespace ui
