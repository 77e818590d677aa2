#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace sys {

// What can stop a document from opening with its program.
enum class OpenFailure {
    None,
    FileNotFound,    // the folder is there, the file is not
    PathNotFound,    // the folder is not there
    NoAssociation,   // nothing opens such a file (programs and scripts are never run)
};

// What a document handed to the desktop came to: None once a program has it.
using OpenAnswer = std::function<void(OpenFailure)>;

// Opens a document with the program the desktop associates with its type. A path
// without a folder is taken in the data folder. A program or script is not opened:
// a stored path names a document, never something to run. The program goes on at
// once: `answered` is called once, with what stopped the document before it was
// handed over, or with the desktop's answer whenever it comes (xdg-open may take
// seconds to find a program, and without a desktop session runs the viewer itself
// and answers as it closes), so that a document that did not open is said however
// long the desktop takes. NoAssociation is the answer only when the desktop has no
// program for the file: a viewer that ran and then failed, or was ended by a
// signal, is no missing program. An answer still to come as the program ends is
// not given.
void openWithAssociatedProgram(const QString& path, OpenAnswer answered);

// The fixed English text the system shows for a failure (empty for None).
QString openFailureText(OpenFailure failure);

// Shows a failure as the routine below does: its text, a line break and the path,
// in a box with no caption (nothing for None).
void showOpenFailure(OpenFailure failure, const QString& path);

// What hands a document to the desktop: xdg-open, whose answer comes when it ends
// (or Qt's own launcher where there is no xdg-open), unless replaced (the tests
// replace it, so that nothing starts; its answer is at once). An empty function
// puts it back.
using DocumentOpener = std::function<bool(const QUrl&)>;
void setDocumentOpener(DocumentOpener opener);

} // namespace sys

// The system's routine for every window that opens a file: opens it with its
// associated program and, when that fails (however late the desktop says so), shows
// the failure's English text, a line break and the path, in a box with no caption.
// The caller goes on in every case, at once.
void AbrirConProgramaAsociado(QWidget* window, const QString& path);
