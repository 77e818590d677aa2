#pragma once

#include "platform/db/read_failure.h"
#include "platform/sys/context_local.h"

#include <QList>
#include <QStringList>
#include <utility>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

class QEventLoop;
class QMdiArea;
class QMdiSubWindow;

namespace db {
class FileManager;
class RowsWritten;
class Table;
}

namespace sys {
class IniManager;
}

namespace ui {

// A procedure's window. It takes the request its caller left in GLOBALREQUEST as
// it is made (clearing both codes) and leaves its response in GLOBALRESPONSE when
// it ends. Called by another procedure it runs application-modal and returns when
// closed; started from the menu it opens as an MDI child in a context of its own.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(const QString& procedureName, QWidget* parent = nullptr);
    ~Window() override;

    const QString& procedureName() const { return procedureName_; }
    int request() const { return request_; }
    int response() const { return response_; }
    void setResponse(int response) { response_ = response; }
    sys::ContextId context() const { return context_; }

    void runModal();
    void runInMdi(QMdiArea* area);
    bool isRunningModally() const { return loop_ != nullptr; }
    QMdiSubWindow* subWindow() const { return subWindow_; }
    // What moves, closes and comes to front as the window: its frame's sub-window
    // when it opened inside the frame, the window itself otherwise.
    QWidget* outerWidget();

    // Ends the procedure with a response.
    void finish(int response);
    // Brings the window to the front, restored when minimized: a second start of a
    // procedure that runs once at a time shows the running one.
    void bringForward();

    // On Enter, move to the next control as Tab does (a multi-line text takes a
    // new line). Enter on a button presses it in every window (program_keys.h).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Keep the window's place under the procedure's name in an INI file.
    void keepPositionIn(sys::IniManager* ini) { positionIni_ = ini; }
    // The procedure whose records the window works with: its own when started from
    // the menu, its caller's when called.
    quint64 recordContext() const { return recordContext_; }

    // The window shows the records that belong to one record of another table (a
    // boat's voyages, works, expenses): when that record goes, closeWindowsOf closes
    // the window.
    void showRecordsOf(const db::Table& owner, qint64 id);
    // The same for the record the program works on now (the current boat): the
    // window shows that one alone, and closes too when another is made current
    // (closeWindowsOfFormerCurrent), rather than show the new one's records under
    // the old one's name.
    void showRecordsOfCurrent(const db::Table& owner, qint64 id);
    // The record of `owner` the program works on now whose records the window shows
    // (showRecordsOfCurrent); 0 for none.
    qint64 currentRecordShown(const db::Table& owner) const { return ofCurrent_ && owner_ == &owner ? ownerId_ : 0; }
    // The window is closing, or closed, because the record whose records it shows
    // is gone: it writes nothing and asks nothing as it closes.
    bool recordsGone() const { return recordsGone_; }

    // What the window shows could not be read whole (the user has been told, with
    // "Regresando a ventana anterior"): it closes, by its cancel path, once the
    // work in hand is done. A window that meets a read error while it opens does so
    // by itself; a list, when a later reading of its rows fails.
    void closeAfterReadFailure();

    // Called (queued, once the window is up) for every window that opens, the hook
    // in place as it opened; the tests drive windows through it.
    static void setShownHook(std::function<void(Window*)> hook);

    // For the tests that walk every window the procedures can open: while a probe
    // is set, a procedure's window is made and handed to it in place of opening
    // (nothing is primed, read or shown, no process runs), and the procedure
    // returns cancelled.
    static void setProbe(std::function<void(Window*)> probe);
    static bool isProbing();

    // A window called modally (a form, a pick list) is open over this one: it was
    // called by this window, or by one called from it, or this window stands in the
    // frame while it is open. The record buffers are then the called window's to
    // edit.
    bool isBehindModalWindow() const;

    // What the OKs of the windows called from this one wrote while they were open:
    // the user's own changes there (db::FormSave::changedHereBy).
    const db::RowsWritten* calledWrites() const { return calledWrites_.get(); }

protected:
    // Asked before the window closes by any path (a close button, the frame ending):
    // answer false to stay open.
    virtual bool canClose() { return true; }
    // When the procedure should end without showing its window (a form's delete
    // request): done in runModal before anything shows.
    virtual bool handledWithoutWindow() { return false; }
    // Just before the window first shows (after the procedure's own set-up).
    virtual void aboutToShow() {}
    // Started from the menu, the window is the active one again after another window
    // was: what it shows may have been changed there.
    virtual void backInFront() {}
    // The tables whose records the window holds as its own from the moment it
    // opens, before anything uses them (a form's record); every table its
    // procedure uses is its own besides, from its first use (ui/own_records.h).
    virtual QList<db::Table*> recordsHeld() const { return {}; }
    // Called by another procedure and completed, the tables whose records it gives
    // back to its caller (a pick list's chosen record, a form's added one): the
    // caller's other buffers are as they were before the call (CalledRecords).
    virtual QList<db::Table*> recordsAnswered() const { return {}; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Every window opens with the focus on a control that shows it, in sight: where
    // nothing that takes Tab holds it (nothing at all, or a value shown that the
    // mouse may select), the first control of its Tab order.
    void focusAsOpened();
    // After the window's set-up: true when a read failed meanwhile and the window
    // has given up (closed by its cancel path) before showing.
    bool givesUpBeforeShowing();
    // The frame made this window the active one again.
    void cameToFront();

    // The place kept, inside `room` (the screen, or the frame's work area); false
    // when no position that can be used was kept.
    bool restorePosition(const QRect& room);
    void savePosition();
    // From the moment it opens to the moment it closes, the window's records are its
    // own.
    void holdRecords();

    QString procedureName_;
    int request_ = 0;
    int response_ = 2;
    sys::ContextId context_;
    QEventLoop* loop_ = nullptr;
    QMdiSubWindow* subWindow_ = nullptr;
    bool enterMovesFocus_ = false;
    bool closing_ = false;
    sys::IniManager* positionIni_ = nullptr;
    quint64 recordContext_ = 0;
    bool ownsRecordContext_ = false;
    bool behind_ = false;
    const db::Table* owner_ = nullptr;
    qint64 ownerId_ = 0;
    bool recordsGone_ = false;
    db::ReadWatch opening_;   // from the procedure's own set-up to the window shown
    bool closingAfterFailure_ = false;

    bool ofCurrent_ = false;
    std::shared_ptr<db::RowsWritten> calledWrites_;

    // Closes the windows that show another record's records and answer `which`, the
    // newest first, through their cancel path writing nothing: the titles of those
    // that were open and closed (`allClosed`: none stayed open).
    static QStringList closeShowing(const std::function<bool(const Window&)>& which, bool* allClosed);
    friend bool closeWindowsOf(const db::Table& owner, qint64 id);
    friend QStringList closeWindowsOfFormerCurrent(const db::Table& owner, qint64 id);
};

// Whether a window called modally is open over the window that holds `widget` (a
// list inside it, say); a widget outside every procedure's window (the frame's own)
// is behind any window called modally.
bool isBehindModalWindow(const QWidget* widget);

// Runs `work` now when `widget` is not behind a window called modally; otherwise
// once the windows called over it have all closed, and after whatever their caller
// does as they return (a list's reading of its rows on the record added). The
// record a called form edits is its own while it is open: nothing behind it reads
// a record into a buffer meanwhile (a list's refresh on the program coming back to
// the front, a list's rows as the frame is resized) — it waits. Work asked again
// under the same `what` for the same widget before it ran replaces what was asked.
void whenInFront(QWidget* widget, const char* what, std::function<void()> work);

// Closes, through its cancel path, every window that shows the records of the
// record `id` of `owner`, the newest first (a form before the list that called it),
// once that record is gone. False when one of them stays open.
bool closeWindowsOf(const db::Table& owner, qint64 id);

// Another record of `owner` than `id` is now the one the program works on: every
// window that shows `id`'s records as the current one's closes the same way,
// writing nothing. Answers the titles of the windows closed, for the caller to say.
QStringList closeWindowsOfFormerCurrent(const db::Table& owner, qint64 id);

// What the user reads each of several windows by where they are named together
// (the "Ventanas" menu, the message that names the windows closed at a change of
// boat): its title, (title, procedure) given; where another of them has the same
// title, followed by the words of the menu entry that opens its procedure, in
// brackets ("Travesías del Albatros (Estadísticas)"). The program says those words
// (setEntryWords); without them a title stays as it is.
QStringList titlesToldApart(const QList<std::pair<QString, QString>>& windows);
void setEntryWords(std::function<QString(const QString& procedure)> words);

// The title of the window a box shown now comes from: the window still opening
// (its procedure's set-up), else the innermost window called modally; while a
// procedure the menus or panels started runs, the window it has made (empty before
// it has made one: the program's); else the window in front (callingWindow); empty
// when no window is up.
QString titleOfWindowInFront();

// A procedure started from a menu or a panel runs while it lives
// (ui::startProcedure): what it says, it says as the window it was asked for.
class StartedProcedure {
public:
    StartedProcedure();
    ~StartedProcedure();
    StartedProcedure(const StartedProcedure&) = delete;
    StartedProcedure& operator=(const StartedProcedure&) = delete;
};

// Dialog units of the window designs, in pixels of a font.
int dialogUnitsX(int units, const QWidget* widget);
int dialogUnitsY(int units, const QWidget* widget);

} // namespace ui
