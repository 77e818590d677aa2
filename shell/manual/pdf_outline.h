#pragma once

// Bookmarks (the outline a PDF viewer shows beside the pages) and links inside a
// PDF that QPdfWriter wrote: QPdfWriter makes neither, and a reader of a manual
// expects both. They are appended as an update of the file, which leaves every
// byte already written as it was.

#include <QList>
#include <QRectF>
#include <QString>

namespace manual {

// A place in the PDF: a page (from 0) and a height on it in points, measured up
// from the page's lower edge, as PDF measures.
struct PdfPlace {
    int page = 0;
    double top = 0;
};

struct PdfBookmark {
    QString title;
    PdfPlace to;
};

// An area of a page (in points, from the lower left corner) that takes the reader
// to a place when clicked.
struct PdfLink {
    int page = 0;
    QRectF area;
    PdfPlace to;
};

// Empty when done; otherwise why the file was left as it was.
QString addOutlineAndLinks(const QString& pdf, const QList<PdfBookmark>& bookmarks, const QList<PdfLink>& links);

} // namespace manual
