#include "text_file.h"

#include "platform/sys/own_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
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
    if (index < 0 || index >= lineCount())
        return {};
    const QByteArray& all = data_->bytes;
    const qsizetype start = data_->starts[index];
    qsizetype end = start;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r')
        ++end;
    const QByteArrayView bytes(all.constData() + start, end - start);
    // A line of plain ASCII reads the same either way; one that is valid UTF-8 with
    // letters beyond it was written by a UTF-8 program.
    if (data_->windows1252 && !bytes.isValidUtf8())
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
    auto data = std::make_shared<TextFileContent::Data>();
    data->opened = true;
    TextFileContent content;
    if (looksBinary(bytes)) {
        content.data_ = std::move(data);
        return content;
    }
    qsizetype from = 0;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // rare enough to be turned into UTF-8 whole
        const bool little = bytes.startsWith("\xFF\xFE");
        data->encoding = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        data->bytes = QString(utf16.decode(QByteArrayView(bytes).sliced(2))).toUtf8();
    } else {
        data->bytes = bytes;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            from = 3;
        if (!bytes.isValidUtf8())
            data->encoding = TextEncoding::Windows1252;
        data->windows1252 = data->encoding == TextEncoding::Windows1252;
    }
    const QByteArray& text = data->bytes;
    const char* const bytesAt = text.constData();
    const qsizetype size = text.size();
    data->starts.reserve(text.count('\n') + 1);
    for (qsizetype start = from; start < size;) {
        qsizetype end = start;
        while (end < size && bytesAt[end] != '\n' && bytesAt[end] != '\r')
            ++end;
        data->starts.append(quint32(start));
        start = end + 1;
        if (end + 1 < size && bytesAt[end] == '\r' && bytesAt[end + 1] == '\n')
            ++start;
    }
    content.data_ = std::move(data);
    return content;
}

qint64 tooLargeTextFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() > kLargestTextFile ? file.size() : 0;
}

TextFileContent readTextFile(const QString& path)
{
    // Opening one of the program's own files would drop its locks on them.
    if (path.isEmpty() || sys::isOwnFile(path) || tooLargeTextFile(path))
        return {};
    // The file as read last, while a window still holds it: the import window's
    // list and the load it starts read one file, in one buffer.
    struct Read {
        qint64 size = 0;
        QDateTime modified;
        std::weak_ptr<const TextFileContent::Data> data;
    };
    static QMutex guard;
    static QHash<QString, Read> held;
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    {
        const QMutexLocker lock(&guard);
        const auto known = held.constFind(key);
        if (known != held.constEnd() && known->size == info.size() && known->modified == info.lastModified()) {
            TextFileContent content;
            content.data_ = known->data.lock();
            if (content.data_)
                return content;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // read no further than the limit: the file may have grown since it was looked at
    const QByteArray bytes = file.read(kLargestTextFile + 1);
    if (bytes.size() > kLargestTextFile)
        return {};
    TextFileContent content = decodeText(bytes);
    const QMutexLocker lock(&guard);
    for (auto it = held.begin(); it != held.end();)
        it = it->data.expired() ? held.erase(it) : std::next(it);
    held.insert(key, {info.size(), info.lastModified(), content.data_});
    return content;
}

} // namespace db
