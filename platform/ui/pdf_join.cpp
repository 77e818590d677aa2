#include "pdf_join.h"

#include <QHash>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

// An object of a part: its number, and where its bytes lie (from "n 0 obj" to the
// next object or the cross-reference table).
struct PdfObject {
    int number = 0;
    qsizetype from = 0;
    qsizetype to = 0;
};

// A part read: its objects in the order they lie, and the three the join makes
// anew or drops (the catalog, the page tree, the document information).
struct PdfPart {
    const QByteArray* bytes = nullptr;
    QList<PdfObject> objects;
    int catalog = 0;
    int pages = 0;
    int info = 0;
    QList<int> kids;        // the page objects, in their order
    qsizetype header = 0;   // where the first object begins
};

const QRegularExpression& reference()
{
    // "12 0 R", never the figure ending a name ("/F7") nor one inside a number
    static const QRegularExpression r(QStringLiteral("(?<![\\w./+-])(\\d+) (\\d+) R(?![\\w])"));
    return r;
}

std::optional<int> numberAfter(const QByteArray& text, const QByteArray& key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(QString::fromLatin1(text.mid(at + key.size(), 32)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// The dictionary of an object: its bytes up to its stream, if it has one.
qsizetype dictionaryEnd(const QByteArray& bytes, const PdfObject& o)
{
    const qsizetype stream = bytes.indexOf(">>\nstream\n", o.from);
    return stream >= 0 && stream < o.to ? stream + 2 : o.to;
}

QByteArray body(const PdfPart& part, int number)
{
    for (const PdfObject& o : part.objects)
        if (o.number == number)
            return part.bytes->mid(o.from, o.to - o.from);
    return {};
}

std::optional<PdfPart> readPart(const QByteArray& bytes)
{
    PdfPart part;
    part.bytes = &bytes;
    const qsizetype start = bytes.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    const std::optional<int> xref = numberAfter(bytes.sliced(start), "startxref");
    if (!xref || *xref <= 0 || *xref >= bytes.size() || !QByteArrayView(bytes).sliced(*xref).startsWith("xref"))
        return std::nullopt;
    // the table: subsections of "first count", then one line per object
    const qsizetype trailer = bytes.indexOf("trailer", *xref);
    if (trailer < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.mid(*xref, trailer - *xref).split('\n');
    int next = -1;
    int left = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].simplified().split(' ');
        if (lines[i].trimmed().isEmpty())
            continue;
        if (left == 0) {
            if (words.size() != 2)
                return std::nullopt;
            next = words[0].toInt();
            left = words[1].toInt();
            continue;
        }
        if (words.size() != 3)
            return std::nullopt;
        if (words[2] == "n") {
            bool ok = false;
            const qsizetype offset = words[0].toLongLong(&ok);
            if (!ok || offset <= 0 || offset >= *xref)
                return std::nullopt;
            part.objects.append({next, offset, 0});
        }
        ++next;
        --left;
    }
    if (part.objects.isEmpty())
        return std::nullopt;
    std::sort(part.objects.begin(), part.objects.end(),
              [](const PdfObject& a, const PdfObject& b) { return a.from < b.from; });
    for (qsizetype i = 0; i < part.objects.size(); ++i) {
        PdfObject& o = part.objects[i];
        o.to = i + 1 < part.objects.size() ? part.objects[i + 1].from : *xref;
        if (!bytes.mid(o.from, 24).startsWith(QByteArray::number(o.number) + " 0 obj"))
            return std::nullopt;
    }
    part.header = part.objects.first().from;
    const QByteArray trailerText = bytes.mid(trailer, bytes.size() - trailer);
    const std::optional<int> root = numberAfter(trailerText, "/Root");
    const std::optional<int> info = numberAfter(trailerText, "/Info");
    if (!root)
        return std::nullopt;
    part.catalog = *root;
    part.info = info.value_or(0);
    const std::optional<int> pages = numberAfter(body(part, part.catalog), "/Pages");
    if (!pages)
        return std::nullopt;
    part.pages = *pages;
    const QByteArray tree = body(part, part.pages);
    const qsizetype kids = tree.indexOf("/Kids");
    const qsizetype open = tree.indexOf('[', kids);
    const qsizetype close = tree.indexOf(']', open);
    if (kids < 0 || open < 0 || close < 0)
        return std::nullopt;
    const QString list = QString::fromLatin1(tree.mid(open + 1, close - open - 1));
    for (QRegularExpressionMatchIterator i = reference().globalMatch(list); i.hasNext();)
        part.kids.append(i.next().captured(1).toInt());
    if (part.kids.isEmpty())
        return std::nullopt;
    return part;
}

// The dictionary part of an object with every reference renumbered; nothing when
// it refers to an object the join does not keep.
std::optional<QByteArray> renumbered(const QByteArray& text, const QHash<int, int>& numbers)
{
    const QString latin = QString::fromLatin1(text);
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator i = reference().globalMatch(latin); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        const auto found = numbers.constFind(m.captured(1).toInt());
        if (found == numbers.constEnd())
            return std::nullopt;
        out += text.mid(done, m.capturedStart() - done);
        out += QByteArray::number(*found) + " 0 R";
        done = m.capturedEnd();
    }
    out += text.mid(done);
    return out;
}

} // namespace

bool joinPdfs(const QList<QByteArray>& parts, QIODevice& out)
{
    QList<PdfPart> read;
    for (const QByteArray& bytes : parts) {
        std::optional<PdfPart> part = readPart(bytes);
        if (!part)
            return false;
        read.append(*part);
    }
    if (read.isEmpty())
        return false;

    // New numbers: every object kept, part after part, then the one page tree (which
    // each part's own tree becomes) and the catalog.
    QList<QHash<int, int>> numbers(read.size());
    int last = 0;
    for (qsizetype p = 0; p < read.size(); ++p)
        for (const PdfObject& o : read[p].objects) {
            const bool madeAnew = o.number == read[p].catalog || o.number == read[p].pages;
            if (!madeAnew && (p == 0 || o.number != read[p].info))
                numbers[p].insert(o.number, ++last);
        }
    const int tree = ++last;
    const int catalog = ++last;
    for (qsizetype p = 0; p < read.size(); ++p)
        numbers[p].insert(read[p].pages, tree);

    // The file as pieces: its own texts, and runs of the parts' bytes (their streams)
    // copied as they are. All of it is put together before a byte is written, so
    // that a part that does not read as expected leaves the file untouched.
    struct Piece {
        QByteArray own;
        const char* bytes = nullptr;
        qsizetype size = 0;
    };
    QList<Piece> pieces;
    qsizetype at = 0;
    const auto text = [&](QByteArray t) {
        at += t.size();
        pieces.append({std::move(t)});
    };
    const auto run = [&](const QByteArray& from, qsizetype begin, qsizetype end) {
        at += end - begin;
        pieces.append({{}, from.constData() + begin, end - begin});
    };
    QList<qsizetype> offsets(last + 1, 0);
    run(*read[0].bytes, 0, read[0].header);
    for (qsizetype p = 0; p < read.size(); ++p) {
        const PdfPart& part = read[p];
        for (const PdfObject& o : part.objects) {
            const auto kept = numbers[p].constFind(o.number);
            if (kept == numbers[p].constEnd() || *kept == tree)
                continue;
            offsets[*kept] = at;
            const qsizetype afterHeader = part.bytes->indexOf("obj", o.from) + 3;
            text(QByteArray::number(*kept) + " 0 obj");
            if (p == 0 && o.number == part.info) {   // texts, no references
                run(*part.bytes, afterHeader, o.to);
                continue;
            }
            const qsizetype end = dictionaryEnd(*part.bytes, o);
            std::optional<QByteArray> dictionary = renumbered(part.bytes->mid(afterHeader, end - afterHeader), numbers[p]);
            if (!dictionary)
                return false;
            text(std::move(*dictionary));
            run(*part.bytes, end, o.to);
        }
    }
    offsets[tree] = at;
    QByteArray pages = QByteArray::number(tree) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    int count = 0;
    for (qsizetype p = 0; p < read.size(); ++p)
        for (const int kid : read[p].kids) {
            const auto page = numbers[p].constFind(kid);
            if (page == numbers[p].constEnd() || *page == tree)
                return false;
            pages += QByteArray::number(*page) + " 0 R\n";
            ++count;
        }
    pages += "]\n/Count " + QByteArray::number(count) + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    text(std::move(pages));
    offsets[catalog] = at;
    const QByteArray ownCatalog = body(read[0], read[0].catalog);
    const std::optional<QByteArray> catalogDictionary =
        renumbered(ownCatalog.mid(ownCatalog.indexOf("obj") + 3), numbers[0]);
    if (!catalogDictionary)
        return false;
    text(QByteArray::number(catalog) + " 0 obj" + *catalogDictionary);
    const qsizetype xref = at;
    QByteArray table = "xref\n0 " + QByteArray::number(last + 1) + "\n0000000000 65535 f \n";
    table.reserve(table.size() + 20 * last + 128);
    for (int n = 1; n <= last; ++n)
        table += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<<\n/Size " + QByteArray::number(last + 1) + "\n";
    if (read[0].info > 0)
        table += "/Info " + QByteArray::number(numbers[0].value(read[0].info)) + " 0 R\n";
    table += "/Root " + QByteArray::number(catalog) + " 0 R\n>>\nstartxref\n" + QByteArray::number(xref)
           + "\n%%EOF\n";
    text(std::move(table));

    for (const Piece& piece : std::as_const(pieces)) {
        const char* bytes = piece.bytes ? piece.bytes : piece.own.constData();
        const qsizetype size = piece.bytes ? piece.size : piece.own.size();
        if (size > 0 && out.write(bytes, size) != size)
            return false;
    }
    return true;
}

} // namespace ui
