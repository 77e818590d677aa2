#include "utility_program.h"

#include "command_line.h"
#include "data_folder_start.h"
#include "program_control.h"
#include "program_icon.h"
#include "wallpaper_area.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/fuzzy_matcher.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/own_records.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/program_end.h"
#include "platform/ui/translations.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace shell {
namespace {

sys::IniManager* runningIni = nullptr;

// MenuRestaurar: a frame without menu that opens the utility's copy window and
// shows the weekday, the date and the time in its status bar.
class UtilityFrame : public QMainWindow {
public:
    UtilityFrame(const QString& title, const QString& copyWindow)
    {
        setObjectName(QStringLiteral("MenuRestaurar"));
        setWindowTitle(title);
        auto* area = new WallpaperArea(this);
        area->setPicture(QString::fromLatin1(kLogo));
        setCentralWidget(area);
        for (QLabel*& zone : zones_) {
            zone = new QLabel(this);
            statusBar()->addPermanentWidget(zone, zone == zones_[0] ? 1 : 0);
        }
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { showClock(); });
        timer->start(1000);
        showClock();
        resize(ui::dialogUnitsX(440, this), ui::dialogUnitsY(300, this));
        QTimer::singleShot(0, this, [area, copyWindow] { ui::startProcedure(copyWindow, area); });
    }

private:
    void showClock()
    {
        const qint32 today = db::today();
        zones_[2]->setText(ui::weekdayName(db::weekday(today)) + QLatin1String(", ")
                           + ui::Picture(QStringLiteral("@d8")).formatDate(today));
        zones_[3]->setText(ui::Picture(QStringLiteral("@t1")).formatTime(db::clockTime()));
    }

    QLabel* zones_[4] = {};
};

} // namespace

sys::IniManager* utilityIni()
{
    return runningIni;
}

std::unique_ptr<QMainWindow> utilityFrame(Utility utility)
{
    const bool restore = utility == Utility::Restore;
    return std::make_unique<UtilityFrame>(restore ? QStringLiteral("Restauración de datos del Dalmora")
                                                  : QStringLiteral("Replicar datos del Dalmora instalado en otra PC"),
                                          restore ? QStringLiteral("RecuperarBases") : QStringLiteral("ReplicarBases"));
}

int ProgramaUtilidad(int argc, char** argv, Utility utility)
{
    const bool restore = utility == Utility::Restore;
    const CommandLine options = readCommandLine(
        argc, argv,
        restore ? QStringLiteral("Dalmora: recupera la carpeta de datos del último resguardo.")
                : QStringLiteral("Dalmora: copia en esta PC los datos del resguardo de otra PC."));
    ui::Application app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    ui::installSpanishTexts();
    ui::MessageBoxPort port;
    sys::setMessagePort(&port);
    // The system's request to end (SIGTERM) ends whatever runs and then the
    // utility, from the first box of its start on (a box closes, and the start goes
    // no further).
    QPointer<QWidget> frameShown;
    sys::TerminationRequests termination;
    QObject::connect(&termination, &sys::TerminationRequests::requested, &app,
                     [&frameShown] { ui::endProgram(frameShown); });
    if (!enterDataFolder(options))
        return 1;
    sys::ErrorManager errors;
    sys::FuzzyMatcher fuzzy;
    fuzzy.setIgnoreCase(true);
    fuzzy.setWholeWordsOnly(false);
    sys::IniManager ini(restore ? QStringLiteral("kelnrest.INI") : QStringLiteral("kelncopy.INI"));
    runningIni = &ini;

    // A main program that handed over may still be closing, or one may be open: the
    // copy window tries the lock again before it copies, and copies nothing while a
    // main program has the data. Held from here, it keeps a main program from
    // starting on the data meanwhile (that start brings this frame to the front).
    sys::SingleInstance& lock = dataLock();
    if ((!lock.acquire(0) && refuseUnwritableFolder(lock, sys::dataFolder()))
        || (lock.isHeld() && (!clearDataFolder() || !recoverInterruptedCopy() || refuseNewerData()))) {
        lock.release();
        runningIni = nullptr;
        sys::setMessagePort(nullptr);
        return 1;
    }
    // Asked to end while a message of the start showed: the box has closed, and the
    // utility ends there without showing its window.
    if (sys::leaving()) {
        lock.release();
        runningIni = nullptr;
        sys::setMessagePort(nullptr);
        return 0;
    }
    const std::unique_ptr<QMainWindow> made = utilityFrame(utility);
    QMainWindow& frame = *made;
    QObject::connect(&lock, &sys::SingleInstance::showRequested, &frame, [&frame] {
        frame.showNormal();
        frame.raise();
        frame.activateWindow();
    });
    frameShown = &frame;
    frame.show();
    const int result = app.exec();

    ini.updateHook();
    // The data the utility brought in is closed before a main program may take it.
    db::Store::instance().close();
    lock.release();
    runningIni = nullptr;
    sys::setMessagePort(nullptr);
    return result;
}

} // namespace shell
