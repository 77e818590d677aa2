#include "report_process.h"

namespace ui {

ReportProcess::ReportProcess(const QString& procedureName, db::Table& table, const QString& title)
    : Process(procedureName, table), report_(title)
{
}

void ReportProcess::addPreviewCommand(const QString& text, std::function<void(const ReportDocument&)> run)
{
    commands_.append({text, std::move(run)});
}

void ReportProcess::done(Outcome outcome)
{
    if (outcome != Outcome::Completed)
        return;
    endOfReport();
    report_.finish();
    if (destination_ == Destination::Printer)
        printPort().print(report_.document());
    else
        printPort().preview(report_.document(), commands_);
}

} // namespace ui
