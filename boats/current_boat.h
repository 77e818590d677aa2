#pragma once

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
// nothing, when that boat is removed (whichever boat is current by then).
void showsCurrentBoat(ui::Window& window);

// Makes the boat in the BARCOS buffer the current one: its id, name, owner and
// picture ("dalmoralogo.jpg" for a boat without picture) into the globals.
void makeBufferBoatCurrent();

} // namespace boats
