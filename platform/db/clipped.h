#pragma once

#include <QString>
#include <QStringView>

namespace db {

// A text without its trailing blanks, as a STRING field keeps it and as a key
// compares it: only spaces are blanks (a tab or a line end is a character like any
// other), and leading blanks stay. Every "without trailing blanks" of the system is
// this one.
inline QStringView clipped(QStringView text)
{
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return text.first(length);
}

inline QString clipped(const QString& text)
{
    return text.left(clipped(QStringView(text)).size());
}

} // namespace db
