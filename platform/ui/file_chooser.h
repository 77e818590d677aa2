#pragma once

#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QString>
#include <functional>

class QFileDialog;
class QPrintDialog;
class QWidget;

namespace ui {

// What a window asks of the file picker.
struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString current;                           // the field's value: the picker opens in its folder
    QString startFolder;                       // else this folder of the data folder, when it exists
    QStandardPaths::StandardLocation fallback = QStandardPaths::PicturesLocation;   // else this one of the user's
    QList<QPair<QString, QString>> filters;    // description, pattern ("*.jpg")
    QString suggestedName;                     // the file name a save proposes
    QString suffix;                            // a save adds this extension when the name has another ("xlsx")
    bool confirmOverwrite = true;              // a save asks before it replaces a file
    QWidget* parent = nullptr;
};

// Runs the file picker: the chosen file's (or folder's) path, empty when the user
// cancelled. The current folder is never changed. A save takes a relative answer in
// the folder it started in, adds the request's extension when missing and asks, of
// that final name, before an existing file is replaced (No goes back to the picker).
QString chooseFile(const FileRequest& request);

// The folder the picker opens in, never the data folder itself: the folder of the
// field's value, else the request's folder of the data folder, else the user's
// pictures or documents folder, else the home folder.
QString startFolderOf(const FileRequest& request);

// Replaces the picker (tests answer it without a dialog); an empty function puts
// the platform's back.
using FileChooser = std::function<QString(const FileRequest&)>;
void setFileChooser(FileChooser chooser);

// The platform's picker: Qt's file dialog, guarded as below. With no chooser set it
// is shown unless an unanswered-dialog guard takes it (unanswered_dialog.h); a test
// that drives the dialog itself sets it as the chooser.
QString fileDialog(const FileRequest& request);

// Makes a file dialog safe for the program's data: Qt's own widgets (never the
// desktop's), types and icons told by file names alone, the program's own files
// not listed. Qt's own icon provider opens every file it lists to sniff its type,
// and one such open of the database drops the program's locks on it (see
// sys::isOwnFile). Every file dialog of the program goes through here.
void guardFileDialog(QFileDialog& dialog);

// The same for Qt's printer dialog: its "print to file" name proposes a file in the
// current folder, which is the data folder, completes names by listing folders, and
// its "..." opens a file dialog of Qt's own; the name moves to the documents folder,
// the completion goes, and "..." runs the program's own picker. Qt opens the file
// named as the dialog is accepted, to see that it may be written: a name that is, or
// reaches, one of the program's own files is refused first, and the dialog stays.
void guardPrintDialog(QPrintDialog& dialog);

// What the user is told when a file they named is not written (a PDF, a print to a
// file): "No se pudo grabar el archivo", the file and why.
void tellNotWritten(const QString& path, const QString& reason, const QString& caption);

} // namespace ui
