#include "window.h"

#include "browse_list.h"
#include "own_records.h"
#include "window_placement.h"

#include "platform/db/rows_written.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/sys/termination.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace ui {
namespace {
std::function<void(Window*)> shownHook;
std::function<void(Window*)> probe;

// The windows that show the records of another record, in the order they said so.
QList<QPointer<Window>>& showingRecords()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

// The windows called modally that are open, the newest last.
QList<QPointer<Window>>& modalWindows()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

// The windows made and not shown yet: their procedures' set-up is running, the
// newest last.
QList<QPointer<Window>>& windowsOpening()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

// The procedures the menus and panels start that are running, the newest last,
// each with the windows it has made so far (StartedProcedure).
QList<QList<QPointer<Window>>>& startsRunning()
{
    static QList<QList<QPointer<Window>>> starts;
    return starts;
}

void shownNow(Window* window)
{
    windowsOpening().removeAll(window);
    windowsOpening().removeAll(nullptr);
}

// What waits for its widget to stand in front again, in the order it was asked.
struct FrontWork {
    QPointer<QWidget> widget;
    const char* what;
    std::function<void()> work;
};

QList<FrontWork>& waitingForFront()
{
    static QList<FrontWork> waiting;
    return waiting;
}

// Runs what no longer waits behind a called window; what still does stays.
void runWhatIsInFront()
{
    QList<FrontWork> due;
    QList<FrontWork>& waiting = waitingForFront();
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (!it->widget) {
            it = waiting.erase(it);
        } else if (!isBehindModalWindow(it->widget)) {
            due.append(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (const FrontWork& w : due)
        if (w.widget) {
            // queued by the program, not by an event of the widget's window
            const InRecordsOf in(w.widget);
            w.work();
        }
}

// What waited behind called windows and messages runs once the caller has done
// what it does as they return.
void runWhatIsInFrontLater()
{
    if (!waitingForFront().isEmpty())
        QTimer::singleShot(0, qApp, [] { runWhatIsInFront(); });
}

// A called window is open from the start of its procedure to its return: the
// record it primes or reads is its own all along.
class ModalTurn {
public:
    explicit ModalTurn(Window* window) : window_(window) { modalWindows().append(window); }
    ~ModalTurn()
    {
        modalWindows().removeAll(window_);
        modalWindows().removeAll(nullptr);
        runWhatIsInFrontLater();
    }
    ModalTurn(const ModalTurn&) = delete;
    ModalTurn& operator=(const ModalTurn&) = delete;

private:
    QPointer<Window> window_;
};

} // namespace

void Window::setShownHook(std::function<void(Window*)> hook)
{
    shownHook = std::move(hook);
}

void Window::setProbe(std::function<void(Window*)> hook)
{
    probe = std::move(hook);
}

bool Window::isProbing()
{
    return bool(probe);
}

Window::Window(const QString& procedureName, QWidget* parent)
    : QWidget(parent), procedureName_(procedureName), context_(sys::currentContext()),
      calledWrites_(std::make_shared<db::RowsWritten>())
{
    request_ = GLOBALREQUEST;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    // called by another window, or made by the procedure the menu starts: its
    // caller's records until it has records of its own (runInMdi)
    recordContext_ = currentRecordContext();
    beginProcedureSetUp();
    setObjectName(procedureName);
    windowsOpening().append(this);
    if (!startsRunning().isEmpty())
        startsRunning().last().append(this);
}

Window::~Window()
{
    if (owner_)
        showingRecords().removeAll(this);
    shownNow(this);
    releaseTables(*this);
    if (ownsRecordContext_)
        endRecordContext(recordContext_);
}

void Window::holdRecords()
{
    holdTables(*this, recordsHeld());
}

namespace {

std::function<QString(const QString&)>& entryWords()
{
    static std::function<QString(const QString&)> words;
    return words;
}

} // namespace

void setEntryWords(std::function<QString(const QString& procedure)> words)
{
    entryWords() = std::move(words);
}

QStringList titlesToldApart(const QList<std::pair<QString, QString>>& windows)
{
    QHash<QString, int> titled;
    for (const auto& [title, procedure] : windows)
        ++titled[title];
    QStringList named;
    for (const auto& [title, procedure] : windows) {
        const QString words = titled.value(title) > 1 && entryWords() ? entryWords()(procedure) : QString();
        named << (words.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, words));
    }
    return named;
}

StartedProcedure::StartedProcedure()
{
    startsRunning().append(QList<QPointer<Window>>());
}

StartedProcedure::~StartedProcedure()
{
    startsRunning().removeLast();
}

QString titleOfWindowInFront()
{
    // A window still opening says what it says as itself, whatever stands in front;
    // then the innermost window called modally, whose code runs while it is open.
    for (const QList<QPointer<Window>>* windows : {&windowsOpening(), &modalWindows()})
        for (auto it = windows->crbegin(); it != windows->crend(); ++it)
            if (*it)
                return (*it)->windowTitle();
    // A procedure a menu or a panel started speaks as the window it was asked for,
    // once it has made it (a dialog of its own in front, else the window), and as
    // the program before: never as whichever window of another had the focus.
    if (!startsRunning().isEmpty()) {
        if (const QWidget* modal = QApplication::activeModalWidget())
            return modal->windowTitle();
        const QList<QPointer<Window>>& made = startsRunning().last();
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            if (*it)
                return (*it)->windowTitle();
        return QString();
    }
    const QWidget* front = callingWindow();
    return front ? front->windowTitle() : QString();
}

QWidget* Window::outerWidget()
{
    return subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
}

void Window::showRecordsOf(const db::Table& owner, qint64 id)
{
    if (!owner_)
        showingRecords().append(this);
    owner_ = &owner;
    ownerId_ = id;
}

void Window::showRecordsOfCurrent(const db::Table& owner, qint64 id)
{
    showRecordsOf(owner, id);
    ofCurrent_ = true;
}

QStringList Window::closeShowing(const std::function<bool(const Window&)>& which, bool* allClosed)
{
    QList<QPointer<Window>> closing;
    for (const QPointer<Window>& w : std::as_const(showingRecords()))
        if (w && which(*w))
            closing.prepend(w);
    // named as the user tells them apart, before any of them goes
    QList<std::pair<QString, QString>> shown;
    QList<const Window*> named;
    for (const QPointer<Window>& w : std::as_const(closing))
        if (w && w->outerWidget()->isVisible()) {
            shown << std::pair{w->windowTitle(), w->procedureName()};
            named << w.data();
        }
    const QStringList told = titlesToldApart(shown);
    QHash<const Window*, QString> names;
    for (qsizetype i = 0; i < named.size(); ++i)
        names.insert(named[i], told[i]);
    QStringList closed;
    *allClosed = true;
    for (const QPointer<Window>& w : closing) {
        if (!w)
            continue;   // gone with a window closed before it
        w->recordsGone_ = true;
        QWidget* frame = w->outerWidget();
        if (!frame->isVisible())
            continue;
        const QString name = names.value(w.data(), w->windowTitle());
        if (frame->close())
            closed << name;
        else
            *allClosed = false;
    }
    return closed;
}

bool closeWindowsOf(const db::Table& owner, qint64 id)
{
    bool allClosed = true;
    (void)Window::closeShowing([&](const Window& w) { return w.owner_ == &owner && w.ownerId_ == id; }, &allClosed);
    return allClosed;
}

QStringList closeWindowsOfFormerCurrent(const db::Table& owner, qint64 id)
{
    bool allClosed = true;
    return Window::closeShowing(
        [&](const Window& w) { return w.ofCurrent_ && w.owner_ == &owner && w.ownerId_ == id; }, &allClosed);
}

bool Window::isBehindModalWindow() const
{
    // a message stands over every window shown, its asker's too
    if (sys::messagesShowing() > 0)
        return subWindow_ || isVisible();
    const QList<QPointer<Window>>& open = modalWindows();
    if (open.isEmpty() || open.last() == this)
        return false;
    // a window still being made is none of those behind: it opens over them
    return open.contains(this) || subWindow_ || isVisible();
}

bool isBehindModalWindow(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* window = qobject_cast<const Window*>(w))
            return window->isBehindModalWindow();
    return !modalWindows().isEmpty() || sys::messagesShowing() > 0;
}

void whenInFront(QWidget* widget, const char* what, std::function<void()> work)
{
    QList<FrontWork>& waiting = waitingForFront();
    waiting.removeIf([&](const FrontWork& w) { return !w.widget || (w.widget == widget && qstrcmp(w.what, what) == 0); });
    if (!isBehindModalWindow(widget)) {
        work();
        return;
    }
    sys::setAfterMessages(&runWhatIsInFrontLater);
    waiting.append({widget, what, std::move(work)});
}

void Window::runModal()
{
    if (sys::leaving()) {
        // the program is ending: no window opens to wait for a person
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    if (probe) {
        probe(this);
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    const ModalTurn turn(this);
    if (handledWithoutWindow()) {
        GLOBALRESPONSE = response_;
        return;
    }
    // A dialog of the window that called it: it stays in front of the window it
    // blocks, over it, and on the screen.
    QWidget* callingWidget = callingWindow();
    // what this window's OKs write, and those of the windows it calls, is the
    // user's doing in a window called from its caller
    Window* callingProcedure = windowOf(callingWidget);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(callingWidget))
        callingProcedure = windowOf(sub->widget());
    const db::WritesWatch calledFrom(callingProcedure ? callingProcedure->calledWrites_ : nullptr);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    const bool kept = restorePosition(screenRoom(callingWidget));
    QEventLoop loop;
    loop_ = &loop;
    const sys::ContextId caller = sys::currentContext();
    sys::setCurrentContext(context_);
    holdRecords();
    aboutToShow();
    if (givesUpBeforeShowing()) {
        loop_ = nullptr;
        sys::setCurrentContext(caller);
        GLOBALRESPONSE = response_;
        return;
    }
    placeOver(this, callingWidget, !kept);
    setAttribute(Qt::WA_KeyboardFocusChange);
    show();
    focusAsOpened();
    shownNow(this);
    // its rows are read as it shows
    if (opening_.failed())
        closeAfterReadFailure();
    // told to the hook in place as it opened, not to one set since
    if (shownHook)
        QTimer::singleShot(0, this, [this, hook = shownHook] {
            if (isVisible())
                hook(this);
        });
    loop.exec();
    loop_ = nullptr;
    sys::setCurrentContext(caller);
    if (response_ == sys::RequestCompleted)
        answerCaller(recordsAnswered());
    GLOBALRESPONSE = response_;
}

void Window::runInMdi(QMdiArea* area)
{
    if (probe) {
        probe(this);
        deleteLater();
        return;
    }
    if (sys::leaving() || handledWithoutWindow()) {
        deleteLater();
        return;
    }
    context_ = sys::newContext();
    // A procedure of its own from now on: it starts from the records its set-up read
    // and keeps them apart from the windows beside it.
    recordContext_ = context_;
    ownsRecordContext_ = true;
    startRecordContext(recordContext_);
    const InRecordsOf ownRecords(recordContext_);
    // the size the procedure gave its window, around which the sub-window's frame goes
    const bool sized = testAttribute(Qt::WA_Resized);
    const QSize wanted = size().expandedTo(sizeHint());
    subWindow_ = area->addSubWindow(this);
    const QSize frame = subWindow_->sizeHint() - sizeHint();
    if (sized)
        subWindow_->resize((wanted + frame).boundedTo(area->viewport()->size()));
    subWindow_->setAttribute(Qt::WA_DeleteOnClose);
    subWindow_->setWindowIcon(windowIcon());
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active == subWindow_) {
            // The program back in front while a window called from this one is open
            // (a form): the form's record stays as the user left it, and this window
            // reads again once the form has returned.
            whenInFront(this, "front", [this] { cameToFront(); });
        } else {
            behind_ = true;
        }
    });
    restorePosition(area->viewport()->rect());
    holdRecords();
    aboutToShow();
    if (givesUpBeforeShowing()) {
        subWindow_->deleteLater();   // and the window with it
        return;
    }
    // contents larger than the frame's work area scroll inside the window
    const QSize room = area->viewport()->size();
    if (const std::optional<QSize> scrolling = scrollWhenLarger(this, room - frame))
        subWindow_->resize(subWindow_->size().expandedTo(*scrolling + frame).boundedTo(room));
    subWindow_->show();
    focusAsOpened();
    shownNow(this);
    placeInArea(subWindow_, area);
    sys::setCurrentContext(context_);
    if (opening_.failed())
        closeAfterReadFailure();
    if (shownHook)
        QTimer::singleShot(0, this, [this, hook = shownHook] { hook(this); });
}

void Window::focusAsOpened()
{
    QWidget* focus = focusWidget();
    if (!focus || focus == this || !(focus->focusPolicy() & Qt::TabFocus)) {
        focus = nullptr;
        for (QWidget* c = nextInFocusChain(); c && c != this && !focus; c = c->nextInFocusChain())
            if (isAncestorOf(c) && c->isVisibleTo(this) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                focus = c;
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
    // where the contents scroll, the first sight shows where typing goes
    if (focus)
        bringIntoSight(focus);
}

void Window::cameToFront()
{
    // another window of the frame came to the front meanwhile
    if (!subWindow_ || !subWindow_->mdiArea() || subWindow_->mdiArea()->activeSubWindow() != subWindow_)
        return;
    sys::setCurrentContext(context_);
    const InRecordsOf in(this);
    if (behind_) {
        behind_ = false;
        // Another window may have changed or deleted what this one lists: every list
        // shows what is stored, those the window reads on occasions of its own too
        // (a panel, a list on a tab out of sight), and a highlighted record found
        // gone is said to the button that would act on it.
        const BrowseList::ReadAfterOtherWindows others;
        backInFront();
        QList<QPointer<BrowseList>> lists;
        for (BrowseList* l : findChildren<BrowseList*>())
            lists << l;
        for (const QPointer<BrowseList>& l : std::as_const(lists))
            if (l && l->hasShown())
                l->refresh();
    }
}

bool Window::givesUpBeforeShowing()
{
    if (!opening_.failed() || !canClose())
        return false;
    setResponse(sys::RequestCancelled);
    return true;
}

void Window::closeAfterReadFailure()
{
    if (closingAfterFailure_)
        return;
    closingAfterFailure_ = true;
    QTimer::singleShot(0, this, [this] {
        setResponse(sys::RequestCancelled);
        outerWidget()->close();
        closingAfterFailure_ = false;
    });
}

void Window::finish(int response)
{
    response_ = response;
    closing_ = true;
    if (subWindow_)
        subWindow_->close();
    else
        close();
    closing_ = false;
}

void Window::bringForward()
{
    QWidget* frame = outerWidget();
    if (frame->isMinimized())
        frame->showNormal();
    if (subWindow_ && subWindow_->mdiArea())
        subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
    frame->raise();
    frame->activateWindow();
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!closing_ && !canClose()) {
        event->ignore();
        return;
    }
    savePosition();
    event->accept();
    // what it held goes back to being shared as it closes, in the state it leaves
    releaseTables(*this);
    if (loop_)
        loop_->quit();
}

void Window::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterMovesFocus_ && event->modifiers() == Qt::NoModifier) {
        // A button has been pressed by then (program_keys.h); a box or a radio
        // button is an entry like any other: Enter moves on and never changes it.
        QWidget* focus = focusWidget();
        if (!qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QTextEdit*>(focus)) {
            focusNextChild();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        outerWidget()->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !subWindow_)
        sys::setCurrentContext(context_);
    QWidget::changeEvent(event);
}

bool Window::restorePosition(const QRect& room)
{
    if (!positionIni_)
        return false;
    QWidget* target = outerWidget();
    const auto kept = [this](const char* key) { return positionIni_->fetch(procedureName_, QLatin1String(key)); };
    const KeptPlace place = keptPlace(kept("XPos"), kept("YPos"), kept("Width"), kept("Height"), room, target->size());
    if (place.size)
        target->resize(qMax(place.size->width(), minimumWidth()), qMax(place.size->height(), minimumHeight()));
    if (place.position)
        target->move(*place.position);
    return place.position.has_value();
}

void Window::savePosition()
{
    if (!positionIni_)
        return;
    const QWidget* target = outerWidget();
    positionIni_->update(procedureName_, QStringLiteral("XPos"), QString::number(target->x()));
    positionIni_->update(procedureName_, QStringLiteral("YPos"), QString::number(target->y()));
    positionIni_->update(procedureName_, QStringLiteral("Width"), QString::number(target->width()));
    positionIni_->update(procedureName_, QStringLiteral("Height"), QString::number(target->height()));
}

int dialogUnitsX(int units, const QWidget* widget)
{
    return units * widget->fontMetrics().averageCharWidth() / 4;
}

int dialogUnitsY(int units, const QWidget* widget)
{
    return units * widget->fontMetrics().height() / 8;
}

} // namespace ui
