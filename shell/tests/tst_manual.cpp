// The user manual as a reader turns its pages: the index gives the page where each
// section starts (and leads there, as the bookmarks do), a heading is never left alone at the foot of a page, a picture
// keeps its caption and fits the page, no page but the last ends far up, and a
// line is read on one page only.
#include "shell/about_windows.h"
#include "shell/manual/manual_layout.h"
#include "testsupport/patience.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>

namespace {

// Each page's lines as pdftotext lays them out, trimmed.
QList<QStringList> pagesOf(const QString& pdf)
{
    QList<QStringList> pages;
    for (const QString& page : test::pdfText(pdf).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        pages.append(lines);
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// What a reader clicks to reach a section, as pdftohtml reads the PDF: the
// bookmarks ("outline") and the index's links, each title with the page it opens.
QList<std::pair<QString, int>> jumpsOf(const QString& pdf, const QString& kind)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
    if (!p.waitForFinished(test::kPatienceWithAnotherProgramMs) || p.exitCode() != 0)
        return {};
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression jump(kind == QLatin1String("outline")
                                      ? QStringLiteral("<item page=\"(\\d+)\">([^<]+)</item>")
                                      : QStringLiteral("<a href=\"[^\"]*#(\\d+)\">(\\d+\\. [^<]*[^<\\s])"));
    QList<std::pair<QString, int>> jumps;
    for (const QRegularExpressionMatch& m : jump.globalMatch(xml))
        jumps.append({m.captured(2).simplified(), m.captured(1).toInt()});
    return jumps;
}

// A word as pdftotext -bbox places it on its page, in points.
struct PlacedWord {
    QString text;
    double left = 0, right = 0;
};
struct PdfPage {
    double width = 0;
    QList<PlacedWord> words;
};

QList<PdfPage> wordsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(test::kPatienceWithAnotherProgramMs) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
        if (!m.captured(1).isEmpty())
            pages.append(PdfPage{m.captured(1).toDouble(), {}});
        else if (!pages.isEmpty())
            pages.last().words.append(PlacedWord{m.captured(4), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return pages;
}

// The page (from 1) of each picture of a PDF, in their order.
QList<int> picturePagesOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(test::kPatienceWithAnotherProgramMs) || p.exitCode() != 0)
        return {};
    QList<int> pages;
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+image\\b"));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch m = row.match(line); m.hasMatch())
            pages.append(m.captured(1).toInt());
    return pages;
}

// The captions of the manual's pictures, in their order, as the reader reads them.
QStringList captionsOf(const QString& html)
{
    static const QRegularExpression caption(
        QStringLiteral("<img[^>]*>\\s*</p>\\s*<p[^>]*>\\s*<i>(.*?)</i>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList captions;
    for (const QRegularExpressionMatch& m : caption.globalMatch(html)) {
        captions.append(QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified());
    }
    return captions;
}

} // namespace

class ManualTest : public QObject {
    Q_OBJECT

private slots:
    void indexGivesThePageOfEverySection();
    void pagesKeepHeadingsAndCaptionsWithWhatTheyName();
    void noLineIsReadOnTwoPages();
    void printedTextStaysInsideTheMargins();
    void printedCaptionsShareTheirPicturesPage();
};

void ManualTest::indexGivesThePageOfEverySection()
{
    const QList<QStringList> pages = pagesOf(shell::manualPath());
    QVERIFY2(pages.size() > 10, "pdftotext could not read the manual");
    // "7. Una travesía ya realizada    9": a section's title and its page
    static const QRegularExpression entry(QStringLiteral("^(\\d+\\. .*\\S) (\\d+)$"));
    QList<std::pair<QString, int>> index;
    int indexPage = -1;
    for (int p = 0; p < pages.size() && index.isEmpty(); ++p) {
        if (!pages[p].contains(QStringLiteral("Índice")))
            continue;
        indexPage = p;
        for (const QString& line : pages[p]) {
            const QRegularExpressionMatch m = entry.match(line);
            if (m.hasMatch())
                index.append({m.captured(1), m.captured(2).toInt()});
        }
    }
    QCOMPARE(index.size(), 20);
    int previous = indexPage + 1;
    for (const auto& [title, page] : index) {
        QVERIFY2(page >= previous && page <= pages.size(), qPrintable(title));
        // the heading stands on a line of its own on that page, and on no other after the index
        for (int p = indexPage + 1; p < pages.size(); ++p)
            QVERIFY2(pages[p].contains(title) == (p + 1 == page),
                     qPrintable(QStringLiteral("%1 on page %2, the index says %3").arg(title).arg(p + 1).arg(page)));
        previous = page;
    }
    // a bookmark for each section, and each line of the index, lead to its page
    QCOMPARE(jumpsOf(shell::manualPath(), QStringLiteral("outline")), index);
    QCOMPARE(jumpsOf(shell::manualPath(), QStringLiteral("links")), index);
}

void ManualTest::pagesKeepHeadingsAndCaptionsWithWhatTheyName()
{
    QTemporaryDir folder;
    QPdfWriter pdf(folder.filePath(QStringLiteral("manual.pdf")));
    manual::usePages(pdf);
    const manual::Layout layout = manual::layOut(QStringLiteral(DALMORA_MANUAL_SOURCE), pdf);
    QVERIFY2(layout.isValid(), qPrintable(layout.error()));

    const QList<manual::Placed> placed = layout.placed();
    int pictures = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const manual::Placed& block = placed[i];
        const QString where = QStringLiteral("%1 on page %2").arg(block.text).arg(block.page);
        switch (block.kind) {
        case manual::Placed::Heading:
            QVERIFY2(!block.lastOnPage && block.page == block.lastPage, qPrintable(where + " ends its page"));
            break;
        case manual::Placed::Picture:
            ++pictures;
            QVERIFY2(block.width <= 1.0, qPrintable(where + " is wider than the page"));
            QVERIFY2(i + 1 < placed.size() && placed[i + 1].kind == manual::Placed::Caption, qPrintable(where));
            QVERIFY2(placed[i + 1].page == block.page && placed[i + 1].lastPage == block.page,
                     qPrintable(where + " has its caption on page " + QString::number(placed[i + 1].lastPage)));
            QVERIFY2(placed[i + 1].bottom <= 1.0, qPrintable(where + " has its caption past the page's foot"));
            break;
        case manual::Placed::Caption:
            QVERIFY(i > 0 && placed[i - 1].kind == manual::Placed::Picture);
            break;
        }
    }
    QFile source(QStringLiteral(DALMORA_MANUAL_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(pictures, int(source.readAll().count("<img")));

    const QList<double> fill = layout.pageFill();
    QCOMPARE(fill.size(), layout.pageCount());
    for (qsizetype p = 0; p + 1 < fill.size(); ++p)
        QVERIFY2(fill[p] >= 2.0 / 3, qPrintable(QStringLiteral("page %1 filled to %2 %").arg(p + 1).arg(int(fill[p] * 100))));

    // the index names each section with the page its heading is on
    const QList<manual::IndexEntry> index = layout.index();
    QCOMPARE(index.size(), 20);
    for (const manual::IndexEntry& entry : index) {
        const auto heading = std::find_if(placed.begin(), placed.end(), [&](const manual::Placed& b) {
            return b.kind == manual::Placed::Heading && b.text == entry.title;
        });
        QVERIFY2(heading != placed.end(), qPrintable(entry.title));
        QCOMPARE(entry.page, heading->page);
    }
}

// What the PDF holds is what copying, searching and reading aloud find, out of
// sight or not: the lines at the foot of a page are not found again at the head of
// the next.
void ManualTest::noLineIsReadOnTwoPages()
{
    const QList<QStringList> pages = pagesOf(shell::manualPath());
    QVERIFY2(pages.size() > 10, "pdftotext could not read the manual");
    static const QRegularExpression pageNumber(QStringLiteral("^\\d+$"));
    for (qsizetype p = 0; p + 1 < pages.size(); ++p) {
        QStringList foot = pages[p];
        foot.removeIf([](const QString& line) { return pageNumber.match(line).hasMatch(); });
        foot = foot.mid(std::max<qsizetype>(0, foot.size() - 3));
        const QStringList head = pages[p + 1].mid(0, 3);
        for (const QString& line : std::as_const(foot))
            QVERIFY2(!head.contains(line),
                     qPrintable(QStringLiteral("\"%1\" ends page %2 and begins page %3").arg(line).arg(p + 1).arg(p + 2)));
    }
}

// Every word of every page of the built manual stands between the margins (2.5 cm
// at each side): an example of a file's lines, a long name, is read whole.
void ManualTest::printedTextStaysInsideTheMargins()
{
    const QList<PdfPage> pages = wordsOf(shell::manualPath());
    QVERIFY2(pages.size() > 10, "pdftotext could not read the manual");
    const double margin = 25 / 25.4 * 72;
    const double slack = 1;   // a glyph's own side bearing
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const PlacedWord& w : pages[p].words)
            QVERIFY2(w.left >= margin - slack && w.right <= pages[p].width - margin + slack,
                     qPrintable(QStringLiteral("\"%1\" on page %2 runs from %3 to %4 pt on a page of %5 pt")
                                    .arg(w.text)
                                    .arg(p + 1)
                                    .arg(w.left)
                                    .arg(w.right)
                                    .arg(pages[p].width)));
}

// In the built manual each picture's caption is printed on the picture's page.
void ManualTest::printedCaptionsShareTheirPicturesPage()
{
    const QString pdf = shell::manualPath();
    const QList<int> picturePages = picturePagesOf(pdf);
    QFile source(QStringLiteral(DALMORA_MANUAL_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QStringList captions = captionsOf(QString::fromUtf8(source.readAll()));
    QVERIFY(captions.size() > 5);
    QCOMPARE(picturePages.size(), captions.size());
    const QList<QStringList> pages = pagesOf(pdf);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // its first words, which never break across a line
        const QString start = captions[i].section(QLatin1Char(' '), 0, 2);
        QList<int> found;
        for (qsizetype p = 0; p < pages.size(); ++p)
            if (pages[p].join(QLatin1Char(' ')).contains(start))
                found.append(int(p + 1));
        QVERIFY2(found.contains(picturePages[i]),
                 qPrintable(QStringLiteral("\"%1\": picture on page %2, caption on %3")
                                .arg(captions[i])
                                .arg(picturePages[i])
                                .arg(found.isEmpty() ? QStringLiteral("none") : QString::number(found.first()))));
    }
}

KELN_TEST_MAIN(ManualTest)
#include "tst_manual.moc"
