/*
 * Adds up a run's cost rows by class and period column and prints the result as a landscape table,
 * with subtotals for maintenance and for expenses. costTableLines does all the arithmetic and
 * knows nothing of printing; the report calls it once for the boat's record and sends each line
 * both to the page and to the export. The bands read their text from the report's members as they
 * print, so the cells are filled before a band is printed. The report refers to the run without
 * copying it, so the run must outlive it.
 */
#include "cost_tables.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/ui/report_export.h"
#include "platform/ui/report_process.h"
#include "stats/catalogue_texts.h"
#include "stats/share_report.h"

#include <QPageLayout>
#include <algorithm>
#include <tuple>

namespace expenses {
namespace {

using Font = ui::ReportFont;
using stats::CostRow;
using Amounts = std::array<db::Dec, stats::kPeriodColumnCount + 1>;
// Amounts has one slot more than there are period columns. With twelve columns, slots 0 to 11 are
// the periods and 12 is the line's total, so loops over the amounts run up to and including
// kTotal.
constexpr int kTotal = stats::kPeriodColumnCount;

struct ClassEntry {
    quint16 klass = 0;   // the cost row's class: 0 purchase or work, else the expense concept
    qint32 type = 0;
    qint32 task = 0;
    Amounts amounts{};

    // Serves both to group and to sort. Class comes first, so class 0 (purchases and works) stands
    // before the expense concepts.
    auto key() const { return std::tuple(klass, type, task); }
};

void addTo(Amounts& sum, const Amounts& amounts)
{
    for (int i = 0; i <= kTotal; ++i)
        sum[i] += amounts[i];
}

// A key of three zeros is a purchase. A text missing from its register becomes "N/A", so the
// amounts still print, and the cut at 40 characters matches the "@s40" of the export column.
QString labelOf(const ClassEntry& e, CostTable table)
{
    std::optional<QString> text;
    if (e.klass == 0 && e.type == 0 && e.task == 0)
        return QStringLiteral("Compras");
    if (e.klass == 0)
        text = table == CostTable::ByTask && e.task > 0 ? stats::taskText(e.task) : stats::maintenanceTypeText(e.type);
    else
        text = stats::conceptText(e.klass);
    return text.value_or(QStringLiteral("N/A")).left(40);
}

} // namespace

// Gives no lines at all, not even the final total, when the period does not fit the columns. For
// an accepted period with no rows it still gives the final total, at zero.
QList<CostTableLine> costTableLines(const stats::CostRun& run, CostTable table, const stats::PeriodColumns& columns)
{
    QList<CostTableLine> lines;
    if (!columns.accepted())
        return lines;
    QList<ClassEntry> entries;
    for (const CostRow* row : run.inOrder(stats::CostOrder::ByDate)) {
        // The plain table sets the task to 0, so works of one type fall into one line whatever
        // their task. The table by task keeps them apart.
        const ClassEntry key{.klass = row->CENTROGASTO, .type = row->TIPOMANTEN,
                             .task = table == CostTable::ByTask ? row->CODIDENTTAM : 0};
        auto e = std::find_if(entries.begin(), entries.end(), [&](const ClassEntry& x) { return x.key() == key.key(); });
        // The insertion may move the list's storage, so the iterator is taken from its result.
        if (e == entries.end())
            e = entries.insert(entries.end(), key);
        // Made whole before it is added, so the totals build on the same whole figures as the
        // cells: 10.4 and 10.4 add up as 10 + 10 = 20.
        const db::Dec whole = row->PRECIO.rescaled(0);
        const int column = columns.columnOf(row->FECHA);
        // A row dated outside the columns is left out of them but still counts in the line's
        // total, which can then differ from the sum of its columns.
        if (column >= 0)
            e->amounts[column] += whole;
        e->amounts[kTotal] += whole;
    }
    // The subtotals below depend on this order: the maintenance lines must be complete before the
    // first expense concept arrives.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ClassEntry& a, const ClassEntry& b) { return a.key() < b.key(); });

    Amounts maintenance{}, expenses{}, grand{};
    // 0 while no maintenance line has come, 1 while their subtotal is owed, 2 once it is written.
    // For purchases 100, type 3 with 40 and concept 5 with 20, the lines are 100, 40, maintenance
    // total 40, 20, expense total 20, final total 160. Purchases enter the final total only.
    int maintenanceFlag = 0;
    bool expenseLine = false;
    for (const ClassEntry& e : entries) {
        if (e.klass > 0 && maintenanceFlag == 1) {
            lines.append({QStringLiteral("Total Mantenimiento:"), maintenance, true});
            maintenanceFlag = 2;
        }
        if (e.klass == 0 && (e.type != 0 || e.task != 0))
            maintenanceFlag = maintenanceFlag == 0 ? 1 : maintenanceFlag;
        if (e.klass > 0)
            expenseLine = true;
        lines.append({labelOf(e, table), e.amounts, false});
        addTo(grand, e.amounts);
        if (e.klass == 0 && e.type > 0)
            addTo(maintenance, e.amounts);
        if (e.klass > 0 && e.type == 0)
            addTo(expenses, e.amounts);
    }
    // With no expense concept after the maintenance lines, the loop never met the point where
    // their subtotal is written, so it is written here.
    if (maintenanceFlag == 1)
        lines.append({QStringLiteral("Total Mantenimiento:"), maintenance, true});
    if (expenseLine)
        lines.append({QStringLiteral("Total Gastos:"), expenses, true});
    lines.append({QStringLiteral("Totales finales:"), grand, true});
    return lines;
}

namespace {

class CostTableReport final : public ui::ReportProcess {
public:
    CostTableReport(CostTable table, const stats::CostRun& run)
        : ReportProcess(procedureOfTable(table), BARCOS, QStringLiteral("Listado completo de gastos")), table_(table),
          run_(run), columns_(stats::periodColumns(run.parameters().from, run.parameters().to)),
          line_(report().addBand(0)), subtotal_(report().addBand(0)), end_(report().addBand(0))
    {
        const stats::CostRunParameters& p = run.parameters();
        // The orientation is set before layOut, which divides the page width it finds among the
        // columns.
        QPageLayout wide = report().pageLayout();
        wide.setOrientation(QPageLayout::Landscape);
        report().setPageLayout(wide);
        db::View& v = view();
        v.setOrder(&BAR::PORCODINTERNO);
        boat_ = p.boat;
        // Limits the view to the run's boat, whose record supplies the name and registration in
        // the header.
        v.addEquals(BAR::CODIDENT, boat_);
        // Has to be set before layOut, which hands this text over as it stands, while the boat's
        // name and registration are read through functions once the record is there.
        if (p.filters.any())
            titleLine_ = (QStringLiteral("Solo gastos relacionados con ") + db::clipped(p.filterText)).left(100);
        ui::ExportSite site;
        site.columns = {{QStringLiteral("Detalle"), QStringLiteral("@s40")}};
        // value(i) gives an empty heading where the list has none, so a refused period does not
        // index past its end.
        for (int i = 0; i < stats::kPeriodColumnCount; ++i)
            site.columns.append({columns_.headings.value(i), QStringLiteral("@s20")});
        site.columns.append({QStringLiteral("Total"), QStringLiteral("@s20")});
        site.language = QStringLiteral("English");
        site.folder = QStringLiteral("c:\\");
        setExportSite(site);
        layOut();
    }

protected:
    bool takeRecord() override
    {
        const stats::CostRunParameters& p = run_.parameters();
        boatName_ = db::clipped(BAR::NOMBRE.get());
        registration_ = stats::registrationOfBoat();
        // As many cells as the export has columns: the detail, the periods and the total, 14 with
        // twelve periods. This row puts the period and the filter text above the amounts.
        QStringList period(kTotal + 2);
        period[0] = stats::periodExportText(p.from, p.to);
        period[2] = titleLine_;
        report().addRow(period);
        // costTableLines returns nothing for such a period, so after this message the loop below
        // prints no line.
        if (!columns_.accepted())
            sys::notify(QStringLiteral("Período mayor a 12 años !!!"));
        static const ui::Picture amount(QStringLiteral("@n11.0b"));
        for (const CostTableLine& line : costTableLines(run_, table_, columns_)) {
            // Cell 0 is the text, 1 to 12 are the periods and 13 is the total. The list is filled
            // before print because the bands read it at that moment.
            cells_ = {line.text};
            for (const db::Dec& a : line.amounts)
                cells_.append(amount.formatWidening(a));
            report().print(line.subtotal ? subtotal_ : line_);
            report().addRow(cells_);
        }
        report().print(end_);
        return true;
    }

private:
    void layOut()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& header = r.pageHeader();
        const Font value = Font::sized(9);
        stats::addBoatLine(r, 0, [this] { return boatName_; }, [this] { return registration_; });
        const bool byTask = table_ == CostTable::ByTask;
        const QString title = byTask ? QStringLiteral("Cuadro resumen de compras, mantenimiento y gastos varioss")
                                     : QStringLiteral("Cuadro resumen de compras, mantenimiento y gastos varios");
        header.text(0, 6, width, title).font(Font::sized(13, true)).centred();
        if (byTask)
            header.text(0, 12, width, QStringLiteral("(Detallado x tareas de mantenimiento)"))
                .font(Font::sized(9, true))
                .centred();
        const ui::Picture date(QStringLiteral("@d06"));
        const stats::CostRunParameters& p = run_.parameters();
        header.text(0, 17, width,
                    QStringLiteral("Desde el ") + date.formatDate(p.from) + QStringLiteral(" al ") + date.formatDate(p.to))
            .font(value)
            .centred();
        header.text(0, 22, width, titleLine_).font(Font::sized(9, false, true));

        const Font cellFont = Font::sized(7.5);
        // Each amount column fits a negative figure of eight digits with its separators. The
        // detail column gets what the 13 amount columns leave of the page width, so a larger cell
        // font narrows it.
        const qreal cellWidth = cellFont.width(QStringLiteral("-99,999,999")) + 2;
        detailWidth_ = width - cellWidth * (kTotal + 1);
        cellWidth_ = cellWidth;
        const qreal top = 28;
        const Font headingFont = Font::sized(8, true);
        const qreal lineHeight = headingFont.lineHeight() + 1;
        header.box(0, top, width, lineHeight + 1).pen(0.3);
        header.text(1, top + 0.8, detailWidth_ - 2, QStringLiteral("Detalle")).font(headingFont);
        for (int i = 0; i <= kTotal; ++i) {
            const QString heading = i < kTotal ? columns_.headings.value(i) : QStringLiteral("Total");
            header.text(detailWidth_ + i * cellWidth, top + 0.8, cellWidth - 1, heading).font(headingFont).right();
        }
        header.setHeight(top + lineHeight + 3);

        const qreal line = cellFont.lineHeight() + 0.8;
        // Both bands share one layout so their columns line up. The subtotal is bold and 2 taller,
        // with its text moved down 1 to leave room for the rule at 0.4.
        for (ui::Band* band : {&line_, &subtotal_}) {
            const bool total = band == &subtotal_;
            band->setHeight(line + (total ? 2 : 0));
            band->setFont(Font::sized(7.5, total));
            const qreal y = total ? 1 : 0;
            if (total)
                band->line(detailWidth_, 0.4, width, 0.4).pen(0.2);
            band->value(1, y, detailWidth_ - 2, [this] { return cells_.value(0); });
            for (int i = 0; i <= kTotal; ++i)
                band->value(detailWidth_ + i * cellWidth, y, cellWidth - 1, [this, i] { return cells_.value(i + 1); })
                    .right();
        }
        end_.setHeight(0);
        stats::addPageFooter(r);
    }

    CostTable table_;
    const stats::CostRun& run_;
    stats::PeriodColumns columns_;
    ui::Band& line_;       // TOTPRODU
    ui::Band& subtotal_;   // SUBTOT
    ui::Band& end_;        // DUMMY
    db::Long boat_;
    QString boatName_;
    QString registration_;
    QString titleLine_;    // LOC:TITU
    QStringList cells_;    // LOC:DETA, LOC:QCOSTP_1 .. 13
    qreal detailWidth_ = 0;
    qreal cellWidth_ = 0;
};

} // namespace

QString procedureOfTable(CostTable table)
{
    return table == CostTable::ByTask ? QStringLiteral("ListadoGastosCompletoAnaliticoxTarea")
                                      : QStringLiteral("ListadoGastosCompletoAnalitico");
}

void printCostTable(CostTable table, const stats::CostRun& run)
{
    // Declared before the report so that it is destroyed after it, when the work on BARCOS has
    // ended.
    const db::KeptFile boat(Access::BARCOS);
    CostTableReport report(table, run);
    report.run();
}

} // namespace expenses
