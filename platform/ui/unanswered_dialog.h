#pragma once

#include <QString>
#include <functional>

namespace ui {

// The dialogs of Qt's own that the program shows only when nothing answers in
// their place (the file picker, the export format window) go through here first.
// The test programs set a guard that fails the running test at once, naming the
// dialog, so that a test that reaches a dialog it did not answer never waits for
// a person; the program sets none.
using UnansweredDialogGuard = std::function<void(const QString& dialog)>;
void setUnansweredDialogGuard(UnansweredDialogGuard guard);

// Whether a guard took the dialog (described as "file dialog \"Exportar a\"") in
// place of the user: the caller then answers as a cancel, without showing it.
bool takenByGuard(const QString& dialog);

} // namespace ui
