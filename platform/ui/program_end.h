#pragma once

class QWidget;

namespace ui {

// Closes the modal windows open, the innermost first (a form over its list goes
// before the list, so that it takes back what it had added), down to `keep`. False
// when one of them will not close.
bool closeModalWindows(const QWidget* keep = nullptr);

// A request to end the program (the system's, a utility's, the desktop session's),
// whatever it is doing: every chain of procedures and every modal loop running
// gives way (sys::leaving()), and once the program is back in its own event loop
// the frame closes as "Salir" closes it from an idle frame, and the run ends (also
// when a window will not close).
void endProgram(QWidget* frame);

} // namespace ui
