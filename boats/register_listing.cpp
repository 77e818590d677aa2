/*
 * Lays out and prints the listings of the boat register. The constructor builds the page header
 * and footer from the title and columns; a derived listing then chooses its records with
 * readInstalled and describes the total with setValuation. As each record is taken, compose()
 * computes its values before the detail band prints, and the valuation band follows at the end.
 */
#include "register_listing.h"

#include "data/dictionary.h"

namespace boats {
namespace {

constexpr qreal kHeaderHeight = 22;
constexpr qreal kFooterHeight = 11;

ui::ReportFont font(qreal points, bool bold = false, bool italic = false)
{
    return ui::ReportFont::sized(points, bold, italic);
}

} // namespace

// Both bands belong to the report and are held here by reference. The detail band gets its height
// below, the valuation band only in setValuation.
RegisterListing::RegisterListing(const QString& procedure, db::Table& table, const QString& title,
                                 std::initializer_list<ListingColumn> columns)
    : ReportProcess(procedure, table, title), columns_(columns), detail_(report().addBand(0)),
      valuation_(report().addBand(0))
{
    ui::Report& r = report();
    const qreal width = r.width();

    ui::Band& header = r.pageHeader();
    header.setHeight(kHeaderHeight);
    header.text(0, 0, width, title).font(font(14, true)).centred();
    const QString boat = QStringLiteral("Embarcación:");
    // Measured in the same bold font the label prints in, so the boat's name starts 2 mm after it.
    const qreal boatWidth = font(10, true).width(boat);
    header.text(0, 9, boatWidth, boat).font(font(10, true));
    header.field(boatWidth + 2, 9, 100, GLO::NOMBRE, QStringLiteral("@s30")).font(font(10));
    for (const ListingColumn& c : columns_) {
        ui::BandItem& heading = header.text(c.x, 16, c.width, QString::fromUtf8(c.heading)).font(font(8, true));
        if (c.numeric)
            heading.right();
    }
    header.line(0, 20, width, 20).pen(0.3);

    ui::Band& footer = r.pageFooter();
    footer.setHeight(kFooterHeight);
    footer.line(0, 0, width, 0).pen(0.3);
    footer.printDate(0, 1.5, 40, QStringLiteral("@d06")).font(font(8));
    footer.pageNumber(width - 40, 1.5, 40, QStringLiteral("@pHoja <<<#p")).font(font(8));
    footer.text(0, 6, width, QString::fromUtf8(kClosingLine)).font(font(7, false, true)).centred();

    detail_.setFont(font(8));
    detail_.setHeight(font(8).lineHeight() + 1);
    valuation_.setFont(font(9, true));
}

// The uninstall date must equal installed_, which is 0, so an item that has such a date is left
// out.
void RegisterListing::readInstalled(db::Key& order, db::Field& boat, db::Field& uninstalled, db::Field& itemClass,
                                    db::Field& sector)
{
    db::View& v = view();
    v.setOrder(&order);
    v.addEquals(boat, GLO::NROINTERNO);
    v.addEquals(uninstalled, installed_);
    v.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&itemClass});
    v.addJoin(SECTORES, SEC::PORCODINTERNO, {&sector});
}

// Needs at least one column. With the last one at x 150, the text is right-aligned to end at 148,
// and the rule and the sum start at 150.
void RegisterListing::setValuation(const QString& text, const db::Field& price, const QString& picture)
{
    const ListingColumn& last = columns_.last();
    const ui::ReportFont f = valuation_.font();
    valuation_.setHeight(f.lineHeight() + 3);
    valuation_.line(last.x, 1, last.x + last.width, 1);
    valuation_.text(0, 2, last.x - 2, text).right();
    valuation_.sum(last.x, 2, last.width, price, picture);
}

bool RegisterListing::takeRecord()
{
    compose();
    report().detail(detail_);
    return true;
}

// A listing that does not call setValuation still prints this band, with nothing placed on it.
void RegisterListing::endOfReport()
{
    report().print(valuation_);
}

} // namespace boats
