#pragma once

#include <QString>

namespace sys {

// Scores how well a query matches a text: 100 for the whole query found, less for
// each word of the query that is missing. Each library keeps one.
class FuzzyMatcher {
public:
    void setIgnoreCase(bool on) { ignoreCase_ = on; }
    void setWholeWordsOnly(bool on) { wholeWords_ = on; }
    bool ignoreCase() const { return ignoreCase_; }
    bool wholeWordsOnly() const { return wholeWords_; }

    int match(const QString& text, const QString& query) const;

private:
    bool ignoreCase_ = true;
    bool wholeWords_ = false;
};

} // namespace sys
