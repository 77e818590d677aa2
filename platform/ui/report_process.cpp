#include "report_process.h"

#include "report_export.h"

namespace ui {

ReportProcess::ReportProcess(const QString& procedureName, db::Table& table, const QString& title)
    : Process(procedureName, table), report_(title)
{
}

void ReportProcess::addPreviewCommand(const QString& text, const QKeySequence& keys,
                                      std::function<void(const ReportDocument&)> run)
{
    commands_.append({text, std::move(run), keys});
}

ReportExport& ReportProcess::setExportSite(ExportSite site)
{
    export_ = std::make_shared<ReportExport>(std::move(site));
    return *export_;
}

namespace {
// Pages laid out before a long report's preview opens: its first screen.
constexpr int kPagesBeforePreview = 2;
} // namespace

QList<PreviewCommand> ReportProcess::previewCommands() const
{
    QList<PreviewCommand> commands = commands_;
    if (export_)
        commands.append({QStringLiteral("Exportacion"),
                         [exporter = export_](const ReportDocument& document) { exporter->run(document); },
                         QKeySequence(Qt::CTRL | Qt::Key_E)});
    return commands;
}

bool ReportProcess::finishReport()
{
    if (readsFailed())
        return false;
    endOfReport();
    if (readsFailed())
        return false;   // the totals rest on rows that could not be read
    report_.finish();
    return true;
}

void ReportProcess::batchTaken()
{
    // A report whose steps write keeps its transaction open until the end: it is
    // shown only once laid out whole, as is a report the port cannot show early.
    if (shownEarly_ || destination_ != Destination::Preview || writes()
        || report_.document().pageCount() < kPagesBeforePreview || !printPort().opensEarly())
        return;
    shownEarly_ = true;
    if (ProgressWindow* window = progressWindow())
        window->hide();
    printPort().previewGrowing(report_.document(), previewCommands(), *this);
    if (!ended_)
        cancel();   // closed before the last page: the layout stops there
}

void ReportProcess::runEnding(Outcome outcome)
{
    if (!shownEarly_)
        return;
    complete_ = outcome == Outcome::Completed && finishReport();
    ended_ = true;
}

void ReportProcess::done(Outcome outcome)
{
    if (shownEarly_ || outcome != Outcome::Completed)
        return;   // shown already, or nothing to show
    if (!finishReport())
        return;
    if (destination_ == Destination::Printer) {
        printPort().print(report_.document());
        return;
    }
    printPort().preview(report_.document(), previewCommands());
}

} // namespace ui
