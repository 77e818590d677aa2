#include "window_placement.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {
namespace {

// The rectangle a caller takes on the screen: a sub-window's own, not its frame's.
QRect globalRectOf(const QWidget* caller)
{
    if (caller->isWindow())
        return caller->frameGeometry();
    return QRect(caller->mapToGlobal(QPoint(0, 0)), caller->size());
}

// What the window manager adds around a window: read from a window it already
// decorates, since it decorates the new one alike; guessed when there is none. A
// maximized window is drawn without the borders a dialog gets: those are guessed.
QMargins decorationOf(const QWidget* window)
{
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QMargins guessed(4, title + 4, 4, 4);
    if (!window || !window->isVisible())
        return guessed;
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins measured(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
    if (!window->isMaximized() && !window->isFullScreen())
        return measured;
    return {qMax(measured.left(), guessed.left()), qMax(measured.top(), guessed.top()),
            qMax(measured.right(), guessed.right()), qMax(measured.bottom(), guessed.bottom())};
}

// Moves a rectangle as little as it takes to lie inside another one (its top left
// corner first, when it is larger).
QRect keptInside(QRect r, const QRect& room)
{
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    if (r.left() < room.left())
        r.moveLeft(room.left());
    if (r.top() < room.top())
        r.moveTop(room.top());
    return r;
}

// A frame's active sub-window when it has one, else the frame itself.
QWidget* activePartOf(QWidget* window)
{
    for (QMdiArea* area : window->findChildren<QMdiArea*>())
        if (QMdiSubWindow* sub = area->activeSubWindow())
            return sub;
    return window;
}

// The control in sight inside the scrolled contents: wholly, as near as it stood
// as it can; one larger than the room shows from its top left corner (a list its
// captions and first rows), never from its middle.
void bringIntoSight(QScrollArea* scroll, QWidget* control)
{
    QWidget* contents = scroll->widget();
    if (QLayout* layout = contents->layout())
        layout->activate();   // (a tab just brought forward is laid out first)
    const QRect rect(control->mapTo(contents, QPoint(0, 0)), control->size());
    const QSize room = scroll->viewport()->size();
    if (rect.width() <= room.width() && rect.height() <= room.height()) {
        scroll->ensureWidgetVisible(control, 10, 10);
        return;
    }
    // each way it fits, as near as it stands; the other, from its start, unless the
    // first half of the room shows its start already (the window as it opened, the
    // list's captions under the period it is read for)
    QScrollBar* across = scroll->horizontalScrollBar();
    QScrollBar* down = scroll->verticalScrollBar();
    const QRect shown(QPoint(across->value(), down->value()), room);
    const QRect start(rect.topLeft(), rect.size().boundedTo(room / 2));
    if (rect.width() > room.width() ? !shown.contains(start) : rect.left() < shown.left())
        across->setValue(rect.left());
    else if (rect.width() <= room.width() && rect.right() > shown.right())
        across->setValue(rect.right() - room.width() + 1);
    if (rect.height() > room.height() ? !shown.contains(start) : rect.top() < shown.top())
        down->setValue(rect.top());
    else if (rect.height() <= room.height() && rect.bottom() > shown.bottom())
        down->setValue(rect.bottom() - room.height() + 1);
}

// Keeps the control that takes the focus in sight inside contents that scroll,
// however it got it (Tab, Enter, a click, a rule that sends the user back to a
// field); the window opening or coming back to the front leaves them where they
// were, its top left corner first.
class FocusInSight : public QObject {
public:
    explicit FocusInSight(QScrollArea* scroll) : QObject(scroll), scroll_(scroll) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && scroll_->widget()
            && scroll_->widget()->isAncestorOf(control))
            bringIntoSight(scroll_, control);
        return false;
    }

private:
    QScrollArea* scroll_;
};

// The size a window takes as it shows: the one its procedure gave it, never below
// what its contents ask for.
QSize wantedSize(const QWidget* window)
{
    return window->testAttribute(Qt::WA_Resized) ? window->size().expandedTo(window->sizeHint())
                                                 : window->sizeHint();
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

KeptPlace keptPlace(const QString& x, const QString& y, const QString& width, const QString& height,
                    const QRect& room, const QSize& shown)
{
    KeptPlace kept;
    const std::optional<int> w = wholeNumber(width);
    const std::optional<int> h = wholeNumber(height);
    if (w && h && *w > 0 && *h > 0)
        kept.size = QSize(*w, *h);
    const std::optional<int> left = wholeNumber(x);
    const std::optional<int> top = wholeNumber(y);
    if (left && top && QRect(QPoint(*left, *top), kept.size.value_or(shown)).intersects(room))
        kept.position = QPoint(*left, *top);
    return kept;
}

QRect screenRoom(const QWidget* caller)
{
    const QWidget* top = caller ? caller->window() : nullptr;
    const QScreen* screen = top ? top->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize roomInside(const QWidget* caller)
{
    const QWidget* top = caller ? caller->window() : nullptr;
    return screenRoom(top).size().shrunkBy(decorationOf(top));
}

QWidget* callingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    if (QWidget* active = QApplication::activeWindow())
        return activePartOf(active);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w))
            return activePartOf(w);
    return nullptr;
}

std::optional<QSize> scrollWhenLarger(QWidget* window, const QSize& room)
{
    QLayout* contents = window->layout();
    if (!contents || window->findChild<QScrollArea*>(QStringLiteral("scrolledContents"), Qt::FindDirectChildrenOnly))
        return std::nullopt;
    contents->activate();
    const QSize wanted = wantedSize(window);
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    const bool wider = needed.width() > room.width();
    const bool taller = needed.height() > room.height();
    if (!wider && !taller)
        return std::nullopt;
    // The control that has the focus keeps it: Qt takes it from a control moved into
    // another widget, and the window would then give it, as it shows, to what comes
    // first in its chain (its OK, scrolled into sight, which a space or Enter presses).
    const QPointer<QWidget> focus = window->focusWidget();
    // The window's layout moves, with the controls in it, into the scrolled part,
    // which keeps the least the window needed; the window itself may be smaller.
    auto* scrolled = new QWidget(window);
    scrolled->setLayout(contents);
    scrolled->setMinimumSize(needed);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("scrolledContents"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(scrolled);
    new FocusInSight(scroll);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setMinimumSize(0, 0);
    // (a window already up, tiled, scrolls to it)
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    return wanted + QSize(taller ? bar : 0, wider ? bar : 0);
}

void bringIntoSight(QWidget* control)
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w);
            scroll && scroll->objectName() == QLatin1String("scrolledContents") && scroll->widget()
            && scroll->widget()->isAncestorOf(control))
            bringIntoSight(scroll, control);
}

int titleWidth(const QWidget* window)
{
    // Window managers draw titles in a bold face of about the program's size.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 12;
    return metrics.horizontalAdvance(window->windowTitle()) + 4 * button + 24;
}

void placeOver(QWidget* window, QWidget* caller, bool centre)
{
    QWidget* top = caller ? caller->window() : nullptr;
    if (top == window)
        top = nullptr;
    const QRect room = screenRoom(top);
    if (room.isNull())
        return;
    const QMargins decoration = decorationOf(top);
    const QSize inside = room.size().shrunkBy(decoration);

    // no larger than the screen, so that nothing lies off it: what does not fit scrolls
    const QSize wanted = wantedSize(window);
    QSize size = scrollWhenLarger(window, inside).value_or(wanted).expandedTo(window->minimumSize());
    size.setWidth(qMax(size.width(), titleWidth(window)));
    size = size.boundedTo(inside).boundedTo(window->maximumSize());
    window->resize(size);

    QRect outer(QPoint(0, 0), size.grownBy(decoration));
    if (centre || !window->testAttribute(Qt::WA_Moved))
        outer.moveCenter(top ? globalRectOf(caller).center() : room.center());
    else
        outer.moveTopLeft(window->pos());
    window->move(keptInside(outer, room).topLeft());

    // Made only now, moved: the window manager takes the place given, and not its own.
    if (top && top->isVisible()) {
        window->createWinId();
        if (QWindow* handle = window->windowHandle())
            handle->setTransientParent(top->windowHandle());
    }
}

QRect insideFramedOnScreen(const QSize& inside, const QMargins& frame, const QPoint& centre, const QRect& room)
{
    QRect outer(QPoint(0, 0), inside.grownBy(frame));
    outer.moveCenter(centre);
    outer = keptInside(outer, room);
    return {outer.topLeft() + QPoint(frame.left(), frame.top()), inside};
}

void centreOver(QWidget* window, QWidget* caller)
{
    const QScreen* screen = caller ? caller->screen() : window->screen();
    if (!screen)
        return;
    // Just shown, the window may not have heard yet of the frame the window manager
    // puts around it: the frame of the window it comes from stands for it. Its
    // inside is placed (a move would place the frame once known, and the inside
    // until then: the title bar above the screen).
    QMargins frame = decorationOf(window);
    if (frame.isNull() && !(window->windowFlags() & Qt::FramelessWindowHint))
        frame = decorationOf(caller ? caller->window() : nullptr);
    const QRect room = screen->availableGeometry();
    window->setGeometry(
        insideFramedOnScreen(window->size(), frame, caller ? globalRectOf(caller).center() : room.center(), room));
}

void placeInArea(QMdiSubWindow* window, QMdiArea* area)
{
    const QRect room = area->viewport()->rect();
    QSize size = window->size().expandedTo(window->minimumSizeHint());
    size.setWidth(qMax(size.width(), titleWidth(window)));
    size = size.boundedTo(room.size());
    window->resize(size);
    window->move(keptInside(QRect(window->pos(), size), room).topLeft());
}

} // namespace ui
