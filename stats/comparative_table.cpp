/*
 * Prints a comparative table of voyages, distances, fuel and costs, with the period's columns and
 * a total across, and hands the same rows to the export. The constructor fixes the period, and
 * with it the grid's columns. While the base class walks the voyages, accepts reads a voyage's
 * records and printVoyage adds their measures to the grid, printing nothing yet. printClosing then
 * adds the dated costs, and comparativeLines turns the sums into text. Averages and ratios are
 * worked out only there, so the grid holds nothing but sums.
 */
#include "comparative_table.h"

#include "chosen_voyages.h"
#include "cost_loaders.h"
#include "share_report.h"
#include "voyage_queries_rules.h"

#include "voyages/keln3.h"

#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/view.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"
#include "platform/ui/report_export.h"

#include <QMap>

#include <cmath>

namespace stats {

// Rows count from 1 and columns from 0. The last cell is the row's total and grows with each
// amount, so `column` must be a period column: passing the total's own index would count the
// amount twice.
void ComparativeGrid::add(int row, int column, const db::Dec& amount)
{
    cells_[row - 1][column] += amount;
    cells_[row - 1][kCells - 1] += amount;
}

void ComparativeGrid::addVoyage(qint32 date, const VoyageMeasure& voyage)
{
    // Set before the column is looked up: a voyage dated outside the columns still marks the grid
    // as having data, but enters neither a column nor the total. The total therefore stays the sum
    // of the columns shown.
    hasData_ = true;
    const int c = columns_.columnOf(date);
    if (c < 0)
        return;
    // A voyage without a duration still counts here and adds zero minutes below.
    add(Voyages, c, db::Dec(1));
    // Summed voyage by voyage, so a person aboard two voyages counts twice. Crews of 4 and 6 give
    // 10, from which comparativeLines shows an average of 5.
    add(Crew, c, db::Dec(voyage.crew));
    // whole minutes, as the measure keeps them, so that a column's sum never drifts
    add(DurationMinutes, c, db::Dec(voyage.durationMinutes.value_or(0)));
    add(Distance, c, voyage.all.distance);
    add(EngineMinutes, c, db::Dec(voyage.all.engineMinutes));
    add(Fuel, c, voyage.all.fuel);
    add(VoyageCosts, c, voyage.cost());
}

// A cost marks the grid as having data just as a voyage does, so a period with costs and no
// voyages still prints its table.
void ComparativeGrid::addCost(Row row, qint32 date, const db::Dec& amount)
{
    hasData_ = true;
    const int c = columns_.columnOf(date);
    if (c >= 0)
        add(row, c, amount);
}

namespace {

// Every row of a table's view over the period, a page at a time, loaded into the
// buffers in turn.
void walkDated(db::Table& table, db::Key& byDate, db::Field& date, qint32 from, qint32 to,
               const std::function<void()>& take)
{
    // v.load overwrites the table's buffer, so the caller holds a db::KeptFile on it. Reading goes
    // on after the last row of the page before: 450 rows come as 200, 200 and 50, and the empty
    // page after them ends the loop.
    db::View v(table);
    v.setOrder(&byDate);
    db::Long low(from), high(to);
    v.addBetween(date, low, high);
    QList<db::View::Row> page = v.first(200);
    while (!page.isEmpty()) {
        for (const db::View::Row& row : page) {
            v.load(row);
            take();
        }
        page = v.after(page.last(), 200);
    }
}

} // namespace

void addCostItems(ComparativeGrid& grid, qint32 from, qint32 to, qint32 boat)
{
    {
        // Purchases are walked only when the boat's row is found, and with that row in the buffer.
        // Works and expenses below are added either way. Each block puts its own table back before
        // the next begins.
        const db::KeptFile keptBoat(Access::BARCOS);
        BARCOS.clear();
        BAR::CODIDENT = boat;
        if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign) {
            CostRunParameters p;
            p.from = from;
            p.to = to;
            p.boat = boat;
            walkPurchases(p, {CostChainKind::General, true},
                          [&grid](CostRow row) { grid.addCost(ComparativeGrid::Investments, row.FECHA, row.PRECIO); });
        }
    }
    {
        const db::KeptFile kept(Access::TRABAJOS);
        walkDated(TRABAJOS, TRA::PORFECHA, TRA::FECHA, from, to, [&grid, boat] {
            // The view is limited by date alone, so the boat is tested row by row. Rows without a
            // price are passed over because addCost would mark the grid as having data, and a
            // table of zeros would print.
            if (TRA::CODIDENT.get() == boat && TRA::PRECIO.get() != db::Dec(0))
                grid.addCost(ComparativeGrid::Works, qint32(TRA::FECHA.get()), TRA::PRECIO.get());
        });
    }
    {
        const db::KeptFile kept(Access::GASTOS);
        walkDated(GASTOS, GSA::PORFECHA, GSA::FECHA, from, to, [&grid, boat] {
            if (GSA::CODIDENT.get() == boat && GSA::PRECIO.get() != db::Dec(0))
                grid.addCost(ComparativeGrid::Expenses, qint32(GSA::FECHA.get()), GSA::PRECIO.get());
        });
    }
}

QString daysAndHoursText(const db::Dec& hours)
{
    // Part hours are dropped, not rounded: 49.75 hours become 49, shown as 2 days and 1 hour.
    // Exactly 48 hours show the days alone, and less than one hour leaves five blanks.
    const qint64 h = hours.truncated(0).rounded();
    const qint64 days = h / 24;
    const qint64 rest = h - days * 24;
    // fixed widths, so that the days and the hours line up down a column
    const auto number = [](const char* picture, qint64 value, int width) {
        return ui::Picture(QString::fromLatin1(picture)).formatWidening(db::Dec(value)).trimmed().rightJustified(width);
    };
    // Without days, five blanks stand in for the three digits and "ds", which keeps the hours in
    // their place.
    QString text = days > 0 ? number("@N3.0", days, 3) + QStringLiteral("ds") : QString(5, QLatin1Char(' '));
    if (rest > 0)
        text += QLatin1Char(' ') + number("@N2.0", rest, 2) + QStringLiteral("hs ");
    // Days and hours together come to 5 + 1 + 2 + 3 = 11 characters; the cut takes off the blank
    // after "hs".
    return text.left(10);
}

QList<ComparativeLine> comparativeLines(const ComparativeGrid& grid, const ComparativeUnits& units)
{
    using G = ComparativeGrid;
    const ui::Picture count(QStringLiteral("@N5.0b")), crew(QStringLiteral("@N3.0b")),
        amount(QStringLiteral("@N10.2b"));
    // Ratios are taken from a column's sums, the total column included. Costs of 300 for one
    // voyage and 100 for three show 300.00 and 33.33, and the total shows 400 / 4 = 100.00, not a
    // sum or average of the two. A column without voyages brings a zero divisor here, which the
    // rules leave to Dec::divide.
    const auto q = [](const db::Dec& a, const db::Dec& b) { return db::Dec::divide(a, b, 2); };
    // Hours and minutes written as one figure: 135 minutes become 2.15, meaning 2 h 15 min and not
    // 2.25 hours. It is for display only, so the ratios per hour start again from the minutes.
    const auto hm = [](const db::Dec& minutes) {
        const qint64 m = minutes.rounded();
        return db::Dec(m / 60) + db::Dec::divide(db::Dec(m % 60), db::Dec(100), 2);
    };
    // A line's label and the function giving its text for a cell index, the total's included.
    struct RowRule {
        QString label;
        std::function<QString(int)> cell;
    };
    const auto r = [&grid](int row, int c) { return grid.cell(row, c); };
    // Voyage costs are left out: they have lines of their own, and the total named (A)+(B)+(C)
    // covers just these three rows.
    const auto costs = [&grid](int c) {
        return grid.cell(G::Investments, c) + grid.cell(G::Works, c) + grid.cell(G::Expenses, c);
    };
    // The lines print in this order. Rates per hour multiply by 60 before dividing by minutes, so
    // that rounding happens once: a distance of 90 in 1080 engine minutes gives 5400 / 1080 =
    // 5.00. The functions hold references to locals, so the list must not outlive this call.
    const QList<RowRule> rules = {
        {QStringLiteral("Travesías:"), [&](int c) { return count.formatWidening(r(G::Voyages, c)); }},
        {QStringLiteral("Tripulantes x trav.:"),
         [&](int c) { return crew.formatWidening(db::Dec::divide(r(G::Crew, c), r(G::Voyages, c), 0)); }},
        {QStringLiteral("Días de travesías:"), [&](int c) { return daysAndHoursText(db::Dec::divide(r(G::DurationMinutes, c), db::Dec(60), 2)); }},
        {QStringLiteral("Distancia en ") + units.distance + QStringLiteral(":"),
         [&](int c) { return amount.formatWidening(r(G::Distance, c)); }},
        {QStringLiteral("Hrs. de navegación:"), [&](int c) { return amount.formatWidening(hm(r(G::EngineMinutes, c))); }},
        {QStringLiteral("Consumo de combustible en ") + units.volume + QStringLiteral(":"),
         [&](int c) { return amount.formatWidening(r(G::Fuel, c)); }},
        {QStringLiteral("Velocidad en ") + units.speed + QStringLiteral(":"),
         [&](int c) { return amount.formatWidening(q(r(G::Distance, c) * db::Dec(60), r(G::EngineMinutes, c))); }},
        {QStringLiteral("Combustible ") + units.distance + QStringLiteral("x ") + units.volume + QStringLiteral(":"),
         [&](int c) { return amount.formatWidening(q(r(G::Distance, c), r(G::Fuel, c))); }},
        {QStringLiteral("Combustible ") + units.volume + QStringLiteral(" x hr.:"),
         [&](int c) { return amount.formatWidening(q(r(G::Fuel, c) * db::Dec(60), r(G::EngineMinutes, c))); }},
        {QStringLiteral("Gastos de travesías: "), [&](int c) { return amount.formatWidening(r(G::VoyageCosts, c)); }},
        {QStringLiteral("Gastos x travesía: "),
         [&](int c) { return amount.formatWidening(q(r(G::VoyageCosts, c), r(G::Voyages, c))); }},
        {QStringLiteral("Gastos x tripulante: "),
         [&](int c) { return amount.formatWidening(q(r(G::VoyageCosts, c), r(G::Crew, c))); }},
        {QStringLiteral("Inversiones: (A)"), [&](int c) { return amount.formatWidening(r(G::Investments, c)); }},
        {QStringLiteral("Mantenimiento: (B)"), [&](int c) { return amount.formatWidening(r(G::Works, c)); }},
        {QStringLiteral("Gastos varios: (C)"), [&](int c) { return amount.formatWidening(r(G::Expenses, c)); }},
        {QStringLiteral("Total (A)+(B)+(C): "), [&](int c) { return amount.formatWidening(costs(c)); }},
        {QStringLiteral("Total (A)+(B)+(C) x travesía: "),
         [&](int c) { return amount.formatWidening(q(costs(c), r(G::Voyages, c))); }},
    };
    QList<ComparativeLine> lines;
    for (const RowRule& rule : rules) {
        // Thirty characters is also the width of the export's first column. The fuel label takes
        // 26 before its unit, so a unit of four letters fills it and the colon is lost.
        ComparativeLine line{rule.label.left(30), {}};
        // a figure whole, however wide: a cell cut short would read as another figure
        for (int c = 0; c < G::kCells; ++c)
            line.cells.append(rule.cell(c));
        lines.append(line);
    }
    return lines;
}

namespace {

using Font = ui::ReportFont;

// What the table's preview hands to the export: the label and the thirteen cells,
// in Spanish, plain text offered, the title cut to 100 characters.
ui::ExportSite comparativeExportSite(const PeriodColumns& columns, const QString& longTitle)
{
    // The columns stand in the order of the values printClosing passes to addRow: the label, the
    // period's columns, the total. Change one and the other must follow.
    ui::ExportSite site;
    site.columns = {{QStringLiteral("Detalle"), QStringLiteral("@s30")}};
    for (int i = 0; i < kPeriodColumnCount; ++i)
        site.columns.append({columns.headings.value(i), QStringLiteral("@S20")});
    site.columns.append({QStringLiteral("Total"), QStringLiteral("@S20")});
    site.language = QStringLiteral("Spanish");
    site.folder = QStringLiteral("c:\\");
    site.offersText = true;
    site.title = longTitle.left(100);
    return site;
}

// Collects during the walk and prints its table at the end. A chosen set brings its own period
// from GLO::QUETRAV, because the base fills from() and to() only when the source is a period.
class ComparativeReport final : public VoyagesReport {
public:
    ComparativeReport(const QString& procedure, VoyagesOf source)
        : VoyagesReport(procedure, source,
                        source == VoyagesOf::ChosenSet ? QStringLiteral("Resumen comparativo")
                                                       : QStringLiteral("Resumen comparativo mensual")),
          periodFrom_(source == VoyagesOf::ChosenSet ? GLO::QUETRAV.from() : from()),
          periodTo_(source == VoyagesOf::ChosenSet ? GLO::QUETRAV.to() : to()),
          grid_(periodColumns(periodFrom_, periodTo_))
    {
        // The place and waterway limits are read for a period only; a chosen set leaves both at
        // zero and shows its own title. The title line names a place only when no waterway is
        // given.
        if (source == VoyagesOf::Period) {
            place_ = KELN3::MOD::CODLUG.get();
            waterway_ = KELN3::MOD::CODRIO.get();
            if (waterway_ > 0)
                titleLine_ = QStringLiteral("Travesías realizadas sobre: ") + waterwayName(waterway_);
            else if (place_ > 0)
                titleLine_ = QStringLiteral("Travesías realizadas a: ") + placeName(place_);
            const ui::Picture d6(QStringLiteral("@d6"));
            longTitle_ = QStringLiteral(" Resumen comparativo de travesías desde el ") + d6.formatDate(periodFrom_) +
                         QStringLiteral(" al ") + d6.formatDate(periodTo_);
        } else {
            titleLine_ = chosenTitle();
            longTitle_ = QStringLiteral(" Resumen comparativo de travesías");
        }
        titleLine_ = titleLine_.left(100);
        if (!titleLine_.trimmed().isEmpty())
            longTitle_ += QStringLiteral(" -- ") + db::clipped(titleLine_);

        // longTitle_ must be complete by now, since the export site takes its own shortened copy.
        setExportSite(comparativeExportSite(grid_.columns(), longTitle_));
        // Must precede layOut(), which takes the column widths from the paper's width.
        setLandscape(report());
        layOut();
    }

    bool refused() const { return !grid_.columns().accepted(); }

private:
    // Besides deciding, this loads records_ for printVoyage, which the base calls next for the
    // same voyage. Without the read here, printVoyage would measure the records of an earlier
    // voyage.
    bool accepts(const VoyageHeader& voyage) override
    {
        if (refused())
            return false;
        records_ = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
        // With neither a place nor a waterway, a voyage passes without its legs being looked at.
        if (source() != VoyagesOf::Period || (place_ <= 0 && waterway_ <= 0))
            return true;
        return legsTouch(records_.legs, place_, waterway_);
    }

    void printVoyage(const VoyageHeader& voyage) override
    {
        grid_.addVoyage(voyage.date, measureVoyage(records_));
    }

    void printClosing() override
    {
        if (refused())
            return;
        // These are the current boat's costs over the whole period, whatever place limits the
        // voyages and whatever boats a chosen set contains.
        addCostItems(grid_, periodFrom_, periodTo_, qint32(GLO::NROINTERNO.get()));
        if (!grid_.hasData())
            return;
        const ComparativeUnits units{db::clipped(GLO::UNIDISTAN.get()), db::clipped(GLO::UNIVOL.get()),
                                     db::clipped(GLO::UNIVELOC.get())};
        for (const ComparativeLine& line : comparativeLines(grid_, units)) {
            // Set before the band prints, because the band's values read cells_ at that moment.
            // The same list then goes to the export.
            cells_ = QStringList{line.label} + line.cells;
            report().print(rowFitting(line.cells));
            report().addRow(cells_);
        }
    }

    void layOut()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(9));
        h.text(0, 0, w, r.title()).font(Font::sized(13, true)).centred();
        // The heading box starts at 7 + 6 = 13 mm, or at 18 when the line of dates adds its 5.
        qreal top = 7;
        if (source() == VoyagesOf::Period) {
            const ui::Picture d06(QStringLiteral("@d06"));
            h.text(0, top, w, QStringLiteral("Desde el ") + d06.formatDate(periodFrom_) + QStringLiteral(" al ") +
                                  d06.formatDate(periodTo_))
                .centred();
            top += 5;
        }
        h.text(0, top, w, titleLine_).font(Font::sized(9, false, true));
        top += 6;
        const Font cellFont = Font::sized(kCellPoints);
        // Cells are sized by a sample figure and the label takes what is left. If the sample
        // measures 12 mm, a cell is 15, the thirteen take 195, and a width of 277 leaves 82 for
        // the label.
        const qreal cellWidth = cellFont.width(QStringLiteral("99,999.99")) + 3;
        const qreal detailWidth = w - cellWidth * ComparativeGrid::kCells;
        cellWidth_ = cellWidth;
        detailWidth_ = detailWidth;
        const Font headingFont = Font::sized(8, true);
        const qreal lineHeight = headingFont.lineHeight() + 1;
        h.box(0, top, w, lineHeight + 1).pen(0.3);
        h.text(1, top + 0.8, detailWidth - 2, QStringLiteral("Detalle")).font(headingFont);
        for (int i = 0; i < ComparativeGrid::kCells; ++i) {
            const QString heading =
                i < kPeriodColumnCount ? grid_.columns().headings.value(i) : QStringLiteral("Total");
            h.text(detailWidth + i * cellWidth, top + 0.8, cellWidth - 1, heading).font(headingFont).right();
        }
        h.setHeight(top + lineHeight + 3);

        addPageFooter(r);
    }

    // A row of the table, in the cells' own size where its figures fit their cells,
    // else in the largest that fits its widest: a figure is never cut nor printed
    // over its neighbour's.
    ui::Band& rowFitting(const QStringList& cells)
    {
        const Font cellFont = Font::sized(kCellPoints);
        qreal widest = 0;
        for (const QString& cell : cells)
            widest = qMax(widest, cellFont.width(cell));
        qreal points = kCellPoints;
        // Rounded down to a quarter point so that the widest figure still fits. With 14 mm usable
        // and a figure of 16, 7.5 * 14 / 16 = 6.56 becomes 6.5.
        if (widest > cellWidth_ - 1)
            points = std::floor(kCellPoints * (cellWidth_ - 1) / widest * 4) / 4;
        // The key is the size in quarter points, 26 for 6.5, which avoids comparing fractions.
        // `band` refers to the map's own entry, so the assignment below stores the new band for
        // later rows of that size.
        ui::Band*& band = rows_[qRound(points * 4)];
        if (!band) {
            const Font font = Font::sized(points);
            band = &report().addBand(cellFont.lineHeight() + 1.5);
            band->setFont(font);
            // The label keeps the normal size, and the band's height comes from that size too, so
            // rows with smaller figures keep the same spacing.
            band->value(1, 0.5, detailWidth_ - 2, [this] { return cells_.value(0); }).font(cellFont);
            for (int i = 0; i < ComparativeGrid::kCells; ++i)
                band->value(detailWidth_ + i * cellWidth_, 0.5, cellWidth_ - 1, [this, i] { return cells_.value(i + 1); })
                    .right();
        }
        return *band;
    }

    static constexpr qreal kCellPoints = 7.5;

    // grid_ is built from the two dates, so they must stay declared before it: members are
    // initialised in order of declaration.
    qint32 periodFrom_;
    qint32 periodTo_;
    ComparativeGrid grid_;
    qint64 place_ = 0;
    qint64 waterway_ = 0;
    QString titleLine_;   // what the voyages are limited to, or the chosen set's title
    QString longTitle_;   // the export's
    VoyageRecords records_;
    QStringList cells_;
    qreal cellWidth_ = 0;
    qreal detailWidth_ = 0;
    QMap<int, ui::Band*> rows_;   // a row's band by the quarter points of its figures
};

void printComparative(const char* procedure, VoyagesOf source)
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    ComparativeReport report(QString::fromLatin1(procedure), source);
    // Can be asked only once the report exists, since its constructor builds the columns that
    // accept or refuse the period. A refusal answers as a cancelled run does, with no preview
    // opened.
    if (report.refused()) {
        // nothing is taken from a period beyond the twelve year columns
        sys::notify(QStringLiteral("Período mayor a 12 años !!!"));
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

// Takes no arguments: the period and any place or waterway must be in KELN3::MOD, and the boat in
// GLO::NROINTERNO, before the call.
void ResumenComparativoAnual()
{
    stats::printComparative("ResumenComparativoAnual", stats::VoyagesOf::Period);
}
// Works from GLO::QUETRAV, which must hold the ids, the period and the title beforehand.
// GLO::NROINTERNO still decides whose costs are added.
void ListTravSeldeResumenComparativoAnual()
{
    stats::printComparative("ListTravSeldeResumenComparativoAnual", stats::VoyagesOf::ChosenSet);
}

KELN_PROCEDURE(ResumenComparativoAnual)
KELN_PROCEDURE(ListTravSeldeResumenComparativoAnual)
