#include "manual_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace manual {

namespace {

// A page may end this far up when what follows could not be brought onto it.
constexpr double leastFill = 2.0 / 3.0;
// A picture is made smaller to stay on its page, but not below this share of the
// width it was given: a screenshot smaller still can no longer be read.
constexpr double leastScale = 0.8;
// The lines of text a heading keeps with it at the foot of a page.
constexpr int linesAfterHeading = 2;
// In the device's units (1/1200 inch on the PDF writer): far less than a line.
constexpr double kPageFoot = 2.0;

// One element of the manual's body, or a picture with its caption: the pieces the
// layout may push to the next page, shrink, or move past the text that follows.
struct Chunk {
    enum Kind { Text, Heading, Figure, Index };
    Kind kind = Text;
    QString html;
    QString title; // headings
    bool breakBefore = false;
    double scale = 1.0; // figures
    bool captioned = false; // figures
    bool settled = false; // the page above it stays short: no text can come first
};

QString plainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

bool isPicture(const QString& element)
{
    return element.startsWith(QLatin1String("<p")) && element.contains(QLatin1String("<img"));
}

// The body is written as a sequence of headings, paragraphs, lists and preformatted
// blocks, none inside another. Anything else between them (but comments) would be
// lost from the pages: it is named in `unknown`.
QList<Chunk> splitBody(const QString& body, QString* unknown)
{
    static const QRegularExpression element(
        QStringLiteral("<(h1|h2|p|ul|ol|pre)\\b[^>]*>.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    QList<Chunk> chunks;
    qsizetype done = 0;
    const auto between = [&](qsizetype until) {
        const QString rest = body.mid(done, until - done).remove(comment).trimmed();
        if (!rest.isEmpty() && unknown->isEmpty())
            *unknown = rest.left(60);
    };
    for (const QRegularExpressionMatch& m : element.globalMatch(body)) {
        between(m.capturedStart());
        done = m.capturedEnd();
        const QString tag = m.captured(1);
        const QString html = m.captured(0);
        if (tag == QLatin1String("h1") || tag == QLatin1String("h2")) {
            chunks.append({Chunk::Heading, html, plainText(html)});
            if (chunks.last().title == QStringLiteral("Índice"))
                chunks.append({Chunk::Index, {}, {}});
        } else if (isPicture(html)) {
            chunks.append({Chunk::Figure, html, {}});
        } else if (!chunks.isEmpty() && chunks.last().kind == Chunk::Figure && !chunks.last().captioned
                   && tag == QLatin1String("p") && html.contains(QLatin1String("<i>")) && html.contains(QLatin1String("center"))) {
            // the caption under a picture goes wherever the picture goes
            chunks.last().html += QLatin1Char('\n') + html;
            chunks.last().captioned = true;
        } else {
            chunks.append({Chunk::Text, html, {}});
        }
    }
    between(body.size());
    return chunks;
}

QString scaled(const QString& figure, double scale)
{
    if (scale == 1.0)
        return figure;
    static const QRegularExpression width(QStringLiteral("(<img[^>]*width=\")(\\d+)\""));
    const QRegularExpressionMatch m = width.match(figure);
    if (!m.hasMatch())
        return figure;
    QString result = figure;
    const int pixels = int(std::lround(m.captured(2).toInt() * scale));
    result.replace(m.capturedStart(2), m.capturedLength(2), QString::number(pixels));
    return result;
}

QString indexTable(const QList<Chunk>& chunks, const QList<int>& pages)
{
    QString rows;
    int section = 0;
    for (const Chunk& c : chunks) {
        if (c.kind != Chunk::Heading || !c.title.front().isDigit())
            continue;
        const int page = section < pages.size() ? pages[section] : 0;
        rows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>\n")
                    .arg(c.title.toHtmlEscaped(), page > 0 ? QString::number(page) : QStringLiteral("00"));
        ++section;
    }
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n") + rows
           + QStringLiteral("</table>");
}

// A line of text (or a picture) where the layout put it.
struct Line {
    double top = 0;
    double bottom = 0;
    double width = 0;
    int page = 0; // from 0
};

struct BlockLines {
    QTextBlock block;
    QList<Line> lines;
    enum Kind { Other, Heading, Picture } kind = Other;
    QString picture;
};

QList<BlockLines> measure(const QTextDocument& document, double pageHeight)
{
    QList<BlockLines> blocks;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        BlockLines entry;
        entry.block = b;
        if (b.blockFormat().headingLevel() > 0)
            entry.kind = BlockLines::Heading;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                entry.kind = BlockLines::Picture;
                entry.picture = it.fragment().charFormat().toImageFormat().name();
            }
        const QTextLayout* text = b.layout();
        const QRectF bounds = layout->blockBoundingRect(b);
        const double origin = bounds.top() - text->boundingRect().top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            Line placed;
            placed.top = origin + line.y();
            placed.bottom = placed.top + line.height();
            placed.width = line.naturalTextWidth();
            placed.page = int(std::floor((placed.top + 0.5) / pageHeight));
            entry.lines.append(placed);
        }
        if (!entry.lines.isEmpty())
            blocks.append(entry);
    }
    return blocks;
}

// A paragraph (or list item) that a page break runs through becomes two blocks,
// the lines of each page in a block of their own, laid out as before: no space
// between the two, the rest of a list item under the item's text without a bullet
// of its own. Drawn one page at a time, a block that runs on from the page before
// brings along its last line there, out of sight above the page's head but in the
// PDF all the same, where copying, searching and reading aloud find it twice.
void breakBlocksAtPages(QTextDocument& document, double pageHeight)
{
    QList<int> starts;   // where a line begins a page inside a block
    for (const BlockLines& b : measure(document, pageHeight))
        for (qsizetype i = 1; i < b.lines.size(); ++i)
            if (b.lines[i].page != b.lines[i - 1].page)
                starts.append(b.block.position() + b.block.layout()->lineAt(int(i)).textStart());
    // from the end, so that the positions still to come stay where they were
    for (auto at = starts.crbegin(); at != starts.crend(); ++at) {
        QTextCursor cursor(&document);
        cursor.setPosition(*at);
        cursor.insertBlock();
        QTextBlockFormat before = cursor.block().previous().blockFormat();
        before.setBottomMargin(0);
        QTextCursor(cursor.block().previous()).setBlockFormat(before);
        if (QTextList* list = cursor.block().textList())
            list->remove(cursor.block());   // keeps the item's indent
        QTextBlockFormat after = cursor.blockFormat();
        after.setTopMargin(0);
        after.setTextIndent(0);
        cursor.setBlockFormat(after);
    }
}

} // namespace

Layout::Layout() = default;
Layout::~Layout() = default;
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;

int Layout::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void Layout::print(QPagedPaintDevice& device) const
{
    if (!m_document)
        return;
    QPainter painter(&device);
    const double width = m_document->pageSize().width();
    QFont numberFont = m_document->defaultFont();
    numberFont.setPointSizeF(9);
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        const QRectF view(0, page * m_pageHeight, width, m_pageHeight);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        // A line pushed to the next page starts right on this page's foot, where
        // the layout, given the page, still draws it: the page is given less a
        // sliver at its foot (far less than a line), so that it is drawn on its
        // own page alone (see breakBlocksAtPages for the head).
        context.clip = view.adjusted(0, 0, 0, -kPageFoot);
        context.palette.setColor(QPalette::Text, Qt::black);
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
        // the number in the foot margin, under the text
        painter.setFont(numberFont);
        painter.setPen(Qt::darkGray);
        const double below = painter.fontMetrics().height();
        painter.drawText(QRectF(0, m_pageHeight + below, width, below), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(page + 1));
    }
}

void usePages(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(25, 20, 25, 20), QPageLayout::Millimeter);
}

Layout layOut(const QString& source, QPagedPaintDevice& device)
{
    Layout result;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        result.m_error = QStringLiteral("cannot read %1").arg(source);
        return result;
    }
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype bodyStart = html.indexOf(QLatin1String("<body"));
    const qsizetype bodyOpenEnd = html.indexOf(QLatin1Char('>'), bodyStart) + 1;
    const qsizetype bodyEnd = html.lastIndexOf(QLatin1String("</body>"));
    if (bodyStart < 0 || bodyEnd < bodyOpenEnd) {
        result.m_error = QStringLiteral("%1 has no body").arg(source);
        return result;
    }
    const QString head = html.left(bodyOpenEnd);
    const QString tail = html.mid(bodyEnd);
    QString unknown;
    QList<Chunk> chunks = splitBody(html.mid(bodyOpenEnd, bodyEnd - bodyOpenEnd), &unknown);
    if (!unknown.isEmpty()) {
        result.m_error = QStringLiteral("%1 holds what the layout does not place: %2").arg(source, unknown);
        return result;
    }

    // Every picture the text names is read first: a missing one stops the build
    // (laid out without it, the page never ends).
    const QDir folder = QFileInfo(source).dir();
    QList<std::pair<QUrl, QImage>> pictures;
    static const QRegularExpression picture(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& m : picture.globalMatch(html)) {
        const QImage image(folder.filePath(m.captured(1)));
        if (image.isNull()) {
            result.m_error = QStringLiteral("cannot read the picture %1").arg(m.captured(1));
            return result;
        }
        pictures.append({QUrl(m.captured(1)), image});
    }

    const QSizeF page(device.width(), device.height());
    QList<int> sectionPages;
    std::unique_ptr<QTextDocument> document;
    QList<BlockLines> blocks;
    // Each round lays the manual out, finds the first fault from the top and mends
    // it; what comes after a fault is only judged once the pages above it hold.
    for (int round = 0; round < 400; ++round) {
        QString body;
        for (const Chunk& c : chunks)
            body += (c.kind == Chunk::Index ? indexTable(chunks, sectionPages)
                     : c.kind == Chunk::Figure ? scaled(c.html, c.scale)
                                               : c.html)
                    + QLatin1Char('\n');
        document = std::make_unique<QTextDocument>();
        // Without ligatures: "fi" stays two letters, so that a search of the PDF for
        // "ficha" or "oficial" finds them.
        QFont plain = document->defaultFont();
        plain.setStyleStrategy(QFont::PreferNoShaping);
        document->setDefaultFont(plain);
        document->documentLayout()->setPaintDevice(&device);
        for (const auto& [url, image] : pictures)
            document->addResource(QTextDocument::ImageResource, url, image);
        document->setHtml(head + body + tail);
        QTextFrameFormat frame = document->rootFrame()->frameFormat();
        frame.setMargin(0);
        document->rootFrame()->setFrameFormat(frame);

        // Page breaks go on the blocks themselves: a second style on a heading
        // would take its colour away.
        QList<Chunk*> headings;
        QList<Chunk*> figures;
        for (Chunk& c : chunks) {
            if (c.kind == Chunk::Heading)
                headings.append(&c);
            else if (c.kind == Chunk::Figure)
                figures.append(&c);
        }
        {
            qsizetype heading = 0;
            qsizetype figure = 0;
            for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
                Chunk* owner = nullptr;
                if (b.blockFormat().headingLevel() > 0 && heading < headings.size())
                    owner = headings[heading++];
                else if (b.text().contains(QChar::ObjectReplacementCharacter) && figure < figures.size())
                    owner = figures[figure++];
                if (owner && owner->breakBefore) {
                    QTextBlockFormat format = b.blockFormat();
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(b).setBlockFormat(format);
                }
            }
        }
        document->setPageSize(page);
        blocks = measure(*document, page.height());

        // pair the measured blocks with the chunks they came from
        QList<qsizetype> headingBlocks;
        QList<qsizetype> pictureBlocks;
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            if (blocks[i].kind == BlockLines::Heading)
                headingBlocks.append(i);
            else if (blocks[i].kind == BlockLines::Picture)
                pictureBlocks.append(i);
        }
        QList<int> foundPages;
        for (qsizetype h = 0; h < headingBlocks.size() && h < headings.size(); ++h)
            if (headings[h]->title.front().isDigit())
                foundPages.append(blocks[headingBlocks[h]].lines.first().page + 1);

        const int pageCount = document->pageCount();
        QList<double> bottoms(pageCount, 0.0);
        for (const BlockLines& b : blocks)
            for (const Line& l : b.lines)
                if (l.page < pageCount)
                    bottoms[l.page] = std::max(bottoms[l.page], l.bottom - l.page * page.height());

        // A picture shrunk to end with its caption above the foot of page `on`.
        const auto shrinkToFit = [&](qsizetype figure, double top, int on) {
            const BlockLines& pictureBlock = blocks[pictureBlocks[figure]];
            const double pictureHeight = pictureBlock.lines.first().bottom - pictureBlock.lines.first().top;
            double captionHeight = 0;
            const qsizetype next = pictureBlocks[figure] + 1;
            if (figures[figure]->captioned && next < blocks.size())
                captionHeight = blocks[next].lines.last().bottom - blocks[next].lines.first().top
                                + (blocks[next].lines.first().top - pictureBlock.lines.first().bottom);
            const double room = (on + 1) * page.height() - top - captionHeight - page.height() / 100;
            const double scale = figures[figure]->scale * room / pictureHeight;
            if (scale < leastScale || scale >= figures[figure]->scale)
                return false;
            figures[figure]->scale = std::floor(scale * 100) / 100;
            return true;
        };

        bool mended = false;
        for (int p = 0; p + 1 < pageCount && !mended; ++p) {
            // a heading at the foot of the page goes over with its text
            for (qsizetype h = 0; h < headingBlocks.size() && !mended; ++h) {
                const qsizetype i = headingBlocks[h];
                if (blocks[i].lines.last().page != p || headings[h]->breakBefore)
                    continue;
                const qsizetype next = i + 1;
                if (next >= blocks.size())
                    continue;
                const int kept = int(std::count_if(blocks[next].lines.begin(), blocks[next].lines.end(),
                                                   [p](const Line& l) { return l.page == p; }));
                if (kept < std::min<int>(linesAfterHeading, int(blocks[next].lines.size()))) {
                    headings[h]->breakBefore = true;
                    mended = true;
                }
            }
            // a picture ending the page keeps its caption: it is made a little
            // smaller, or goes over with it
            for (qsizetype f = 0; f < pictureBlocks.size() && !mended; ++f) {
                const qsizetype i = pictureBlocks[f];
                const qsizetype caption = i + 1;
                if (blocks[i].lines.first().page != p || caption >= blocks.size()
                    || !figures[f]->captioned)
                    continue;
                // on the page, whole: a caption whose last line runs past the
                // page's foot is drawn at the head of the next one
                const Line& last = blocks[caption].lines.last();
                if (last.page == p && last.bottom <= (p + 1) * page.height())
                    continue;
                if (!shrinkToFit(f, blocks[i].lines.first().top, p))
                    figures[f]->breakBefore = true;
                mended = true;
            }
            if (mended)
                break;
            if (bottoms[p] >= leastFill * page.height())
                continue;
            // The page ends short because what comes next did not fit: a picture
            // is made a little smaller to fit, or the text after it comes first.
            qsizetype first = -1;
            for (qsizetype i = 0; i < blocks.size() && first < 0; ++i)
                if (blocks[i].lines.first().page == p + 1)
                    first = i;
            const qsizetype f = pictureBlocks.indexOf(first);
            if (f < 0 || figures[f]->settled)
                continue;
            figures[f]->breakBefore = false;
            if (shrinkToFit(f, p * page.height() + bottoms[p], p)) {
                mended = true;
                break;
            }
            qsizetype c = 0;
            while (&chunks[c] != figures[f])
                ++c;
            if (c + 1 < chunks.size() && chunks[c + 1].kind == Chunk::Text) {
                std::swap(chunks[c], chunks[c + 1]);
            } else {
                // a heading follows: the page stays short, the picture over the page
                // with its caption
                figures[f]->settled = true;
                figures[f]->breakBefore = true;
            }
            mended = true;
        }
        if (!mended && foundPages == sectionPages)
            break;
        if (!mended)
            sectionPages = foundPages; // once more, with the index's numbers in place
    }

    breakBlocksAtPages(*document, page.height());
    blocks = measure(*document, page.height());
    result.m_pageHeight = page.height();
    const int pageCount = document->pageCount();
    QList<double> bottoms(pageCount, 0.0);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const BlockLines& b = blocks[i];
        for (const Line& l : b.lines)
            if (l.page < pageCount)
                bottoms[l.page] = std::max(bottoms[l.page], l.bottom - l.page * page.height());
        if (b.kind == BlockLines::Other && !(i > 0 && blocks[i - 1].kind == BlockLines::Picture))
            continue;
        Placed placed;
        placed.kind = b.kind == BlockLines::Heading ? Placed::Heading
                      : b.kind == BlockLines::Picture ? Placed::Picture
                                                      : Placed::Caption;
        placed.text = b.kind == BlockLines::Picture ? b.picture : b.block.text().simplified();
        placed.page = b.lines.first().page + 1;
        placed.lastPage = b.lines.last().page + 1;
        placed.top = b.lines.first().top / page.height() - b.lines.first().page;
        placed.bottom = b.lines.last().bottom / page.height() - b.lines.last().page;
        for (const Line& l : b.lines)
            placed.width = std::max(placed.width, l.width / page.width());
        placed.lastOnPage = i + 1 == blocks.size() || blocks[i + 1].lines.first().page != b.lines.last().page;
        result.m_placed.append(placed);
    }
    for (double bottom : bottoms)
        result.m_fill.append(bottom / page.height());
    for (const Chunk& c : chunks)
        if (c.kind == Chunk::Heading && c.title.front().isDigit()) {
            IndexEntry entry{c.title};
            for (const Placed& p : std::as_const(result.m_placed))
                if (p.kind == Placed::Heading && p.text == c.title) {
                    entry.page = p.page;
                    entry.top = p.top;
                }
            // its line in the index: the table's cell that holds the title
            for (const BlockLines& b : std::as_const(blocks))
                if (QTextCursor(b.block).currentTable() && b.block.text() == c.title) {
                    entry.indexPage = b.lines.first().page + 1;
                    entry.indexTop = b.lines.first().top / page.height() - b.lines.first().page;
                    entry.indexBottom = b.lines.last().bottom / page.height() - b.lines.first().page;
                }
            result.m_index.append(entry);
        }
    result.m_document = std::move(document);
    return result;
}

} // namespace manual
