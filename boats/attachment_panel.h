#pragma once

#include <QWidget>
#include <functional>

#include "platform/db/field.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Key;
class Table;
}

namespace ui {
class BrowseList;
class ImageBox;
class ListPanel;
}

// The files (photos, charts, manuals, documents, sounds, videos) attached to a
// record, as a block on a form's tab or in a window of its own: the list of their
// descriptions, a preview of the highlighted file, the buttons that call the
// rows' form, the button that opens the file and the one that shows it large.
// Every table of attached files is listed through it.
namespace boats {

// What a files list shows, declared once per table and window.
struct AttachmentList {
    db::Table* table = nullptr;
    db::Key* key = nullptr;               // the order (null: record order)
    db::Long* link = nullptr;             // holds the owner's id; null: the files of every owner
    db::TextField* path = nullptr;        // the path of the file
    db::Field* shown = nullptr;           // the one column shown
    QString header = QStringLiteral("Descripción");
    QString picture = QStringLiteral("@s255");
    int width = 250;
    QString form{};                       // the form of one row; empty: no add, change or delete
    QString insert = QStringLiteral("Agregar");
    QString change = QStringLiteral("Cambiar");
    QString remove = QStringLiteral("Borrar");
    bool stepLocator = false;             // on the owner's link
    bool standardKeys = false;
    bool captionedOpen = false;           // the open button named by the file's type, hidden without a file
    bool previewBox = false;              // "No previsualizar imágenes", ticked as the list opens
    bool preview = true;                  // the highlighted file shown beside the list
    bool fileName = false;                // "Nombre del archivo:"
    QString openTip{};
    QString zoom{};                       // the procedure that shows the file large; empty: no zoom button
    QString zoomTip{};
};

// The files lists of the register's components.
enum class AttachmentHost {
    EngineForm,              // "Descripción", "Borrar", "Editar"
    LegForm,                 // "Fotos e imágenes", "Borrar", "Editar"; standard Insert/Delete keys
    PartForm,                // "Descripción", "Borrar", "Editar"
    AccessoryForm,           // "Eliminar", open button captioned by file type, "No previsualizar imágenes"
    AccessoryViewer,         // as the accessory form, with "Nombre del archivo:"
    EquipmentViewer,
    SecondaryEngineViewer,
};
AttachmentList attachmentList(AttachmentHost host);

// Usage, on a form:
//
//     files_ = new boats::AttachmentPanel(boats::AttachmentHost::EngineForm, tab);   // constructor
//     files_->setOwner(qint32(MOT::CODIDENTMOT.get()));                              // aboutToShow
//     files_->setReadOnly(isView());                                                 // aboutToShow
//
// With a link, the list shows the rows that carry the owner's id in it, along the
// key; a new row starts with that link (the form sets the others on OK). Without
// one it lists every row, and the host adds what it needs before the list shows
// (joins, an order of its own, details below the list).
//
// The preview follows the highlighted row and every reading of the rows: none
// while "No previsualizar imágenes" is ticked, as it is at opening. "Editar" or
// the captioned open button opens the highlighted file through
// boats::openAttachment(). "Zoom de la imagen" shows only for a picture or a file
// of no known kind (never for a blank path, a text, a sound or a video) and calls
// its procedure with the row in the buffers; on an empty list it does nothing.
// Under the view request the add, change and delete buttons do nothing, while
// the list can be browsed and files opened. The Insert and Delete keys do nothing
// unless the declaration keeps the standard keys; list().setStandardKeys()
// changes that. beforeCall and afterCall of list() run around the zoom too, so
// that a form around the list can store what is typed first.
class AttachmentPanel : public QWidget {
    Q_OBJECT
public:
    AttachmentPanel(const AttachmentList& declared, QWidget* parent = nullptr);
    explicit AttachmentPanel(AttachmentHost host, QWidget* parent = nullptr);

    void setOwner(qint32 id);
    void setReadOnly(bool readOnly);

    ui::ListPanel& list() { return *list_; }
    // A further button in the list's row, for which the list keeps room as for
    // its own: it is never squeezed when the open button shows beside it.
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    // The same for a button that acts on the highlighted file: enabled only while
    // the list has one.
    QPushButton* addButtonOnRow(const QString& caption, std::function<void()> action);
    ui::BrowseList& rows();
    ui::ImageBox* preview() const { return preview_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* zoomButton() const { return zoom_; }        // null when the list has none
    QCheckBox* noPreviewBox() const { return noPreview_; }   // null when the host has none
    QLineEdit* fileName() const { return fileName_; }        // null when the host has none
    // The path of the highlighted file (empty when the list is empty).
    const QString& highlightedFile() const { return file_; }

    // Whether a file of that path is shown large: a picture, or a file of a kind
    // the caption rule does not know.
    static bool zoomsInto(const QString& path);

private:
    void keepRoomForButtons();
    void showHighlighted();
    void zoom();

    AttachmentList declared_;
    db::Long owner_;
    db::Long one_{1};   // an owner of id 0 lists nothing
    QString file_;
    ui::ListPanel* list_;
    ui::ImageBox* preview_;
    QPushButton* open_;
    QPushButton* zoom_ = nullptr;
    QCheckBox* noPreview_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};

} // namespace boats
