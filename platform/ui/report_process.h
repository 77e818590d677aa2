#pragma once

#include "print_port.h"
#include "process.h"
#include "report.h"

#include <memory>

namespace ui {

class ReportExport;
struct ExportSite;

// A report: a process whose steps print bands into a report, which goes to the
// print preview (or straight to the printer) once the last record is read. A
// cancelled or empty run shows nothing. The rows the details printed stay with the
// pages, for an export of them.
//
// A long report to the preview opens it on its first pages, where the print port
// can show them (the platform's preview), and is laid out behind it: the same
// records taken by the same steps, the preview's pages growing until the end of the
// report. Closing the preview first stops the layout.
class ReportProcess : public Process, private GrowingLayout {
public:
    enum class Destination { Preview, Printer };

    ReportProcess(const QString& procedureName, db::Table& table, const QString& title);

    Report& report() { return report_; }
    void setDestination(Destination destination) { destination_ = destination; }
    // A command of the preview beside its own, chosen also by its keys.
    void addPreviewCommand(const QString& text, const QKeySequence& keys,
                           std::function<void(const ReportDocument&)> run);
    // The report's rows can be exported: its preview offers "Exportacion", which
    // hands the rows the report added to the exporter with this site's columns.
    ReportExport& setExportSite(ExportSite site);
    // The export of the site; none for a report without one.
    ReportExport* reportExport() const { return export_.get(); }

protected:
    // After the last record, before the report ends: the totals' bands and such.
    // Report::finish then prints the open groups' footers and the last page footer.
    virtual void endOfReport() {}
    void done(Outcome outcome) override;
    void batchTaken() override;
    void runEnding(Outcome outcome) override;

private:
    bool ended() const override { return ended_; }
    bool complete() const override { return complete_; }
    void stop() override { cancel(); }
    // The end of the report and its last page; false when its rows were not all read.
    bool finishReport();
    QList<PreviewCommand> previewCommands() const;

    Report report_;
    Destination destination_ = Destination::Preview;
    QList<PreviewCommand> commands_;
    std::shared_ptr<ReportExport> export_;   // shared with the preview's command
    bool shownEarly_ = false;   // the preview opened before the last page
    bool ended_ = false;
    bool complete_ = false;
};

} // namespace ui
