/*
 * Prints ready-made tables of texts for one boat and fills the matching export rows in the same
 * pass. The layout is built once, before the boat's row is read, so its bands hold small functions
 * that fetch the current texts. When the row arrives, those texts are set and the bands printed
 * one after another. The picture, period, boat line and footer helpers stand apart from the report
 * class, so that other reports can use them too.
 */
#include "share_report.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"
#include "platform/ui/report_process.h"

namespace stats {
namespace {

using Font = ui::ReportFont;

// Runs over the BARCOS view narrowed to one boat, and prints all the tables from within that
// boat's record. The fields at the end of the class carry the text from takeRecord to the bands: a
// field must be set before the band that reads it is printed.
class ShareReport final : public ui::ReportProcess {
public:
    // The four bands are created in the initializer list because they are held as references.
    // layOut comes last, as it needs those bands and look_ in place.
    ShareReport(const ShareReportLook& look, const QList<PrintedTable>& tables)
        : ReportProcess(look.procedure, BARCOS, look.title), look_(look), tables_(tables),
          heading_(report().addBand(0)), line_(report().addBand(0)), total_(report().addBand(0)),
          end_(report().addBand(0))
    {
        setProgressTitle(QStringLiteral("Listado porcentual de gastos"));
        db::View& v = view();
        v.setOrder(&BAR::PORCODINTERNO);
        boat_ = look.boat;
        v.addEquals(BAR::CODIDENT, boat_);
        setExportSite(look.site);
        layOut();
    }

protected:
    // Export rows follow the printed bands step by step, after four leading rows: the period, an
    // empty one, the headings and another empty one.
    bool takeRecord() override
    {
        boatName_ = db::clipped(BAR::NOMBRE.get());
        registration_ = registrationOfBoat();
        // Rows built here are as wide as the export site. It needs at least one column, since cell
        // 0 is written unconditionally; the title line goes into the third cell and is left out
        // when there are fewer than three.
        const int n = int(look_.site.columns.size());
        QStringList period(n);
        period[0] = periodExportText(look_.from, look_.to);
        if (n > 2)
            period[2] = look_.titleLine;
        report().addRow(period);
        report().addRow(QStringList(n));
        report().addRow(look_.exportHeadings);
        report().addRow(QStringList(n));
        for (const PrintedTable& table : tables_) {
            // Set before the print call, because the heading band reads subtitle_ through its
            // function.
            subtitle_ = table.heading;
            report().print(heading_);
            QStringList headingRow(n);
            headingRow[0] = table.heading;
            report().addRow(headingRow);
            report().addRow(QStringList(n));
            for (const PrintedLine& line : table.lines) {
                cells_ = line.cells;
                report().print(line_);
                report().addRow(line.exported);
            }
            // The total band reads the same cells_ as the line band, so the last line's texts must
            // be replaced before it prints.
            cells_ = table.total.cells;
            report().print(total_);
            report().addRow(table.total.exported);
            if (table.emptyRowAfter)
                report().addRow(QStringList(n));
        }
        report().print(end_);
        return true;
    }

private:
    // A line with fewer cells than the report has columns prints blanks in the rest instead of
    // reading past the end of the list.
    QString cell(int i) const { return i < cells_.size() ? cells_.at(i) : QString(); }

    void layOut()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& header = r.pageHeader();
        const Font label = Font::sized(9, true);
        const Font value = Font::sized(9);
        header.value(0, 0, width, [this] { return look_.title; }).font(Font::sized(13, true)).centred();
        // Passed as functions because both texts are still empty here: layOut runs in the
        // constructor, and takeRecord fills them later.
        addBoatLine(r, 8, [this] { return boatName_; }, [this] { return registration_; });
        const ui::Picture date(QStringLiteral("@d06"));
        const qreal fromWidth = label.width(QStringLiteral("Desde el")) + 2;
        header.text(0, 13, fromWidth, QStringLiteral("Desde el")).font(label);
        header.text(fromWidth, 13, 20, date.formatDate(look_.from)).font(value);
        const qreal toWidth = label.width(QStringLiteral("al")) + 2;
        header.text(fromWidth + 21, 13, toWidth, QStringLiteral("al")).font(label);
        header.text(fromWidth + 21 + toWidth, 13, 20, date.formatDate(look_.to)).font(value);
        header.text(0, 18, width, look_.titleLine).font(Font::sized(9, false, true));

        // the columns from the right edge: the first one takes what is left
        QList<qreal> xs(look_.columns.size());
        // With a width of 190 and later columns of 20 and 30, x goes to 160 for the third column
        // and 140 for the second, which leaves the first one 138 after a gap of 2.
        qreal x = width;
        for (qsizetype i = look_.columns.size() - 1; i > 0; --i) {
            x -= look_.columns[i].width;
            xs[i] = x;
        }
        xs[0] = 0;
        const qreal firstWidth = x - 2;
        const Font headingFont = Font::sized(8, true);
        // the box holds the heading that wraps into the most lines
        qsizetype headingLines = 1;
        // Measured with the same font and the same width less 2 that the heading items get below,
        // so that the counted lines match the wrapping on the page.
        for (qsizetype i = 1; i < look_.columns.size(); ++i)
            headingLines = qMax(headingLines, headingFont.wrap(look_.columns[i].heading, look_.columns[i].width - 2).size());
        const qreal headingHeight = headingFont.lineHeight() * qreal(headingLines) + 1;
        header.box(0, 24, width, headingHeight + 1).pen(0.3);
        for (qsizetype i = 0; i < look_.columns.size(); ++i) {
            const ShareColumn& c = look_.columns[i];
            ui::BandItem& item = header.text(xs[i] + 1, 24.5, (i == 0 ? firstWidth : c.width) - 2, c.heading).font(headingFont).wrap();
            if (c.number && i > 0)
                item.right();
        }
        // The box ends at 24 + headingHeight + 1, so this leaves 2 free between it and the first
        // band.
        header.setHeight(24 + headingHeight + 3);

        const Font lineFont = Font::sized(8);
        const qreal line = lineFont.lineHeight() + 0.6;
        heading_.setHeight(line + 2.5);
        heading_.value(0, 1.5, width, [this] { return subtitle_; }).font(Font::sized(9, true));
        // Lines and totals go through one loop to keep their columns aligned. The total differs in
        // being bold and 2.5 taller, with its text lowered to 1.2 to clear the rule above it.
        for (ui::Band* band : {&line_, &total_}) {
            const bool total = band == &total_;
            band->setHeight(line + (total ? 2.5 : 0));
            band->setFont(Font::sized(8, total));
            const qreal top = total ? 1.2 : 0;
            // The rule starts at the second column, leaving the first one's text without it; the
            // look therefore needs at least two columns.
            if (total)
                band->line(xs[1], 0.5, width, 0.5).pen(0.2);
            for (qsizetype i = 0; i < look_.columns.size(); ++i) {
                const qreal w = (i == 0 ? firstWidth : look_.columns[i].width) - 2;
                // i is captured by value because the function is called at printing, when this
                // loop is long over.
                ui::BandItem& item = band->value(xs[i] + 1, top, w, [this, i] { return cell(int(i)); });
                if (look_.columns[i].number && i > 0)
                    item.right();
            }
        }
        end_.setHeight(0);
        addPageFooter(r);
    }

    // References, not copies: the caller's look and tables must outlive the report.
    // printShareReport meets this by running the report before it returns.
    const ShareReportLook& look_;
    const QList<PrintedTable>& tables_;
    ui::Band& heading_;   // SUBTOT
    ui::Band& line_;      // TOTPRODU
    ui::Band& total_;     // FINPRODU
    ui::Band& end_;       // DUMMY
    db::Long boat_;
    QString boatName_;
    QString registration_;
    QString subtitle_;    // LOC:SUBTITU
    QStringList cells_;
};

} // namespace

QString pictured(const char* picture, const db::Dec& value)
{
    return ui::Picture(QString::fromLatin1(picture)).formatWidening(value);
}

QString periodExportText(qint32 from, qint32 to)
{
    const ui::Picture date(QStringLiteral("@d06"));
    return QStringLiteral("Período desde el ") + date.formatDate(from) + QStringLiteral(" al ") + date.formatDate(to);
}

void addBoatLine(ui::Report& report, qreal top, std::function<QString()> boat, std::function<QString()> registration)
{
    ui::Band& header = report.pageHeader();
    const qreal width = report.width();
    const Font label = Font::sized(9, true);
    const Font value = Font::sized(9);
    // The label's width is measured in its own font, plus 2 as a gap, so the value starts right
    // after it whatever the font's metrics.
    const qreal boatWidth = label.width(QStringLiteral("Embarcación:")) + 2;
    header.text(0, top, boatWidth, QStringLiteral("Embarcación:")).font(label);
    header.value(boatWidth, top, 80, std::move(boat)).font(value);
    const qreal registryWidth = label.width(QStringLiteral("Registro:")) + 2;
    header.text(width - 60 - registryWidth, top, registryWidth, QStringLiteral("Registro:")).font(label);
    header.value(width - 60, top, 60, std::move(registration)).font(value);
}

void addPageFooter(ui::Report& report)
{
    const qreal width = report.width();
    ui::Band& footer = report.pageFooter();
    footer.setHeight(8);
    footer.line(0, 1, width, 1).pen(0.2);
    footer.pageNumber(width - 40, 2, 40, QStringLiteral("@pPágina <<<#p")).font(Font::sized(8)).right();
}

QString registrationOfBoat()
{
    // whole: a registration number cut short names another boat
    return db::clipped(BAR::REGISTRO.get()) + QStringLiteral(" - ") + db::clipped(BAR::NROREGISTRO.get());
}

void printShareReport(const ShareReportLook& look, const QList<PrintedTable>& tables)
{
    // Declared before the report, so it is destroyed after it and covers the whole run.
    const db::KeptFile boat(Access::BARCOS);
    ShareReport report(look, tables);
    report.run();
}

} // namespace stats
