#include "report_renderer.h"

#include "page_pictures.h"
#include "page_progress.h"
#include "pdf_join.h"

#include "platform/sys/checked_file.h"
#include "platform/sys/file_copy.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ui {
namespace {

QRectF units(const QRectF& millimetres)
{
    return QRectF(millimetres.topLeft() * kUnitsPerMillimetre, millimetres.size() * kUnitsPerMillimetre);
}

// Draws the pages of the span, each unpacked only while it is drawn; false when a
// new page was refused or the progress cancelled.
bool drawPages(QPainter& painter, const ReportDocument& document, PageSpan span,
               const std::function<bool()>& newPage, PageProgress* progress)
{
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

// A text as drawn: its glyphs and where they go, from the left of its line, and the
// width and ascent of that line.
struct Shaped {
    QList<QGlyphRun> runs;
    qreal width = 0;
    qreal ascent = 0;
};

// The texts of the pages shaped once and drawn from their glyphs since: a report
// prints the same headings, labels, dates and names on page after page, and Qt
// would shape each again wherever it is drawn. Each thread keeps its own (the
// pages of a PDF are drawn on several), of a bounded size.
class ShapedTexts {
public:
    const Shaped& of(const ReportFont& font, const QString& text)
    {
        if (!texts_ || !(font == font_))
            useFont(font);
        const auto found = texts_->constFind(text);
        if (found != texts_->constEnd())
            return *found;
        if (++kept_ > kMostKept) {
            byFont_.clear();
            kept_ = 1;
            useFont(font);
        }
        Shaped shaped;
        QTextLayout layout(text, qFont_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (line.isValid()) {
            shaped.runs = layout.glyphRuns();
            shaped.width = line.naturalTextWidth();
            shaped.ascent = line.ascent();
        }
        return *texts_->insert(text, shaped);
    }

private:
    static constexpr int kMostKept = 4000;

    // a report uses a handful of fonts
    void useFont(const ReportFont& font)
    {
        font_ = font;
        qFont_ = font.toQFont();
        for (auto& [kept, texts] : byFont_)
            if (kept == font) {
                texts_ = &texts;
                return;
            }
        texts_ = &byFont_.emplace_back(font, QHash<QString, Shaped>()).second;
    }

    ReportFont font_;
    QFont qFont_;
    std::deque<std::pair<ReportFont, QHash<QString, Shaped>>> byFont_;   // references stay as fonts are added
    QHash<QString, Shaped>* texts_ = nullptr;
    int kept_ = 0;
};

void drawShaped(QPainter& painter, const PageItem& item, const ReportFont& font, qreal ascent)
{
    thread_local ShapedTexts shapedTexts;
    const Shaped& shaped = shapedTexts.of(font, item.text);
    const QRectF place = units(item.rect);
    qreal left = place.left();
    if (item.alignment & Qt::AlignHCenter)
        left += (place.width() - shaped.width) / 2;
    else if (item.alignment & Qt::AlignRight)
        left = place.right() - shaped.width;
    const QPointF origin(left, place.top() + ascent - shaped.ascent);
    for (const QGlyphRun& run : shaped.runs)
        painter.drawGlyphRun(origin, run);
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
            // texts are drawn from their glyphs, each with its own font
            if (!fontSet || !(item.font == current)) {
                current = item.font;
                ascent = current.ascent() * kUnitsPerMillimetre;
                fontSet = true;
            }
            drawShaped(painter, item, current, ascent);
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

// A long report's PDF is written in parts side by side, one a processor (up to
// eight), each part of at least so many pages, and the parts are then made one file.
// Qt's writer lays out, places glyph by glyph and compresses every page by itself,
// which is most of what a PDF of thousands of pages costs; no page needs another.
constexpr int kLeastPagesPerPart = 100;
constexpr int kMostParts = 8;
constexpr std::chrono::milliseconds kLookEvery{50};   // at the progress, while the parts are written

std::atomic<int> processorsSet{0};

int processors()
{
    const int set = processorsSet.load();
    return set > 0 ? set : QThread::idealThreadCount();
}

void setUp(QPdfWriter& writer, const ReportDocument& document)
{
    writer.setResolution(int(kUnitsPerInch));
    writer.setTitle(document.title.trimmed());
    if (!QCoreApplication::applicationName().isEmpty())
        writer.setCreator(QCoreApplication::applicationName());
    QPageLayout layout = document.layout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
}

// The pages of the span drawn as a PDF onto the device; false when it could not
// begin or a page was refused.
bool drawPdfOn(QIODevice& device, const ReportDocument& document, PageSpan span,
               const std::function<bool(int)>& beforePage)
{
    QPdfWriter writer(&device);
    setUp(writer, document);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    bool drawn = true;
    for (int i = span.from; i <= span.to && drawn; ++i) {
        drawn = beforePage(i) && (i == span.from || writer.newPage());
        if (drawn)
            drawPage(painter, document.pages.at(i));
    }
    // the painter's end says nothing of the writes: the device does
    static_cast<void>(painter.end());
    return drawn;
}

enum class Parts { Written, Cancelled, Failed, TooFew };

// The pages of the span written as PDF parts side by side, in memory. The progress
// follows the pages drawn in all of them; a cancel stops every part.
Parts drawParts(const ReportDocument& document, PageSpan span, PageProgress* progress, QList<QByteArray>& parts)
{
    const int pages = span.to - span.from + 1;
    const int count = std::min({processors(), kMostParts, pages / kLeastPagesPerPart});
    if (count < 2)
        return Parts::TooFew;
    // the progress shows as the drawing begins, as it does for one writer
    if (progress && !progress->next(0))
        return Parts::Cancelled;
    parts = QList<QByteArray>(count);
    std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    std::mutex waiting;
    std::condition_variable ended;
    int finished = 0;
    QList<char> written(count, 0);
    std::vector<std::thread> writers;
    for (int k = 0; k < count; ++k) {
        const PageSpan own{span.from + int(qint64(pages) * k / count),
                           span.from + int(qint64(pages) * (k + 1) / count) - 1};
        QByteArray* part = &parts[k];   // taken here: the list is not touched from the writers
        writers.emplace_back([&, k, own, part] {
            QBuffer buffer(part);
            buffer.open(QIODevice::WriteOnly);
            const bool whole = drawPdfOn(buffer, document, own, [&](int) {
                ++drawn;
                return !stop.load();
            });
            const std::lock_guard<std::mutex> lock(waiting);
            written[k] = whole ? 1 : 0;
            ++finished;
            ended.notify_one();
        });
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(waiting);
            if (ended.wait_for(lock, kLookEvery, [&] { return finished == count; }))
                break;
        }
        if (progress && !progress->next(qMin(drawn.load(), pages - 1)))
            stop = true;
    }
    for (std::thread& writer : writers)
        writer.join();
    if (progress && progress->cancelled())
        return Parts::Cancelled;
    return written.contains(0) ? Parts::Failed : Parts::Written;
}

// The pages of the span drawn into a PDF file, every write of it checked.
bool drawPdf(const ReportDocument& document, PageSpan span, const QString& path, QString* reason,
             PageProgress* progress)
{
    sys::CheckedFile file(path);
    if (!file.open(reason))
        return false;
    bool drawn = true;
    QList<QByteArray> parts;
    const Parts inParts = drawParts(document, span, progress, parts);
    if (inParts == Parts::Cancelled) {
        reason->clear();
        return false;
    }
    // parts the join cannot read (nothing then written) are written again as one
    if (inParts != Parts::Written || (!joinPdfs(parts, file) && !file.refused())) {
        parts.clear();
        // a refused write ends the writing there: nothing after it would reach the disk
        drawn = drawPdfOn(file, document, span, [&](int i) {
            return !file.refused() && (!progress || progress->next(i - span.from));
        });
    }
    if (!drawn && progress && progress->cancelled()) {
        reason->clear();
        return false;
    }
    if (!drawn && !file.refused()) {
        *reason = QStringLiteral("No se pudo grabar el documento");
        return false;
    }
    // a refusal of the disk is told by the file, with its cause
    return file.finish(reason);
}

} // namespace

void setPdfProcessors(int count)
{
    processorsSet = qMax(0, count);
}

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
