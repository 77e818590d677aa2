// The print preview of a long report: it opens on the first page drawing only the
// pages in sight, goes to any page, fits and zooms, and carries the report's own
// commands after its own.
#include "platform/ui/print_port.h"
#include "platform/ui/report.h"
#include "platform/ui/report_preview.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

// A listing of as many pages, each naming itself.
ui::ReportDocument pages(int count)
{
    ui::Report report(QStringLiteral("Listado largo"));
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    int page = 0;
    ui::Band& line = report.addBand(10);
    line.value(0, 0, 80, [&page] { return QStringLiteral("Hoja número %1").arg(page); });
    for (page = 1; page <= count; ++page) {
        report.print(line);
        report.newPage();
    }
    report.finish();
    return report.document();
}

QAction* action(ui::ReportPreview& preview, const QString& text)
{
    for (QAction* a : preview.toolBar()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// What the screen would show now.
void paint(ui::ReportPreview& preview)
{
    test::runQueuedWork();
    static_cast<void>(preview.grab());
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void drawsOnlyThePagesInSight();
    void fitsAndZooms();
    void offersTheReportsCommandsAfterItsOwn();
};

// Thousands of pages open at once: the preview draws the page at the top and what
// shows of the next, and going to the last page or to one typed draws that one.
void ReportPreviewTest::drawsOnlyThePagesInSight()
{
    test::Fixture fixture;
    const ui::ReportDocument document = pages(3000);
    QCOMPARE(document.pageCount(), 3000);
    ui::ReportPreview preview(document);
    preview.resize(900, 700);
    preview.show();
    paint(preview);
    ui::PageView& view = *preview.view();
    auto* number = preview.findChild<QLineEdit*>(QStringLiteral("pageNumber"));
    QVERIFY(number);
    QCOMPARE(view.currentPage(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);   // the first page from its top
    QCOMPARE(number->text(), QStringLiteral("1"));
    QVERIFY2(view.pagesDrawn() >= 1 && view.pagesDrawn() <= 2, qPrintable(QString::number(view.pagesDrawn())));

    const int before = view.pagesDrawn();
    action(preview, QStringLiteral("Última hoja"))->trigger();
    paint(preview);
    QCOMPARE(view.currentPage(), 2999);
    QCOMPARE(number->text(), QStringLiteral("3000"));
    QVERIFY(view.pagesDrawn() - before <= 2);

    number->setFocus();
    number->setText(QStringLiteral("1500"));
    QTest::keyClick(number, Qt::Key_Return);
    paint(preview);
    QCOMPARE(view.currentPage(), 1499);
    action(preview, QStringLiteral("Hoja siguiente"))->trigger();
    QCOMPARE(view.currentPage(), 1500);
    QVERIFY(view.pagesDrawn() <= 8);
}

// A listing opens at the width of the window; zoomed in it is wider than the
// window; seen whole, a page fits in it.
void ReportPreviewTest::fitsAndZooms()
{
    test::Fixture fixture;
    const ui::ReportDocument document = pages(3);
    ui::ReportPreview preview(document);
    preview.resize(900, 700);
    preview.show();
    paint(preview);
    ui::PageView& view = *preview.view();
    QCOMPARE(view.fit(), ui::PageView::Fit::Width);
    QVERIFY(action(preview, QStringLiteral("Ajustar al ancho"))->isChecked());
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    const qreal wide = view.zoom();

    action(preview, QStringLiteral("Acercar"))->trigger();
    QCOMPARE(view.zoom(), wide * 1.25);
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    QVERIFY(!action(preview, QStringLiteral("Ajustar al ancho"))->isChecked());

    action(preview, QStringLiteral("Página entera"))->trigger();
    QVERIFY(action(preview, QStringLiteral("Página entera"))->isChecked());
    QVERIFY(view.zoom() < wide);   // an upright page in a window wider than high
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    // one page and the gap to the next fill at most the view's height
    QVERIFY(view.verticalScrollBar()->maximum() <= 3 * view.viewport()->height());
}

// Printing, the PDF and the report's own commands, in that order; a command is
// given the pages previewed.
void ReportPreviewTest::offersTheReportsCommandsAfterItsOwn()
{
    test::Fixture fixture;
    const ui::ReportDocument document = pages(2);
    int ran = 0;
    const ui::PreviewCommand exporting{QStringLiteral("Exportacion"), [&ran](const ui::ReportDocument& d) {
                                           QCOMPARE(d.pageCount(), 2);
                                           ++ran;
                                       }};
    QStringList shown;
    QString title;
    test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
        title = preview.windowTitle();
        for (QAction* a : preview.toolBar()->actions())
            if (!a->text().isEmpty() && !a->isSeparator())
                shown << a->text();
        action(preview, QStringLiteral("Exportacion"))->trigger();
    });
    ui::DialogPrintPort().preview(document, {exporting});
    QCOMPARE(title, QStringLiteral("Listado largo"));
    QCOMPARE(ran, 1);
    QVERIFY(shown.indexOf(QStringLiteral("Imprimir")) >= 0);
    QCOMPARE(shown.mid(shown.indexOf(QStringLiteral("Imprimir"))),
             (QStringList{QStringLiteral("Imprimir"), QStringLiteral("Guardar PDF"), QStringLiteral("Exportacion")}));
}

KELN_TEST_MAIN(ReportPreviewTest)
#include "tst_report_preview.moc"
