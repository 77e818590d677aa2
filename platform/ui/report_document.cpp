#include "report_document.h"

#include "platform/db/clipped.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <array>
#include <deque>

namespace ui {
namespace {

// Reports use a handful of fonts: their metrics are kept, since measuring is most
// of the work of laying out a long report.
struct Measures {
    ReportFont font;
    QFontMetricsF metrics;
    // The advance of each printable Latin-1 character, measured on first use (-1
    // until then).
    std::array<qreal, 256> advances;

    explicit Measures(const ReportFont& f) : font(f), metrics(f.toQFont()) { advances.fill(-1); }

    // Whether a text surely fits a width (in the font's units) without shaping it:
    // its characters' advances added up, which kerning and ligatures can only shorten
    // or lengthen by far less than the margin kept. False when unsure (a character
    // outside printable Latin-1 included); the text must then be measured whole.
    bool surelyFits(const QString& text, qreal units)
    {
        constexpr qreal kMargin = 0.9;
        const qreal room = units * kMargin;
        qreal sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || u > 0xff)
                return false;
            qreal& advance = advances[u];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            sum += advance;
            if (sum > room)
                return false;
        }
        return true;
    }
};

Measures& measures(const ReportFont& font)
{
    static std::deque<Measures> cache;   // references stay valid as fonts are added
    static Measures* last = nullptr;      // a band's items mostly share their font
    if (last && last->font == font)
        return *last;
    for (Measures& m : cache)
        if (m.font == font)
            return *(last = &m);
    return *(last = &cache.emplace_back(font));
}

const QFontMetricsF& metrics(const ReportFont& font)
{
    return measures(font).metrics;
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
    const qreal units = width * kUnitsPerMillimetre;
    Measures& m = measures(*this);
    // most texts are a single line well within their width (no line break in it)
    if (m.surelyFits(text, units))
        return {text};
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (m.surelyFits(paragraph, units) || m.metrics.horizontalAdvance(paragraph) <= units) {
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
            lines << db::clipped(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    // A text that ends with a line break does not print an empty line after it.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ReportFont::clipped(const QString& text, qreal width) const
{
    const qreal units = width * kUnitsPerMillimetre;
    Measures& m = measures(*this);
    if (m.surelyFits(text, units) || m.metrics.horizontalAdvance(text) <= units)
        return text;
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (m.metrics.horizontalAdvance(text.left(middle)) <= units)
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;   // never half a character
    return db::clipped(text.left(fits));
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
