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

QString withoutControlCharacters(const QString& text)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0); };
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return isControl(c) && c != u'\n'; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || !isControl(c)) {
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
