/*
 * Finds texts of a report that are printed over each other. Within a page every two text items are
 * compared: if they share more than half the height of the less tall one they count as one line,
 * and then their printed extents are checked for crossing. The extents come from the font's width
 * and the alignment, not from the item's rectangle.
 */
#include "page_overlaps.h"

namespace test {
namespace {

// From where to where a line of text is printed, in millimetres across the page.
std::pair<qreal, qreal> extent(const ui::PageItem& item)
{
    // The rectangle only anchors the text: a text wider than it runs out to the right, to the left
    // when right-aligned, or to both sides when centred.
    const qreal width = item.font.width(item.text);
    qreal left = item.rect.left();
    if (item.alignment & Qt::AlignRight)
        left = item.rect.right() - width;
    else if (item.alignment & Qt::AlignHCenter)
        left = item.rect.center().x() - width / 2;
    return {left, left + width};
}

} // namespace

QStringList textsOverOthers(const ui::ReportDocument& document)
{
    constexpr qreal kTouch = 0.05;   // millimetres
    QStringList found;
    for (int p = 0; p < document.pageCount(); ++p) {
        const ui::Page page = document.pages[p];
        QList<const ui::PageItem*> texts;
        for (const ui::PageItem& item : page.items)
            if (item.kind == ui::PageItem::Kind::Text)
                texts << &item;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const ui::PageItem& a = *texts[i];
                const ui::PageItem& b = *texts[j];
                // lines of a heading set close together are not on the same line
                const qreal beside = qMin(a.rect.bottom(), b.rect.bottom()) - qMax(a.rect.top(), b.rect.top());
                // Heights of 5 and 4 need more than 2 shared; rectangles one above the other give
                // a negative value and drop out.
                if (beside <= qMin(a.rect.height(), b.rect.height()) / 2)
                    continue;
                const auto [aLeft, aRight] = extent(a);
                const auto [bLeft, bRight] = extent(b);
                // A text ending at 50.00 and one starting at 49.97 only touch; starting at 49.90
                // it is reported.
                if (aLeft < bRight - kTouch && bLeft < aRight - kTouch)
                    found << QStringLiteral("page %1: %2 | %3")
                                 .arg(p + 1)
                                 .arg(aLeft <= bLeft ? a.text : b.text, aLeft <= bLeft ? b.text : a.text);
            }
        }
    }
    return found;
}

} // namespace test
