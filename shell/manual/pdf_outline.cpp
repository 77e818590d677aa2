/*
 * Adds bookmarks and clickable links to a finished PDF by appending to it: new objects,
 * replacements for a few existing ones, a cross-reference table and a trailer that points back to
 * the earlier table. The file is read whole and its catalog and page list are found by text
 * search, so it must keep these as plain text. The appended bytes are built in memory, links
 * first, then bookmarks, then the catalog, while the offset of each object is noted for the table.
 */
#include "pdf_outline.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace manual {

namespace {

// The body of object `number` ("<< ... >>" or "[ ... ]"), empty when not found.
QByteArray objectBody(const QByteArray& pdf, int number)
{
    // The leading newline keeps a search for object 2 from matching "12 0 obj". Searching from the
    // end finds the newest copy when an earlier update has replaced the object. A number of -1,
    // from a failed capture, matches nothing and gives an empty body.
    const QByteArray start = "\n" + QByteArray::number(number) + " 0 obj\n";
    const qsizetype at = pdf.lastIndexOf(start);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    const qsizetype end = pdf.indexOf("endobj", from);
    return end < 0 ? QByteArray() : pdf.mid(from, end - from).trimmed();
}

int capturedNumber(const QByteArray& text, const char* pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QList<int> references(const QByteArray& text)
{
    QList<int> numbers;
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    for (const QRegularExpressionMatch& m : reference.globalMatch(QString::fromLatin1(text)))
        numbers.append(m.captured(1).toInt());
    return numbers;
}

// A text string as PDF keeps one that may hold any letter: UTF-16, big-endian.
QByteArray pdfText(const QString& text)
{
    // FEFF is the byte order mark that tells a viewer the string is UTF-16; "Año" becomes
    // <FEFF004100F1006F>. Hex digits also spare escaping parentheses and backslashes.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

QByteArray number(double value)
{
    // Fixed notation, because PDF numbers may not have an exponent.
    return QByteArray::number(value, 'f', 2);
}

} // namespace

QString addOutlineAndLinks(const QString& path, const QList<PdfBookmark>& bookmarks, const QList<PdfLink>& links)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("cannot open %1").arg(path);
    const QByteArray pdf = file.readAll();
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return QStringLiteral("%1 has no trailer").arg(path);
    const QByteArray trailer = pdf.mid(trailerAt);
    const int size = capturedNumber(trailer, "/Size (\\d+)");
    const int root = capturedNumber(trailer, "/Root (\\d+) 0 R");
    const int info = capturedNumber(trailer, "/Info (\\d+) 0 R");
    const int previous = capturedNumber(trailer, "startxref\\s+(\\d+)");
    const QByteArray catalog = objectBody(pdf, root);
    const QByteArray pageTree = objectBody(pdf, capturedNumber(catalog, "/Pages (\\d+) 0 R"));
    const qsizetype kidsAt = pageTree.indexOf("/Kids");
    // An unreadable catalog or page tree comes out empty and is caught here; the closing ">>"
    // matters because it is cut off further down to add entries.
    if (size < 0 || root < 0 || previous < 0 || !catalog.endsWith(">>") || kidsAt < 0)
        return QStringLiteral("%1 is not laid out as expected").arg(path);
    // Stops at the closing bracket so that references in the tree's other entries are not taken
    // for pages. A page's position in this list is its number from 0.
    const QList<int> pages = references(pageTree.mid(kidsAt, pageTree.indexOf(']', kidsAt) - kidsAt));

    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QMap<int, qsizetype> offsets;
    const auto write = [&](int object, const QByteArray& body) {
        // Taken before the object is appended, so it is the object's position in the finished
        // file: after 1000 old bytes, the first object with nothing before it is at 1000.
        offsets[object] = pdf.size() + update.size();
        update += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto destination = [&](const PdfPlace& to) {
        return "[" + QByteArray::number(pages.value(to.page)) + " 0 R /XYZ 0 " + number(to.top) + " null]";
    };
    for (const PdfLink& l : links)
        if (l.page < 0 || l.page >= pages.size() || l.to.page < 0 || l.to.page >= pages.size())
            return QStringLiteral("a link of %1 leads off its pages").arg(path);
    for (const PdfBookmark& b : bookmarks)
        if (b.to.page < 0 || b.to.page >= pages.size())
            return QStringLiteral("a bookmark of %1 leads off its pages").arg(path);

    // /Size is one above the highest object number in use, so new objects start there.
    int next = size;
    // the links join what each page already lists among its annotations
    QMap<int, QList<int>> pageLinks;
    for (const PdfLink& l : links) {
        const int object = next++;
        // With y measured upwards, top() is the rectangle's lower edge, which PDF wants first.
        pageLinks[l.page].append(object);
        write(object, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + number(l.area.left()) + " " + number(l.area.top()) + " "
                          + number(l.area.right()) + " " + number(l.area.bottom()) + "]\n/Border [0 0 0]\n/Dest "
                          + destination(l.to) + "\n>>");
    }
    for (auto it = pageLinks.cbegin(); it != pageLinks.cend(); ++it) {
        const QByteArray page = objectBody(pdf, pages[it.key()]);
        const int annotations = capturedNumber(page, "/Annots (\\d+) 0 R");
        if (annotations < 0)
            return QStringLiteral("page %1 of %2 keeps no list of annotations").arg(it.key() + 1).arg(path);
        QByteArray list = "[";
        for (int object : references(objectBody(pdf, annotations)) + it.value())
            list += " " + QByteArray::number(object) + " 0 R";
        // Rewritten under its own number, so the page's reference to it still holds and the page
        // itself needs no change.
        write(annotations, list + " ]");
    }

    QByteArray newCatalog = catalog;
    if (!bookmarks.isEmpty()) {
        const int outline = next++;
        // Items are numbered consecutively after the outline, so neighbours can be named before
        // they are written: with the outline at 50 and three bookmarks, item 52 has 51 before it
        // and 53 after.
        const int first = next;
        next += int(bookmarks.size());
        for (int i = 0; i < bookmarks.size(); ++i) {
            QByteArray item = "<<\n/Title " + pdfText(bookmarks[i].title) + "\n/Parent " + QByteArray::number(outline)
                              + " 0 R\n/Dest " + destination(bookmarks[i].to);
            if (i > 0)
                item += "\n/Prev " + QByteArray::number(first + i - 1) + " 0 R";
            if (i + 1 < bookmarks.size())
                item += "\n/Next " + QByteArray::number(first + i + 1) + " 0 R";
            write(first + i, item + "\n>>");
        }
        write(outline, "<<\n/Type /Outlines\n/First " + QByteArray::number(first) + " 0 R\n/Last "
                           + QByteArray::number(first + int(bookmarks.size()) - 1) + " 0 R\n/Count "
                           + QByteArray::number(bookmarks.size()) + "\n>>");
        newCatalog.chop(2);
        newCatalog += "/Outlines " + QByteArray::number(outline) + " 0 R\n/PageMode /UseOutlines\n>>";
    }
    write(root, newCatalog);

    const qsizetype xref = pdf.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n";
    // Each object gets a section of its own, as the numbers need not be consecutive. An entry must
    // be exactly 20 bytes, hence the padding and the space before the newline.
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        update += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0')
                  + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + QByteArray::number(root) + " 0 R\n";
    if (info >= 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    update += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // Nothing is written to the file before this point, so every earlier return leaves it
    // unchanged.
    if (!file.seek(pdf.size()) || file.write(update) != update.size() || !file.flush())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

} // namespace manual
