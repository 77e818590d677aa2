#include "program.h"

#include "command_line.h"
#include "data_folder_start.h"
#include "first_paint.h"
#include "frame.h"
#include "program_icon.h"
#include "quick_start_style.h"

#include "boats/keln2.h"
#include "data/keln1.h"
#include "plan/keln6.h"
#include "routes/keln5.h"
#include "underway/keln7.h"
#include "underway/live_notes.h"
#include "voyages/folder_attach.h"
#include "voyages/keln3.h"
#include "works/keln4.h"

#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/fonts_ahead.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/plain_labels.h"
#include "platform/ui/program_end.h"
#include "platform/ui/translations.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSessionManager>

#include <functional>

namespace shell {

Program& program()
{
    static Program p;
    return p;
}

sys::IniManager& versionIni()
{
    static sys::IniManager ini(QStringLiteral("Kelnmain.ini"));
    return ini;
}

void startLibraries(sys::ErrorManager* errors, sys::IniManager* ini)
{
    KELN1::INIT(errors, ini);
    KELN2::INIT(errors, ini);
    KELN3::INIT(errors, ini);
    KELN4::INIT(errors, ini);
    KELN5::INIT(errors, ini);
    KELN6::INIT(errors, ini);
    KELN7::INIT(errors, ini);
}

void endLibraries()
{
    KELN1::KILL();
    KELN2::KILL();
    KELN3::KILL();
    KELN4::KILL();
    KELN5::KILL();
    KELN6::KILL();
    KELN7::KILL();
}

int ProgramaPrincipal(int argc, char** argv, const Edition& edition)
{
    const CommandLine options = readCommandLine(argc, argv, QString::fromUtf8(edition.description));
    QApplication app(argc, argv);
    const ui::FontsAhead fonts;
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    QApplication::setStyle(new QuickStartStyle);
    QApplication::setWindowIcon(programIcon());
    ui::installSpanishTexts();
    ui::showLabelsAsWritten();
    ui::MessageBoxPort port;
    sys::setMessagePort(&port);
    // The system's request to end (SIGTERM) and the desktop session's end whatever
    // runs and then the program, as "Salir" does from an idle frame; from the first
    // box of the start on (a box closes, and the start goes no further), not only
    // once the frame runs.
    QPointer<QWidget> frameShown;
    const auto end = [&frameShown] { ui::endProgram(frameShown); };
    sys::TerminationRequests termination;
    QObject::connect(&termination, &sys::TerminationRequests::requested, &app, end);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, end);
    std::unique_ptr<sys::SingleInstance> lock;
    // On every way out the database is closed before the data folder is let go: its
    // statements finalised and its write-ahead log folded in, so that the database
    // file alone holds every row.
    const auto closeData = qScopeGuard([] {
        db::Store::instance().close();
        sys::setMessagePort(nullptr);
    });
    sys::ErrorManager errors;
    sys::IniManager ini(QString::fromLatin1(edition.iniFile));
    if (const std::optional<int> status = takeDataFolder(options, lock))
        return *status;
    if (sys::leaving())
        return 0;

    startLibraries(&errors, &ini);
    // Forms that a program ended before they completed left their new records behind.
    db::removePreAddedLeftovers();
    program() = Program{&ini, edition.keepsPositions};

    int result = 0;
    {
        const std::unique_ptr<Frame> frame = edition.frame();
        const bool started = frame->startUp();
        if (sys::leaving())
            return 0;
        if (!started)
            return 1;
        frameShown = frame.get();
        QObject::connect(lock.get(), &sys::SingleInstance::showRequested, frame.get(), &Frame::comeToFront);
        frame->showMaximized();
        afterFirstPaint(frame.get(), [folderLock = lock.get()] {
            // A later start on this folder is answered from now on: it asks this
            // program to come to the front, or a utility asks it to end.
            folderLock->listen();
            // Logbook entries that notes under way saved without their boat get it.
            underway::giveEntriesTheirVoyagesBoat();
            // Copies of a folder attach killed before its rows were written go.
            voyages::removeUnclaimedCopies();
        });
        result = app.exec();
    }

    ini.updateHook();
    endLibraries();
    program() = Program{};
    return result;
}

} // namespace shell
