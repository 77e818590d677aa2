#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace db {

// How the bytes of a text file were taken. Windows1252: not UTF-8 as a whole,
// each line taken as UTF-8 when it is valid UTF-8, else as Windows-1252.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// A text file read whole, its lines in file order. Line ends (LF, CR LF, or CR alone
// as older programs wrote them) are not part of a line; a final line end does not
// make an empty line of its own. The bytes are kept as read and each line is
// decoded as it is asked for, so that a file of a hundred thousand lines costs one
// buffer, not a hundred thousand texts; and the windows that read one file (the
// import window's list and the load it starts) share that one buffer.
class TextFileContent {
public:
    bool opened() const { return data_ && data_->opened; }   // false: missing, unreadable or too large (no lines then)
    TextEncoding encoding() const { return data_ ? data_->encoding : TextEncoding::Utf8; }
    qsizetype lineCount() const { return data_ ? data_->starts.size() : 0; }
    // Line `index` (0 = the first); empty past the end.
    QString line(qsizetype index) const;

private:
    friend TextFileContent decodeText(const QByteArray& bytes);
    friend TextFileContent readTextFile(const QString& path);
    struct Data {
        bool opened = false;
        TextEncoding encoding = TextEncoding::Utf8;
        bool windows1252 = false;   // the bytes kept: UTF-8, or decided line by line
        QByteArray bytes;
        // where each line starts: four bytes a line, its end found as it is read
        QList<quint32> starts;
    };
    std::shared_ptr<const Data> data_;
};

// The largest file read as text: several times the largest GPS export, so that a
// file chosen by mistake (a video, a disk image) is refused by its size before its
// bytes fill the memory.
inline constexpr qint64 kLargestTextFile = 32 * 1024 * 1024;
// The size of a file when it is larger than that; 0 otherwise (or when it is not there).
qint64 tooLargeTextFile(const QString& path);

// The files GPS programs write come from every age of Windows: a byte-order mark
// says UTF-16; otherwise the bytes are UTF-8 when the whole file is valid UTF-8.
// When it is not (lines pasted together from programs of different ages), each
// line is read on its own: as UTF-8 when it is valid UTF-8, else as Windows-1252
// (the Spanish desktop's code page, a superset of Latin-1 in the printable range,
// with '€', '“' and the like at 0x80-0x9F), so that one old line does not garble
// every name of the others. One of the program's own files (its database, its
// journals) is never read: it reads as a file that cannot be opened, as does one
// larger than kLargestTextFile. A file that is no text at all (looksBinary) opens
// with no lines.
TextFileContent readTextFile(const QString& path);
TextFileContent decodeText(const QByteArray& bytes);

// How much of a file's start tells whether it is text at all.
inline constexpr qsizetype kBinaryProbeBytes = 64 * 1024;
// No text but a picture or a program chosen by mistake: a NUL byte among the
// first 64 KiB, unless the bytes are UTF-16 with their byte-order mark (where
// every other byte of plain Latin text is NUL).
bool looksBinary(QByteArrayView start);
// The same of a file, reading only its start; false when it cannot be read.
bool isBinaryFile(const QString& path);

// Windows-1252 bytes as text.
QString fromWindows1252(QByteArrayView bytes);

} // namespace db
