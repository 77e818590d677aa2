#pragma once

namespace boats {

// Reads the current boat (GLO:NROINTERNO) into the boat's buffer for a window of
// the current boat. With no boat current, or the current boat gone, it says so
// and answers false: the window is not opened.
bool readCurrentBoat();

} // namespace boats
