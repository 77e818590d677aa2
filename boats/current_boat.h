#pragma once

namespace boats {

// Reads the current boat (GLO:NROINTERNO) into the boat's buffer for a window of
// the current boat. With no boat current, or the current boat gone, it says so
// and answers false: the window is not opened.
bool readCurrentBoat();

// Makes the boat in the BARCOS buffer the current one: its id, name, owner and
// picture ("dalmoralogo.jpg" for a boat without picture) into the globals.
void makeBufferBoatCurrent();

} // namespace boats
