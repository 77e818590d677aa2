#include "platform/db/calendar.h"
#include "platform/db/field.h"
#include "platform/ui/picture.h"
#include "platform/ui/print_port.h"
#include "platform/ui/report.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QTest>

namespace {

constexpr qreal kFooterHeight = 10;
constexpr qreal kHeaderHeight = 12;

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// A report with the page header and footer every listing has: a title, and a rule
// with the date of printing, "Hoja" and the page number and a closing line.
void standardPage(ui::Report& r)
{
    r.setPageLayout(a4());
    r.pageHeader().setHeight(kHeaderHeight);
    r.pageHeader().text(0, 0, r.width(), r.title()).points(14).bold();
    ui::Band& footer = r.pageFooter();
    footer.setHeight(kFooterHeight);
    footer.line(0, 0, r.width(), 0);
    footer.printDate(0, 1, 30, QStringLiteral("@d06"));
    footer.pageNumber(r.width() - 30, 1, 30, QStringLiteral("@pHoja <<<#p"));
    footer.text(0, 5, r.width(), QStringLiteral("Producto")).centred();
}

QString words(int from, int count)
{
    QStringList out;
    for (int i = from; i < from + count; ++i)
        out << QStringLiteral("palabra%1").arg(i);
    return out.join(QLatin1Char(' '));
}

// The texts of a page that lie between the header and the footer.
QStringList bodyTexts(const ui::Page& page, qreal paperHeight, QList<QRectF>* rects = nullptr)
{
    QStringList out;
    for (const ui::PageItem& item : page.items)
        if (item.kind == ui::PageItem::Kind::Text && item.rect.top() >= 10 + kHeaderHeight - 0.01
            && item.rect.bottom() <= paperHeight - 10 - kFooterHeight + 0.01) {
            out << item.text;
            if (rects)
                rects->append(item.rect);
        }
    return out;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void longTextFlowsAcrossPages();
    void textSetLowInItsBandPushesTheNextDown_data();
    void textSetLowInItsBandPushesTheNextDown();
    void detailsKeepTogether();
    void headingsAndTotalsStandWithWhatTheyHead_data();
    void headingsAndTotalsStandWithWhatTheyHead();
    void groupsAndSums();
    void linesBoxesAndImages();
    void pagesReadBackAsLaidOut();
    void pagesKeepApartAcrossChunksAndCopies();
    void valuesKeepToTheirColumns();
    void printerChoiceHoldsForTheNextReports();
    void printedPagesKeepTheirPaper();
    void previewLeavesThePrinterAsItWas();
    void pageNumbersFitTheLargestReport_data();
    void pageNumbersFitTheLargestReport();
};

void ReportTest::longTextFlowsAcrossPages()
{
    test::Fixture fixture;
    ui::Report r(QStringLiteral("Informe de prueba"));
    standardPage(r);
    QString text;
    ui::Band& memo = r.addBand(4);
    memo.setKeepTogether(false);
    memo.value(0, 0, r.width(), [&] { return text; }).wrap();
    ui::Band& line = r.addBand(5);
    line.text(0, 0, 50, QStringLiteral("Antes del texto"));

    // Enough words for two pages and a half of lines.
    const qreal lineHeight = memo.font().lineHeight();
    const int perPage = int((297 - 20 - kHeaderHeight - kFooterHeight) / lineHeight);
    for (int n = 0; memo.font().wrap(text, r.width()).size() < 2 * perPage + perPage / 2; n += 50)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words(n, 50);
    text += QStringLiteral("\nÚltima línea");
    const QStringList lines = memo.font().wrap(text, r.width());

    r.print(line);
    r.print(memo);
    r.finish();
    const ui::ReportDocument& doc = r.document();
    QCOMPARE(doc.pageCount(), 3);
    const QString today = ui::Picture(QStringLiteral("@d06")).formatDate(r.printDate());
    QCOMPARE(r.printDate(), db::today());
    QStringList flowed;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ui::Page& page = doc.pages[p];
        QVERIFY(page.contains(QStringLiteral("Informe de prueba")));
        QVERIFY2(page.contains(QStringLiteral("Hoja    %1").arg(p + 1)), qPrintable(page.text()));
        QVERIFY(page.contains(today));
        QVERIFY(page.contains(QStringLiteral("Producto")));
        // Every line of text lies between the header and the footer, none over another.
        QList<QRectF> rects;
        flowed << bodyTexts(page, 297, &rects);
        for (qsizetype i = 1; i < rects.size(); ++i)
            QVERIFY(rects[i].top() >= rects[i - 1].bottom() - 0.01);
    }
    QCOMPARE(flowed.first(), QStringLiteral("Antes del texto"));
    flowed.removeFirst();
    QCOMPARE(flowed, lines);
    QCOMPARE(flowed.last(), QStringLiteral("Última línea"));
    QVERIFY(r.isFinished());
}

// A note printed under its caption in a band shorter than the two (the embarkation
// notes of a voyage's consumption record): what follows begins below its last line.
void ReportTest::textSetLowInItsBandPushesTheNextDown_data()
{
    QTest::addColumn<QString>("note");
    QTest::newRow("one line") << QStringLiteral("Salimos con viento del sur");
    QTest::newRow("three lines") << QStringLiteral("Primera\nSegunda\nTercera");
}

void ReportTest::textSetLowInItsBandPushesTheNextDown()
{
    QFETCH(QString, note);
    ui::Report r(QStringLiteral("Informe de prueba"));
    standardPage(r);
    ui::Band& notes = r.addBand(6);
    notes.text(0, 0, 100, QStringLiteral("Notas"));
    notes.value(0, 4.5, r.width(), [&] { return note; }).wrap();
    ui::Band& next = r.addBand(5);
    next.text(0, 1, 100, QStringLiteral("Lo que sigue"));
    r.print(notes);
    r.print(next);
    r.finish();
    const ui::Page page = r.document().pages[0];
    qreal noteBottom = 0;
    qreal nextTop = 0;
    for (const ui::PageItem& item : page.items) {
        if (item.kind != ui::PageItem::Kind::Text)
            continue;
        if (item.text == QStringLiteral("Lo que sigue"))
            nextTop = item.rect.top();
        else if (note.contains(item.text))
            noteBottom = qMax(noteBottom, item.rect.bottom());
    }
    QVERIFY(noteBottom > 0);
    QVERIFY2(nextTop >= noteBottom - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(nextTop).arg(noteBottom)));
}

void ReportTest::detailsKeepTogether()
{
    test::Fixture fixture;
    ui::Report r(QStringLiteral("Detalles"));
    standardPage(r);
    db::String description(200);
    db::Decimal price(6, 2);
    ui::Band& detail = r.addBand(5);
    detail.field(0, 0, 40, description, QStringLiteral("@s200")).wrap();
    detail.field(150, 0, 25, price, QStringLiteral("@n11.2b"));
    for (int i = 0; i < 60; ++i) {
        description = QStringLiteral("Pieza %1 ").arg(i) + words(i * 10, 7);
        price = db::Dec::fromUnits(i * 125, 2);
        r.detail(detail);
    }
    r.finish();
    const ui::ReportDocument& doc = r.document();
    QVERIFY(doc.pageCount() >= 2);
    QCOMPARE(doc.rows.size(), 60);
    QCOMPARE(doc.rows[0], (QStringList{QStringLiteral("Pieza 0 ") + words(0, 7), QString()}));   // zero shows blank
    QCOMPARE(doc.rows[3], (QStringList{QStringLiteral("Pieza 3 ") + words(30, 7), QStringLiteral("3.75")}));
    // A detail that does not fit at the foot of a page begins the next one whole.
    for (int i = 0; i < 60; ++i) {
        const QString head = QStringLiteral("Pieza %1").arg(i);
        const QString tail = words(i * 10 + 6, 1);
        int headPage = -1;
        int tailPage = -1;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& t : doc.pages[p].texts()) {
                if (t.startsWith(head + QLatin1Char(' ')))
                    headPage = p;
                if (t.endsWith(tail))
                    tailPage = p;
            }
        QVERIFY(headPage >= 0);
        QCOMPARE(tailPage, headPage);
    }
}

// Whatever line of a page a section begins at: its heading (and the heading of
// the heading) never ends a page without the first line it heads, whether that
// keeps together or flows on; a notes band's title never ends a page without the
// first line of its text; a totals block never begins a page without the last row
// it closes, past a blank band between them; a group's header stands with its
// first detail and its footer with its last, and the end of the report with the
// band before it.
void ReportTest::headingsAndTotalsStandWithWhatTheyHead_data()
{
    QTest::addColumn<QString>("section");
    for (const char* section : {"heading, subheading and a row", "heading and a text that flows on",
                                "a title and its text in one band", "rows and their totals past a blank",
                                "a group's header, rows and footer", "rows and the end of the report"})
        QTest::newRow(section) << QString::fromLatin1(section);
}

void ReportTest::headingsAndTotalsStandWithWhatTheyHead()
{
    QFETCH(QString, section);
    test::Fixture fixture;
    // a line before the section for every line of a page: the section begins at each
    for (int before = 0; before < 70; ++before) {
        ui::Report r(QStringLiteral("Secciones"));
        standardPage(r);
        const qreal w = r.width();
        ui::Band& line = r.addBand(4);
        db::String filler(20);
        line.field(0, 0, 60, filler, QStringLiteral("@s20"));
        ui::Band& heading = r.addBand(6);
        heading.text(0, 1, w, QStringLiteral("TÍTULO")).bold();
        heading.setKeepWithNext();
        ui::Band& subheading = r.addBand(5);
        subheading.text(0, 0.5, w, QStringLiteral("SUBTÍTULO"));
        subheading.setKeepWithNext();
        ui::Band& row = r.addBand(4);
        row.text(0, 0, w, QStringLiteral("FILA"));
        ui::Band& flowing = r.addBand(4);
        flowing.setKeepTogether(false);
        flowing.text(0, 0, 40, words(0, 60)).wrap();
        ui::Band& titled = r.addBand(10);
        titled.setKeepTogether(false);
        titled.text(0, 1, w, QStringLiteral("TÍTULO"));
        titled.text(0, 5, 40, words(0, 60)).wrap();
        ui::Band& blank = r.addBand(3);
        ui::Band& totals = r.addBand(8);
        totals.text(0, 1, w, QStringLiteral("TOTALES"));
        totals.setKeepWithPrevious();
        for (int i = 0; i < before; ++i) {
            filler = QStringLiteral("línea %1").arg(i);
            r.print(line);
        }
        if (section == QLatin1String("heading, subheading and a row")) {
            r.print(heading);
            r.print(subheading);
            r.print(row);
        } else if (section == QLatin1String("heading and a text that flows on")) {
            r.print(heading);
            r.print(flowing);
        } else if (section == QLatin1String("a title and its text in one band")) {
            r.print(titled);
        } else if (section == QLatin1String("rows and their totals past a blank")) {
            r.print(row);
            r.print(blank);
            r.print(totals);
        } else if (section == QLatin1String("a group's header, rows and footer")) {
            int groupOf = 0;
            ui::GroupBreak& g = r.addBreak([&groupOf] { return QString::number(groupOf); });
            ui::Band& header = r.addBand(6);
            header.text(0, 1, w, QStringLiteral("SUBTÍTULO"));
            ui::Band& footer = r.addBand(6);
            footer.text(0, 1, w, QStringLiteral("TOTALES"));
            g.header = &header;
            g.footer = &footer;
            r.detail(row);
            r.detail(row);
            groupOf = 1;
            r.detail(row);
        } else {
            r.detail(row);
            r.finish(&totals);
        }
        r.finish();
        // no page ends with a heading, nor begins with a totals block
        const ui::ReportDocument& doc = r.document();
        const qreal paper = doc.paperSize().height();
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList texts = bodyTexts(doc.pages[p], paper);
            QVERIFY(!texts.isEmpty());
            QVERIFY2(texts.last() != QStringLiteral("TÍTULO") && texts.last() != QStringLiteral("SUBTÍTULO"),
                     qPrintable(QStringLiteral("%1 lines before: page %2 ends with «%3»").arg(before).arg(p + 1).arg(texts.last())));
            QVERIFY2(texts.first() != QLatin1String("TOTALES"),
                     qPrintable(QStringLiteral("%1 lines before: page %2 begins with «TOTALES»").arg(before).arg(p + 1)));
        }
    }
}

void ReportTest::groupsAndSums()
{
    test::Fixture fixture;
    ui::Report r(QStringLiteral("Grupos"));
    r.setPageLayout(a4());
    db::String group(10);
    db::String name(20);
    db::Decimal amount(7, 2);
    ui::Band& header = r.addBand(5);
    header.value(0, 0, 60, [&] { return QStringLiteral("Grupo ") + group.get(); });
    ui::Band& footer = r.addBand(5);
    footer.text(0, 0, 40, QStringLiteral("Total del grupo:"));
    footer.sum(40, 0, 30, amount, QStringLiteral("@n10.2"));
    ui::Band& detail = r.addBand(5);
    detail.field(0, 0, 40, name, QStringLiteral("@s20"));
    detail.field(40, 0, 30, amount, QStringLiteral("@n10.2"));
    ui::Band& end = r.addBand(5);
    end.text(0, 0, 40, QStringLiteral("Total:"));
    end.sum(40, 0, 30, amount, QStringLiteral("@n10.2"));
    ui::GroupBreak& byGroup = r.addBreak([&] { return group.get(); });
    byGroup.header = &header;
    byGroup.footer = &footer;

    const auto add = [&](const char* g, const char* n, qint64 cents) {
        group = g;
        name = n;
        amount = db::Dec::fromUnits(cents, 2);
        r.detail(detail);
    };
    add("A", "uno", 150);
    add("A", "dos", 225);
    add("B", "tres", 1000);
    add("C", "cuatro", 0);
    r.finish(&end);
    QCOMPARE(r.document().pages.first().texts(),
             (QStringList{"Grupo A", "uno", "1.50", "dos", "2.25", "Total del grupo:", "3.75",
                          "Grupo B", "tres", "10.00", "Total del grupo:", "10.00",
                          "Grupo C", "cuatro", "0.00", "Total del grupo:", "0.00", "Total:", "13.75"}));
    QCOMPARE(r.detailCount(), 4);
    QCOMPARE(r.document().rows.size(), 4);
    QCOMPARE(r.document().rows[2], (QStringList{"tres", "10.00"}));
}

void ReportTest::linesBoxesAndImages()
{
    test::Fixture fixture;
    QImage picture(80, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(fixture.path(QStringLiteral("foto.png"))));
    ui::Report r(QStringLiteral("Imágenes"));
    r.setPageLayout(a4());
    r.setMargins(QMarginsF(20, 15, 10, 10));
    QString file = QStringLiteral("foto.png");
    ui::Band& band = r.addBand(50);
    band.box(0, 0, 100, 45).pen(0.3);
    band.line(0, 46, 100, 46);
    band.image(5, 5, 40, 40, [&] { return file; });
    r.print(band);
    file = QStringLiteral("no-existe.png");
    r.print(band);
    r.finish();
    const QList<ui::PageItem>& items = r.document().pages.first().items;
    QList<ui::PageItem> images;
    QList<ui::PageItem> boxes;
    for (const ui::PageItem& item : items) {
        if (item.kind == ui::PageItem::Kind::Image)
            images << item;
        if (item.kind == ui::PageItem::Kind::Box)
            boxes << item;
    }
    // The picture keeps its proportions within its place; a missing one leaves it empty.
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().rect, QRectF(25, 20, 40, 20));
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].rect, QRectF(20, 15, 100, 45));
    QCOMPARE(boxes[1].rect, QRectF(20, 65, 100, 45));
    QCOMPARE(boxes[0].pen, 0.3);
    // The page names the picture and holds none of its pixels: they are read as it is drawn.
    QVERIFY(images.first().image.isNull());
    QCOMPARE(images.first().imageFile, QFileInfo(fixture.path(QStringLiteral("foto.png"))).absoluteFilePath());
    QImage sheet(800, 1200, QImage::Format_RGB32);   // 96 dots to the inch
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    ui::drawPage(painter, r.document().pages.first());
    painter.end();
    const qreal dots = sheet.logicalDpiX() / 25.4;
    QCOMPARE(sheet.pixelColor(QPointF(45 * dots, 30 * dots).toPoint()), QColor(Qt::blue));
}

// A page is kept packed and reads back as it was laid out: every kind of item with
// its place, font, alignment, pen and fill, texts of any script, the pictures held
// and those named by their file; pages added from another list follow in order.
void ReportTest::pagesReadBackAsLaidOut()
{
    QImage held(4, 2, QImage::Format_RGB32);
    held.fill(Qt::red);
    ui::Page page;
    const auto add = [&page](ui::PageItem::Kind kind, const QRectF& rect) -> ui::PageItem& {
        ui::PageItem& item = page.items.emplace_back();
        item.kind = kind;
        item.rect = rect;
        return item;
    };
    add(ui::PageItem::Kind::Text, QRectF(15, 10, 180, 3.527)).text = QStringLiteral("Registros de bitácora");
    ui::PageItem& title = add(ui::PageItem::Kind::Text, QRectF(15.25, 14.1, 90.5, 6.2));
    title.text = QStringLiteral("Ñandú — 34°35′ S, «Río» 🚢");
    title.font = ui::ReportFont::sized(14, true, true);
    title.font.underline = true;
    title.alignment = Qt::AlignHCenter;
    ui::PageItem& figure = add(ui::PageItem::Kind::Text, QRectF(150, 20, 30, 3.527));
    figure.text = QStringLiteral("1.234,50");
    figure.font.family = QStringLiteral("Courier");
    figure.alignment = Qt::AlignRight;
    add(ui::PageItem::Kind::Text, QRectF(15, 24, 10, 3)).text = QString();
    add(ui::PageItem::Kind::Line, QRectF(QPointF(15, 30), QPointF(195, 30))).pen = 0.3;
    ui::PageItem& box = add(ui::PageItem::Kind::Box, QRectF(15, 32, 180, 12));
    box.pen = 0.1;
    box.filled = true;
    add(ui::PageItem::Kind::Image, QRectF(20, 50, 40, 20)).image = held;
    add(ui::PageItem::Kind::Image, QRectF(70, 50, 40, 30)).imageFile = QStringLiteral("/fotos/faro 1.jpg");

    ui::PageList list;
    list.append(ui::Page());
    list.append(page);
    QCOMPARE(list.size(), 2);
    QVERIFY(list.first().items.isEmpty());
    const ui::Page back = list[1];
    QCOMPARE(back.items.size(), page.items.size());
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const ui::PageItem& a = page.items[i];
        const ui::PageItem& b = back.items[i];
        QCOMPARE(b.kind, a.kind);
        QCOMPARE(b.rect, a.rect);
        QCOMPARE(b.text, a.text);
        QVERIFY(b.font == a.font);
        QCOMPARE(b.alignment, a.alignment);
        QCOMPARE(b.pen, a.pen);
        QCOMPARE(b.filled, a.filled);
        QCOMPARE(b.image, a.image);
        QCOMPARE(b.imageFile, a.imageFile);
    }
    ui::PageList more;
    more.append(page);
    more += list;
    QCOMPARE(more.size(), 3);
    QStringList firsts;
    for (const ui::Page& p : more)
        firsts << p.texts().value(0);
    QCOMPARE(firsts, (QStringList{QStringLiteral("Registros de bitácora"), QString(), QStringLiteral("Registros de bitácora")}));
}

// Pages are packed side by side in large shared chunks: a page larger than what is
// left of a chunk (or than a chunk) reads back whole, a copy keeps its pages as the
// original grows on, and a list that took another's pages grows without touching
// them. Pictures follow their own page.
void ReportTest::pagesKeepApartAcrossChunksAndCopies()
{
    const auto pageOf = [](const QString& text, const QImage& image = QImage()) {
        ui::Page page;
        ui::PageItem& item = page.items.emplace_back();
        item.text = text;
        if (!image.isNull()) {
            ui::PageItem& picture = page.items.emplace_back();
            picture.kind = ui::PageItem::Kind::Image;
            picture.image = image;
        }
        return page;
    };
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString huge(3'000'000, QLatin1Char('x'));   // 3 MB a page: a chunk holds one
    const QString larger(5'000'000, QLatin1Char('y')); // more than a chunk

    ui::PageList list;
    list.append(pageOf(QStringLiteral("uno"), red));
    list.append(pageOf(huge));
    list.append(pageOf(larger, blue));
    const ui::PageList copy = list;
    list.append(pageOf(QStringLiteral("cuatro")));
    QCOMPARE(copy.size(), 3);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list[0].texts(), QStringList{QStringLiteral("uno")});
    QCOMPARE(list[0].items.at(1).image, red);
    QCOMPARE(list[1].texts(), QStringList{huge});
    QCOMPARE(list[2].texts(), QStringList{larger});
    QCOMPARE(list[2].items.at(1).image, blue);
    QCOMPARE(list[3].texts(), QStringList{QStringLiteral("cuatro")});
    QCOMPARE(copy[2].texts(), QStringList{larger});

    ui::PageList joined;
    joined.append(pageOf(QStringLiteral("cero"), blue));
    joined += copy;
    joined.append(pageOf(QStringLiteral("cinco"), red));
    QCOMPARE(joined.size(), 5);
    QStringList firsts;
    for (const ui::Page& p : joined)
        firsts << p.texts().value(0).left(5);
    QCOMPARE(firsts, (QStringList{QStringLiteral("cero"), QStringLiteral("uno"), QStringLiteral("xxxxx"),
                                  QStringLiteral("yyyyy"), QStringLiteral("cinco")}));
    QCOMPARE(joined[0].items.at(1).image, blue);
    QCOMPARE(joined[1].items.at(1).image, red);
    QCOMPARE(joined[3].items.at(1).image, blue);
    QCOMPARE(joined[4].items.at(1).image, red);
    QCOMPARE(copy.size(), 3);
    QCOMPARE(copy[0].texts(), QStringList{QStringLiteral("uno")});
}

// A value written from the left takes the room up to what comes next on its line,
// the frame it is in or the margin, and is cut short of it; on another line nothing
// stops it. Captions and figures print whole.
void ReportTest::valuesKeepToTheirColumns()
{
    const QString name = QStringLiteral("Puerto de Frutos del Delta y Marina del Norte MMMM");
    ui::Report r(QStringLiteral("Columnas"));
    r.setPageLayout(a4());
    const qreal w = r.width();
    ui::Band& band = r.addBand(20);
    band.value(0, 0, 30, [&] { return name; });               // the next column at 40
    band.text(40, 0, 20, QStringLiteral("Tipo de lugar:"));
    band.value(w - 20, 0, 10, [&] { return name; });          // to the margin
    band.value(0, 5, 30, [&] { return name; });               // nothing after it on its line
    band.box(0, 10, 50, 5);
    band.value(1, 10.5, 20, [&] { return name; });            // in its frame
    band.value(60, 10.5, 10, [&] { return QStringLiteral("1234567890.12"); }).right();   // a figure
    band.text(75, 10.5, 5, QStringLiteral("Una leyenda larga"));                        // a caption
    r.print(band);
    r.finish();
    const QList<ui::PageItem>& items = r.document().pages.first().items;
    const auto shown = [&](qreal x, qreal y) {
        for (const ui::PageItem& i : items)
            if (i.kind == ui::PageItem::Kind::Text && qAbs(i.rect.left() - r.margins().left() - x) < 0.01
                && qAbs(i.rect.top() - r.margins().top() - y) < 0.01)
                return i;
        return ui::PageItem();
    };
    // cut short, it ends a millimetre before the next column
    const auto checkCut = [&](qreal x, qreal y, qreal room) {
        room -= 1;
        const ui::PageItem i = shown(x, y);
        QVERIFY2(!i.text.isEmpty() && name.startsWith(i.text) && i.text.size() < name.size(), qPrintable(i.text));
        QVERIFY(i.font.width(i.text) <= room);
        qsizetype next = i.text.size();
        while (name.at(next).isSpace())
            ++next;
        QVERIFY(i.font.width(name.left(next + 1)) > room);   // as much as fits
    };
    checkCut(0, 0, 40);
    checkCut(w - 20, 0, 20);
    checkCut(1, 10.5, 49);
    QCOMPARE(shown(0, 5).text, name);
    QCOMPARE(shown(60, 10.5).text, QStringLiteral("1234567890.12"));
    QCOMPARE(shown(75, 10.5).text, QStringLiteral("Una leyenda larga"));
}

void ReportTest::printerChoiceHoldsForTheNextReports()
{
    test::Fixture fixture;
    ui::printer().setPageLayout(a4());
    fixture.printing().onSetup = [](QPrinter& p) { return p.setPageOrientation(QPageLayout::Landscape); };
    QVERIFY(ui::definePrinter());
    QCOMPARE(fixture.printing().setupCalls(), 1);
    ui::Report wide(QStringLiteral("Apaisado"));
    QCOMPARE(wide.document().paperSize(), QSizeF(297, 210));
    QCOMPARE(wide.width(), 297.0 - 25);

    fixture.printing().onSetup = [](QPrinter&) { return false; };   // the user cancels the dialog
    QVERIFY(!ui::definePrinter());
    ui::printer().setPageLayout(a4());
    ui::Report upright(QStringLiteral("Vertical"));
    QCOMPARE(upright.document().paperSize(), QSizeF(210, 297));
}

// A report laid out for its own paper (a form for A4 portrait) prints on that paper
// whatever the printer was set to, and the printer keeps its setting for the rest.
void ReportTest::printedPagesKeepTheirPaper()
{
    test::Fixture fixture;
    QPrinter& target = ui::printer();
    const QPageLayout before = target.pageLayout();
    const QString pdf = fixture.path(QStringLiteral("hoja.pdf"));
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(pdf);
    QPageLayout wide = a4();
    wide.setOrientation(QPageLayout::Landscape);
    target.setPageLayout(wide);

    ui::Report form(QStringLiteral("Planilla"));
    form.setPageLayout(a4());
    ui::Band& line = form.addBand(10);
    line.text(0, 0, 50, QStringLiteral("Una planilla"));
    form.print(line);
    form.finish();
    ui::DialogPrintPort().print(form.document());

    QCOMPARE(target.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(fixture.port().isEmpty());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(test::kPatienceWithAnotherProgramMs));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("595.276 x 841.89 pts")) || text.contains(QStringLiteral("595 x 842 pts")),
             qPrintable(text));
    target.setOutputFileName(QString());
    target.setOutputFormat(QPrinter::NativeFormat);
    target.setPageLayout(before);
}

// A landscape listing seen in the preview leaves the printer as the user set it,
// so the form printed next starts upright.
void ReportTest::previewLeavesThePrinterAsItWas()
{
    test::Fixture fixture;
    QPrinter& target = ui::printer();
    const QPageLayout before = target.pageLayout();
    target.setPageLayout(a4());
    ui::Report listing(QStringLiteral("Listado"));
    QPageLayout wide = a4();
    wide.setOrientation(QPageLayout::Landscape);
    listing.setPageLayout(wide);
    ui::Band& line = listing.addBand(10);
    line.text(0, 0, 50, QStringLiteral("Una línea"));
    listing.print(line);
    listing.finish();
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            shown = true;
            preview->close();
        }
    });
    ui::DialogPrintPort().preview(listing.document(), {});
    QVERIFY(shown);
    QCOMPARE(target.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(ui::Report(QStringLiteral("Planilla")).document().paperSize(), QSizeF(210, 297));
    target.setPageLayout(before);
}


void ReportTest::pageNumbersFitTheLargestReport_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("footers");   // pages 1, 999, 1000, 9999 and 10000
    // the pictures the listings' footers were drawn with: three or four digits
    QTest::newRow("the logbook's @n3") << QStringLiteral("@n3")
                                       << QStringList{"1", "999", "1000", "9999", "10000"};
    QTest::newRow("Hoja <<<#") << QStringLiteral("@pHoja <<<#p")
                               << QStringList{"Hoja    1", "Hoja  999", "Hoja 1000", "Hoja 9999", "Hoja 10000"};
    QTest::newRow("Página <<<#") << QStringLiteral("@pPágina <<<#p")
                                 << QStringList{"Página    1", "Página  999", "Página 1000", "Página 9999",
                                                "Página 10000"};
}

// The largest report the program makes runs to some ten thousand pages: every page
// number of it prints whole, whatever room its footer's picture gave it.
void ReportTest::pageNumbersFitTheLargestReport()
{
    QFETCH(QString, picture);
    QFETCH(QStringList, footers);
    ui::Report r(QStringLiteral("Bitácora"));
    r.setPageLayout(a4());
    ui::Band& footer = r.pageFooter();
    footer.setHeight(kFooterHeight);
    footer.pageNumber(r.width() - 40, 1, 40, picture);
    ui::Band& line = r.addBand(5);
    line.text(0, 0, 20, QStringLiteral("Tramo"));
    for (int page = 1; page <= 10000; ++page) {
        r.print(line);
        r.newPage();
    }
    r.finish();
    const ui::PageList& pages = r.document().pages;
    QCOMPARE(pages.size(), 10000);
    QStringList shown;
    for (const int page : {1, 999, 1000, 9999, 10000})
        shown << pages[page - 1].texts().constLast();
    QCOMPARE(shown, footers);
}

KELN_TEST_MAIN(ReportTest)
#include "tst_report.moc"
