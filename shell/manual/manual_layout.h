#pragma once

// The user manual laid out on pages, the way a printed manual is: a heading never
// alone at the foot of a page, a picture never apart from its caption, no page left
// largely blank because a picture did not fit, and the index giving the page of
// every section. The layout is worked out before anything is written, so that what
// it holds can be checked without a PDF.

#include <QList>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace manual {

// Where one heading, picture or caption ended up. Positions are fractions of the
// page's writable area: 0 its top, 1 its bottom (or its right edge, for widths).
struct Placed {
    enum Kind { Heading, Picture, Caption };
    Kind kind;
    QString text;       // the heading's or caption's words; the picture's file
    int page = 0;       // from 1, as printed
    int lastPage = 0;   // differs from page when the block runs on to the next page
    double top = 0;
    double bottom = 0;
    double width = 0;
    bool lastOnPage = false; // nothing after it on its page
};

// A section as the index names it, with where its heading and its line of the
// index are (pages from 1, heights as fractions of the writable area).
struct IndexEntry {
    QString title;
    int page = 0;
    double top = 0;
    int indexPage = 0;
    double indexTop = 0;
    double indexBottom = 0;
};

class Layout {
public:
    Layout();
    ~Layout();
    Layout(Layout&&) noexcept;
    Layout& operator=(Layout&&) noexcept;

    bool isValid() const { return m_document != nullptr; }
    QString error() const { return m_error; }
    int pageCount() const;
    QList<Placed> placed() const { return m_placed; }
    QList<IndexEntry> index() const { return m_index; }
    // How far down each page its text reaches, from 0 (empty) to 1 (full).
    QList<double> pageFill() const { return m_fill; }

    // Paints the pages, with their numbers at the foot.
    void print(QPagedPaintDevice& device) const;

private:
    friend Layout layOut(const QString& source, QPagedPaintDevice& device);
    std::unique_ptr<QTextDocument> m_document;
    QString m_error;
    double m_pageHeight = 0;
    QList<Placed> m_placed;
    QList<IndexEntry> m_index;
    QList<double> m_fill;
};

// The manual's paper: A4, with margins of 2.5 cm at the sides and 2 cm above and below.
void usePages(QPagedPaintDevice& device);

// Lays the manual's text out for the device's pages, with the pictures it names
// by their path beside the text ("images/NAME.png"). A picture that cannot be read
// leaves the layout invalid with the reason in error().
Layout layOut(const QString& source, QPagedPaintDevice& device);

} // namespace manual
