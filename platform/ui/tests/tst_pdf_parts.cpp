// A long report's PDF is written in parts side by side and joined: every page in
// its place with its texts, fonts and pictures, a span of pages alone, and parts
// that are not Qt's PDFs refused without a byte written. The writer is given four
// processors whatever the machine has, so that the parts are written (and their
// joint looked at) on one of a single processor too.
#include "platform/ui/pdf_join.h"
#include "platform/ui/report.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/patience.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>

namespace {

// The text of each page of a PDF, as pdftotext lays it out, trimmed.
QStringList pagesOf(const QString& pdf)
{
    QStringList pages = test::pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

// What the reader says of the file beside its pages: nothing when it reads as it should.
QString readerComplaints(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(test::kPatienceWithAnotherProgramMs);
    return QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// How many parts a PDF was written in: each part keeps the fonts it drew with, so
// the bold font of the heading every page carries is there once a part.
int partsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    p.waitForFinished(test::kPatienceWithAnotherProgramMs);
    int bold = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.contains("-Bold "))
            ++bold;
    return bold;
}

// A listing whose every page names itself under a heading all pages share, a
// picture held on every tenth page.
ui::ReportDocument numbered(int count)
{
    ui::Report report(QStringLiteral("Bitácora"));
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    report.pageHeader().setHeight(8);
    report.pageHeader().text(0, 0, 100, QStringLiteral("Travesías del Ñandú")).bold();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    int page = 0;
    ui::Band& line = report.addBand(30);
    line.value(0, 0, 80, [&page] { return QStringLiteral("Hoja número %1").arg(page); });
    ui::Band& photo = report.addBand(30);
    photo.image(0, 0, 40, 20, picture);
    for (page = 1; page <= count; ++page) {
        report.print(line);
        if (page % 10 == 0)
            report.print(photo);
        report.newPage();
    }
    report.finish();
    return report.document();
}

QByteArray partOf(const QStringList& pageTexts, bool bold)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Partes"));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setBold(bold);
    painter.setFont(font);
    for (qsizetype i = 0; i < pageTexts.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(200, 400), pageTexts[i]);
    }
    painter.end();
    return bytes;
}

} // namespace

class PdfPartsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::setPdfProcessors(4); }
    void cleanupTestCase() { ui::setPdfProcessors(0); }
    void partsJoinInTheirOrder();
    void aLongReportIsWholeAndInOrder();
    void aSpanOfALongReport();
};

void PdfPartsTest::partsJoinInTheirOrder()
{
    test::Fixture fixture;
    const QList<QByteArray> parts{partOf({"uno", "dos"}, false), partOf({"tres"}, true),
                                  partOf({"cuatro", "cinco", "seis"}, false)};
    const QString joined = fixture.path(QStringLiteral("juntas.pdf"));
    {
        QFile file(joined);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(ui::joinPdfs(parts, file));
    }
    QCOMPARE(pagesOf(joined), (QStringList{"uno", "dos", "tres", "cuatro", "cinco", "seis"}));
    QCOMPARE(readerComplaints(joined), QString());

    // a part that is no PDF of Qt's writer: nothing is written
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QVERIFY(!ui::joinPdfs({parts[0], QByteArray("%PDF-1.4\nno es un documento\n")}, out));
    QVERIFY(!ui::joinPdfs({parts[0], parts[1].left(parts[1].size() / 2)}, out));
    QVERIFY(written.isEmpty());
}

// 450 pages, more than one writer takes: four parts, each page once, in its place,
// with the heading they share and its pictures; the reader finds nothing amiss.
void PdfPartsTest::aLongReportIsWholeAndInOrder()
{
    test::Fixture fixture;
    const ui::ReportDocument document = numbered(450);
    const QString pdf = fixture.path(QStringLiteral("bitacora.pdf"));
    QString reason;
    QVERIFY2(ui::writePdf(document, pdf, &reason), qPrintable(reason));
    QCOMPARE(partsOf(pdf), 4);
    const QStringList pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 450);
    for (int page = 1; page <= 450; ++page)
        QCOMPARE(pages[page - 1], QStringLiteral("Travesías del Ñandú Hoja número %1").arg(page));
    QCOMPARE(readerComplaints(pdf), QString());
}

// Pages 101 to 350 of the 450, as a printer's page range asks: 250 pages from 101,
// in two parts.
void PdfPartsTest::aSpanOfALongReport()
{
    test::Fixture fixture;
    const ui::ReportDocument document = numbered(450);
    const QString pdf = fixture.path(QStringLiteral("parte.pdf"));
    QVERIFY(ui::writePdf(document, pdf, nullptr, {100, 349}));
    QCOMPARE(partsOf(pdf), 2);
    const QStringList pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 250);
    QCOMPARE(pages.first(), QStringLiteral("Travesías del Ñandú Hoja número 101"));
    QCOMPARE(pages.last(), QStringLiteral("Travesías del Ñandú Hoja número 350"));
}

KELN_TEST_MAIN(PdfPartsTest)
#include "tst_pdf_parts.moc"
