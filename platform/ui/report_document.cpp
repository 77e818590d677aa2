#include "report_document.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <deque>

namespace ui {
namespace {

// Reports use a handful of fonts: their metrics are kept, since measuring is most
// of the work of laying out a long report.
const QFontMetricsF& metrics(const ReportFont& font)
{
    struct Entry {
        ReportFont font;
        QFontMetricsF metrics;
    };
    static std::deque<Entry> cache;   // references stay valid as fonts are added
    for (const Entry& e : cache)
        if (e.font == font)
            return e.metrics;
    cache.push_back({font, QFontMetricsF(font.toQFont())});
    return cache.back().metrics;
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    text.truncate(n);
    return text;
}

} // namespace

QFont ReportFont::toQFont() const
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, qRound(points * kUnitsPerInch / 72)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal ReportFont::lineHeight() const
{
    return metrics(*this).lineSpacing() / kUnitsPerMillimetre;
}

qreal ReportFont::width(const QString& text) const
{
    return metrics(*this).horizontalAdvance(text) / kUnitsPerMillimetre;
}

QStringList ReportFont::wrap(const QString& text, qreal width) const
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qreal units = width * kUnitsPerMillimetre;
    const QFontMetricsF& m = metrics(*this);
    QStringList lines;
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (m.horizontalAdvance(paragraph) <= units) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, toQFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(units);
            lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    // A text that ends with a line break does not print an empty line after it.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

bool Page::contains(const QString& text) const
{
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return true;
    return false;
}

QSizeF ReportDocument::paperSize() const
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

} // namespace ui
