#include "text_file.h"

#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_stamp.h"
#include "platform/sys/own_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
#include <optional>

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

namespace {

// Whether a reading taken at `readAt` may stand for the file for as long as its
// stamp stays: only when the file's last change lay further before the reading than
// the disk keeps times to. A change made later then gives a later time; one made
// within that precision of the reading can give the very same time, and a file
// replaced so by one of its size (a GPS program writing its export again) would be
// shown and loaded as it was. Never less than a second: the system stamps files
// from a clock that lags the one read here by a tick, a network folder's server
// from its own.
bool settledBefore(const sys::FileStamp& stamp, qint64 readAt)
{
    const qint64 last = std::max(stamp.modified, stamp.changed);
    const qint64 precision = std::max({sys::keptPrecision(stamp.modified), sys::keptPrecision(stamp.changed),
                                       qint64(1'000'000'000)});
    return readAt - last > precision;
}

qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TextFileContent readTextFile(const QString& path)
{
    // Opening one of the program's own files would drop its locks on them.
    if (path.isEmpty() || sys::isOwnFile(path) || tooLargeTextFile(path))
        return {};
    // The file as read last, while a window still holds it: the import window's
    // list and the load it starts read one file, in one buffer.
    struct Read {
        sys::FileStamp stamp;
        std::weak_ptr<const TextFileContent::Data> data;
    };
    static QMutex guard;
    static QHash<QString, Read> held;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (const std::optional<sys::FileStamp> now = sys::stampAt(path)) {
        const QMutexLocker lock(&guard);
        const auto known = held.constFind(key);
        if (known != held.constEnd() && known->stamp == *now) {
            TextFileContent content;
            content.data_ = known->data.lock();
            if (content.data_)
                return content;
        }
    }
    const qint64 readAt = nowNanoseconds();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<sys::FileStamp> stamp = sys::stampOfOpen(file);
    // read no further than the limit: the file may have grown since it was looked at
    const QByteArray bytes = file.read(kLargestTextFile + 1);
    if (bytes.size() > kLargestTextFile)
        return {};
    TextFileContent content = decodeText(bytes);
    const QMutexLocker lock(&guard);
    for (auto it = held.begin(); it != held.end();)
        it = it->data.expired() ? held.erase(it) : std::next(it);
    if (stamp && settledBefore(*stamp, readAt))
        held.insert(key, {*stamp, content.data_});
    else
        held.remove(key);
    return content;
}

} // namespace db
