#include "text_file.h"

#include "platform/sys/own_files.h"

#include <QFile>
#include <QStringDecoder>

namespace db {
namespace {

// 0x80-0x9F of Windows-1252; the five bytes it leaves undefined keep their Latin-1
// value, as Windows itself maps them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = u >= 0x80 && u < 0xA0 ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return text;
}

QString TextFileContent::line(qsizetype index) const
{
    if (index < 0 || index >= lines_.size())
        return {};
    const QByteArrayView bytes(bytes_.constData() + lines_[index].start, lines_[index].length);
    // A line of plain ASCII reads the same either way; one that is valid UTF-8 with
    // letters beyond it was written by a UTF-8 program.
    if (windows1252_ && !bytes.isValidUtf8())
        return fromWindows1252(bytes);
    return QString::fromUtf8(bytes);
}

bool looksBinary(QByteArrayView start)
{
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF"))
        return false;
    return start.first(qMin(start.size(), kBinaryProbeBytes)).contains('\0');
}

bool isBinaryFile(const QString& path)
{
    QFile file(path);
    return !sys::isOwnFile(path) && file.open(QIODevice::ReadOnly) && looksBinary(file.read(kBinaryProbeBytes));
}

TextFileContent decodeText(const QByteArray& bytes)
{
    TextFileContent content;
    content.opened_ = true;
    if (looksBinary(bytes))
        return content;
    qsizetype from = 0;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // rare enough to be turned into UTF-8 whole
        const bool little = bytes.startsWith("\xFF\xFE");
        content.encoding_ = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        content.bytes_ = QString(utf16.decode(QByteArrayView(bytes).sliced(2))).toUtf8();
    } else {
        content.bytes_ = bytes;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            from = 3;
        if (!bytes.isValidUtf8())
            content.encoding_ = TextEncoding::Windows1252;
        content.windows1252_ = content.encoding_ == TextEncoding::Windows1252;
    }
    const QByteArray& text = content.bytes_;
    content.lines_.reserve(text.count('\n') + 1);
    const char* const bytesAt = text.constData();
    const qsizetype size = text.size();
    for (qsizetype start = from; start < size;) {
        qsizetype end = start;
        while (end < size && bytesAt[end] != '\n' && bytesAt[end] != '\r')
            ++end;
        content.lines_.append({start, end - start});
        start = end + 1;
        if (end + 1 < size && bytesAt[end] == '\r' && bytesAt[end + 1] == '\n')
            ++start;
    }
    return content;
}

TextFileContent readTextFile(const QString& path)
{
    // Opening one of the program's own files would drop its locks on them.
    if (path.isEmpty() || sys::isOwnFile(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeText(file.readAll());
}

} // namespace db
