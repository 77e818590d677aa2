#include "netbook_screen.h"
#include "shell_test_data.h"
#include "shell_test_windows.h"

#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/panels.h"
#include "shell/program.h"

#include "platform/db/calendar.h"
#include "voyages/voyage_records.h"
#include "platform/sys/ini_manager.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/in_sight.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QApplication>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace shelltest;

std::unique_ptr<shell::Frame> shelltest::startedFrame(bool panels)
{
    const qint32 boat = addBoat(QStringLiteral("Albatros del Río de la Plata"));
    addSettings(boat, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"),
                               QString::fromLatin1(shell::kVersion));
    std::unique_ptr<shell::Frame> frame;
    if (panels)
        frame = std::make_unique<shell::MenuPaneles>();
    else
        frame = std::make_unique<shell::MenuKelni>();
    if (!frame->startUp())
        return nullptr;
    frame->showMaximized();
    if (!QTest::qWaitFor([&] { return frame->firstWindowsOpened(); }))
        return nullptr;
    return frame;
}

ui::Window* shelltest::openIn(shell::Frame& frame, const QString& procedure, bool panels)
{
    if (!panels) {
        ui::startProcedure(procedure, frame.area());
        test::runQueuedWork();
        return openWindow(frame, procedure);
    }
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.action == shell::PanelAction::Open && b.procedure && procedure == QLatin1String(b.procedure)) {
                const QString name = QString::fromLatin1(p.name);
                ui::startProcedure(name, frame.area());
                test::runQueuedWork();
                ui::Window* panel = openWindow(frame, name);
                if (!panel)
                    return nullptr;
                test::click(*panel, QString::fromUtf8(b.caption));
                test::runQueuedWork();
                panel->subWindow()->close();
                return openWindow(frame, procedure);
            }
    return nullptr;
}

void shelltest::addEditions()
{
    QTest::addColumn<bool>("panels");
    QTest::newRow("menus") << false;
    QTest::newRow("panels") << true;
}

void NetbookScreenTest::expenseListAtFirstSight_data()
{
    addEditions();
}

// Nine tabs named as they are, three columns and the total, in the letters of a
// usual desktop: the amounts, the total and "Cerrar" are in sight as the list
// opens, with nothing to scroll to them.
void NetbookScreenTest::expenseListAtFirstSight()
{
    QFETCH(bool, panels);
    // in the size of letter the usual desktops give their programs
    const QFont font = QApplication::font();
    const auto back = qScopeGuard([font] { QApplication::setFont(font); });
    QFont desktops = font;
    desktops.setPointSize(11);
    QApplication::setFont(desktops);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    for (const auto& [description, amount] : {std::pair{"Amarra del mes en el Club Náutico San Isidro", 185000},
                                              std::pair{"Cambio de ánodos y pintura antiincrustante", 2450000}}) {
        GASTOS.clear();
        GSA::CODIDENT = GLO::NROINTERNO.get();
        GSA::FECHA = db::today();
        GSA::DESCRIPCION = description;
        GSA::PRECIO = amount;
        QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    }
    auto* list = qobject_cast<ui::ListWindow*>(openIn(*frame, QStringLiteral("VerGastos"), panels));
    QVERIFY(list);
    const test::Sight sight = test::sightOf(*list);
    QVERIFY2(sight.outside.isEmpty(), qPrintable(sight.outside.join(QStringLiteral("; "))));
    QVERIFY2(!sight.scrolls, qPrintable(QStringLiteral("it scrolls to: ") + sight.scrolled.join(QStringLiteral("; "))));

    auto* total = list->findChild<QLineEdit*>(QStringLiteral("total"));
    QVERIFY(total);
    QString digits = total->text();
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    QCOMPARE(digits, QStringLiteral("263500000"));
    QVERIFY(test::whollyInSight(*total));
    QVERIFY(list->closeButton() && test::whollyInSight(*list->closeButton()));
    QCOMPARE(list->closeButton()->text(), QStringLiteral("Cerrar"));
    // the amounts' column, whole in the list
    const QHeaderView* header = list->list().tableView()->horizontalHeader();
    int amounts = -1;
    for (int c = 0; c < header->count(); ++c)
        if (header->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Importe"))
            amounts = c;
    QVERIFY(amounts >= 0);
    QVERIFY(test::whollyInSight(*header));
    const QRect column(header->sectionViewportPosition(amounts), 0, header->sectionSize(amounts), header->height());
    QVERIFY2(header->rect().contains(column), qPrintable(QStringLiteral("the amounts at %1..%2 of %3")
                                                             .arg(column.left())
                                                             .arg(column.right())
                                                             .arg(header->width())));
    // every tab is there by its name, reached by the tab bar's arrows when they do
    // not fit
    const QTabBar* bar = list->list().findChild<QTabBar*>();
    QVERIFY(bar);
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i)
        tabs << bar->tabText(i);
    QCOMPARE(tabs, (QStringList{"Por Tipo", "Todos", "De motores", "De la pata", "De Mot. Secundarios", "De piezas",
                                "De accesorios", "De armamento", "De sectores"}));
}

void NetbookScreenTest::voyageSummariesAtFirstSight_data()
{
    addEditions();
}

// The statistics' list of voyages, "Travesías del", with a voyage of large figures,
// in the letters of a usual desktop: every figure of the list, the period's totals
// and "Cerrar" are in sight as it opens, with nothing to scroll to them.
void NetbookScreenTest::voyageSummariesAtFirstSight()
{
    QFETCH(bool, panels);
    const QFont font = QApplication::font();
    const auto back = qScopeGuard([font] { QApplication::setFont(font); });
    QFont desktops = font;
    desktops.setPointSize(11);
    QApplication::setFont(desktops);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    // a long crossing of today: 12345.67 run on 23456.7 of fuel at 10.45
    const qint32 today = db::today();
    VIAJESCAB.clear();
    VCB::CODIDENT = GLO::NROINTERNO.get();
    VCB::FECHA = today;
    VCB::HORA = db::timeOf(8, 0);
    VCB::DESCRIPCION = QStringLiteral("Cruce del Atlántico a Cabo Verde y Canarias, ida");
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    VIAJESTRA.clear();
    voyages::putLegKey({qint32(VCB::CODIDENTVIAJE.get()), 0, today, db::timeOf(8, 0)});
    VIA::FECHALLEGADA = today;
    VIA::HORALLEGADA = db::timeOf(20, 0);
    VIA::KMSUSO = *db::Dec::parse(QStringLiteral("12345.67"));
    VIA::HRSINICIAL = *db::Dec::parse(QStringLiteral("100.00"));
    VIA::TOTALHRS = *db::Dec::parse(QStringLiteral("1100.00"));
    VIA::COMBCONSUMO = *db::Dec::parse(QStringLiteral("23456.7"));
    VIA::PRECOMB = *db::Dec::parse(QStringLiteral("10.45"));
    QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    auto* list = qobject_cast<ui::ListWindow*>(openIn(*frame, QStringLiteral("BrowseResuTravesias"), panels));
    QVERIFY(list);
    const test::Sight sight = test::sightOf(*list);
    QVERIFY2(sight.outside.isEmpty(), qPrintable(sight.outside.join(QStringLiteral("; "))));
    QVERIFY2(!sight.scrolls, qPrintable(QStringLiteral("it scrolls to: ") + sight.scrolled.join(QStringLiteral("; "))));
    QVERIFY(list->closeButton() && test::whollyInSight(*list->closeButton()));
    QCOMPARE(list->closeButton()->text(), QStringLiteral("Cerrar"));
    auto* cost = list->findChild<QLineEdit*>(QStringLiteral("cost"));
    QVERIFY(cost && test::whollyInSight(*cost));
    // every column the list shows, whole in it, the cost last; every figure whole
    // in its cell (the description alone gives way)
    const QHeaderView* header = list->list().tableView()->horizontalHeader();
    QVERIFY(test::whollyInSight(*header));
    const QFontMetrics letters(list->list().tableView()->font());
    QStringList shown, cut;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
        shown << caption;
        const QRect column(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
        if (!header->rect().contains(column))
            cut << QStringLiteral("%1 at %2..%3 of %4")
                       .arg(caption)
                       .arg(column.left())
                       .arg(column.right())
                       .arg(header->width());
        const QString figure = list->list().cellText(0, c);
        if (caption != QLatin1String("Detalle")
            && (figure.contains(QLatin1Char('#')) || letters.horizontalAdvance(figure) > header->sectionSize(c)))
            cut << QStringLiteral("%1 shows %2 in %3").arg(caption, figure).arg(header->sectionSize(c));
    }
    QCOMPARE(shown.value(shown.size() - 1), QStringLiteral("Gasto"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void NetbookScreenTest::tileKeepsTheFrame_data()
{
    addEditions();
}

// "Mosaico" with windows open that need more room than a tile: the frame keeps its
// size and place, its status bar on the screen, every window inside the area.
void NetbookScreenTest::tileKeepsTheFrame()
{
    QFETCH(bool, panels);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    for (const char* procedure : {"VerGastos", "BrowseViajesCab", "BrowseLugares", "VerObligaciones"})
        QVERIFY2(openIn(*frame, QString::fromLatin1(procedure), panels), procedure);
    const QRect before = frame->frameGeometry();
    const QRect screen = frame->screen()->availableGeometry();
    QVERIFY(screen.contains(before));

    frame->windowsMenu()->aboutToShow();
    QAction* tile = nullptr;
    for (QAction* a : frame->windowsMenu()->actions())
        if (a->text() == QLatin1String("Mosaico"))
            tile = a;
    QVERIFY(tile);
    tile->trigger();
    test::runQueuedWork();

    QCOMPARE(frame->frameGeometry(), before);
    QVERIFY(test::whollyInSight(*frame->statusBar()));
    const QRect area = frame->area()->viewport()->rect();
    const QList<QMdiSubWindow*> windows = frame->area()->subWindowList();
    QVERIFY(windows.size() >= 4);
    for (const QMdiSubWindow* w : windows)
        QVERIFY2(area.contains(w->geometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                              .arg(w->widget()->objectName())
                                                              .arg(w->x())
                                                              .arg(w->y())
                                                              .arg(w->width())
                                                              .arg(w->height())
                                                              .arg(area.width())
                                                              .arg(area.height())));
}
