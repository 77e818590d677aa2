#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"

#include "shell/menu_paneles.h"
#include "shell/panels.h"
#include "shell/program.h"

#include "platform/db/calendar.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/open_with.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_placement.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace shelltest;

namespace {

// What a button does, as the panels are specified: open a procedure's window in
// the frame (O), close the panel (P), end the program (X).
struct Expected {
    const char* caption;
    const char* target;
    char how = 'O';
    const char* group = nullptr;
};
struct ExpectedPanel {
    const char* name;
    const char* title;
    QList<Expected> buttons;
};

const Expected salir{"Salir", "", 'P'};
const char* const consultar = "Consultar trabajos realizados: ";

const QList<ExpectedPanel> expectedPanels{
    {"MNUPRI", "PANEL INICIAL DEL DALMORA",
     {{"TRAVESIAS", "MNU5"}, {"SISTEMA", "MNU1"}, {"MI EMBARCACION", "MNU3"}, {"BITACORA", "BrowseBitacora"},
      {"ESTADISTICAS", "MNU7"}, {"CARTOGRAFIA", "MNU6"}, {"MANTENIMIENTO", "MNU4"}, {"COPIAS DE SEGURIDAD", "MNU2"},
      {"Salir", "", 'X'}}},
    {"MNU1", "PANEL INICIAL DEL DALMORA",
     {{"CONFIGURACION", "MNU1_1"}, {"Manual del usuario", "VerManualUsuario"}, {"Acerca de..", "Acercade"}, salir}},
    {"MNU1_1", "PANEL DE CONFIGURACION ",
     {{"Definir valores globales", "UpdateValDefecto"}, {"Definir tipos de embarcaciones", "BrowseTipBarco"},
      {"Definir mis embarcaciones", "BrowseBarcos"}, {"Definir puestos y funciones", "BrowseCargosDefinidos"}, salir}},
    {"MNU2", "TAREAS DE COPIAS DEL SISTEMA",
     {{"Restaurar datos salvados", "RestaurarBases"}, {"Realizar copia de datos", "resguardo"},
      {"Copiar DALMORA de otra PC", "TraerBaseDeOtraPC"}, salir}},
    {"MNU3", "MI EMBARCACION",
     {{"Imprimir ficha", "ListadodelBarco"}, {"Características", "MiBarco"},
      {"Equipos y generadores", "BrowseMotoresSec"}, {"Electrónica y acc. instalados", "BrowseAccesorios"},
      {"Armamento", "BrowseEquipamientos"}, {"Inventario gral.", "BrowseInventario"},
      {"Tripulantes habituales", "BrowseTripuxDef"}, salir}},
    {"MNU4", "MANTENIMIENTO",
     {{"Tareas, repuestos, contratistas", "MNU4_1"}, {"Tareas programadas", "MNU4_2"},
      {"Trabajos realizados", "MNU4_3"}, {"Incidentes o problemas", "BrowseProblemasxDescri"},
      {"Gastos varios", "MNU4_4"}, {"Actualizar valores del tablero", "ActuRelojes"},
      {"Motores y patas desintaladas", "MNU4_6"}, {"Vencimientos y obligaciones a pagar", "VerObligaciones"},
      {"Listados", "MNU4_5"}, salir}},
    {"MNU4_1", "TAREAS, REPUESTOS, CONTRATISTAS",
     {{"Definir tareas de mantenimiento", "BrowseTareaMant"}, {"Trabajar con contratistas", "BrowseProveedores"},
      {"Trabajar con repuestos", "BrowsePartes"}, salir}},
    {"MNU4_2", "TAREAS PROGRAMADAS",
     {{"Plan de tareas", "BrowseTareaMante"}, {"Tareas programadas x realizar", "BrowseTareaMantePorHacer"},
      {"Tareas programadas atrasadas", "BrowseTareaManteAtrasadas"}, salir}},
    {"MNU4_3", "TRABAJOS ",
     {{"Ingresar trabajo realizado", "NuevoTrabajoWindow"},
      {"Todos", "BrowseTrabajosRealizados", 'O', consultar},
      {"Por un contratista", "BrowseTrabajosxProveedor", 'O', consultar},
      {"En un sector", "BrowseTrabajosxFecha", 'O', consultar},
      {"Por tarea", "BrowseTrabajosxTarea", 'O', consultar}, salir}},
    {"MNU4_4", "GASTOS",
     {{"Ingresar gasto realizado", "NuevoGastoWindow"}, {"Ver gastos realizados", "VerGastos"}, salir}},
    {"MNU4_5", "LISTADOS DE GASTOS ",
     {{"Selección de listados ordenado x fecha", "DatosGastosCompleto"},
      {"Selección de listados filtrando un tipo de gasto", "DatosGastosCompletoxTipoGasto"},
      {"Selección de listados filtrando x mantenimiento", "DatosGastosCompletoxTipoMantenimiento"}, salir}},
    {"MNU4_6", "MOTORES Y PATAS DESINSTALADAS",
     {{"Motores desinstalados", "BrowseMotoresDesinstalados"}, {"Patas desinstaladas", "BrowsePatasDesinstaladas"},
      salir}},
    {"MNU5", "TRAVESIAS",
     {{"ESTADISTICAS", "BrowseResuTravesias"}, {"Travesías planificadas", "BrowseViajesProx"},
      {"Travesía actual", "VentanaTraveActual"}, {"Ver travesías realizadas", "MNU5_1"},
      {"Libro de bitácora", "BrowseBitacora"}, {"Bolsa de navegantes", "BrowseTripulantes"}, salir}},
    {"MNU5_1", "TRAVESIAS REALIZADAS",
     {{"Realizadas con esta embarcación", "BrowseViajesCab"}, {"Realizadas con cualquier embarcación", "VerViajesCabTodas"},
      {"Realizadas sobre curso de agua", "BrowseTravxCursodeAgua"},
      {"Realizadas a un lugar determinado", "BrowseTravxLug"}, {"Realizadas por un tripulante", "BrowseTravxTripulante"},
      salir}},
    {"MNU6", "CARTOGRAFIA",
     {{"Cartas e imágenes precargadas ", "BrowseCartas"}, {"Lugares relevados", "BrowseLugares"},
      {"Cursos de agua", "BrowseRios"}, {"Derroteros", "BrowseDerroteros"}, {"Biblioteca de abordo", "BrowseBiblioteca"},
      {"Cartas y fotos de lugares", "BrowseFotosLugares"}, {"Cartas y fotos de cursos de aguas", "BrowseRiosMapa"},
      salir}},
    {"MNU7", "PLANILLAS y ESTADISTICAS",
     {{"Impresión de planillas", "Pidecopias"}, {"Impresión de estadísticas", "VentanaDatosEstadisticos"}, salir}},
};

// The buttons that have no icon.
const QStringList withoutIcon{"Restaurar datos salvados", "Realizar copia de datos",
                              "Impresión de planillas", "Impresión de estadísticas"};

// The buttons of a window in reading order: row by row, left to right.
QList<QAbstractButton*> buttonsInOrder(QWidget& window)
{
    QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
    const auto at = [&](const QAbstractButton* b) { return b->mapTo(&window, QPoint(0, 0)); };
    std::sort(buttons.begin(), buttons.end(), [&](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = at(a);
        const QPoint pb = at(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return buttons;
}

// Presses a button of a panel with the mouse, as a person would, and says whether
// the program stayed usable: a window that the press left waiting for an answer,
// blocking every other, is closed and makes it false.
bool pressLeavesTheProgramUsable(QWidget& panel, const QString& caption)
{
    bool blocked = false;
    const QObject scope;   // the check goes with this call, whether it ran or not
    QTimer::singleShot(0, &scope, [&blocked] {
        if (QApplication::activeModalWidget()) {
            blocked = true;
            ui::closeModalWindows();
        }
    });
    test::click(panel, caption);
    return !blocked && !QApplication::activeModalWidget();
}

// Presses a panel's button and gives the window it opened in the frame; none when
// the press left the program blocked.
ui::Window* openFrom(const shell::Frame& frame, QWidget& panel, const QString& caption, const QString& procedure)
{
    return pressLeavesTheProgramUsable(panel, caption) ? openWindow(frame, procedure) : nullptr;
}

// Chooses "PANEL INICIAL" on the frame's menu bar with the mouse, and gives the
// main panel that opened (none when none did).
ui::Window* chooseMainPanel(shell::MenuPaneles& frame)
{
    QMenuBar* bar = frame.menuBar();
    const QList<QMdiSubWindow*> before = frame.area()->subWindowList();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frame.mainPanelAction()).center());
    for (QMdiSubWindow* w : frame.area()->subWindowList())
        if (!before.contains(w) && w->widget()->objectName() == QLatin1String("MNUPRI"))
            return static_cast<ui::Window*>(w->widget());
    return nullptr;
}

} // namespace

class PanelsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void frameMenu();
    void firstWindow_data();
    void firstWindow();
    void everyButtonOfEveryPanel_data();
    void everyButtonOfEveryPanel();
    void captionsAndIconsReadable();
    void subPanelsBesideTheirCaller();
    void unbuiltProcedureSaysSo();
    void mainPanelWhileAPanelIsOpen();
    void mainPanelChosenAgainComesForward();
    void mainPanelOnceABoatIsChosen();
    void buttonPressedAgainBringsItsWindowForward();
    void mainPanelSalirEndsTheProgram();
    void mainPanelSalirCancelsWhatIsTyped();
    void kelndeskHandsOverAndIsHandedOver();
};

void PanelsTest::cleanup()
{
    shell::setPanelCaller({});
    sys::setDocumentOpener({});
}

void PanelsTest::frameMenu()
{
    test::Fixture fixture;
    shell::MenuPaneles frame;
    QStringList bar;
    for (const QAction* a : frame.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"Sistema", "PANEL INICIAL", "&Ventanas"}));
    QVERIFY(!frame.mainPanelAction()->menu());   // an item of the bar itself
    QStringList items;
    for (const QAction* a : frame.systemMenu()->actions())
        items << a->text();
    QCOMPARE(items, (QStringList{"Definir impresora...", "Salir   "}));
    const QList<QAction*> system = frame.systemMenu()->actions();
    QCOMPARE(system.at(0)->statusTip(), QStringLiteral("Setup Printer"));
    QCOMPARE(system.at(1)->statusTip(), QStringLiteral("Exit this application"));
    QCOMPARE(frame.windowsMenu()->menuAction()->statusTip(), QStringLiteral("Create and Arrange windows"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Dalmora - Bitácora electrónica"));

    system.at(0)->trigger();
    QCOMPARE(fixture.printing().setupCalls(), 1);

    // "PANEL INICIAL" opens the main panel, and chosen again brings it forward:
    // never a second one
    frame.show();
    frame.mainPanelAction()->trigger();
    frame.mainPanelAction()->trigger();
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI"}));
    frame.windowsMenu()->aboutToShow();
    QStringList listed;
    for (const QAction* a : frame.windowsMenu()->actions())
        listed << a->text();
    QCOMPARE(listed, (QStringList{"&1 PANEL INICIAL DEL DALMORA", "", "Mosaico", "Cascada"}));

    system.at(1)->trigger();
    QVERIFY(!frame.isVisible());
    QCOMPARE(openWindows(frame), QStringList());
}

void PanelsTest::firstWindow_data()
{
    QTest::addColumn<bool>("boatCurrent");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("no boat: the boat list") << false << false << QStringList{"BrowseBarcos"};
    QTest::newRow("a boat: the main panel") << true << false << QStringList{"MNUPRI"};
    QTest::newRow("a boat with overdue tasks: the alert too")
        << true << true << QStringList{"MNUPRI", "WindowTareaProgAtra"};
}

void PanelsTest::firstWindow()
{
    QFETCH(bool, boatCurrent);
    QFETCH(bool, overdue);
    QFETCH(QStringList, opened);
    test::Fixture fixture;
    if (boatCurrent) {
        const qint32 boat = addBoat(QStringLiteral("Albatros"));
        addSettings(boat, true);
        if (overdue)
            addPlanRow({.boat = boat, .nextDate = db::today() - 1});
    }
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    shell::MenuPaneles frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QCOMPARE(openWindows(frame), opened);
    // the last in front, the alert over the main panel: nothing covers it
    const QList<QMdiSubWindow*> stacked = frame.area()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stacked.last()->widget()->objectName(), opened.last());
    QCOMPARE(frame.area()->activeSubWindow(), stacked.last());
    QVERIFY(fixture.port().isEmpty());
}

void PanelsTest::everyButtonOfEveryPanel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<Expected>>("buttons");
    for (const ExpectedPanel& p : expectedPanels)
        QTest::newRow(p.name) << QString::fromLatin1(p.name) << QString::fromUtf8(p.title) << p.buttons;
    QCOMPARE(expectedPanels.size(), 16);
}

// Each panel opens under its own name and title, shows its buttons in their order,
// and each button reaches the procedure it names the way it should.
void PanelsTest::everyButtonOfEveryPanel()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QList<Expected>, buttons);
    test::Fixture fixture;
    shell::MenuPaneles frame;
    frame.show();
    QStringList calls;
    QList<QMdiArea*> areas;
    shell::setPanelCaller([&](const QString& procedure, QMdiArea* area) {
        calls.append(procedure);
        areas.append(area);
    });
    QVERIFY(ui::isRegistered(name));
    ui::startProcedure(name, frame.area());
    ui::Window* panel = openWindow(frame, name);
    QVERIFY(panel);
    QCOMPARE(panel->windowTitle(), title);
    QCOMPARE(panel->subWindow()->windowTitle(), title);
    // the title shows whole (it tells where in the tree of panels one is), over the
    // panel's own width: "Salir" in the window's corner, no empty strip beside it
    QVERIFY2(panel->width() >= ui::titleWidth(panel),
             qPrintable(QStringLiteral("%1 < %2").arg(panel->width()).arg(ui::titleWidth(panel))));
    QVERIFY(panel->subWindow()->width() >= ui::titleWidth(panel->subWindow()));

    const QList<QAbstractButton*> shown = buttonsInOrder(*panel);
    QStringList captions;
    for (const QAbstractButton* b : shown)
        captions << b->text();
    QStringList expectedCaptions;
    for (const Expected& e : buttons)
        expectedCaptions << QString::fromUtf8(e.caption);
    QCOMPARE(captions, expectedCaptions);

    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const Expected& e = buttons.at(i);
        QAbstractButton* b = shown.at(i);
        const QString caption = QString::fromUtf8(e.caption);
        const auto* box = qobject_cast<const QGroupBox*>(b->parentWidget());
        QCOMPARE(box ? box->title() : QString(), e.group ? QString::fromUtf8(e.group) : QString());
        if (e.how == 'P' || e.how == 'X')
            continue;
        // linked as the program is, every procedure a button names is there
        QVERIFY2(ui::isRegistered(QString::fromLatin1(e.target)),
                 qPrintable(QStringLiteral("\"%1\" names %2, which is not registered").arg(caption, e.target)));
        calls.clear();
        areas.clear();
        GLOBALREQUEST = 4;   // whatever a window left there, a panel passes no request
        test::click(*panel, caption);
        QCOMPARE(calls, QStringList{QString::fromLatin1(e.target)});
        QCOMPARE(areas.first(), frame.area());   // a window started from a panel opens in the frame
        QCOMPARE(GLOBALREQUEST.get(), 0);
    }

    // "Salir": the main panel ends the program; any other panel closes alone
    const Expected& last = buttons.last();
    QCOMPARE(last.caption, "Salir");
    calls.clear();
    test::click(*panel, QStringLiteral("Salir"));
    if (last.how == 'X') {
        QTRY_VERIFY(!frame.isVisible());
    } else {
        QVERIFY(frame.isVisible());
    }
    QCOMPARE(openWindows(frame), QStringList());
    QVERIFY(calls.isEmpty());
}

// Every caption shows whole on its tile, and the icons the buttons name are there.
void PanelsTest::captionsAndIconsReadable()
{
    test::Fixture fixture;
    int tiles = 0;
    for (const shell::Panel& p : shell::panels()) {
        shell::PanelWindow panel(QString::fromLatin1(p.name));
        panel.show();
        for (QAbstractButton* b : panel.findChildren<QAbstractButton*>()) {
            const QString caption = b->text();
            QVERIFY2(b->icon().isNull() == withoutIcon.contains(caption), qPrintable(caption));
            if (!b->icon().isNull())
                QVERIFY2(!b->icon().availableSizes().isEmpty(), qPrintable(caption));   // drawn and shipped
            if (caption == QLatin1String("Salir"))
                continue;
            ++tiles;
            // the caption wrapped within the tile's width, beside the margins, under the icon
            const QFontMetrics m = b->fontMetrics();
            const QRect text = m.boundingRect(QRect(0, 0, b->width() - 16, 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                                              caption.trimmed());
            QVERIFY2(text.width() <= b->width() - 16, qPrintable(caption));
            QVERIFY2(text.height() <= b->height() - 16 - (b->icon().isNull() ? 0 : b->iconSize().height() + 6),
                     qPrintable(caption));
            QVERIFY2(text.height() <= 3 * m.lineSpacing(), qPrintable(caption));
        }
        panel.close();
    }
    QCOMPARE(tiles, 72);
}

// A panel opens its sub-panels and windows beside itself, and every one stays
// usable; "Salir" of a sub-panel closes it alone, and the panel that opened it is
// in front again.
void PanelsTest::subPanelsBesideTheirCaller()
{
    test::Fixture fixture;
    shell::MenuPaneles frame;
    frame.show();
    ui::Window* main = chooseMainPanel(frame);
    QVERIFY(main);
    ui::Window* maintenance = openFrom(frame, *main, QStringLiteral("MANTENIMIENTO"), QStringLiteral("MNU4"));
    QVERIFY(maintenance && !maintenance->isRunningModally());
    ui::Window* tasks =
        openFrom(frame, *maintenance, QStringLiteral("Tareas, repuestos, contratistas"), QStringLiteral("MNU4_1"));
    QVERIFY(tasks);
    ui::Window* suppliers =
        openFrom(frame, *tasks, QStringLiteral("Trabajar con contratistas"), QStringLiteral("BrowseProveedores"));
    QVERIFY(suppliers);
    QCOMPARE(suppliers->request(), 0);
    // the panels below answer their buttons with the list open
    QVERIFY(pressLeavesTheProgramUsable(*maintenance, QStringLiteral("Gastos varios")));
    QVERIFY(pressLeavesTheProgramUsable(*main, QStringLiteral("SISTEMA")));
    QCOMPARE(openWindows(frame),
             (QStringList{"MNUPRI", "MNU4", "MNU4_1", "BrowseProveedores", "MNU4_4", "MNU1"}));

    frame.area()->setActiveSubWindow(tasks->subWindow());
    test::click(*tasks, QStringLiteral("Salir"));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "MNU4", "BrowseProveedores", "MNU4_4", "MNU1"}));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNU4"));
    // and closing a window a panel opened brings back that panel
    ui::Window* incidents = openFrom(frame, *maintenance, QStringLiteral("Incidentes o problemas"),
                                     QStringLiteral("BrowseProblemasxDescri"));
    QVERIFY(incidents);
    frame.area()->setActiveSubWindow(main->subWindow());
    frame.area()->setActiveSubWindow(incidents->subWindow());
    incidents->subWindow()->close();
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNU4"));
    QVERIFY(frame.isVisible());
    QVERIFY(fixture.port().isEmpty());
}

void PanelsTest::unbuiltProcedureSaysSo()
{
    test::Fixture fixture;
    QString unbuilt;
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (unbuilt.isEmpty() && b.procedure && !ui::isRegistered(QString::fromLatin1(b.procedure)))
                unbuilt = QString::fromLatin1(b.procedure);
    if (unbuilt.isEmpty())
        QSKIP("every procedure of the panels is built");
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.procedure && unbuilt == QLatin1String(b.procedure)) {
                shell::PanelWindow panel(QString::fromLatin1(p.name));
                panel.show();
                test::click(panel, QString::fromUtf8(b.caption));
                QCOMPARE(fixture.port().texts(), QStringList{"El Procedimiento " + unbuilt + " no fue definido."});
                QCOMPARE(GLOBALRESPONSE.get(), 2);
                QVERIFY(panel.isVisible());
                return;
            }
}

// With a panel open from the main panel, the frame's "PANEL INICIAL" brings the
// main panel forward (no second one), and the manual opens beside the panel that
// asked for it.
void PanelsTest::mainPanelWhileAPanelIsOpen()
{
    test::Fixture fixture;
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    shell::MenuPaneles frame;
    frame.show();
    QStringList manualOpenedIn;
    sys::setDocumentOpener([&](const QUrl&) {
        manualOpenedIn = openWindows(frame);
        return true;
    });
    ui::Window* main = chooseMainPanel(frame);
    QVERIFY(main);
    QVERIFY(pressLeavesTheProgramUsable(*main, QStringLiteral("MI EMBARCACION")));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "MNU3"}));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNU3"));
    QVERIFY(!chooseMainPanel(frame));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "MNU3"}));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNUPRI"));

    ui::Window* system = openFrom(frame, *main, QStringLiteral("SISTEMA"), QStringLiteral("MNU1"));
    QVERIFY(system);
    QVERIFY(pressLeavesTheProgramUsable(*system, QStringLiteral("Manual del usuario")));
    QTRY_COMPARE(manualOpenedIn, (QStringList{"MNUPRI", "MNU3", "MNU1", "VerManualUsuario"}));
    QTRY_COMPARE(openWindows(frame), (QStringList{"MNUPRI", "MNU3", "MNU1"}));   // it closed itself
    QVERIFY(fixture.port().isEmpty());
}

// The main panel chosen again while the logbook opened from it is in front: the
// panel comes forward, and its "Salir" ends the program, the logbook included.
void PanelsTest::mainPanelChosenAgainComesForward()
{
    test::Fixture fixture;
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    shell::MenuPaneles frame;
    frame.show();
    ui::Window* main = chooseMainPanel(frame);
    QVERIFY(main);
    QVERIFY(pressLeavesTheProgramUsable(*main, QStringLiteral("BITACORA")));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("BrowseBitacora"));
    QVERIFY(!chooseMainPanel(frame));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "BrowseBitacora"}));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNUPRI"));
    test::click(*main, QStringLiteral("Salir"));
    QTRY_VERIFY(!frame.isVisible());
    QCOMPARE(openWindows(frame), QStringList());
    QVERIFY(fixture.port().isEmpty());
}

// The first start, no boat current: the boat list alone; a boat chosen there with
// "Seleccionar para trabajar", the main panel shows, and "PANEL INICIAL" then brings
// that one forward.
void PanelsTest::mainPanelOnceABoatIsChosen()
{
    test::Fixture fixture;
    addBoat(QStringLiteral("Albatros"));
    shell::MenuPaneles frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QCOMPARE(openWindows(frame), QStringList{"BrowseBarcos"});
    ui::Window* boats = openWindow(frame, QStringLiteral("BrowseBarcos"));
    QVERIFY(boats);
    test::click(*boats, QStringLiteral("Seleccionar para trabajar"));
    QVERIFY(GLO::NROINTERNO.get() != 0);
    QTRY_COMPARE(openWindows(frame), QStringList{"MNUPRI"});
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNUPRI"));
    QVERIFY(!chooseMainPanel(frame));
    QCOMPARE(openWindows(frame), QStringList{"MNUPRI"});
    QVERIFY(fixture.port().isEmpty());
}

// A button pressed again while the window it opened is open brings that window to
// the front, the panel's own window, a sub-panel, alike; another panel's button
// opens its own.
void PanelsTest::buttonPressedAgainBringsItsWindowForward()
{
    test::Fixture fixture;
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    shell::MenuPaneles frame;
    frame.show();
    ui::Window* main = chooseMainPanel(frame);
    QVERIFY(main);
    for (const char* caption : {"BITACORA", "ESTADISTICAS", "BITACORA", "ESTADISTICAS"})
        QVERIFY(pressLeavesTheProgramUsable(*main, QString::fromLatin1(caption)));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "BrowseBitacora", "MNU7"}));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("MNU7"));
    QVERIFY(pressLeavesTheProgramUsable(*main, QStringLiteral("BITACORA")));
    QTRY_COMPARE(activeWindow(frame), QStringLiteral("BrowseBitacora"));
    ui::Window* statistics = openWindow(frame, QStringLiteral("MNU7"));
    QVERIFY(statistics);
    for (int press = 0; press < 2; ++press)
        QVERIFY(pressLeavesTheProgramUsable(*statistics, QStringLiteral("Impresión de estadísticas")));
    QCOMPARE(openWindows(frame), (QStringList{"MNUPRI", "BrowseBitacora", "MNU7", "VentanaDatosEstadisticos"}));
    ui::Window* voyages = openFrom(frame, *main, QStringLiteral("TRAVESIAS"), QStringLiteral("MNU5"));
    QVERIFY(voyages);
    QVERIFY(pressLeavesTheProgramUsable(*voyages, QStringLiteral("Libro de bitácora")));
    QCOMPARE(openWindows(frame).count(QStringLiteral("BrowseBitacora")), 2);
    QVERIFY(fixture.port().isEmpty());
}

// The main panel's "Salir": every window of the program is asked to close through
// its own cancel path (a form takes back the record it had added), however many are
// open, then the frame closes.
void PanelsTest::mainPanelSalirEndsTheProgram()
{
    test::Fixture fixture;
    shell::MenuPaneles frame;
    frame.show();
    for (int i = 0; i < 71; ++i)
        ui::startProcedure(QStringLiteral("MNU7"), frame.area());
    frame.mainPanelAction()->trigger();
    ui::startProcedure(QStringLiteral("BrowseTipBarco"), frame.area());
    QCOMPARE(openWindows(frame).size(), 73);
    auto* main = openWindow(frame, QStringLiteral("MNUPRI"));
    auto* list = openWindow(frame, QStringLiteral("BrowseTipBarco"));
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTipBarco"), [&](ui::Window& form) {
        QCOMPARE(Access::TIPBARCO.Records(), 1);   // added as the form opened
        // as another start of the program asking this one to end would, with a form open
        test::button(*main, QStringLiteral("Salir"))->click();
        QVERIFY(frame.isVisible());   // the frame is asked once the button has returned
        QCoreApplication::sendPostedEvents(&frame, QEvent::MetaCall);
        QVERIFY(!frame.isVisible());
        QVERIFY(!form.isVisible());
    });
    test::click(*list, QStringLiteral("&Agregar"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::TIPBARCO.Records(), 0);   // the cancelled form took it back
    QCOMPARE(openWindows(frame), QStringList());
}

// The main panel's "Salir" with forms open beside it, text typed in them: each is
// cancelled as its "Cancelar" would, and nothing typed is saved.
void PanelsTest::mainPanelSalirCancelsWhatIsTyped()
{
    test::Fixture fixture;
    GLO::NROINTERNO = addBoat(QStringLiteral("Albatros"));
    shell::MenuPaneles frame;
    frame.show();
    ui::Window* main = chooseMainPanel(frame);
    QVERIFY(main);
    ui::Window* boat = openFrom(frame, *main, QStringLiteral("MI EMBARCACION"), QStringLiteral("MNU3"));
    QVERIFY(boat);
    auto* form = qobject_cast<ui::FormWindow*>(
        openFrom(frame, *boat, QStringLiteral("Características"), QStringLiteral("MiBarco")));
    QVERIFY(form);
    test::type(*form, BAR::MATERIAL, QStringLiteral("Madera"));
    ui::Window* system = openFrom(frame, *main, QStringLiteral("SISTEMA"), QStringLiteral("MNU1"));
    QVERIFY(system);
    ui::Window* settings = openFrom(frame, *system, QStringLiteral("CONFIGURACION"), QStringLiteral("MNU1_1"));
    QVERIFY(settings);
    ui::Window* defaults = openFrom(frame, *settings, QStringLiteral("Definir valores globales"),
                                    QStringLiteral("UpdateValDefecto"));
    QVERIFY(defaults);
    test::click(*defaults, QStringLiteral("En millas"));

    test::click(*main, QStringLiteral("Salir"));
    QTRY_VERIFY(!frame.isVisible());
    QCOMPARE(openWindows(frame), QStringList());
    BARCOS.clear();
    BAR::CODIDENT = GLO::NROINTERNO.get();
    QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
    QCOMPARE(BAR::MATERIAL.get().trimmed(), QString());
    QVERIFY(!readSettings() || INI::UNIDISTAN.get().trimmed() != QLatin1String("millas"));
    QVERIFY(fixture.port().isEmpty());
}

// One program at a time on a data folder, whichever edition: a start of kelnmain
// hands over to a running kelndesk, and a start of kelndesk to a running program.
void PanelsTest::kelndeskHandsOverAndIsHandedOver()
{
    test::Fixture fixture;
    const QStringList onFolder{QStringLiteral("--data"), fixture.folder()};
    QProcess desk;
    desk.start(programPath("kelndesk"), onFolder);
    QVERIFY(desk.waitForStarted());
    sys::SingleInstance probe(fixture.folder());
    QTRY_VERIFY_WITH_TIMEOUT(probe.askRunningToShow(), test::kPatienceWithAnotherProgramMs);

    QProcess menu;
    menu.start(programPath("kelnmain"), onFolder);
    QVERIFY(menu.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(menu.exitStatus(), QProcess::NormalExit);
    QCOMPARE(menu.exitCode(), 0);
    QCOMPARE(desk.state(), QProcess::Running);
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("kelnmain.INI"))));

    QCOMPARE(::kill(pid_t(desk.processId()), SIGTERM), 0);
    QVERIFY(desk.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(desk.exitCode(), 0);
    QCOMPARE(Access::INICIAL.Records(), 1);   // it ran its start-up

    // the other way round: this test is the program running
    QVERIFY(probe.acquire());
    QSignalSpy shown(&probe, &sys::SingleInstance::showRequested);
    QProcess second;
    second.start(programPath("kelndesk"), onFolder);
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, test::kPatienceWithAnotherProgramMs);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, test::kPatienceWithAnotherProgramMs);
    QCOMPARE(second.exitCode(), 0);
}

KELN_TEST_MAIN(PanelsTest)
#include "tst_panels.moc"
