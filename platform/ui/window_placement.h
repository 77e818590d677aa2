#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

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
// and wholly onto the screen.
void centreOver(QWidget* window, QWidget* caller);

// A sub-window just shown in an MDI area: wholly inside the area's visible part,
// shrunk to fit, and at least as wide as its title.
void placeInArea(QMdiSubWindow* window, QMdiArea* area);

// The width a window takes for its title to show whole on its title bar, with the
// icon and buttons beside it.
int titleWidth(const QWidget* window);

} // namespace ui
