#include "program.h"

#include "command_line.h"
#include "data_folder_start.h"
#include "first_paint.h"
#include "frame.h"
#include "program_icon.h"
#include "quick_start_style.h"
#include "window_libraries.h"

#include "data/keln1.h"
#include "underway/keln7.h"
#include "voyages/keln3.h"

#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/process_memory.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/own_records.h"
#include "platform/ui/count_progress.h"
#include "platform/ui/fonts_ahead.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/procedures.h"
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

bool windowsReady()
{
    return !program().readyTheWindows || program().readyTheWindows();
}

sys::IniManager& versionIni()
{
    static sys::IniManager ini(QStringLiteral("Kelnmain.ini"));
    return ini;
}

bool startLibraries(sys::ErrorManager* errors, sys::IniManager* ini)
{
    KELN1::INIT(errors, ini);
    return startWindowLibraries(errors, ini);
}

void endLibraries()
{
    KELN1::KILL();
    endWindowLibraries();
}

int ProgramaPrincipal(int argc, char** argv, const Edition& edition)
{
    sys::keepLargeBuffers();   // a setting of the whole process, before anything is allocated
    const CommandLine options = readCommandLine(argc, argv, QString::fromUtf8(edition.description));
    // the system's font configuration read while the application object is made
    ui::FontsAhead fonts;
    ui::Application app(argc, argv);
    fonts.applicationReady();
    const auto fontsRead = qScopeGuard([&fonts] { fonts.wait(); });   // before the application object goes
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    QApplication::setStyle(new QuickStartStyle);
    QApplication::setWindowIcon(programIcon());
    ui::installSpanishTexts();
    ui::showLongCounts();
    ui::MessageBoxPort port;
    sys::setMessagePort(edition.messages ? edition.messages : &port);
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

    KELN1::INIT(&errors, &ini);
    // What the windows need before the first of them opens: their libraries, and
    // the new records that forms a program ended before they completed left
    // behind, which go as their Cancel would have taken them (the boat library
    // knows how). It comes once the frame has been seen, or at once for a window
    // asked for sooner. While the message naming a missing library shows, the
    // work queued behind it finds the windows not ready and does nothing.
    enum class Windows { NotLoaded, Loading, Ready, Missing };
    Windows windows = Windows::NotLoaded;
    const auto readyTheWindows = [&errors, &ini, &windows] {
        if (windows == Windows::NotLoaded) {
            windows = Windows::Loading;
            const bool loaded = startWindowLibraries(&errors, &ini);
            if (loaded)
                db::removePreAddedLeftovers();
            windows = loaded ? Windows::Ready : Windows::Missing;
        }
        return windows == Windows::Ready;
    };
    program() = Program{&ini, edition.keepsPositions, readyTheWindows};
    const auto noProgram = qScopeGuard([] { program() = Program{}; });
    ui::setProcedureSource([] { windowsReady(); });
    const auto noSource = qScopeGuard([] { ui::setProcedureSource({}); });

    int result = 0;
    {
        const std::unique_ptr<Frame> frame = edition.frame();
        // before the frame's own work after its first paint (its first windows)
        afterFirstPaint(frame.get(), [&windows, &frameShown] {
            ui::setProcedureSource({});
            if (!windowsReady() && windows == Windows::Missing)
                ui::endProgram(frameShown);   // the message has said which is missing
        });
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
            if (sys::leaving() || !windowsReady())
                return;
            // Logbook entries that notes under way saved without their boat get it.
            if (auto* giveEntries = windowLibraryEntry<KELN7::GiveEntriesTheirVoyagesBoatEntry>(
                    "keln7", KELN7::kGiveEntriesTheirVoyagesBoatEntry))
                giveEntries();
            // Copies of a folder attach killed before its rows were written go.
            if (auto* removeCopies = windowLibraryEntry<KELN3::RemoveUnclaimedCopiesEntry>(
                    "keln3", KELN3::kRemoveUnclaimedCopiesEntry))
                removeCopies();
        });
        result = app.exec();
    }

    ini.updateHook();
    endLibraries();
    // a part of the program that could not be used has been named
    return windows == Windows::Missing ? 1 : result;
}

} // namespace shell
