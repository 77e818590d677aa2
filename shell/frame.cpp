#include "frame.h"

#include "first_paint.h"
#include "frame_startup.h"
#include "menu_kelni.h"
#include "program.h"
#include "program_icon.h"
#include "wallpaper_area.h"
#include "window_tiling.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/termination.h"
#include "platform/ui/own_records.h"
#include "platform/ui/picture.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace shell {

Frame::Frame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromUtf8(kFrameTitle));
    setWindowIcon(programIcon());
    area_ = new WallpaperArea(this);
    setCentralWidget(area_);

    // zone 1 is the status bar's own message zone, where the menus' hints show
    boatZone_ = new QLabel(this);
    dateZone_ = new QLabel(this);
    timeZone_ = new QLabel(this);
    timeZone_->setAlignment(Qt::AlignCenter);
    timeZone_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 16);
    statusBar()->addPermanentWidget(boatZone_);
    statusBar()->addPermanentWidget(dateZone_);
    statusBar()->addPermanentWidget(timeZone_);

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] {
        watchCurrentBoat();
        showClock();
    });
    // A window that closes or gives way to another may have changed the current boat.
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { watchCurrentBoat(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { watchCurrentBoat(); });
    showClock();
    resize(1024, 720);
}

Frame::~Frame()
{
    // The windows inside the frame go after this: as they do, the focus moves and
    // another window becomes active, and the watch must not run on a frame that is
    // already gone.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(area_, nullptr, this, nullptr);
}

QMdiArea* Frame::area() const
{
    return area_;
}

bool Frame::startUp()
{
    const StartupState state = loadSettings();
    if (!state.ok)
        return false;
    shownBoat_ = GLO::NROINTERNO.get();
    shownAfterWrite_ = Access::BARCOS.writeCount();
    shownName_ = state.boatCurrent ? GLO::NOMBRE.get().trimmed() : QString();
    shownText_ = state.boatCurrent ? state.boatText : QString();
    shownPicture_ = state.boatCurrent ? state.picture : QString();
    area_->setPicture(state.boatCurrent && !state.picture.isEmpty() ? state.picture : QString::fromLatin1(kLogo));
    showBoat(state.boatCurrent ? state.boatText : QString());
    // the boat named in the title from the start, as after choosing it
    if (state.boatCurrent)
        setWindowTitle(state.boatText);
    boatCurrent(state.boatCurrent);
    clock_->start();
    // The overdue scan and the first windows read their rows once the frame has
    // been seen, not before.
    afterFirstPaint(this, [this, state] {
        if (sys::leaving() || !windowsReady())
            return;   // the program ends before its first windows
        const bool overdue = markOverdueAtStart(state);
        openFirstWindow();
        // the alert last, wholly in front of the edition's first window
        if (overdue)
            ui::startProcedure(QStringLiteral("WindowTareaProgAtra"), area_);
        firstWindowsOpened_ = true;
    });
    return true;
}

void Frame::openFirstWindow()
{
    if (GLO::NROINTERNO.get() == 0)
        ui::startProcedure(QStringLiteral("BrowseBarcos"), area_);
}

QString Frame::boatStatus() const
{
    return boatZone_->text();
}

QString Frame::dateStatus() const
{
    return dateZone_->text();
}

QString Frame::timeStatus() const
{
    return timeZone_->text();
}

void Frame::showBoat(const QString& text)
{
    boatZone_->setText(text);
    boatZone_->setVisible(!text.isEmpty());
}

void Frame::showClock()
{
    const qint32 today = db::today();
    dateZone_->setText(ui::weekdayName(db::weekday(today)) + QStringLiteral(", ")
                       + ui::Picture(QStringLiteral("@d8")).formatDate(today));
    timeZone_->setText(ui::Picture(QStringLiteral("@t1")).formatTime(db::clockTime()));
}

void Frame::watchCurrentBoat()
{
    // the frame's own reading, whatever window had the last event
    const ui::InRecordsOf program(ui::RecordContext(0));
    const qint64 current = GLO::NROINTERNO.get();
    // Another boat chosen, or a boat written since it was shown (renamed, its
    // picture or registration changed, by whichever window): as stored now.
    const quint64 written = Access::BARCOS.writeCount();
    if (current == shownBoat_ && written == shownAfterWrite_)
        return;
    shownAfterWrite_ = written;
    QString text;
    QString picture;
    QString name;
    if (current != 0) {
        // a boat that could not be read is still the current one, by the name it
        // was chosen by
        BoatRead read;
        const std::optional<QString> stored = boatTextOf(qint32(current), &read);
        text = stored.value_or(unreadBoatText());
        picture = read.picture;
        name = stored ? read.name.trimmed() : shownName_;
    }
    if (current == shownBoat_ && !name.isEmpty() && !shownName_.isEmpty() && name != shownName_)
        renameInTitles(shownName_, name);
    shownName_ = name;
    if (current == shownBoat_ && text == shownText_ && picture == shownPicture_)
        return;
    shownBoat_ = current;
    shownText_ = text;
    shownPicture_ = picture;
    if (text.isEmpty()) {
        // no boat (the current one was removed): the frame as at a first start
        setWindowTitle(QString::fromUtf8(kFrameTitle));
        GLO::APPNAME = "Dalmora";
    } else {
        setWindowTitle(text);
        GLO::APPNAME = text;
    }
    // The boat's own picture: the boat form makes a boat current without naming
    // its picture in GLO::IMAGEN, which may still name the boat chosen before.
    area_->setPicture(picture.isEmpty() ? QString::fromLatin1(kLogo) : picture);
    showBoat(text);
    boatCurrent(!text.isEmpty());
}

// The windows open over the current boat are titled with its name after a fixed
// text: renamed, they show the new name at once, as the windows opened from now on.
void Frame::renameInTitles(const QString& before, const QString& after)
{
    for (QWidget* w : QApplication::allWidgets()) {
        auto* window = qobject_cast<ui::Window*>(w);
        if (!window || !window->windowTitle().trimmed().endsWith(before))
            continue;
        QString title = window->windowTitle().trimmed();
        title.chop(before.size());
        window->setWindowTitle(title + after);
    }
}

void Frame::comeToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool Frame::closeAllWindows()
{
    if (!ui::closeModalWindows(this))
        return false;
    area_->closeAllSubWindows();
    for (const QMdiSubWindow* w : area_->subWindowList())
        if (w->isVisible())
            return false;
    return true;
}

QAction* Frame::addPrinterSetup(QMenu* menu)
{
    QAction* a = menu->addAction(QStringLiteral("Definir impresora..."));
    a->setStatusTip(QStringLiteral("Setup Printer"));
    connect(a, &QAction::triggered, this, [] { ui::definePrinter(); });
    return a;
}

QAction* Frame::addExit(QMenu* menu)
{
    QAction* a = menu->addAction(QStringLiteral("Salir   "));
    a->setStatusTip(QStringLiteral("Exit this application"));
    connect(a, &QAction::triggered, this, &QWidget::close);
    return a;
}

QMenu* Frame::addWindowsMenu()
{
    windows_ = menuBar()->addMenu(QStringLiteral("&Ventanas"));
    windows_->menuAction()->setStatusTip(QStringLiteral("Create and Arrange windows"));
    connect(windows_, &QMenu::aboutToShow, this, &Frame::listWindows);
    listWindows();
    return windows_;
}

namespace {

QString titleOf(const QMdiSubWindow* w)
{
    return w->windowTitle().isEmpty() ? w->widget()->objectName() : w->windowTitle();
}

// The menu entry that opens a procedure (empty: none): the words that tell apart
// windows of one title wherever several are named.
QString entryOf(const QString& procedure)
{
    for (const MenuEntry& e : menuEntries())
        if (e.procedure && procedure == QLatin1String(e.procedure))
            return QString::fromUtf8(e.item).trimmed();
    return {};
}

[[maybe_unused]] const bool entryWordsSaid = (ui::setEntryWords(&entryOf), true);

} // namespace

// The open windows, then the two ways of arranging them. Windows of one title (the
// boat's voyages and their summaries are both "Travesías del" and its name) are
// told apart by the menu entry that opens each, as the message that names the
// windows closed at a change of boat tells them.
void Frame::listWindows()
{
    windows_->clear();
    QList<QMdiSubWindow*> windows;
    QList<std::pair<QString, QString>> titled;
    for (QMdiSubWindow* w : area()->subWindowList())
        if (w->isVisible()) {
            windows << w;
            const auto* window = qobject_cast<const ui::Window*>(w->widget());
            titled << std::pair{titleOf(w), window ? window->procedureName() : QString()};
        }
    const QStringList told = ui::titlesToldApart(titled);
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        QString title = told[n];
        ++n;
        // a boat's or a voyage's name in it as written: an "&" of theirs marks no key
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* a = windows_->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
        a->setCheckable(true);
        a->setChecked(w == area()->activeSubWindow());
        const QPointer<QMdiSubWindow> window(w);
        connect(a, &QAction::triggered, this, [this, window] {
            if (window)
                area()->setActiveSubWindow(window);
        });
    }
    if (n > 0)
        windows_->addSeparator();
    QAction* tile = windows_->addAction(QStringLiteral("Mosaico"));
    tile->setStatusTip(QStringLiteral("Make all open windows visible"));
    connect(tile, &QAction::triggered, this, [this] { tileInside(area()); });
    QAction* cascade = windows_->addAction(QStringLiteral("Cascada"));
    cascade->setStatusTip(QStringLiteral("Stack all open windows"));
    connect(cascade, &QAction::triggered, area(), &QMdiArea::cascadeSubWindows);
}

void Frame::closeEvent(QCloseEvent* event)
{
    if (!closeAllWindows()) {
        event->ignore();
        return;
    }
    clock_->stop();
    event->accept();
}

} // namespace shell
