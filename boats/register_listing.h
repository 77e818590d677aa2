#pragma once

#include "platform/ui/report_process.h"

#include <initializer_list>

namespace boats {

// A column of a listing: its heading and where it lies, in millimetres from the
// left margin.
struct ListingColumn {
    const char* heading;
    qreal x;
    qreal width;
    bool numeric = false;   // right-aligned, heading and values
};

// The listings of the boat register: a process over the current boat's installed
// items that prints one detail line per item and the valuation total at the end,
// on pages that begin with the title, the boat and the column headings and end
// with a rule, the date of printing, "Hoja" with the page number and the closing
// line that names the product.
class RegisterListing : public ui::ReportProcess {
public:
    RegisterListing(const QString& procedure, db::Table& table, const QString& title,
                    std::initializer_list<ListingColumn> columns);

    static constexpr const char* kClosingLine = "Dalmora - Bitácora electrónica";

protected:
    // Reads the current boat's installed items along a key, each with its class and
    // the sector where it is.
    void readInstalled(db::Key& order, db::Field& boat, db::Field& uninstalled, db::Field& itemClass,
                       db::Field& sector);
    const ListingColumn& column(int index) const { return columns_.at(index); }
    ui::Band& detailLine() { return detail_; }
    // The line after the last item: the valuation text, and the sum of a price
    // under the last column.
    void setValuation(const QString& text, const db::Field& price, const QString& picture);

    // The item's own values, computed before its line prints.
    virtual void compose() {}
    bool takeRecord() override;
    void endOfReport() override;

private:
    db::Long installed_{0};   // the uninstall date of an installed item
    QList<ListingColumn> columns_;
    ui::Band& detail_;
    ui::Band& valuation_;
};

} // namespace boats
