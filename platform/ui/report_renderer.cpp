#include "report_renderer.h"

#include "page_pictures.h"
#include "page_progress.h"

#include "platform/sys/checked_file.h"
#include "platform/sys/file_copy.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <functional>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ui {
namespace {

QRectF units(const QRectF& millimetres)
{
    return QRectF(millimetres.topLeft() * kUnitsPerMillimetre, millimetres.size() * kUnitsPerMillimetre);
}

// Qt's PDF writer (the printer's too) compresses every page through two fresh
// buffers of 16 MiB. The C library would map them anew for every page and give
// them back after it, and that, not the drawing, was most of what a long listing
// cost. Kept in the process's heap instead, they are reused from page to page;
// the price is that much memory held once a report has been written.
void keepPageBuffers()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

// Draws the pages of the span, each unpacked only while it is drawn; false when a
// new page was refused or the progress cancelled.
bool drawPages(QPainter& painter, const ReportDocument& document, PageSpan span,
               const std::function<bool()>& newPage, PageProgress* progress)
{
    keepPageBuffers();
    for (int i = span.from; i <= span.to; ++i) {
        if (progress && !progress->next(i - span.from))
            return false;
        if (i > span.from && !newPage())
            return false;
        drawPage(painter, document.pages.at(i));
    }
    return true;
}

PageSpan within(PageSpan span, int pageCount)
{
    const int last = pageCount - 1;
    if (span.to < 0 || span.to > last)
        span.to = last;
    span.from = qBound(0, span.from, qMax(0, span.to));
    return span;
}

} // namespace

void drawPage(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(device->logicalDpiX() / kUnitsPerInch, device->logicalDpiY() / kUnitsPerInch);
    drawPageItems(painter, page);
    painter.restore();
}

void drawPageItems(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool fontSet = false;
    ReportFont current;
    qreal ascent = 0;
    painter.setPen(Qt::black);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (!fontSet || !(item.font == current)) {
                painter.setFont(item.font.toQFont());
                current = item.font;
                ascent = current.ascent() * kUnitsPerMillimetre;
                fontSet = true;
            }
            // A text from the left of its place (most of a page) goes straight to its
            // baseline, where the aligning drawing would put it after laying it out as
            // a paragraph: a long PDF spends most of its time on its texts.
            if ((item.alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
                painter.drawText(QPointF(units(item.rect).left(), units(item.rect).top() + ascent), item.text);
            else
                painter.drawText(units(item.rect),
                                 int(item.alignment) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen * kUnitsPerMillimetre, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(units(item.rect).topLeft(), units(item.rect).bottomRight());
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.pen * kUnitsPerMillimetre));
            painter.setBrush(item.filled ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
            painter.drawRect(units(item.rect));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Image: {
            // a picture file gone since the page was laid out leaves its place empty
            const QImage image = item.image.isNull() ? pagePicture(item.imageFile) : item.image;
            if (!image.isNull())
                painter.drawImage(units(item.rect), image);
            break;
        }
        }
    }
    painter.restore();
}

PageSpan pagesChosen(const QPrinter& printer, int pageCount)
{
    PageSpan span;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        span.from = printer.fromPage() - 1;
        span.to = printer.toPage() - 1;
    }
    return within(span, pageCount);
}

bool printDocument(const ReportDocument& document, QPrinter& printer, PageProgress* progress)
{
    if (document.pages.isEmpty())
        return true;
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool drawn = drawPages(painter, document, pagesChosen(printer, document.pageCount()),
                                 [&] { return printer.newPage(); }, progress);
    if (!drawn && progress && progress->cancelled())
        printer.abort();
    // the painter's end is no answer of the printer's: its state is
    return painter.end() && drawn && printer.printerState() != QPrinter::Error;
}

namespace {

// The pages of the span drawn into a PDF file, every write of it checked.
bool drawPdf(const ReportDocument& document, PageSpan span, const QString& path, QString* reason,
             PageProgress* progress)
{
    sys::CheckedFile file(path);
    if (!file.open(reason))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kUnitsPerInch));
        writer.setTitle(document.title.trimmed());
        if (!QCoreApplication::applicationName().isEmpty())
            writer.setCreator(QCoreApplication::applicationName());
        QPageLayout layout = document.layout;
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            *reason = QStringLiteral("No se pudo empezar el documento");
            return false;
        }
        // a refused write ends the writing there: nothing after it would reach the disk
        const bool drawn = document.pages.isEmpty()
                        || drawPages(painter, document, span, [&] { return !file.refused() && writer.newPage(); },
                                     progress);
        // the painter's end says nothing of the writes: the file does
        static_cast<void>(painter.end());
        if (!drawn && progress && progress->cancelled()) {
            reason->clear();
            return false;
        }
        if (!drawn && !file.refused()) {
            *reason = QStringLiteral("No se pudo grabar el documento");
            return false;
        }
    }
    // a refusal of the disk is told by the file, with its cause
    return file.finish(reason);
}

} // namespace

bool writePdf(const ReportDocument& document, const QString& path, QString* reason, PageSpan span,
              PageProgress* progress)
{
    QString ignored;
    span = within(span, document.pageCount());
    return sys::replaceWhole(path, [&document, span, progress](const QString& temporary, QString* why) {
        return drawPdf(document, span, temporary, why, progress);
    }, reason ? reason : &ignored);
}

} // namespace ui
