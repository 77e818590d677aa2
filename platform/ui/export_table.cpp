#include "export_table.h"

#include "platform/db/clipped.h"

#include <algorithm>

namespace ui {

bool ExportTable::hasHeadings() const
{
    for (const Column& column : columns)
        if (!column.heading.trimmed().isEmpty())
            return true;
    return false;
}

QString ExportTable::cell(const QStringList& row, int column)
{
    if (column >= row.size())
        return {};
    return db::clipped(row.at(column));
}

namespace {

// What XML 1.0 refuses (the controls but the line ends, U+FFFE and U+FFFF, half a
// letter of two halves), what it only tolerates (the controls of the second set,
// the other noncharacters), and what breaks a table's columns (a tab): none is a
// letter of a text.
bool heldByNoDocument(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || QChar::isNonCharacter(c) || QChar::isSurrogate(c);
}

} // namespace

QString documentText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // a letter of two halves, whole
            if (!QChar::isNonCharacter(QChar::surrogateToUcs4(c, text.at(i + 1))))
                out += QStringView(text).mid(i, 2);
            ++i;
        } else if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || !heldByNoDocument(c.unicode())) {
            out += c;
        }
    }
    return out;
}

std::optional<PlainNumber> plainNumber(const QString& text)
{
    // A spreadsheet keeps 15 significant digits; a longer string of digits (a
    // serial number, say) would come back changed, so it stays text.
    constexpr int kSignificantDigits = 15;
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && t.at(i) == u'-')
        ++i;
    const qsizetype integerStart = i;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    PlainNumber number;
    number.integerDigits = int(i - integerStart);
    if (number.integerDigits == 0)
        return std::nullopt;
    if (i < t.size() && t.at(i) == u'.') {
        const qsizetype decimalStart = ++i;
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
            ++i;
        number.decimals = int(i - decimalStart);
        if (number.decimals == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    int significant = 0;
    bool begun = false;
    for (qsizetype k = integerStart; k < t.size(); ++k) {
        const QChar c = t.at(k);
        if (c == u'.')
            continue;
        begun = begun || c != u'0';
        if (begun)
            ++significant;
    }
    if (significant > kSignificantDigits)
        return std::nullopt;
    number.value = t.toDouble();
    number.zeroFilled = number.integerDigits > 1 && t.at(integerStart) == u'0';
    return number;
}

} // namespace ui
