/*
 * Prints one of four cost listings of a run as a report over the run's boat. The constructor
 * narrows the view to that boat and lays out the bands, and takeRecord then prints the whole
 * listing while the boat's record is current. By date, the rows go through monthGroups in one
 * sequence; the other listings split them into classes first and send each class through oneClass,
 * which calls monthGroups in turn. The bands show the report's member variables, so a variable
 * must be set before its band is printed. Export rows are added alongside the printing, and the
 * final total builds up over all the classes.
 */
#include "cost_listings.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/ui/report_export.h"
#include "platform/ui/report_process.h"
#include "stats/catalogue_texts.h"
#include "works/work_report_lines.h"

#include <QSet>
#include <algorithm>

namespace expenses {
namespace {

using Font = ui::ReportFont;
using stats::CostOrder;
using stats::CostRow;

// Left edge of the description column, shared by the page header, the items, the remarks and the
// total lines, so that they stay aligned.
constexpr qreal kDescriptionX = 24;
constexpr qreal kCostWidth = 34;

// A class of the class listings: its heading and total texts and its rows.
struct CostClass {
    QString heading;      // printed and exported when the class prints its first row
    QString total;        // printed beside the class total
    QString exportTotal;  // exported beside it
    QList<const CostRow*> rows;
};

// The rows of a catalogue along its description key: (id, description).
QList<QPair<qint64, QString>> catalogue(db::FileManager& access, db::Key& key, const db::IntegerField& id,
                                        const db::TextField& description)
{
    // Ids and texts are copied out before any is used, so the caller can go through the list
    // without depending on the file's current record.
    QList<QPair<qint64, QString>> out;
    const db::KeptFile kept(access);
    access.SetKey(key);
    while (access.TryNext() == sys::Benign)
        out.append({id.get(), db::clipped(description.get())});
    return out;
}

// The run is held by reference and read again while printing, so it must outlive the report. Its
// rows are reached through pointers and are not copied into the classes.
class CostListingReport final : public ui::ReportProcess {
public:
    CostListingReport(CostListing listing, const stats::CostRun& run)
        : ReportProcess(procedureOfListing(listing), BARCOS, QStringLiteral("Listado completo de gastos")),
          listing_(listing), run_(run), heading_(report().addBand(0)), detail_(report().addBand(0)),
          remark_(report().addBand(0)), monthTotal_(report().addBand(0)), classTotal_(report().addBand(0)),
          final_(report().addBand(0)), end_(report().addBand(0))
    {
        boat_ = run.parameters().boat;
        db::View& v = view();
        v.setOrder(&BAR::PORCODINTERNO);
        // The listing's rows come from the run and not from this view, which only supplies the
        // boat whose record takeRecord prints under.
        v.addEquals(BAR::CODIDENT, boat_);
        const bool byDate = listing == CostListing::ByDate;
        const QString amount = byDate ? QStringLiteral("@s20") : QStringLiteral("@S20");
        ui::ExportSite site;
        // Every addRow call gives five cells in this order: period or class heading, date,
        // description, amount, remark. A column added here needs a cell in all of those calls.
        site.columns = {{QString(), QStringLiteral("@s80")},
                        {QStringLiteral("Fecha"), QStringLiteral("@s20")},
                        {QStringLiteral("Descripción"), QStringLiteral("@s255")},
                        {QStringLiteral("Importe"), amount},
                        {QStringLiteral("Observaciones"), QStringLiteral("@s255")}};
        site.language = QStringLiteral("English");
        site.folder = QStringLiteral("c:\\");
        site.title = run.parameters().title;
        setExportSite(site);
        layOut();
    }

protected:
    bool takeRecord() override
    {
        const stats::CostRunParameters& p = run_.parameters();
        // the run's boat, whichever is current now
        boatName_ = BAR::NOMBRE.get();
        registration_ = works::boatRegistration();
        // The line under the title stays empty when no filter is set. The same variable feeds the
        // page header and the first export row, so it is set before both.
        title_ = p.filters.any() ? QStringLiteral("Solo gastos relacionados con ") + db::clipped(p.filterText)
                                 : QString();
        addRow({QStringLiteral("Período desde el ") + dateText(p.from) + QStringLiteral(" al ") + dateText(p.to),
                {}, title_.get(), {}, {}});
        switch (listing_) {
        case CostListing::ByDate:
            // Without a class there is no heading and no class total, only the items and their
            // month totals.
            monthGroups(run_.inOrder(CostOrder::ByDate), nullptr);
            break;
        case CostListing::ByClass:
            // The purchases take the rows with neither concept nor maintenance type. The listing
            // counts on a row having at most one of the two, since a row matching two classes
            // would be printed and summed in both.
            for (CostClass& c : classes(true, true, true))
                oneClass(c);
            break;
        case CostListing::ByConcept:
            for (CostClass& c : classes(false, false, true))
                oneClass(c);
            break;
        case CostListing::ByMaintenanceType:
            for (CostClass& c : classes(false, true, false))
                oneClass(c);
            break;
        }
        // monthGroups adds to finalTotal_ and nothing resets it between classes, so here it holds
        // the sum of all the items printed.
        if (!finalTotal_.isEmpty()) {
            report().print(final_);
            addRow({{}, {}, QStringLiteral("Total del período:"), amountText(finalTotal_), {}});
        }
        // an empty band, so that a run without a cost still prints its page header
        report().print(end_);
        return true;
    }

private:
    // Tells the listings made of a single kind of class from the mixed one, which changes the
    // wording of the printed total. For a type "X" the listing by class prints "Total X" and the
    // one by maintenance type "Total de gastos de X"; the export says "Total X" in both.
    bool singleClass() const
    {
        return listing_ == CostListing::ByConcept || listing_ == CostListing::ByMaintenanceType;
    }

    void addRow(const QStringList& row) { report().addRow(row); }

    // Amounts in the export have their own picture, built on the first call and then reused.
    // Changing a picture in layOut alters the printed column but not this one.
    static QString amountText(const db::Dec& amount)
    {
        static const ui::Picture picture(QStringLiteral("@N-21.2b"));
        return picture.formatWidening(amount);
    }

    static QString dateText(qint32 day)
    {
        static const ui::Picture picture(QStringLiteral("@d06"));
        return picture.formatDate(day);
    }

    // The classes of the listing in their order: the purchases, each maintenance
    // type, each expense concept, the last two alphabetically.
    QList<CostClass> classes(bool purchases, bool types, bool concepts) const
    {
        // Classes are added even when no row matches them. oneClass prints nothing for those, so
        // no check is needed here.
        QList<CostClass> out;
        const QString totalOfOne = QStringLiteral("Total de gastos de ");
        if (purchases)
            out.append({QStringLiteral("Detalle de compras"), QStringLiteral("Total de compras del período"),
                        QStringLiteral("Total de compras del período"),
                        run_.inOrder(CostOrder::ByClass, [](const CostRow& r) {
                            return r.CENTROGASTO == 0 && r.TIPOMANTEN == 0;
                        })});
        if (types) {
            for (const auto& [id, text] : catalogue(Access::TIPOMANT, TPM::PORDESCRITM, TPM::NROINTTIMAN,
                                                    TPM::DESCRIPCION)) {
                // The filter captures this plain copy by value and so does not depend on the
                // loop's binding.
                const qint64 type = id;
                out.append({QStringLiteral("Gastos de ") + text,
                            (singleClass() ? totalOfOne : QStringLiteral("Total ")) + text,
                            QStringLiteral("Total ") + text,
                            run_.inOrder(CostOrder::ByMaintenanceType,
                                         [type](const CostRow& r) { return r.TIPOMANTEN == type; })});
            }
        }
        if (concepts) {
            const auto conceptClass = [&](qint64 conceptType, const QString& text) {
                out.append({QStringLiteral("Gastos de ") + text,
                            (singleClass() ? totalOfOne : QStringLiteral("Total ")) + text,
                            QStringLiteral("Total ") + text,
                            run_.inOrder(CostOrder::ByClass,
                                         [conceptType](const CostRow& r) { return r.CENTROGASTO == conceptType; })});
            };
            // Holds the concepts found in the catalogue, with or without rows, so that what
            // remains in the run's rows can be told apart below.
            QSet<qint64> named;
            for (const auto& [id, text] : catalogue(Access::CENTINFO, CEN::PORDESCRIGAS, CEN::TIPO,
                                                    CEN::DESCRIPCION)) {
                named.insert(id);
                conceptClass(id, text);
            }
            // expenses of a concept no longer there close the listing, said as such
            QList<qint64> unnamed;
            // Collects each missing concept once. With concept 4 in the catalogue and rows of
            // concepts 0, 9, 4 and 9, the list ends as just 9; the 0 is skipped because it means
            // the row has no concept.
            for (const CostRow& r : run_.rows())
                if (r.CENTROGASTO != 0 && !named.contains(r.CENTROGASTO) && !unnamed.contains(r.CENTROGASTO))
                    unnamed << r.CENTROGASTO;
            // These have no catalogue description to be ordered by, so they go by number.
            std::sort(unnamed.begin(), unnamed.end());
            for (const qint64 conceptType : std::as_const(unnamed))
                conceptClass(conceptType, stats::conceptLabel(conceptType));
        }
        return out;
    }

    // Prints one class and its total. The sum and the flag are cleared first because monthGroups
    // only adds to the one and sets the other.
    void oneClass(CostClass& c)
    {
        classTotalSum_ = 0;
        classPrinted_ = false;
        monthGroups(c.rows, &c);
        // The flag decides, not the sum, so a class whose items cancel out still gets its total
        // line. The heading band shows the same classText_, which is why the total's words are put
        // in only after the rows have printed.
        if (classPrinted_) {
            classText_ = c.total;
            report().print(classTotal_);
            addRow({{}, {}, c.exportTotal, amountText(classTotalSum_), {}});
        }
    }

    // The rows of one sequence, with a total at each change of month or year after
    // a printed row. A row of amount 0 prints nothing, yet closes the month before it.
    void monthGroups(const QList<const CostRow*>& rows, const CostClass* costClass)
    {
        // For items of 100 on 05/01, 0 on 20/01 and 50 on 03/02, it prints the first item, then
        // the total of 100 for month 01 when the February row arrives, then the last item and its
        // total of 50. The rows must come with each month's items together, or a month would be
        // totalled more than once.
        monthPrinted_ = false;
        monthTotal = 0;
        if (rows.isEmpty())
            return;
        month = db::monthOf(rows.first()->FECHA);
        year = db::yearOf(rows.first()->FECHA);
        for (const CostRow* row : rows) {
            const int m = db::monthOf(row->FECHA);
            const int y = db::yearOf(row->FECHA);
            // The year is compared too, so that March of one year followed directly by March of
            // the next makes two groups.
            if (m != month.get() || y != year.get()) {
                // Must come before the new month and year are stored, because the total line
                // prints the old ones.
                closeMonth();
                month = m;
                year = y;
                monthTotal = 0;
                monthPrinted_ = false;
            }
            // Skipped ahead of the heading, so a class holding only zero amounts leaves no heading
            // and no total.
            if (row->PRECIO.isZero())
                continue;
            // The heading waits for the first row that really prints. The flag also tells oneClass
            // that a total is due.
            if (costClass && !classPrinted_) {
                classPrinted_ = true;
                classText_ = costClass->heading;
                report().print(heading_);
                addRow({costClass->heading, {}, {}, {}, {}});
            }
            // The detail and remark bands are bound to these variables, so they are filled before
            // the print calls. The export takes its texts straight from the row, past the
            // 50-character picture of the printed description.
            date = row->FECHA;
            description = row->DESCRIPCION;
            price = row->PRECIO;
            remark = row->OBSERVACION;
            report().print(detail_);
            // The three sums grow together but are reset at different points: the month's at each
            // change of month, the class's in oneClass, and the final one not at all.
            monthTotal += row->PRECIO;
            finalTotal_ += row->PRECIO;
            classTotalSum_ += row->PRECIO;
            addRow({{}, dateText(row->FECHA), row->DESCRIPCION,
                    amountText(row->PRECIO), row->OBSERVACION});
            // The remark has a band of its own, so an item without one takes no extra line.
            if (!remark.isEmpty())
                report().print(remark_);
            monthPrinted_ = true;
        }
        // The last month has no later row to close it.
        closeMonth();
    }

    // Prints the total of the month held in month and year, if it had a printed item; month 3 of
    // 2024 is exported as "Total del 03/2024". The caller clears the sum, since it also sets the
    // next month.
    void closeMonth()
    {
        if (!monthPrinted_)
            return;
        report().print(monthTotal_);
        addRow({{}, {}, QStringLiteral("Total del ") + QString::number(month.get()).rightJustified(2, QLatin1Char('0'))
                    + QLatin1Char('/') + QString::number(year.get()).rightJustified(4, QLatin1Char('0')),
                amountText(monthTotal), {}});
        monthPrinted_ = false;
    }

    // Binds the bands to the member variables and to functions run at print time. It is called
    // from the constructor, before any of those values is known.
    void layOut()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        // The amount column is fixed to the right edge and the description takes what is left.
        // With a width of 190 the amounts start at 156 and the description gets 156 - 24 - 2 =
        // 130.
        const qreal costX = width - kCostWidth;
        ui::Band& header = r.pageHeader();
        const Font label = Font::sized(9, true);
        const Font value = Font::sized(9);
        const qreal boatWidth = label.width(QStringLiteral("Embarcación:")) + 2;
        header.text(0, 0, boatWidth, QStringLiteral("Embarcación:")).font(label);
        header.field(boatWidth, 0, 80, boatName_, QStringLiteral("@s30")).font(value);
        const qreal registryWidth = label.width(QStringLiteral("Registro:")) + 2;
        // Placed from the right edge: the value takes the last 60 units and the label sits just
        // before it, as wide as its measured text plus 2.
        header.text(width - 60 - registryWidth, 0, registryWidth, QStringLiteral("Registro:")).font(label);
        header.field(width - 60, 0, 60, registration_, QStringLiteral("@s30")).font(value);
        header.value(0, 6, width, [this] { return run_.parameters().title; }).font(Font::sized(13, true)).centred();
        const qreal periodWidth = label.width(QStringLiteral("Período:")) + 2;
        header.text(0, 13, periodWidth, QStringLiteral("Período:")).font(label);
        header.value(periodWidth, 13, 80, [this] {
                  const ui::Picture d(QStringLiteral("@d06b"));
                  return d.formatDate(run_.parameters().from) + QStringLiteral(" al ")
                      + d.formatDate(run_.parameters().to);
              }).font(value);
        header.field(0, 18, width, title_, QStringLiteral("@s100")).font(Font::sized(9, false, true));
        header.box(0, 24, width, 6).pen(0.3);
        header.text(2, 25, 20, QStringLiteral("Fecha")).font(label);
        header.text(kDescriptionX, 25, 80, QStringLiteral("Descripción")).font(label);
        header.text(costX, 25, kCostWidth - 2, QStringLiteral("Costo")).font(label).right();
        header.setHeight(32);

        const qreal line = Font::sized(8).lineHeight() + 0.6;
        // The base font for the bands that show something; end_ is left out because it stays
        // empty. Fields that need another size set their own.
        for (ui::Band* b : {&heading_, &detail_, &remark_, &monthTotal_, &classTotal_, &final_})
            b->setFont(Font::sized(8));
        heading_.setHeight(line + 2);
        heading_.field(0, 1, width, classText_, QStringLiteral("@s80")).font(Font::sized(9, true));
        detail_.setHeight(line);
        detail_.field(2, 0, 20, date, QStringLiteral("@d06"));
        detail_.field(kDescriptionX, 0, costX - kDescriptionX - 2, description, QStringLiteral("@s50"));
        detail_.field(costX, 0, kCostWidth - 2, price, QStringLiteral("@n-15.2"));
        remark_.setHeight(line);
        // A remark wraps within the description column and may take several lines, so its band is
        // allowed to split between pages.
        remark_.setKeepTogether(false);
        remark_.field(kDescriptionX, 0, costX - kDescriptionX - 2, remark, QString()).wrap().italic();

        const QString totalPicture = QStringLiteral("@n-18.2");
        const qreal leaderX = kDescriptionX + 40;
        monthTotal_.setHeight(line + 1.5);
        // A function rather than a field, since the text joins two variables. They still hold the
        // closed month when the band prints.
        monthTotal_.value(kDescriptionX, 0.5, 40, [this] {
                        return QStringLiteral("Total del mes: ")
                            + QString::number(month.get()).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" / ")
                            + QString::number(year.get()).rightJustified(4, QLatin1Char('0'));
                    }).bold();
        leader(monthTotal_, leaderX, costX, 0.5);
        monthTotal_.field(costX, 0.5, kCostWidth - 2, monthTotal, totalPicture).bold();

        classTotal_.setHeight(line + 3);
        classTotal_.line(costX, 0.5, width, 0.5).pen(0.2);
        classTotal_.field(0, 1.2, costX - 2, classText_, QStringLiteral("@s65")).bold();
        classTotal_.field(costX, 1.2, kCostWidth - 2, classTotalSum_, totalPicture).bold();

        final_.setHeight(line + 4);
        final_.line(costX, 1, width, 1).pen(0.3);
        final_.text(kDescriptionX, 2, 30, QStringLiteral("Total Final:")).font(Font::sized(9, true));
        leader(final_, leaderX, costX, 2);
        final_.field(costX, 2, kCostWidth - 2, finalTotal_, totalPicture).font(Font::sized(9, true));
        works::addListingFooter(r);
    }

    // The dots that lead the eye from a total's words to its amount.
    static void leader(ui::Band& band, qreal from, qreal to, qreal top)
    {
        const Font f = Font::sized(8);
        // Rounded down so the dots do not overrun the gap, and held at 0 because a string cannot
        // have a negative length. From 64 to 156 the gap is 90, which with a dot 0.8 wide gives
        // 112 dots.
        const int dots = qMax(0, int((to - from - 2) / f.width(QStringLiteral("."))));
        band.text(from, top, to - from - 2, QString(dots, QLatin1Char('.'))).font(f);
    }

    CostListing listing_;
    // The bands below are initialised in the order they are declared, whatever the order in the
    // constructor's list, so moving a member changes the order in which bands are added.
    const stats::CostRun& run_;
    ui::Band& heading_;      // CABEMANTE
    ui::Band& detail_;       // DETALLE
    ui::Band& remark_;       // DETAOBSE
    ui::Band& monthTotal_;   // FINDIA
    ui::Band& classTotal_;   // FINMANTE
    ui::Band& final_;        // FINAL
    ui::Band& end_;          // DETAIL
    db::Long boat_;

    // the report's own variables: no record buffer is written
    db::String boatName_{30};
    db::String registration_{30};   // LOC:REGISTRO
    db::String title_{100};         // LOC:TITULO
    db::String classText_{80};      // LOC:CABEMANTE
    db::Long month;                 // LOC:MES
    db::Long year;                  // LOC:YEAR
    db::Decimal monthTotal{8, 2};   // LOC:PRECIO
    db::Decimal classTotalSum_{8, 2};   // LOC:MANPREC
    db::Decimal finalTotal_{8, 2};  // LOC:FINPRECIO
    db::Date date;
    db::String description{50};
    db::Decimal price{6, 2};
    db::String remark{255};
    // True while the current month has a printed item and its total is still to come.
    bool monthPrinted_ = false;
    // True once the class heading is out. It stays false in the listing by date, which has no
    // classes.
    bool classPrinted_ = false;
};

} // namespace

QString procedureOfListing(CostListing listing)
{
    switch (listing) {
    case CostListing::ByClass: return QStringLiteral("ListadoGastosCompletoxClase");
    case CostListing::ByConcept: return QStringLiteral("ListadoGastosCompletoxTipoGasto");
    case CostListing::ByMaintenanceType: return QStringLiteral("ListadoGastosCompletoxTipoMantenimiento");
    // Leaves the switch for the plain name below. With no default case, a compiler that checks
    // enum switches can point out a listing added without a name.
    case CostListing::ByDate: break;
    }
    return QStringLiteral("ListadoGastosCompleto");
}

void printCostListing(CostListing listing, const stats::CostRun& run)
{
    // Declared before the report so that it is destroyed after it and covers the whole run, in
    // which the report's view reads this same file.
    const db::KeptFile boat(Access::BARCOS);
    CostListingReport report(listing, run);
    report.run();
}

} // namespace expenses
