#pragma once

#include "platform/db/dec.h"
#include "platform/ui/report_export.h"

#include <functional>

namespace ui {
class Report;
}

#include <QList>
#include <QStringList>

// The printed form the percentage and supplier reports share: a page header with
// the report's title, the boat, the period, the registration, a title line and the
// column headings; then tables, each a heading, its lines and a total line; every
// printed line also an export row. The reports compute their tables as texts and
// hand them over; the form only lays them out.
namespace stats {

struct ShareColumn {
    QString heading{};
    qreal width = 20;     // millimetres
    bool number = true;   // right-aligned
};

struct PrintedLine {
    QStringList cells{};      // as printed, one per column
    QStringList exported{};   // its export row
};

struct PrintedTable {
    QString heading{};
    QList<PrintedLine> lines{};
    PrintedLine total{};
    bool emptyRowAfter = true;   // an empty export row closes the table
};

struct ShareReportLook {
    QString procedure;        // "ListadoGastosPorcentuales", …
    QString title;            // "Comparativo de gastos"
    qint32 boat = 0;
    qint32 from = 0;
    qint32 to = 0;
    QString titleLine;        // what the report is limited to, or blank
    QList<ShareColumn> columns;   // the first one holds the line's text
    QStringList exportHeadings;   // the third leading export row
    ui::ExportSite site;
};

// The period as the export's first row names it.
QString periodExportText(qint32 from, qint32 to);
// "REGISTRO - NROREGISTRO" of the boat in the BARCOS buffer, whole.
QString registrationOfBoat();
// A figure of a table as its picture prints it: every digit, the picture widened
// where the figure is wider, never "###".
QString pictured(const char* picture, const db::Dec& value);

// The cost reports' page furniture: "Embarcación:" and the boat at the left,
// "Registro:" and the registration at the right, on the page header's line at
// `top`; "Página" and the page number under a rule at the foot of each page.
void addBoatLine(ui::Report& report, qreal top, std::function<QString()> boat, std::function<QString()> registration);
void addPageFooter(ui::Report& report);

// Runs the report to its preview over the boat's row; returns when the preview is
// closed. Without the boat's row nothing prints.
void printShareReport(const ShareReportLook& look, const QList<PrintedTable>& tables);

} // namespace stats
