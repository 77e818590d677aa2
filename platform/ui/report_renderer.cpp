#include "report_renderer.h"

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

// Draws the pages with the painter's scale set to the pages' units.
void drawPages(QPainter& painter, const ReportDocument& document, int from, int to,
               const std::function<bool()>& newPage)
{
    keepPageBuffers();
    for (int i = from; i <= to; ++i) {
        if (i > from && !newPage())
            return;
        drawPage(painter, document.pages[i]);
    }
}

} // namespace

void drawPage(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(device->logicalDpiX() / kUnitsPerInch, device->logicalDpiY() / kUnitsPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool fontSet = false;
    ReportFont current;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (!fontSet || !(item.font == current)) {
                painter.setFont(item.font.toQFont());
                current = item.font;
                fontSet = true;
            }
            painter.setPen(Qt::black);
            painter.drawText(units(item.rect), int(item.alignment) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                             item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen * kUnitsPerMillimetre, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(units(item.rect).topLeft(), units(item.rect).bottomRight());
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.pen * kUnitsPerMillimetre));
            painter.setBrush(item.filled ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
            painter.drawRect(units(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(units(item.rect), item.image);
            break;
        }
    }
    painter.restore();
}

bool printDocument(const ReportDocument& document, QPrinter& printer)
{
    if (document.pages.isEmpty())
        return true;
    printer.setFullPage(true);
    int from = 0;
    int to = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qBound(0, printer.fromPage() - 1, to);
        to = qBound(from, printer.toPage() - 1, to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    drawPages(painter, document, from, to, [&] { return printer.newPage(); });
    return painter.end();
}

namespace {

// The pages drawn into a PDF file.
bool drawPdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(int(kUnitsPerInch));
    writer.setTitle(document.title.trimmed());
    if (!QCoreApplication::applicationName().isEmpty())
        writer.setCreator(QCoreApplication::applicationName());
    QPageLayout layout = document.layout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    if (!document.pages.isEmpty())
        drawPages(painter, document, 0, document.pageCount() - 1, [&] { return writer.newPage(); });
    return painter.end();
}

} // namespace

bool writePdf(const ReportDocument& document, const QString& path, QString* reason)
{
    QString ignored;
    return sys::replaceWhole(path, [&document](const QString& temporary, QString* why) {
        if (drawPdf(document, temporary))
            return true;
        *why = QStringLiteral("No se pudo grabar el documento");
        return false;
    }, reason ? reason : &ignored);
}

} // namespace ui
