#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// What a window asks of the file picker.
struct FileRequest {
    QString title;
    QString startFolder;                       // in the data folder; used when it exists
    QList<QPair<QString, QString>> filters;    // description, pattern ("*.jpg")
    QWidget* parent = nullptr;

    // Save: the picker names a file to write. It proposes `fileName`, takes a
    // relative answer in the start folder (which may then be any absolute folder),
    // adds `suffix` when the name has no such extension, and asks before an existing
    // file is replaced (No goes back to the picker).
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString fileName;
    QString suffix;                            // "xlsx"
};

// Runs the file picker: the chosen file's path, empty when the user cancelled.
// The current folder is never changed.
QString chooseFile(const FileRequest& request);
// The save mode of the picker (chooseFile goes there for a save request).
QString chooseFileToSave(const FileRequest& request);

// The folder the picker opens in: the request's folder of the data folder when it
// exists, the data folder otherwise.
QString startFolderOf(const FileRequest& request);

// Replaces the picker (tests answer it without a dialog); an empty function puts
// the platform's back.
using FileChooser = std::function<QString(const FileRequest&)>;
void setFileChooser(FileChooser chooser);

} // namespace ui
