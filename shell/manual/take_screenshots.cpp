// Takes the pictures of the manual (and of the README) from the real windows: a
// throwaway data folder gets the sample logbook, both editions' frames open on it,
// each window is started by its procedure's name as the menus start it (or called,
// or reached through the buttons a user presses), and is grabbed into a picture.
//   take_screenshots DATA_FOLDER IMAGE_FOLDER
// Run by scripts/screenshots; not part of the programs or the tests.
#include "sample_logbook.h"

#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/program.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/ini_manager.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/plain_labels.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/translations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString imageFolder;
int failures = 0;

void fail(const char* what, const char* name)
{
    std::fprintf(stderr, "take_screenshots: %s %s\n", what, name);
    ++failures;
}

// Lets the windows open, read their first rows and paint.
void settle()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Presses the button of that caption inside the window (or inside its group box of
// that name, where the caption shows more than once).
void click(QWidget& window, const char* caption, const char* group = nullptr)
{
    QWidget* within = group ? window.findChild<QGroupBox*>(QString::fromLatin1(group)) : &window;
    if (within)
        for (QPushButton* b : within->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption)) {
                b->click();
                settle();
                return;
            }
    fail("no button", caption);
}

void showTab(QWidget& window, const char* caption)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QString::fromUtf8(caption)) {
                bar->setCurrentIndex(i);
                settle();
                return;
            }
    fail("no tab", caption);
}

// Types into the entry of that name and leaves it, as the user does.
void enter(QWidget& window, const char* entryName, const QString& text)
{
    auto* entry = window.findChild<QLineEdit*>(QString::fromLatin1(entryName));
    if (!entry) {
        fail("no entry", entryName);
        return;
    }
    entry->setText(text);
    entry->setModified(true);
    emit entry->editingFinished();
    settle();
}

// In full colour: the wallpaper's gradient and the photos keep their shades. PNG,
// compressed as far as it goes, keeps the texts sharp.
void save(QWidget& widget, const char* name)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QString path = QDir(imageFolder).filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG", 0)) {
        fail("could not write", qPrintable(path));
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

QMdiSubWindow* lastSubWindow(const shell::Frame& frame)
{
    const QList<QMdiSubWindow*> windows = frame.area()->subWindowList(QMdiArea::CreationOrder);
    return windows.isEmpty() ? nullptr : windows.last();
}

// A list wider than its window shows every column in the picture, and a window
// whose contents scroll shows all of them: the window is made wider by what
// scrolls out of sight, as a user would drag its edge.
void showEveryColumn(QMdiSubWindow& window)
{
    for (int round = 0; round < 4; ++round) {
        int hidden = 0;
        for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>())
            if (list->isVisible() && list->horizontalScrollBar()->maximum() > 0)
                for (QHeaderView* header : list->findChildren<QHeaderView*>())
                    if (header->orientation() == Qt::Horizontal)
                        hidden = std::max(hidden, header->length() - list->viewport()->width());
        for (QScrollArea* contents : window.findChildren<QScrollArea*>())
            if (contents->isVisible())
                hidden = std::max(hidden, contents->horizontalScrollBar()->maximum());
        if (hidden <= 0)
            return;
        window.resize(window.width() + hidden + 4, window.height());
        settle();
    }
    fail("a list keeps a column out of sight in", qPrintable(window.widget()->objectName()));
}

using Steps = std::function<void(QWidget&)>;

// Starts a procedure as the menu does, takes the steps given on its window, and
// grabs the window, frame and title included.
void grabStarted(shell::Frame& frame, const char* procedure, const char* name, const Steps& steps = {})
{
    ui::startProcedure(QString::fromLatin1(procedure), frame.area());
    settle();
    QMdiSubWindow* window = lastSubWindow(frame);
    if (!window || window->widget()->objectName() != QLatin1String(procedure)) {
        fail("no window opened by", procedure);
        return;
    }
    window->move(0, 0);
    settle();
    if (steps)
        steps(*window->widget());
    showEveryColumn(*window);
    save(*window, name);
    window->widget()->close();
    settle();
}

// Once a window of the kind asked for shows (a window called modally, which holds
// its caller until it closes), takes the steps on it; one that has not shown within
// five seconds is told by `what`.
void onceShown(const char* what, const std::function<bool(QWidget&)>& isIt, const Steps& steps)
{
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && isIt(*w)) {
                poll->stop();
                poll->deleteLater();
                settle();
                steps(*w);
                return;
            }
        if (++*tries == 50) {
            poll->stop();
            poll->deleteLater();
            fail("no window shown:", what);
        }
    });
    poll->start(100);
}

void onceProcedureShown(const char* procedure, const Steps& steps)
{
    onceShown(procedure, [procedure](QWidget& w) { return w.objectName() == QLatin1String(procedure); }, steps);
}

// The print preview that the button opens, its first page at the width of a picture.
void grabPreview(QWidget& window, const char* button, const char* name, const char* group = nullptr)
{
    onceShown(name, [](QWidget& w) { return qobject_cast<ui::ReportPreview*>(&w) != nullptr; },
              [name](QWidget& w) {
                  w.resize(860, 640);
                  settle();
                  save(w, name);
                  static_cast<QDialog&>(w).reject();
              });
    click(window, button, group);
}

// Calls a procedure modally, as another window does, and grabs its window once shown.
void grabCalled(const char* procedure, const char* name)
{
    onceProcedureShown(procedure, [name](QWidget& w) {
        save(w, name);
        w.close();
    });
    ui::callProcedure(QString::fromLatin1(procedure));
    settle();
}

// The crew list step of a new voyage under way, with the boat's default crew and
// mooring already in it; the voyage being prepared is left, as its close box does.
void grabRolData(shell::Frame& frame)
{
    onceProcedureShown("VentanaSelecNuevaTravesia", [](QWidget& choice) {
        onceProcedureShown("AltaTravesiaActual", [](QWidget& checklist) {
            onceProcedureShown("TravesiaActualPaso2", [](QWidget& rol) {
                save(rol, "rol.png");
                click(rol, "Cancelar");
            });
            click(checklist, "Hacer ROL");
            checklist.close();
        });
        click(choice, "Realizar una nueva travesía");
    });
    ui::startProcedure(QStringLiteral("VentanaTraveActual"), frame.area());
    settle();
}

void closeAll(shell::Frame& frame)
{
    for (QMdiSubWindow* w : frame.area()->subWindowList())
        w->widget()->close();
    settle();
}

void takeMenuEdition()
{
    shell::MenuKelni frame;
    if (!frame.startUp()) {
        fail("could not start", "kelnmain");
        return;
    }
    frame.resize(1024, 720);
    frame.show();
    settle();
    // the overdue task opens the start-up alert
    if (QMdiSubWindow* alert = lastSubWindow(frame)) {
        alert->move(0, 0);
        settle();
        save(*alert, "alert.png");
        click(*alert->widget(), "Continuar");
    }
    closeAll(frame);
    save(frame, "frame.png");
    grabStarted(frame, "BrowseViajesCab", "voyage.png", [](QWidget& w) {
        click(w, "Todas");
        grabPreview(w, "Rol oficial", "crewlist.png");
        grabPreview(w, "Bitácora", "logbook.png", "prints");
    });
    grabStarted(frame, "MiBarco", "boat.png");
    grabStarted(frame, "BrowseTripulantes", "crew.png");
    grabStarted(frame, "BrowseTareaMante", "plan.png");
    grabStarted(frame, "BrowseTrabajosRealizados", "works.png", [](QWidget& w) { click(w, "En el último año"); });
    grabStarted(frame, "BrowseProblemasxDescri", "incidents.png", [](QWidget& w) {
        click(w, "En el último año");
        showTab(w, "Ocurridos en un período");
    });
    grabStarted(frame, "VerGastos", "costs.png", [](QWidget& w) {
        click(w, "En el último año");
        showTab(w, "Todos");
    });
    grabStarted(frame, "VerObligaciones", "obligations.png");
    grabStarted(frame, "BrowseResuTravesias", "summaries.png", [](QWidget& w) {
        enter(w, "from", QDate::currentDate().addYears(-1).toString(QStringLiteral("dd/MM/yyyy")));
    });
    grabStarted(frame, "resguardo", "backup.png");
    failures += manual::addGpsFile();
    grabCalled("VentanaIntFaseGPSWaypoints", "gps.png");
    closeAll(frame);
    grabRolData(frame);
    closeAll(frame);
}

void takePanelEdition()
{
    shell::MenuPaneles frame;
    if (!frame.startUp()) {
        fail("could not start", "kelndesk");
        return;
    }
    frame.resize(1024, 720);
    frame.show();
    settle();
    for (QMdiSubWindow* w : frame.area()->subWindowList())
        if (w->widget()->objectName() == QLatin1String("WindowTareaProgAtra"))
            click(*w->widget(), "Continuar");
    save(frame, "panel.png");
    closeAll(frame);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: take_screenshots DATA_FOLDER IMAGE_FOLDER\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    ui::installSpanishTexts();
    ui::showLabelsAsWritten();
    ui::titleBoxesByTheirWindow();
    imageFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(imageFolder);
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    sys::ErrorManager errors;
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    shell::startLibraries(&errors, &ini);
    shell::program() = shell::Program{&ini, false, {}};
    failures += manual::addSampleLogbook();
    takeMenuEdition();
    takePanelEdition();
    shell::endLibraries();
    db::Store::instance().close();
    return failures == 0 ? 0 : 1;
}
