// The user manual as a reader turns its pages: the index gives the page where each
// section starts (and leads there, as the bookmarks do), a heading is never left alone at the foot of a page, a picture
// keeps its caption and fits the page, no page but the last ends far up, and a
// line is read on one page only.
#include "shell/about_windows.h"
#include "shell/manual/manual_layout.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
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

} // namespace

class ManualTest : public QObject {
    Q_OBJECT

private slots:
    void indexGivesThePageOfEverySection();
    void pagesKeepHeadingsAndCaptionsWithWhatTheyName();
    void noLineIsReadOnTwoPages();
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

KELN_TEST_MAIN(ManualTest)
#include "tst_manual.moc"
