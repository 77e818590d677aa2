#pragma once

#include "boats/attachment_panel.h"
#include "platform/ui/window.h"

#include <functional>

class QPushButton;

// The windows of the files attached to places and waterways: a list of files with
// its preview in a window of its own, and one file shown large with its note.
namespace places {

class FilesWindow;

struct FilesWindowDeclared {
    const char* procedure;
    std::function<QString()> title;       // with the caller's records in the buffers
    boats::AttachmentList files;
    db::Long* owner = nullptr;            // the owner's id as the caller leaves it; null: every file
    QString tab{};                        // the caption over the list (empty: none)
    QString select{};                     // shown under the select request (empty: none)
    bool keepsPosition = false;           // comes back where the user left it
    std::function<void(FilesWindow&)> extras{}; // what else the window shows
};

// A window listing attached files: under the select request its select button
// answers the highlighted row; "Cerrar" answers cancelled. Viewing, the files can
// be browsed and opened but not added, changed or deleted.
class FilesWindow : public ui::Window {
    Q_OBJECT
public:
    explicit FilesWindow(const FilesWindowDeclared& declared);

    boats::AttachmentPanel& files() { return *files_; }
    QPushButton* selectButton() const { return select_; }

protected:
    void aboutToShow() override;
    // Selecting: the file chosen, for the caller.
    QList<db::Table*> recordsAnswered() const override;

private:
    FilesWindowDeclared declared_;
    boats::AttachmentPanel* files_;
    QPushButton* select_ = nullptr;
};

struct FileZoomDeclared {
    const char* procedure;
    db::TextField* ownerName;   // "Imagen de " and this
    db::TextField* note;        // null: no note shown
    db::TextField* path;
    bool keepsPosition = false;
    std::function<QString()> title{};   // in place of "Imagen de " and the owner's name
    bool opensFile = true;              // "Ver imagen completa"
};

// One attached file shown large, whatever its list's preview says, with its note
// and path; "Ver imagen completa", when declared, opens the file itself with its
// program. It reads and writes nothing: the caller leaves the row and its owner
// in the buffers.
class FileZoomWindow : public ui::Window {
    Q_OBJECT
public:
    explicit FileZoomWindow(const FileZoomDeclared& declared);
};

// The file picker's filters of the file forms, each named by its pattern but for
// the capitals some forms show.
QList<QPair<QString, QString>> fileFilters(const QStringList& shown);

} // namespace places
