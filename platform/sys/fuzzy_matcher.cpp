/*
 * Scores a text by the share of the query's words it holds, wherever they stand in it and in
 * whatever order.
 */
#include "fuzzy_matcher.h"

#include <QRegularExpression>

namespace sys {

int FuzzyMatcher::match(const QString& text, const QString& query) const
{
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank query scores 0, which also keeps the last line from dividing by zero.
    if (words.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = ignoreCase_ ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int found = 0;
    for (const QString& word : words) {
        if (wholeWords_) {
            QRegularExpression re(QLatin1String("\\b") + QRegularExpression::escape(word) + QLatin1String("\\b"),
                                  ignoreCase_ ? QRegularExpression::CaseInsensitiveOption
                                              : QRegularExpression::NoPatternOption);
            if (re.match(text).hasMatch())
                ++found;
        } else if (text.contains(word, cs)) {
            ++found;
        }
    }
    // Rounded down: 2 words of 3 give 66.
    return found * 100 / int(words.size());
}

} // namespace sys
