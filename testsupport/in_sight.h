#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

class QWidget;

namespace ui {
class FormWindow;
class Window;
} // namespace ui

namespace test {

class RecordingPort;

// What of a window a user sees where it opened: the window on the room it has (the
// screen, or the frame's area for a window inside the frame), and its controls.
struct Sight {
    QStringList outside;   // the window beyond its room, and what it shows nowhere (not even by scrolling)
    QStringList scrolled;  // what it shows only once its contents scroll
    bool scrolls = false;  // its contents scroll (they need more room than it has)
    QSize needs;           // when they scroll: the least room they need
    QSize has;             // and the room they have
};

// The window's place in its room's terms: a window of the frame within the area's
// visible part, any other on the screen.
QRect placeOf(const ui::Window& w);
// The room a window has: the frame area's visible part, or the screen without the
// desktop's panels.
QRect roomOf(const ui::Window& w);
// The window's place where it stands beyond its room, or empty when the room holds
// it whole, its title bar among it.
QString outsideItsRoom(const ui::Window& w);

// Every button and every entry (the figures a window shows are read-only entries)
// the window shows, each wholly in sight at first, or reached by scrolling its
// contents; what lies in a list or a scroll area of the window's own is theirs to
// show.
Sight sightOf(ui::Window& w);

// Where the focus stands in a window just opened: on its first field (the first
// control of its Tab order that takes typing: an entry, a note, a box, a choice),
// wholly in sight without scrolling, so that a key typed goes there and a space or
// Enter presses no button. What is wrong, or empty. A window with no field to type
// in (one opened to view) needs only its focus in sight; `anyField`: the focus may
// stand on another field than the first (never on a button).
QString focusProblem(ui::Window& w, bool anyField = false);

// Where the focus stands in any window just opened (a list, a panel, a window of
// the voyage under way): on a control of it, not on the window itself, its top left
// corner in sight without scrolling. What is wrong, or empty.
QString focusNotInSight(ui::Window& w);

// A refusal met where the form's contents scroll, as a user meets it on a desktop:
// the box that says why takes the activation from the form as it shows, and the
// window system gives it back to the form only once the box has gone and the
// program has gone on from it (a focus the program gives meanwhile reaches a
// window that is not active yet). Once the refusal is said, the field refused has
// the focus, wholly in sight. What is wrong, or empty. `port`: the port the
// messages reach, whose own answers stand.
//
// On leaving a field: the first entry of a number or a date given letters by keys
// and left by Tab, as a user who typed there would, the next control perhaps far
// from it (empty also for a form with no such entry). The entry is given back what
// it showed.
QString refusalOutOfSight(ui::FormWindow& form, RecordingPort& port);

// At OK: a date decades ahead typed into one of the form's date entries
// (dateEntries: each a user types in, on whichever tab), another tab than the
// entry's brought forward, the contents scrolled to OK at their far end, and OK
// clicked, as a user who mistyped a year and went on to OK would. Where the form's own checks
// (of the dates, or of what the form still lacks), or the entry's as the click
// leaves it, refuse and say why, the focus goes to the field they name, which must
// then be wholly in sight, whichever tab holds it. `taken`: OK took the date (the
// form wrote, and closed or went on) or refused it without a word, nothing to
// judge; otherwise the entry is given back what it showed.
struct RefusalAtOk {
    bool taken = false;
    QString wrong;   // naming the field refused and the message said
};
QList<int> dateEntries(ui::FormWindow& form);
RefusalAtOk refusalAtOkOutOfSight(ui::FormWindow& form, int dateEntry, RecordingPort& port);

// Whether the control is wholly in sight where the window opened, as it stands now
// (no scrolling): inside every widget around it and inside the window's room.
bool whollyInSight(const QWidget& control);
// Whether its top left corner is: where a list shows its captions and first rows,
// a text its first lines (a control larger than the room is in sight so).
bool topLeftInSight(const QWidget& control);

} // namespace test
