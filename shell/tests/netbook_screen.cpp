#include "netbook_screen.h"
#include "shell_test_data.h"
#include "shell_test_windows.h"

#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/panels.h"
#include "shell/program.h"

#include "platform/db/calendar.h"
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
