#pragma once

#include "platform/ui/procedures.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace ui {
class Window;
}

namespace boats {

// Reads the current boat (GLO:NROINTERNO) into the boat's buffer for a window of
// the current boat. With no boat current, or the current boat gone, it says so
// and answers false: the window is not opened. A boat that could not be read
// answers false too, after the read's own message alone.
bool readCurrentBoat();

// A procedure about to open a window over the current boat's records: the boat read
// into its buffer (readCurrentBoat). When it cannot be, the procedure ends there,
// as cancelled: its request taken, and the frame's area it was started in let go,
// so that nothing it calls afterwards opens there. The one home of "a window of the
// current boat does not open without it".
[[nodiscard]] bool openOnCurrentBoat();

// Runs the window `W` over the current boat's records, when openOnCurrentBoat lets it.
template <class W, class... Arguments>
void runOnCurrentBoat(Arguments&&... arguments)
{
    if (openOnCurrentBoat())
        ui::run<W>(std::forward<Arguments>(arguments)...);
}

// The window, as it opens, shows the current boat's own records: it closes, writing
// nothing, when that boat is removed (whichever boat is current by then), and when
// another boat is made current (every window over a boat's records keeps to the
// boat it opened on, whatever its title names: the lists it shows and the pick
// lists it offers never turn to another boat's). Answers that boat, read once now:
// what the window lists, prints or filters later is that boat's.
qint64 showsCurrentBoat(ui::Window& window);

// The name of the boat `boat` as stored, without its trailing blanks: read in
// passing (the BARCOS buffer and its reading position kept), empty when there is
// none (0) or it could not be read (the read has said why).
QString boatName(qint64 boat);

// The title of a window that names the boat of the records it shows: `text`
// followed by the name of that boat, `boat`, which need not be the current one.
// The one home of a title that names a boat: a window reached with another boat's
// records (a voyage's provisions reached from the voyages of every boat or from a
// query, the voyage under way of another boat, an obligation, an engine's drive
// legs) names that boat, never the current one; a window of the current boat's own
// records names it so too (showsCurrentBoat answers it). A window that lists
// several boats' records names no boat, and shows each row's boat instead.
QString titleNamingBoat(const QString& text, qint64 boat);

// Makes the boat in the BARCOS buffer the current one: its id, name, owner and
// picture ("dalmoralogo.jpg" for a boat without picture) into the globals. The
// windows of the boat current until then close, and the user is told which.
void makeBufferBoatCurrent();

} // namespace boats
