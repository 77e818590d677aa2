#pragma once

#include <QApplication>
#include <QList>
#include <functional>

namespace db {
class Table;
}

namespace ui {

class Window;

// The record buffers are one per table for the whole program, and windows of
// several procedures stand side by side (a form started from the menu beside a list
// of the same table). A window that holds records of its own (a form holds the
// record it shows, with the row it was read from, its version and its pre-added
// row) must find them as it left them whatever the windows beside it read
// meanwhile: so each procedure keeps its own state of the tables some open window
// holds, and the buffers of those tables hold the state of the procedure whose
// window is handling an event. The windows a procedure calls modally are its own
// calls and share its state, as the buffers carry a record from caller to callee.
//
// A context is a procedure started from the menu (or a panel) with every window it
// calls: Window::recordContext(). Context 0 is the program's own (the frame, the
// menus, what runs outside any window).
using RecordContext = quint64;

// The context whose state the buffers of the held tables hold now.
RecordContext currentRecordContext();

// For its lifetime, the buffers of the held tables hold the state of a context: of
// the window that `object` belongs to (up its parents; none: the buffers stay as
// they are), or of `context`. Events reach windows through it (Application), and so
// does whatever acts for a window from outside its events: work a window waited for
// (whenInFront), a test driving a form. Work the program runs for itself outside
// every window (the frame's watch over the current boat) says so with context 0.
class InRecordsOf {
public:
    explicit InRecordsOf(const QObject* object);
    explicit InRecordsOf(RecordContext context);
    ~InRecordsOf();
    InRecordsOf(const InRecordsOf&) = delete;
    InRecordsOf& operator=(const InRecordsOf&) = delete;

private:
    bool switched_ = false;
    RecordContext previous_ = 0;
};

// Work a window asks to run after a delay (a timer of its own): it runs with the
// window's context's records in the buffers, as the window's events do, and not at
// all once the window is gone. A timer of Qt's own set with a delay reaches no
// window: it runs, as every timer and queued call outside every window does, with
// the program's own records (context 0), never with those of the window that had
// the last event. A window's delayed work goes through here.
void afterDelay(QObject* window, int ms, std::function<void()> work);

// A timer or queued call outside every window that reads or writes a table without
// saying whose records it works with (InRecordsOf) is a window's delayed work gone
// astray, or the program's own work that does not say so: the guard is told the
// table (the tests fail there; the program runs it with its own records).
void setStrayWorkGuard(std::function<void(const QString& table)> guard);

// A procedure called by another (a form, a pick list, a listing, a process of a
// chain) runs in records of its own: for the lifetime of the object (around the
// call) the called procedure starts from the buffers as its caller left them (the
// record it is asked about travels there), and when it returns the caller's
// buffers and reading positions of every table are as they were, whatever the
// called procedure read or wrote meanwhile; what it wrote reaches the caller by
// reading again, as a second station's writes do. Only what the called procedure
// answers with, having completed (answerCaller), stays for the caller.
class CalledRecords {
public:
    CalledRecords();
    ~CalledRecords();
    CalledRecords(const CalledRecords&) = delete;
    CalledRecords& operator=(const CalledRecords&) = delete;
};

// The tables whose records the procedure now running gives back to its caller as
// it completes: the record chosen in a pick list, the record a form added.
void answerCaller(const QList<db::Table*>& tables);

// The window of `object` (itself or the nearest window up its parents), if any.
Window* windowOf(const QObject* object);

// Every context keeps its own state of each table it has used through the data
// layer (db::Table::noteUse), from that use until its last window is gone: nothing
// is declared. Holding besides: while `window` is open its context keeps its own
// state of `tables` (a form's record, before anything reads it), and so does every
// other context. Called in the window's context, as it opens; released as it
// closes.
void holdTables(const Window& window, const QList<db::Table*>& tables);
void releaseTables(const Window& window);
// Whether some open window holds the table.
bool isHeld(const db::Table& table);

// A window begins to be made: what the program's own context uses from now on is
// its procedure's set-up.
void beginProcedureSetUp();
// A procedure started from another's (a window of the menu opened by a panel's
// button): its context starts from the state the buffers hold now, as its set-up
// read them, and keeps its own state of every table its set-up used.
void startRecordContext(RecordContext context);
// The procedure's last window is gone: what was kept for its context goes too.
void endRecordContext(RecordContext context);

// The application of the programs and the tests: every event reaches its window with
// the window's context's records in the buffers, and the user's input to the program
// outside every window (its menus) the program's own. The contexts switch only when
// an event reaches a window of another context than the one in the buffers: an event
// of an event loop leaves them to the context it reached, one sent from inside the
// handling of another (a click on a list that takes the focus from a form beside
// it, a close sent to a window by another's delete), or from outside every loop,
// puts back the previous ones as it returns, however deep the events nest.
// Made, it is the program's in every window, whichever program shows them (the
// main programs, the utilities, the tests): the keys every window answers alike
// (program_keys.h), labels shown as written (plain_labels.h) and boxes titled by
// their window (message_box_port.h). No program sets these up by itself, so none
// can go without them.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
