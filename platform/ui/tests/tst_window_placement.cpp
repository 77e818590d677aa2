// Where windows open and how large: a called window stays with the window that
// called it, on the screen, as wide as its title; a window of the frame opens
// inside the frame's work area; list columns show their headers whole.
#include "platform/db/file_manager.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window_placement.h"
#include "testsupport/fixture.h"
#include "testsupport/squashed.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QTest>

namespace {

const char* const kLongHeader = "Nombre completo del padre de la familia";
const char* const kGroupCaption = "Los datos que la familia tiene de cada uno de sus padres";

class ParentList : public ui::ListWindow {
public:
    ParentList() : ListWindow(QStringLiteral("BrowseTdPadres"), TDPADRES)
    {
        setWindowTitle(QStringLiteral("Padres"));
        list().setOrder(&ZPA::PORNOMBRE);
        list().addColumn(ZPA::NOMBRE, QString::fromUtf8(kLongHeader), QStringLiteral("@s30"), 20);
        list().addColumn(ZPA::VALOR, QStringLiteral("Valor"), QStringLiteral("@n6.1b"), 30);
        list().addColumn(ZPA::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40);
        list().addHeaderGroup(QString::fromUtf8(kGroupCaption), 1, 2);
        setFormButtons(QStringLiteral("UpdateTdPadre"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

class ParentForm : public ui::FormWindow {
public:
    ParentForm() : FormWindow(QStringLiteral("UpdateTdPadre"), TDPADRES)
    {
        setTitles(QStringLiteral("Nuevo padre"), QStringLiteral("Cambiar padre"));
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
    }
};

// A window larger than any screen, with a title longer than its contents are wide.
class HugeWindow : public ui::Window {
public:
    explicit HugeWindow(QSize size) : Window(QStringLiteral("VentanaGrande"))
    {
        setWindowTitle(QStringLiteral("Listado de motores secundarios instalados en la embarcación elegida"));
        auto* contents = new QLabel(QStringLiteral("x"));
        contents->setMinimumSize(size);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(contents);
    }
};

// A small window that keeps its place in an INI file.
class KeptWindow : public ui::Window {
public:
    explicit KeptWindow(sys::IniManager* ini) : Window(QStringLiteral("VentanaGuardada"))
    {
        setWindowTitle(QStringLiteral("Guardada"));
        keepPositionIn(ini);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("x")));
        resize(300, 200);
    }
};

QSize hugeSize;
sys::IniManager* keptIni = nullptr;

void BrowseTdPadres() { ui::run<ParentList>(); }
void UpdateTdPadre() { ui::run<ParentForm>(); }
void VentanaGrande() { ui::run<HugeWindow>(hugeSize); }
void VentanaGuardada() { ui::run<KeptWindow>(keptIni); }

QRect screenRoom()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

namespace {

// The test classes of this folder share one program: each registers its own
// windows as it starts, under names another class may give windows of its own.
void registerProcedures()
{
    ui::registerProcedure("BrowseTdPadres", &BrowseTdPadres);
    ui::registerProcedure("UpdateTdPadre", &UpdateTdPadre);
    ui::registerProcedure("VentanaGrande", &VentanaGrande);
    ui::registerProcedure("VentanaGuardada", &VentanaGuardada);
}

// Writes the place a window is to find in its INI file.
void keepPlace(sys::IniManager& ini, const QStringList& values)
{
    const QStringList keys{"XPos", "YPos", "Width", "Height"};
    for (int i = 0; i < keys.size(); ++i)
        ini.update(QStringLiteral("VentanaGuardada"), keys[i], values[i]);
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProcedures(); }
    void calledWindowStaysWithItsCaller_data();
    void calledWindowStaysWithItsCaller();
    void largerThanTheScreen_data();
    void largerThanTheScreen();
    void mdiChildInsideTheWorkArea();
    void keptPlaceRules_data();
    void keptPlaceRules();
    void keptPlaceOffTheScreen_data();
    void keptPlaceOffTheScreen();
    void boxWholeWithItsTitleBar_data();
    void boxWholeWithItsTitleBar();
    void pickerOverTheWindowThatCalledIt();
    void columnsShowTheirHeaders();
    void listBackInFrontShowsNewRows();
};

void WindowPlacementTest::calledWindowStaysWithItsCaller_data()
{
    QTest::addColumn<QString>("where");   // where the list stands when it calls the form
    QTest::newRow("in the middle") << "middle";
    QTest::newRow("in the screen's corner") << "corner";
}

// A form called from a list is a dialog transient for the list (the window
// manager keeps it in front of it), centred over it, and wholly on the screen
// however near the corner the list stands.
void WindowPlacementTest::calledWindowStaysWithItsCaller()
{
    QFETCH(QString, where);
    test::Fixture fixture;
    const QRect room = screenRoom();
    QRect listFrame;
    QRect formFrame;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseTdPadres"), [&](ui::Window& list) {
        QVERIFY(room.contains(list.frameGeometry()));
        QCOMPARE(list.windowType(), Qt::Dialog);
        if (where == QLatin1String("corner"))
            list.move(room.right() - list.width() / 4, room.bottom() - list.height() / 4);
        script.then(QStringLiteral("UpdateTdPadre"), [&](ui::Window& form) {
            QCOMPARE(form.windowType(), Qt::Dialog);
            QVERIFY(form.windowHandle());
            QCOMPARE(form.windowHandle()->transientParent(), list.windowHandle());
            listFrame = list.frameGeometry();
            formFrame = form.frameGeometry();
        });
        test::click(list, QStringLiteral("Agregar"));
    });
    ui::callProcedure(QStringLiteral("BrowseTdPadres"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(room.contains(formFrame));
    if (where == QLatin1String("middle"))
        QVERIFY2((formFrame.center() - listFrame.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(formFrame.center().x()).arg(listFrame.center().x())));
}

void WindowPlacementTest::largerThanTheScreen_data()
{
    QTest::addColumn<QSize>("contents");
    QTest::newRow("larger") << QSize(3000, 2000);
    QTest::newRow("narrower than its title") << QSize(20, 20);
}

// No larger than the screen, its contents scrolling at their own size when they
// need more; as wide as its title as far as the screen allows.
void WindowPlacementTest::largerThanTheScreen()
{
    QFETCH(QSize, contents);
    test::Fixture fixture;
    hugeSize = contents;
    test::WindowScript script;
    script.then(QStringLiteral("VentanaGrande"), [&](ui::Window& w) {
        QVERIFY2(screenRoom().contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        QVERIFY(w.width() >= qMin(ui::titleWidth(&w), screenRoom().width()));
        QCOMPARE(test::squashedControls(w), QStringList());
        QCOMPARE(bool(w.findChild<QScrollArea*>()), contents.width() > screenRoom().width());
    });
    ui::callProcedure(QStringLiteral("VentanaGrande"));
}

// Started from the frame, a window opens wholly inside the frame's work area, as
// wide as its title when there is room.
void WindowPlacementTest::mdiChildInsideTheWorkArea()
{
    test::Fixture fixture;
    QMdiArea area;
    area.resize(700, 300);
    area.show();
    hugeSize = QSize(20, 20);
    ui::startProcedure(QStringLiteral("VentanaGrande"), &area);
    ui::startProcedure(QStringLiteral("BrowseTdPadres"), &area);
    hugeSize = QSize(900, 500);   // larger than the work area, smaller than the screen
    ui::startProcedure(QStringLiteral("VentanaGrande"), &area);
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 3);
    for (QMdiSubWindow* w : windows) {
        QVERIFY2(area.viewport()->rect().contains(w->geometry()), qPrintable(w->widget()->objectName()));
        QCOMPARE(test::squashedControls(*w), QStringList());
    }
    QVERIFY(windows[0]->width() >= ui::titleWidth(windows[0]));
    QVERIFY(!windows[0]->findChild<QScrollArea*>());
    QVERIFY(windows[2]->findChild<QScrollArea*>());   // what does not fit scrolls
    area.closeAllSubWindows();
}

void WindowPlacementTest::keptPlaceRules_data()
{
    QTest::addColumn<QStringList>("kept");   // XPos, YPos, Width, Height as the INI file holds them
    QTest::addColumn<QString>("position");   // "x,y", or "-" for none that can be used
    QTest::addColumn<QString>("size");       // "wxh", or "-"
    // the room: 1400 x 1000 from 0,0; a window shown at 300 x 200 before its place is read
    QTest::newRow("on the screen") << QStringList{"100", "50", "400", "300"} << "100,50" << "400x300";
    QTest::newRow("partly off: moved in as it opens") << QStringList{"1300", "900", "400", "300"} << "1300,900"
                                                      << "400x300";
    QTest::newRow("right of the screen") << QStringList{"5000", "50", "400", "300"} << "-" << "400x300";
    QTest::newRow("below the screen") << QStringList{"100", "1000", "400", "300"} << "-" << "400x300";
    QTest::newRow("left of the screen") << QStringList{"-401", "50", "400", "300"} << "-" << "400x300";
    QTest::newRow("left, by the size shown") << QStringList{"-301", "50", "", ""} << "-" << "-";
    QTest::newRow("touching the left edge") << QStringList{"-399", "50", "400", "300"} << "-399,50" << "400x300";
    QTest::newRow("above the screen") << QStringList{"100", "-5000", "400", "300"} << "-" << "400x300";
    QTest::newRow("nothing kept") << QStringList{"", "", "", ""} << "-" << "-";
    QTest::newRow("no height") << QStringList{"100", "50", "400", ""} << "100,50" << "-";
    QTest::newRow("a word for x") << QStringList{"izquierda", "50", "400", "300"} << "-" << "400x300";
    QTest::newRow("a word for the width") << QStringList{"100", "50", "ancho", "300"} << "100,50" << "-";
    QTest::newRow("digits and a word") << QStringList{"100px", "50", "400", "300mm"} << "-" << "-";
    QTest::newRow("a decimal") << QStringList{"100", "50.5", "400.0", "300"} << "-" << "-";
    QTest::newRow("too many digits") << QStringList{"99999999999", "50", "400", "300"} << "-" << "400x300";
    QTest::newRow("no area") << QStringList{"100", "50", "0", "300"} << "100,50" << "-";
    QTest::newRow("a negative size") << QStringList{"100", "50", "-400", "300"} << "100,50" << "-";
    QTest::newRow("blanks around") << QStringList{" 100", "50 ", "400", "300"} << "100,50" << "400x300";
}

// The place a window kept is used as far as it can be: a value that is no whole
// number, and a position off the room, count as not kept.
void WindowPlacementTest::keptPlaceRules()
{
    QFETCH(QStringList, kept);
    QFETCH(QString, position);
    QFETCH(QString, size);
    const ui::KeptPlace place =
        ui::keptPlace(kept[0], kept[1], kept[2], kept[3], QRect(0, 0, 1400, 1000), QSize(300, 200));
    QCOMPARE(place.position ? QStringLiteral("%1,%2").arg(place.position->x()).arg(place.position->y())
                            : QStringLiteral("-"),
             position);
    QCOMPARE(place.size ? QStringLiteral("%1x%2").arg(place.size->width()).arg(place.size->height())
                        : QStringLiteral("-"),
             size);
}

void WindowPlacementTest::boxWholeWithItsTitleBar_data()
{
    QTest::addColumn<QSize>("inside");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRect>("expected");   // the inside, on a screen of 1024 x 600
    QTest::newRow("a short box over the middle") << QSize(300, 200) << QPoint(512, 300) << QRect(363, 213, 300, 200);
    QTest::newRow("as tall as the screen less its frame") << QSize(300, 568) << QPoint(512, 300)
                                                          << QRect(363, 28, 300, 568);
    QTest::newRow("over a window near the top") << QSize(300, 400) << QPoint(512, 40) << QRect(363, 28, 300, 400);
    QTest::newRow("over a window in the lower right corner")
        << QSize(300, 200) << QPoint(1000, 590) << QRect(720, 396, 300, 200);
}

// A box already up (as a message box is when it is moved over its caller) lies
// wholly on the screen with the frame the window manager puts around it: its inside
// below the title bar, never at the screen's top with the title bar above it. (The
// frame comes from the window manager, which the headless screen has not: the rule
// is tried with a frame of 4 pixels and a title bar of 24.)
void WindowPlacementTest::boxWholeWithItsTitleBar()
{
    QFETCH(QSize, inside);
    QFETCH(QPoint, centre);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1024, 600);
    const QMargins frame(4, 28, 4, 4);
    const QRect placed = ui::insideFramedOnScreen(inside, frame, centre, screen);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed.marginsAdded(frame)));
}

void WindowPlacementTest::keptPlaceOffTheScreen_data()
{
    QTest::addColumn<bool>("inFrame");   // started from the frame, or called
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("called, far right") << false << QStringList{"30000", "40", "", ""};
    QTest::newRow("called, a word for x") << false << QStringList{"lejos", "40", "", ""};
    QTest::newRow("called, words for the size") << false << QStringList{"", "", "ancho", "alto"};
    QTest::newRow("in the frame, far below") << true << QStringList{"40", "30000", "", ""};
    QTest::newRow("in the frame, off and words for the size") << true << QStringList{"5000", "40", "ancho", "alto"};
}

// A window whose kept place lies off the screen (or off the frame's work area)
// opens where a window that kept nothing opens, and as large; a value that is no
// number is not read as 0.
void WindowPlacementTest::keptPlaceOffTheScreen()
{
    QFETCH(bool, inFrame);
    QFETCH(QStringList, kept);
    test::Fixture fixture;
    sys::IniManager ini(QStringLiteral("placement.INI"));
    keptIni = &ini;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // where the window opens, and how large, once closed again
    const auto opening = [&] {
        QRect place;
        if (inFrame) {
            ui::startProcedure(QStringLiteral("VentanaGuardada"), &area);
            QMdiSubWindow* w = area.subWindowList().value(0);
            if (w) {
                place = w->geometry();
                w->close();
            }
            test::runQueuedWork();
        } else {
            test::WindowScript script;
            script.then(QStringLiteral("VentanaGuardada"), [&](ui::Window& w) { place = w.frameGeometry(); });
            ui::callProcedure(QStringLiteral("VentanaGuardada"));
        }
        return place;
    };
    const QRect fresh = opening();
    QVERIFY(!fresh.isNull());
    keepPlace(ini, kept);
    const QRect reopened = opening();
    QCOMPARE(reopened, fresh);
    QVERIFY((inFrame ? area.viewport()->rect() : screenRoom()).contains(reopened));
    keptIni = nullptr;
}

// A file or folder picker asked for by a window of the frame opens over that
// window, not centred on the whole frame that owns it.
void WindowPlacementTest::pickerOverTheWindowThatCalledIt()
{
    test::Fixture fixture;
    const QRect room = screenRoom();
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    frame.setGeometry(room);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    auto* caller = new QWidget;
    auto* button = new QPushButton(QStringLiteral("..."), caller);
    QMdiSubWindow* sub = area->addSubWindow(caller);
    sub->setGeometry(10, 10, room.width() / 3, room.height() / 3);
    sub->show();
    area->setActiveSubWindow(sub);
    button->setFocus();
    QRect picker;
    QTimer::singleShot(0, &frame, [&picker] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            picker = dialog->frameGeometry();
            dialog->close();
        }
    });
    ui::FileRequest request;
    request.kind = ui::FileRequest::Kind::Folder;
    request.title = QStringLiteral("Carpeta de resguardo");
    request.parent = &frame;
    QCOMPARE(ui::fileDialog(request), QString());
    QVERIFY(!picker.isNull());
    const QPoint callerCentre = sub->mapToGlobal(sub->rect().center());
    QVERIFY2((picker.center() - callerCentre).manhattanLength()
                 < (picker.center() - frame.frameGeometry().center()).manhattanLength(),
             qPrintable(QStringLiteral("picker %1,%2; caller %3,%4")
                            .arg(picker.center().x()).arg(picker.center().y())
                            .arg(callerCentre.x()).arg(callerCentre.y())));
}

// Each column is at least as wide as its header text (and a group's caption over
// its columns), and the list opens wide enough to show them all.
void WindowPlacementTest::columnsShowTheirHeaders()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseTdPadres"), [&](ui::Window& w) {
        QTableView* table = static_cast<ui::ListWindow&>(w).list().tableView();
        const QHeaderView* header = table->horizontalHeader();
        const QFontMetrics metrics(header->font());
        QVERIFY(table->columnWidth(0) > metrics.horizontalAdvance(QString::fromUtf8(kLongHeader)));
        QVERIFY(table->columnWidth(1) > metrics.horizontalAdvance(QStringLiteral("Valor")));
        QVERIFY(table->columnWidth(1) + table->columnWidth(2)
                > metrics.horizontalAdvance(QString::fromUtf8(kGroupCaption)));
        int all = 0;
        for (int c = 0; c < 3; ++c)
            all += table->columnWidth(c);
        QVERIFY(table->viewport()->width() >= all);   // nothing cut
    });
    ui::callProcedure(QStringLiteral("BrowseTdPadres"));
}

// A list of the frame shows rows another window added, once it is in front again.
void WindowPlacementTest::listBackInFrontShowsNewRows()
{
    test::Fixture fixture;
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(QStringLiteral("BrowseTdPadres"), &area);
    ui::startProcedure(QStringLiteral("BrowseTdPadres"), &area);
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    auto& first = static_cast<ui::ListWindow&>(*windows[0]->widget());
    QCOMPARE(first.list().rowCount(), 0);
    area.setActiveSubWindow(windows[1]);
    TDPADRES.clear();
    ZPA::NOMBRE = "Nuevo";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    area.setActiveSubWindow(windows[0]);
    QCOMPARE(first.list().rowCount(), 1);
    area.closeAllSubWindows();
}

KELN_TEST_MAIN(WindowPlacementTest)
#include "tst_window_placement.moc"
