#pragma once

#include <QStringList>

namespace ui {

// Qt's own texts in Spanish: the buttons of every question ("Sí", "No"), the file
// and folder pickers, the printer, page set-up and preview dialogs. Each program
// calls it once its application object exists. The catalogue is Qt's own Spanish
// one, looked for beside the program first, then in Qt's translations folder, with
// a small one of our own over it for the texts Qt's leaves in English.
// False when none was found (Qt's texts then stay as Qt has them).
bool installSpanishTexts();

// The folders the catalogue is looked for in, in order.
QStringList translationFolders();

} // namespace ui
