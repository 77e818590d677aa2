#pragma once

namespace ui {

// Every label of the program shows its text as written, never as markup: Qt's
// own labels as well (the text of a message box, of a progress window, a tool
// tip). Qt takes a label's text that begins like HTML for rich text, and what
// labels show is mostly the data's: a boat's name in the status bar, a boat
// type's description beside its lookup, a place read from someone else's GPS
// file, a date typed wrong inside "Fecha inválida", a unit label. A boat named
// "<b>B</b>" would show a bold B, and one named "<img src=...>" would have the
// file it names read while its label is laid out or painted: a device that never
// ends fills the memory, a pipe nobody writes to hangs the program. No text of
// the program's own is markup either.
//
// The program's application object (ui::Application) calls this as it is made,
// before any window shows; from then on a label is plain from its first layout or paint.
void showLabelsAsWritten();

} // namespace ui
