#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <iterator>

namespace ui {

// A font of a printed page: a family, a size in points and its style.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    qreal points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;

    // The reports' family in a size, bold or italic as asked.
    static ReportFont sized(qreal points, bool bold = false, bool italic = false)
    {
        ReportFont f;
        f.points = points;
        f.bold = bold;
        f.italic = italic;
        return f;
    }

    // The font at the pages' drawing scale (kUnitsPerInch units to the inch), the
    // same on every device, so that what was measured when the pages were laid out
    // is what is drawn on the screen, the printer and in a PDF.
    QFont toQFont() const;
    qreal lineHeight() const;                         // millimetres from one line to the next
    qreal ascent() const;                             // millimetres from a line's top to its baseline
    qreal width(const QString& text) const;           // millimetres
    // The text broken into the lines that fit a width (millimetres): at blanks where
    // it can, within words where a word is wider than the width; line breaks kept.
    QStringList wrap(const QString& text, qreal width) const;
    // The longest beginning of a text that fits a width (millimetres), without the
    // blanks it then ends with: the whole text when it fits.
    QString clipped(const QString& text, qreal width) const;
};

// One thing drawn on a page, at a position in millimetres from the paper's top
// left corner.
struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRectF rect;                  // a line goes from the top left to the bottom right corner
    QString text;                 // one line of text
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal pen = 0.2;              // line and box width, millimetres
    bool filled = false;          // a box filled with light grey
    QImage image;                 // a picture the report holds
    // A picture file (its absolute path), read only as the page is drawn: a
    // logbook of many photographs holds their names, not their pixels.
    QString imageFile;
};

} // namespace ui

// Every member moves as plain bytes: a page's items grow without a copy of each.
Q_DECLARE_TYPEINFO(ui::PageItem, Q_RELOCATABLE_TYPE);

namespace ui {

struct Page {
    QList<PageItem> items;

    // The page's texts in the order they were laid out (one item per line of text).
    QStringList texts() const;
    QString text() const { return texts().join(QLatin1Char('\n')); }
    bool contains(const QString& text) const;   // an item whose text is this one
};

// The pages of a report, each packed into a few bytes a line as it is laid out
// and unpacked only while it is read, drawn, printed or written: a report of
// thousands of pages holds a few kilobytes a page, never every page's items at
// once. Pages are read by value (a Page unpacked for the caller); copies share the
// packed pages.
class PageList {
public:
    int size() const { return int(pages_.size()); }
    bool isEmpty() const { return pages_.isEmpty(); }
    Page at(int i) const;
    Page operator[](int i) const { return at(i); }
    Page value(int i) const { return i >= 0 && i < size() ? at(i) : Page(); }
    Page first() const { return at(0); }
    Page last() const { return at(size() - 1); }

    void append(const Page& page);
    PageList& operator+=(const PageList& other);

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = int;
        using pointer = void;
        using reference = Page;
        const_iterator(const PageList* list, int i) : list_(list), i_(i) {}
        Page operator*() const { return list_->at(i_); }
        const_iterator& operator++() { ++i_; return *this; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.i_ != b.i_; }

    private:
        const PageList* list_;
        int i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Where a page lies: a run of bytes in one of the chunks, and its pictures in
    // the list of them all.
    struct Packed {
        qint32 chunk;
        qint32 offset;
        qint32 firstImage;
        qint32 images;
    };
    // Pages are packed one after the other into large chunks, not each into an
    // allocation of its own: laying out thousands of pages then asks for memory a
    // few times, not once a page.
    QList<QByteArray> chunks_;
    QList<QImage> images_;   // the pictures the report holds, shared with it
    QList<Packed> pages_;
};

// The pages of a report as laid out, with the rows it printed kept as data: what
// the preview, the printer and a PDF draw, what the tests read, and what an export
// of the report's rows writes out.
struct ReportDocument {
    QString title;
    QPageLayout layout;           // the paper: its size and orientation
    PageList pages;
    QStringList columns;          // headings of the rows' values, when the report names them
    QList<QStringList> rows;      // one per detail printed: its values as shown
    // How the preview first shows the pages: at the window's width (a listing read
    // down the page) or at the previewer's own zoom (a page seen whole).
    enum class Zoom { PageWidth, Default };
    Zoom zoom = Zoom::PageWidth;

    QSizeF paperSize() const;     // millimetres, as oriented
    int pageCount() const { return pages.size(); }
};

// The drawing scale of the pages: fonts are sized in these units, so measuring and
// drawing agree on every device.
inline constexpr qreal kUnitsPerInch = 720;
inline constexpr qreal kUnitsPerMillimetre = kUnitsPerInch / 25.4;

} // namespace ui
