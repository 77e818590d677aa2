#pragma once

#include <QtGlobal>

namespace ui {
class Window;
}

namespace boats {

// Reads the current boat (GLO:NROINTERNO) into the boat's buffer for a window of
// the current boat. With no boat current, or the current boat gone, it says so
// and answers false: the window is not opened. A boat that could not be read
// answers false too, after the read's own message alone.
bool readCurrentBoat();

// The window, as it opens, shows the current boat's own records: it closes, writing
// nothing, when that boat is removed (whichever boat is current by then), and when
// another boat is made current (every window over a boat's records keeps to the
// boat it opened on, whatever its title names: the lists it shows and the pick
// lists it offers never turn to another boat's). Answers that boat, read once now:
// what the window lists, prints or filters later is that boat's.
qint64 showsCurrentBoat(ui::Window& window);

// Makes the boat in the BARCOS buffer the current one: its id, name, owner and
// picture ("dalmoralogo.jpg" for a boat without picture) into the globals. The
// windows of the boat current until then close, and the user is told which.
void makeBufferBoatCurrent();

} // namespace boats
