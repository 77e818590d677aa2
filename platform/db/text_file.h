#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace db {

// How the bytes of a text file were taken.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// A text file read whole, its lines in file order. Line ends (LF or CRLF) are not
// part of a line; a final line end does not make an empty line of its own. The
// bytes are kept as read and each line is decoded as it is asked for, so that a
// file of a hundred thousand lines costs one buffer, not a hundred thousand texts.
class TextFileContent {
public:
    bool opened() const { return opened_; }   // false: missing or unreadable (no lines then)
    TextEncoding encoding() const { return encoding_; }
    qsizetype lineCount() const { return lines_.size(); }
    // Line `index` (0 = the first); empty past the end.
    QString line(qsizetype index) const;

private:
    friend TextFileContent decodeText(const QByteArray& bytes);
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    bool opened_ = false;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool windows1252_ = false;   // the bytes kept: UTF-8, or Windows-1252
    QByteArray bytes_;
    QList<Span> lines_;
};

// The files GPS programs write come from every age of Windows: a byte-order mark
// says UTF-8 or UTF-16; otherwise the bytes are UTF-8 when they are valid UTF-8,
// and Windows-1252 (the Spanish desktop's code page, a superset of Latin-1 in the
// printable range, with '€', '“' and the like at 0x80-0x9F) when they are not.
// One of the program's own files (its database, its journals) is never read: it
// reads as a file that cannot be opened.
TextFileContent readTextFile(const QString& path);
TextFileContent decodeText(const QByteArray& bytes);

// Windows-1252 bytes as text.
QString fromWindows1252(const QByteArray& bytes);

} // namespace db
