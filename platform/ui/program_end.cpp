#include "program_end.h"

#include "platform/sys/termination.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Turns of the event loop that the windows and processes running get to return
// to the program's own loop; past them, one that will not give way is left behind.
constexpr int kTurnsToUnwind = 1000;

void closeWhenBack(const QPointer<QWidget>& frame, int turns)
{
    // Inside a window's, a question's or a process's own loop: those loops are
    // ended, and this comes back once they have returned to the program's loop.
    if (QThread::currentThread()->loopLevel() > 1 && turns < kTurnsToUnwind) {
        while (QWidget* popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        closeModalWindows(frame);
        QTimer::singleShot(0, qApp, [frame, turns] { closeWhenBack(frame, turns + 1); });
        return;
    }
    // A window that will not close, or one outside the frame that stays up (a
    // notice of its own), does not keep the program running.
    if (frame)
        frame->close();
    QCoreApplication::exit(0);
}

} // namespace

bool closeModalWindows(const QWidget* keep)
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == keep || !modal->close() || QApplication::activeModalWidget() == modal)
            return false;
    }
    return true;
}

void endProgram(QWidget* frame)
{
    sys::setLeaving(true);
    closeWhenBack(QPointer<QWidget>(frame), 0);
}

} // namespace ui
