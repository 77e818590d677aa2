#pragma once

#include "platform/ui/window.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <source_location>

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;

namespace db {
class Field;
}

namespace ui {
class BrowseList;
class FormWindow;
}

namespace test {

// Drives the windows that procedures open, one scripted action per window in the
// order they open. An action runs once its window is up; whatever it leaves open
// is closed (cancelled) when it returns. The script fails the running test by
// itself, saying what it expected and what came, when a window opens out of turn
// or with no action left (it is closed at once, so a test never hangs on a modal
// window), and, as the script ends, when a scripted window never opened. A script
// made while another lasts takes the windows until it ends.
class WindowScript {
public:
    using Action = std::function<void(ui::Window&)>;

    explicit WindowScript(std::source_location where = std::source_location::current());
    ~WindowScript();
    WindowScript(const WindowScript&) = delete;

    // The next window to open must be this procedure's.
    void then(const QString& procedure, Action action,
              std::source_location where = std::source_location::current());
    // The next window to open must be this procedure's, and is closed untouched.
    void thenCancel(const QString& procedure, std::source_location where = std::source_location::current());

    // What opened so far, in order. Whether the scripted windows opened is checked
    // by the script itself (KELN_VERIFY_WINDOWS where a test relies on it earlier),
    // which names the one missing.
    const QStringList& opened() const { return opened_; }

    // Whether every scripted window has opened so far, each in its turn, and no
    // other; if not, the running test has failed with the script's own account (a
    // window that never opened at the line that scripted it, with what opened).
    // Use it through KELN_VERIFY_WINDOWS.
    bool allOpened(std::source_location checked = std::source_location::current());

private:
    void failUnopened(const QString& when);
    void shown(ui::Window* window);

    struct Step {
        QString procedure;
        Action action;
        std::source_location where;
    };
    QList<Step> actions_;
    QStringList opened_;
    QStringList unexpected_;
    std::source_location where_;
    WindowScript* outer_;   // the script this one stands in for while it lasts
};

// Checks, where a test relies on it before its script ends, that the script's
// windows have all opened in their turn and no other, failing the test with the
// script's account and leaving the test function, as QVERIFY does.
#define KELN_VERIFY_WINDOWS(script)         \
    do {                                    \
        if (!(script).allOpened())          \
            return;                         \
    } while (false)

// Installed by every test program of windows: a window called modally while no
// script lives fails the running test, naming the window, and is closed at once, so
// that no test waits on a window nobody drives. (A window a frame opens in its area
// keeps no test waiting: the frame's tests look for it there.)
void guardUnscriptedWindows();

// Installed beside it: Qt's file dialog or the export format window reached while
// the test has set no chooser for it (ui::setFileChooser, ui::setExportFormatChooser)
// fails the running test at once, naming the dialog by its title, and answers as a
// cancel, so that no test waits on a dialog nobody answers. A test that drives Qt's
// file dialog itself sets ui::fileDialog as the chooser.
void guardUnansweredDialogs();

// Installed beside them: a timer or queued call outside every window that reads or
// writes a table without saying whose records it works with (a window's refresh
// through a plain QTimer::singleShot, which reaches no window) fails the running
// test, naming the table (ui::setStrayWorkGuard).
void guardStrayDelayedWork();

// Runs the work the program has queued so far (a frame opens its first windows
// from the event queue): once it returns, a window that work was to open is open,
// so a check that none opened means it.
void runQueuedWork();

// Finding and using the controls of a window.
QAbstractButton* button(QWidget& window, const QString& text);
void click(QWidget& window, const QString& text);
QLineEdit* entry(ui::FormWindow& form, const db::Field& field);
void type(ui::FormWindow& form, const db::Field& field, const QString& text);
// Types into a widget key by key (accented letters as the text of a key).
void typeText(QWidget* target, const QString& text);

// The user clicks a row of a list in a window beside the one in front: the list
// highlights the row as the click arrives, before the window system has made its
// window the active one (as X11 delivers it), so whatever the list reads then is
// read while another window still stands in front.
void clickRow(ui::BrowseList& list, int row);
// The same on a list a window draws by hand (a tree, a table or a list of items).
void clickRow(QAbstractItemView& view, int row);

// The user turns to another program's window and then clicks `window` again: the
// program loses and regains activation, as the window system tells it (the frame
// learns it first, the window called over it stays the one in front).
void switchAwayAndBack(QWidget& window);
// The same while a message box is open (inside the message port's answer): the box
// stands in front of the frame, which the window system deactivates as it shows,
// and is the window the user comes back to. The recording port shows no box: a
// window stands in for it.
void switchAwayAndBackFromAMessage();

} // namespace test
