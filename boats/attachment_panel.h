#pragma once

#include <QWidget>

#include "platform/db/field.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ImageBox;
class ListPanel;
}

// The files (photos, manuals, documents, sounds, videos) attached to one component,
// as a block on a form's tab or in an attachment viewer: the list of their
// descriptions, a preview of the highlighted file, the buttons that call the
// owner's attachment form, and the button that opens the file.
namespace boats {

// Who shows the list; each has its own owner, captions and options.
enum class AttachmentHost {
    EngineForm,              // "Descripción", "Borrar", "Editar"
    LegForm,                 // "Fotos e imágenes", "Borrar", "Editar"; standard Insert/Delete keys
    PartForm,                // "Descripción", "Borrar", "Editar"
    AccessoryForm,           // "Eliminar", open button captioned by file type, "No previsualizar imágenes"
    AccessoryViewer,         // as the accessory form, with "Nombre del archivo:"
    EquipmentViewer,
    SecondaryEngineViewer,
};

// Usage, on a form:
//
//     files_ = new boats::AttachmentPanel(boats::AttachmentHost::EngineForm, tab);   // constructor
//     files_->setOwner(qint32(MOT::CODIDENTMOT.get()));                              // aboutToShow
//     files_->setReadOnly(isView());                                                 // aboutToShow
//
// The list shows the attachment rows that carry the owner's id in its link, along
// the owner's key; a new row starts with that link (the attachment form sets the
// others on OK). The preview follows the highlighted row (none while "No
// previsualizar imágenes" is ticked, as it is at opening); "Editar" or the captioned
// button opens the highlighted file through boats::openAttachment(). Under the view
// request the add, change and delete buttons do nothing, while the list can be
// browsed and files opened. The Insert and Delete keys do nothing except on the leg
// form; list().setStandardKeys() changes that (the part form turns them on).
class AttachmentPanel : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentPanel(AttachmentHost host, QWidget* parent = nullptr);

    void setOwner(qint32 id);
    void setReadOnly(bool readOnly);

    ui::ListPanel& list() { return *list_; }
    ui::ImageBox* preview() const { return preview_; }
    QPushButton* openButton() const { return open_; }
    QCheckBox* noPreviewBox() const { return noPreview_; }   // null when the host has none
    QLineEdit* fileName() const { return fileName_; }        // null when the host has none
    // The path of the highlighted file (empty when the list is empty).
    const QString& highlightedFile() const { return file_; }

private:
    void showHighlighted();

    bool captionedOpen_ = false;
    db::Long owner_;
    db::Long one_{1};   // an owner of id 0 lists nothing
    QString file_;
    ui::ListPanel* list_;
    ui::ImageBox* preview_;
    QPushButton* open_;
    QCheckBox* noPreview_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};

} // namespace boats
