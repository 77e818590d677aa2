#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QString;
class QWidget;

namespace ui {

// What a window kept of its place in the INI file that can still be used.
struct KeptPlace {
    std::optional<QPoint> position;   // the top left corner of its frame
    std::optional<QSize> size;
};

// The place kept as the four texts "XPos", "YPos", "Width" and "Height": a value
// that is not a whole number is none (a file edited by hand, or damaged), and so
// is a size without area. A position at which the window (of the size kept, else
// of `shown`) would lie wholly outside `room` is none too: kept on a screen since
// removed, or in a larger frame, the window opens where a new one opens, not
// where nobody can see it.
KeptPlace keptPlace(const QString& x, const QString& y, const QString& width, const QString& height,
                    const QRect& room, const QSize& shown);

// The part of the screen a window called by `caller` opens on: the caller's
// screen without the desktop's panels (the main screen when there is no caller).
QRect screenRoom(const QWidget* caller);

// The room a window called by `caller` has inside the frame the window manager
// draws around it: the caller's screen room less that frame.
QSize roomInside(const QWidget* caller);

// The window that a window about to open belongs to: the innermost modal window,
// else the MDI child or window that holds the focus, else the program's main
// window when the program is not in front. Null when no window is up.
QWidget* callingWindow();

// A top-level window about to show over the window that called it: a dialog
// transient for the caller's window, so that the window manager keeps it in front
// of the window it blocks; centred over the caller (or at the place it keeps, when
// centre is false); wholly on the caller's screen, shrunk to fit when larger; and
// at least as wide as its title, as far as the screen allows.
void placeOver(QWidget* window, QWidget* caller, bool centre = true);

// A window already up (a message box, laid out as it shows) moved over its caller
// and wholly onto the screen, the frame the window manager draws around it (its
// title bar) included.
void centreOver(QWidget* window, QWidget* caller);

// Where the inside of a window goes whose frame is `frame` around it: the whole,
// frame included, centred on `centre` as far as `room` allows, and wholly in it.
QRect insideFramedOnScreen(const QSize& inside, const QMargins& frame, const QPoint& centre, const QRect& room);

// A sub-window just shown in an MDI area: wholly inside the area's visible part,
// shrunk to fit, and at least as wide as its title.
void placeInArea(QMdiSubWindow* window, QMdiArea* area);

// A window whose contents need more room than `room` (its inside, without the
// frame around it) gives them scroll bars: they go into a scroll area, every
// control keeping the size it needs, instead of being squeezed below it (rows
// down to thin lines, captions cut, a group of choices down to nothing). Done
// once, before the window shows. Answers, when the contents scroll now, the size
// the window wants: what it wanted before, with room for its scroll bars.
std::optional<QSize> scrollWhenLarger(QWidget* window, const QSize& room);

// The control brought into sight in the window's contents that scroll (a field a
// rule sent the user back to, which may have the focus already): wholly, or, larger
// than the window's room, from its top left corner.
void bringIntoSight(QWidget* control);

// The width a window takes for its title to show whole on its title bar, with the
// icon and buttons beside it.
int titleWidth(const QWidget* window);

} // namespace ui
