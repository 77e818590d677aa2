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
#include <QSignalBlocker>
#include <QTest>
#include <QToolBar>

namespace {

// A listing of as many pages, each naming itself.
ui::ReportDocument pages(int count, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    ui::Report report(QStringLiteral("Listado largo"));
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()));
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
    void fitsAndZooms_data();
    void fitsAndZooms();
    void offersTheReportsCommandsAfterItsOwn();
    void everyCommandHasItsKeys();
    void thePageInSightWithManyInSight();
    void movesGreyedWhereTheyLeadNowhere();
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

void ReportPreviewTest::fitsAndZooms_data()
{
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("upright") << QPageLayout::Portrait;
    QTest::newRow("landscape") << QPageLayout::Landscape;
}

// A listing opens at the width of the window, with no scroll bar across; zoomed in
// it is wider than the window; seen whole, a page fits in it.
void ReportPreviewTest::fitsAndZooms()
{
    QFETCH(QPageLayout::Orientation, orientation);
    test::Fixture fixture;
    const ui::ReportDocument document = pages(3, orientation);
    ui::ReportPreview preview(document);
    preview.resize(900, 700);
    preview.show();
    paint(preview);
    ui::PageView& view = *preview.view();
    QCOMPARE(view.fit(), ui::PageView::Fit::Width);
    QVERIFY(action(preview, QStringLiteral("Ajustar al ancho"))->isChecked());
    // at any width of the window, the page fits it: nothing to scroll across
    for (int width = 700; width <= 1300; width += 11) {
        preview.resize(width, 700);
        paint(preview);
        QVERIFY2(view.horizontalScrollBar()->maximum() == 0, qPrintable(QString::number(width)));
    }
    preview.resize(900, 700);
    paint(preview);
    const qreal wide = view.zoom();

    action(preview, QStringLiteral("Acercar"))->trigger();
    QCOMPARE(view.zoom(), wide * 1.25);
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    QVERIFY(!action(preview, QStringLiteral("Ajustar al ancho"))->isChecked());

    action(preview, QStringLiteral("Página entera"))->trigger();
    QVERIFY(action(preview, QStringLiteral("Página entera"))->isChecked());
    if (orientation == QPageLayout::Portrait)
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
                                       },
                                       QKeySequence(Qt::CTRL | Qt::Key_E)};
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

// The tool bar takes no focus: every command of it, the preview's own and the
// report's, is chosen by keys of its own, which its tip names, wherever the focus is
// in the preview.
void ReportPreviewTest::everyCommandHasItsKeys()
{
    test::Fixture fixture;
    const ui::ReportDocument document = pages(3);
    const ui::PreviewCommand exporting{QStringLiteral("Exportacion"), [](const ui::ReportDocument&) {},
                                       QKeySequence(Qt::CTRL | Qt::Key_E)};
    QStringList problems;
    QList<QKeySequence> taken;
    test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        for (QWidget* focus : {static_cast<QWidget*>(preview.view()), static_cast<QWidget*>(preview.toolBar())})
            for (QAction* a : preview.toolBar()->actions()) {
                if (a->isSeparator() || a->text().isEmpty())
                    continue;
                const QKeySequence keys = a->shortcut();
                if (keys.isEmpty()) {
                    problems << a->text() + QStringLiteral(": no keys");
                    continue;
                }
                if (focus == preview.view()) {
                    if (taken.contains(keys))
                        problems << a->text() + QStringLiteral(": keys of another command");
                    taken << keys;
                    if (!a->toolTip().contains(keys.toString(QKeySequence::NativeText)))
                        problems << a->text() + QStringLiteral(": its tip does not name its keys");
                }
                // chosen, it turns checked: what it does is kept from happening
                const QSignalBlocker quiet(a);
                const bool checkable = a->isCheckable(), checked = a->isChecked(), enabled = a->isEnabled();
                a->setEnabled(true);
                a->setCheckable(true);
                a->setChecked(false);
                focus->setFocus();
                QTest::keySequence(focus, keys);
                if (!a->isChecked())
                    problems << a->text() + QStringLiteral(": its keys do not choose it");
                a->setChecked(checked);
                a->setCheckable(checkable);
                a->setEnabled(enabled);
            }
    });
    ui::DialogPrintPort().preview(document, {exporting});
    QVERIFY2(taken.size() >= 10, qPrintable(QString::number(taken.size())));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

// Zoomed out until many pages are in sight, the current page is the one at the
// top: the box names it, "Hoja siguiente" and "Hoja anterior" move one page from
// it (also at the end, where the view cannot bring a page to the top), and the box
// follows the view at any zoom, with the focus in it or not.
void ReportPreviewTest::thePageInSightWithManyInSight()
{
    test::Fixture fixture;
    const ui::ReportDocument document = pages(300);
    ui::ReportPreview preview(document);
    preview.resize(900, 700);
    preview.show();
    paint(preview);
    ui::PageView& view = *preview.view();
    auto* box = preview.findChild<QLineEdit*>(QStringLiteral("pageNumber"));
    for (int i = 0; i < 7; ++i)
        action(preview, QStringLiteral("Alejar"))->trigger();
    paint(preview);
    // the current page and what the box says after each move: "page/box"
    const auto at = [&] { return QStringLiteral("%1/%2").arg(view.currentPage() + 1).arg(box->text()); };
    const auto move = [&](const char* caption) {
        action(preview, QString::fromUtf8(caption))->trigger();
        return at();
    };
    QCOMPARE((QStringList{move("Primera hoja"), move("Hoja siguiente"), move("Hoja siguiente"), move("Hoja anterior")}),
             (QStringList{"1/1", "2/2", "3/3", "2/2"}));

    // a page typed in the box, then the tool bar, the focus left in the box
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("200"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(box->hasFocus());
    QCOMPARE((QStringList{at(), move("Primera hoja")}), (QStringList{"200/200", "1/1"}));
    // the view scrolled by hand: the page then at the top
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 20);
    QVERIFY(view.currentPage() > 0);
    QCOMPARE(box->text(), QString::number(view.currentPage() + 1));
    // the last pages cannot reach the top: still one page at a time
    QCOMPARE((QStringList{move("Última hoja"), move("Hoja anterior"), move("Hoja anterior"), move("Hoja siguiente")}),
             (QStringList{"300/300", "299/299", "298/298", "299/299"}));

    // zooming keeps the current page at the top
    move("Primera hoja");
    move("Hoja siguiente");
    move("Hoja siguiente");
    for (int i = 0; i < 7; ++i)
        move("Acercar");
    QCOMPARE((QStringList{move("Ajustar al ancho"), move("Hoja siguiente")}), (QStringList{"3/3", "4/4"}));
}

// First and previous lead nowhere on the first page, next and last on the last:
// greyed there, all four on a report of one page.
void ReportPreviewTest::movesGreyedWhereTheyLeadNowhere()
{
    test::Fixture fixture;
    const QStringList moves{"Primera hoja", "Hoja anterior", "Hoja siguiente", "Última hoja"};
    const auto enabled = [&moves](ui::ReportPreview& preview) {
        QString out;
        for (const QString& move : moves)
            out += action(preview, move)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    const ui::ReportDocument one = pages(1);
    ui::ReportPreview single(one);
    QCOMPARE(enabled(single), QStringLiteral("0000"));

    const ui::ReportDocument three = pages(3);
    ui::ReportPreview preview(three);
    preview.resize(900, 700);
    preview.show();
    paint(preview);
    QStringList seen{enabled(preview)};
    action(preview, QStringLiteral("Hoja siguiente"))->trigger();
    seen << enabled(preview);
    action(preview, QStringLiteral("Hoja siguiente"))->trigger();
    seen << enabled(preview);
    QCOMPARE(seen, (QStringList{"0011", "1111", "1100"}));
}

KELN_TEST_MAIN(ReportPreviewTest)
#include "tst_report_preview.moc"
