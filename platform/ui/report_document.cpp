#include "report_document.h"

#include "platform/db/clipped.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <deque>
#include <string>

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

    // Its line spacing and ascent, asked for every line laid out.
    qreal lineSpacing;
    qreal ascent;

    explicit Measures(const ReportFont& f)
        : font(f), metrics(f.toQFont()), lineSpacing(metrics.lineSpacing()), ascent(metrics.ascent())
    {
        advances.fill(-1);
    }

    // The width of a whole text, shaped (kerning and ligatures counted), each text
    // measured once in a while: a long report prints the same dates, times, places
    // and names page after page, and shaping them anew is most of its layout.
    qreal advanceOf(const QString& text)
    {
        constexpr qsizetype kMostKept = 20000;
        const auto found = widths.constFind(text);
        if (found != widths.constEnd())
            return *found;
        if (widths.size() >= kMostKept)
            widths.clear();
        return *widths.insert(text, metrics.horizontalAdvance(text));
    }
    QHash<QString, qreal> widths;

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

// Each thread measures with its own: the pages of a PDF are drawn on several at once.
Measures& measures(const ReportFont& font)
{
    thread_local std::deque<Measures> cache;   // references stay valid as fonts are added
    thread_local Measures* last = nullptr;      // a band's items mostly share their font
    if (last && last->font == font)
        return *last;
    for (Measures& m : cache)
        if (m.font == font)
            return *(last = &m);
    return *(last = &cache.emplace_back(font));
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
    return measures(*this).lineSpacing / kUnitsPerMillimetre;
}

qreal ReportFont::ascent() const
{
    return measures(*this).ascent / kUnitsPerMillimetre;
}

qreal ReportFont::width(const QString& text) const
{
    return measures(*this).advanceOf(text) / kUnitsPerMillimetre;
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
    if (m.surelyFits(text, units) || m.advanceOf(text) <= units)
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

namespace {

// A page packed: its fonts once, then each item's kind, place and what it shows.
// A text goes as Latin-1 when it can (the reports' Spanish nearly always can), else
// as UTF-16; its count says which. Read back only by Unpacker, in the same run.
class Packer {
public:
    explicit Packer(std::string& into) : out_(into) { out_.clear(); }

    void byte(quint8 v) { out_.push_back(char(v)); }
    void count(quint32 v)
    {
        for (; v >= 0x80; v >>= 7)
            byte(quint8(v | 0x80));
        byte(quint8(v));
    }
    void real(qreal v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const QString& s)
    {
        const qsizetype size = s.size();
        // the characters as they stand (utf16() would copy a text not ended by a zero)
        const auto* units = reinterpret_cast<const char16_t*>(s.constData());
        bool latin1 = true;
        for (qsizetype i = 0; i < size && latin1; ++i)
            latin1 = units[i] <= 0xff;
        count(quint32(size) << 1 | (latin1 ? 1 : 0));
        if (!latin1) {
            out_.append(reinterpret_cast<const char*>(units), size_t(size) * 2);
            return;
        }
        const size_t at = out_.size();
        out_.resize(at + size_t(size));
        for (qsizetype i = 0; i < size; ++i)
            out_[at + size_t(i)] = char(units[i]);
    }

private:
    std::string& out_;
};

class Unpacker {
public:
    explicit Unpacker(const char* bytes) : p_(bytes) {}

    quint8 byte() { return quint8(*p_++); }
    quint32 count()
    {
        quint32 v = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 b = byte();
            v |= quint32(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    qreal real()
    {
        qreal v;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    QString text()
    {
        const quint32 counted = count();
        const qsizetype size = qsizetype(counted >> 1);
        if (counted & 1) {
            const QString s = QString::fromLatin1(p_, size);
            p_ += size;
            return s;
        }
        QString s(size, Qt::Uninitialized);
        std::memcpy(s.data(), p_, size_t(size) * 2);
        p_ += size * 2;
        return s;
    }

private:
    const char* p_;
};

enum FontStyle : quint8 { kBold = 1, kItalic = 2, kUnderline = 4 };

constexpr qsizetype kChunkBytes = 4 << 20;

} // namespace

void PageList::append(const Page& page)
{
    // the fonts of the page, a handful, each given its number once
    QVarLengthArray<const ReportFont*, 8> fonts;
    QVarLengthArray<quint32, 256> fontOf;   // per item
    fontOf.reserve(page.items.size());
    for (const PageItem& item : page.items) {
        qsizetype f = 0;
        if (item.kind == PageItem::Kind::Text) {
            while (f < fonts.size() && !(*fonts[f] == item.font))
                ++f;
            if (f == fonts.size())
                fonts.append(&item.font);
        }
        fontOf.append(quint32(f));
    }
    Packed packed{0, 0, qint32(images_.size()), 0};
    thread_local std::string scratch;   // its room kept from page to page
    Packer out(scratch);
    out.count(quint32(fonts.size()));
    for (const ReportFont* font : std::as_const(fonts)) {
        out.text(font->family);
        out.real(font->points);
        out.byte(quint8((font->bold ? kBold : 0) | (font->italic ? kItalic : 0) | (font->underline ? kUnderline : 0)));
    }
    out.count(quint32(page.items.size()));
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items[i];
        out.byte(quint8(item.kind));
        out.real(item.rect.x());
        out.real(item.rect.y());
        out.real(item.rect.width());
        out.real(item.rect.height());
        switch (item.kind) {
        case PageItem::Kind::Text:
            out.count(fontOf[i]);
            out.count(quint32(int(item.alignment)));
            out.text(item.text);
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Box:
            out.real(item.pen);
            out.byte(item.filled ? 1 : 0);
            break;
        case PageItem::Kind::Image:
            if (item.image.isNull()) {
                out.count(0);
            } else {
                images_.append(item.image);
                out.count(quint32(++packed.images));
            }
            out.text(item.imageFile);
            break;
        }
    }
    // A chunk is filled up to its room; a page larger than what is left starts
    // the next one (a page larger than a chunk has one of its own size).
    const qsizetype size = qsizetype(scratch.size());
    if (chunks_.isEmpty() || chunks_.last().size() + size > chunks_.last().capacity()) {
        QByteArray chunk;
        chunk.reserve(qMax(kChunkBytes, size));
        chunks_.append(std::move(chunk));
    }
    QByteArray& chunk = chunks_.last();
    packed.chunk = qint32(chunks_.size() - 1);
    packed.offset = qint32(chunk.size());
    chunk.append(scratch.data(), size);
    pages_.append(packed);
}

Page PageList::at(int i) const
{
    const Packed& packed = pages_.at(i);
    Unpacker in(chunks_.at(packed.chunk).constData() + packed.offset);
    QVarLengthArray<ReportFont, 8> fonts(in.count());
    for (ReportFont& font : fonts) {
        font.family = in.text();
        font.points = in.real();
        const quint8 style = in.byte();
        font.bold = style & kBold;
        font.italic = style & kItalic;
        font.underline = style & kUnderline;
    }
    Page page;
    page.items.resize(in.count());
    for (PageItem& item : page.items) {
        item.kind = PageItem::Kind(in.byte());
        const qreal x = in.real();
        const qreal y = in.real();
        const qreal w = in.real();
        const qreal h = in.real();
        item.rect = QRectF(x, y, w, h);
        switch (item.kind) {
        case PageItem::Kind::Text:
            item.font = fonts[in.count()];
            item.alignment = Qt::Alignment(int(in.count()));
            item.text = in.text();
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Box:
            item.pen = in.real();
            item.filled = in.byte() != 0;
            break;
        case PageItem::Kind::Image:
            if (const quint32 image = in.count())
                item.image = images_.at(packed.firstImage + qsizetype(image) - 1);
            item.imageFile = in.text();
            break;
        }
    }
    return page;
}

PageList& PageList::operator+=(const PageList& other)
{
    // the other's chunks are shared, not copied: its pages then point past ours
    const auto chunks = qint32(chunks_.size());
    const auto images = qint32(images_.size());
    chunks_ += other.chunks_;
    images_ += other.images_;
    pages_.reserve(pages_.size() + other.pages_.size());
    for (Packed packed : other.pages_) {
        packed.chunk += chunks;
        packed.firstImage += images;
        pages_.append(packed);
    }
    return *this;
}

QSizeF ReportDocument::paperSize() const
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

} // namespace ui
