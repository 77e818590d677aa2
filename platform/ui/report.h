#pragma once

#include "picture.h"
#include "report_document.h"

#include "platform/db/dec.h"

#include <QMarginsF>
#include <deque>
#include <functional>

namespace db {
class Field;
}

namespace ui {

// One thing a band prints, placed in millimetres from the band's top left corner
// (the page's left margin, the top of the band where it prints). The setters
// return the item, so that a declaration reads as one line.
class BandItem {
public:
    enum class Kind { Text, Value, Sum, PageNumber, PrintDate, Line, Box, Image };

    Kind kind() const { return kind_; }

    BandItem& font(const ReportFont& font) { font_ = font; return *this; }
    BandItem& points(qreal size) { font_.points = size; return *this; }
    BandItem& bold(bool on = true) { font_.bold = on; return *this; }
    BandItem& italic(bool on = true) { font_.italic = on; return *this; }
    BandItem& left() { alignment_ = Qt::AlignLeft; return *this; }
    BandItem& right() { alignment_ = Qt::AlignRight; return *this; }
    BandItem& centred() { alignment_ = Qt::AlignHCenter; return *this; }
    // A multi-line text: it wraps within its width, the band grows to hold it, and
    // its lines may flow onto the next page.
    BandItem& wrap(bool on = true) { wrap_ = on; return *this; }
    BandItem& pen(qreal millimetres) { pen_ = millimetres; return *this; }
    BandItem& filled(bool on = true) { filled_ = on; return *this; }

private:
    friend class Band;
    friend class Report;

    Kind kind_ = Kind::Text;
    QRectF rect_;
    QString text_;
    Picture picture_;
    const db::Field* field_ = nullptr;
    std::function<QString()> computed_;
    std::function<QString()> imageFile_;
    QImage image_;
    ReportFont font_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool wrap_ = false;
    qreal pen_ = 0.2;
    bool filled_ = false;
    db::Dec total_;   // a sum's running total
    qreal room_ = 0;  // millimetres a value may take: up to what follows it on its line
};

// A band of a report: a strip of the page as wide as the space between the
// margins, printed as a whole (page header, detail, group header or footer, end of
// report, page footer). Its items take their values when the band prints.
class Band {
public:
    explicit Band(qreal height) : height_(height) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    qreal height() const { return height_; }
    void setHeight(qreal millimetres) { height_ = millimetres; }
    // A band that does not fit in what is left of the page goes whole to the next
    // page when it fits on one (the default); otherwise its lines flow across the
    // page break.
    void setKeepTogether(bool on) { keepTogether_ = on; }
    bool keepsTogether() const { return keepTogether_; }
    // A heading: never the last band of a page. When the band printed after it does
    // not begin on this page (what of it must stand together), the heading goes to
    // the next page with it (and a heading before it, when that one heads it).
    void setKeepWithNext(bool on = true) { keepWithNext_ = on; }
    bool keepsWithNext() const { return keepWithNext_; }
    // A closing band (a totals block): never the first band of a page. When it does
    // not fit in what is left of the page, the band printed before it (the last row
    // it closes, past the blank bands between them) goes to the next page with it.
    void setKeepWithPrevious(bool on = true) { keepWithPrevious_ = on; }
    bool keepsWithPrevious() const { return keepWithPrevious_; }
    // The font of the items added from now on.
    void setFont(const ReportFont& font) { font_ = font; }
    const ReportFont& font() const { return font_; }

    BandItem& text(qreal x, qreal y, qreal width, const QString& text);
    // A field (of a record buffer, or a variable) shown through a picture; numbers
    // are right-aligned in the width.
    BandItem& field(qreal x, qreal y, qreal width, const db::Field& field, const QString& picture);
    BandItem& value(qreal x, qreal y, qreal width, std::function<QString()> text);
    // The sum of a field over the details printed since this band last printed.
    BandItem& sum(qreal x, qreal y, qreal width, const db::Field& field, const QString& picture);
    BandItem& pageNumber(qreal x, qreal y, qreal width, const QString& picture);
    // The date of printing, fixed when the report was opened.
    BandItem& printDate(qreal x, qreal y, qreal width, const QString& picture);
    BandItem& line(qreal x1, qreal y1, qreal x2, qreal y2);
    BandItem& box(qreal x, qreal y, qreal width, qreal height);
    // A picture file (or an image) fitted into the rectangle, its proportions kept.
    BandItem& image(qreal x, qreal y, qreal width, qreal height, std::function<QString()> file);
    BandItem& image(qreal x, qreal y, qreal width, qreal height, const QImage& image);

private:
    friend class Report;
    BandItem& add(BandItem::Kind kind, const QRectF& rect);

    qreal height_;
    bool keepTogether_ = true;
    bool keepWithNext_ = false;
    bool keepWithPrevious_ = false;
    ReportFont font_;
    std::deque<BandItem> items_;   // references stay valid as items are added
    bool roomsMeasured_ = false;
};

// A group of details: the details that follow one another with the same value.
// When the value changes, the footer of the group that ends prints, then the
// header of the group that begins.
struct GroupBreak {
    std::function<QString()> value;
    Band* header = nullptr;
    Band* footer = nullptr;
};

// Lays out a report's pages from its bands: each page begins with the page header
// and ends with the page footer (which knows the page's number); the bands printed
// in between go down the page and on to the next when it is full. The result is a
// ReportDocument, which the preview, the printer and a PDF draw.
class Report {
public:
    explicit Report(const QString& title);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The paper, before anything prints: the shared printer's unless set.
    void setPageLayout(const QPageLayout& layout);
    const QPageLayout& pageLayout() const { return document_.layout; }
    // Millimetres from the paper's edges (15 left, 10 on the other sides by default).
    void setMargins(const QMarginsF& margins) { margins_ = margins; }
    const QMarginsF& margins() const { return margins_; }
    // The width between the margins, in millimetres.
    qreal width() const;

    Band& pageHeader() { return *pageHeader_; }
    Band& pageFooter() { return *pageFooter_; }
    Band& addBand(qreal height);
    // Groups nest in the order they are added, the outermost first.
    GroupBreak& addBreak(std::function<QString()> value);

    // The headings of the rows' values, for whoever exports them.
    void setColumns(const QStringList& headings) { document_.columns = headings; }
    // How the preview first shows the pages (at the window's width unless set).
    void setZoom(ReportDocument::Zoom zoom) { document_.zoom = zoom; }

    // Prints a band as it is.
    void print(Band& band);
    // Prints a detail: the groups that end and begin with it first, then the band;
    // the sums take its values and its values are kept as a row.
    void detail(Band& band);
    void addRow(const QStringList& values) { document_.rows.append(values); }
    // Ends the page; the next band begins a new one.
    void newPage();
    // What a band would take printed now (its values as they are now, its wrapped
    // lines counted), and the room for bands left on the page being laid out and on
    // a whole page: a section that must stay on one page is measured before it
    // prints, and begins a new page when it fits on one but not in what is left.
    qreal heightOf(Band& band);
    qreal roomLeft();
    qreal roomOfAPage();
    bool pageHasBands() const { return pageOpen_ && !pageFresh_; }
    // Ends the report: the footers of the open groups, the end-of-report band when
    // given, and the footer of the last page.
    void finish(Band* endOfReport = nullptr);
    bool isFinished() const { return finished_; }

    const QString& title() const { return document_.title; }
    qint32 printDate() const { return printDate_; }
    void setPrintDate(qint32 day) { printDate_ = day; }
    // The number of the page being laid out (of the last one, once closed).
    int pageNumber() const { return document_.pages.size() + (pageOpen_ ? 1 : 0); }
    qint64 detailCount() const { return details_; }

    const ReportDocument& document() const { return document_; }

private:
    struct Laid {
        QList<PageItem> items;   // relative to the band's top left corner
        qreal height = 0;
        // What of a band that flows across pages must begin on the page it begins
        // on: its single lines and the first line of each text that flows on.
        qreal lead = 0;
    };
    // A band placed whole on the page being laid out: where it begins (its first
    // item, its top), and what it is to stand with.
    struct Placed {
        qsizetype firstItem = 0;
        qreal top = 0;
        bool withNext = false;
        bool withPrevious = false;
        bool blank = false;
    };

    Laid layOut(Band& band);
    void place(Band& band, bool withNext, bool withPrevious);
    bool carryAlong(bool withPrevious, qreal lead);
    void measureRooms(Band& band) const;
    QString clippedToRoom(const BandItem& item, QString text) const;
    QString textOf(const BandItem& item) const;
    void place(Band& band);
    void placeItems(QList<PageItem> items, qreal height);
    void putOnPage(QList<PageItem>&& items, qreal top);
    void openPage();
    void closePage();
    void endGroups(int from);
    void resetSums(Band& band);

    ReportDocument document_;
    Page page_;   // the page being laid out; packed into the document as it closes
    QMarginsF margins_{15, 10, 10, 10};
    qint32 printDate_;
    std::deque<Band> bands_;
    Band* pageHeader_;
    Band* pageFooter_;
    std::deque<GroupBreak> breaks_;
    QStringList groupValues_;
    QList<Placed> placed_;   // the bands placed whole on the page being laid out
    bool pageOpen_ = false;
    bool pageFresh_ = true;   // nothing but the header on it yet
    bool finished_ = false;
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    qreal bodyBottom_ = 0;
    qint64 details_ = 0;
};

} // namespace ui
