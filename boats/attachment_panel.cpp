#include "attachment_panel.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace boats {
namespace {

struct AttachmentListDeclared {
    db::Key* key;
    db::Long* link;
    const char* form;
    const char* descriptionHeader = "Descripción";
    const char* remove = "Borrar";
    bool stepLocator = false;    // on the owner's link
    bool standardKeys = false;
    bool captionedOpen = false;  // the open button named by the file's type, hidden without a file
    bool previewBox = false;     // "No previsualizar imágenes"
    bool fileName = false;       // "Nombre del archivo:"
};

AttachmentListDeclared declared(AttachmentHost host)
{
    switch (host) {
    case AttachmentHost::EngineForm:
        return {.key = &FIB::PORMOTOR, .link = &FIB::CODIDENTMOT, .form = "UpdateFotosdelMotor"};
    case AttachmentHost::LegForm:
        return {.key = &FIB::PORPATA,
                .link = &FIB::CODIDENTPAT,
                .form = "UpdateFotosPata",
                .descriptionHeader = "Fotos e imágenes",
                .standardKeys = true};
    case AttachmentHost::PartForm:
        return {.key = &FIB::PORPARTE, .link = &FIB::CODIDENTPAR, .form = "UpdateFotosPartes", .stepLocator = true};
    case AttachmentHost::AccessoryForm:
        return {.key = &FIB::PORACCESORIO,
                .link = &FIB::CODIDENTACC,
                .form = "UpdateFotosAccesorios",
                .remove = "Eliminar",
                .stepLocator = true,
                .captionedOpen = true,
                .previewBox = true};
    case AttachmentHost::AccessoryViewer:
        return {.key = &FIB::PORACCESORIO,
                .link = &FIB::CODIDENTACC,
                .form = "UpdateFotosAccesorios",
                .remove = "Eliminar",
                .captionedOpen = true,
                .previewBox = true,
                .fileName = true};
    case AttachmentHost::EquipmentViewer:
        return {.key = &FIB::POREQUIPAMIENTO,
                .link = &FIB::CODIDENTEQUIP,
                .form = "UpdateFotosEquipamiento",
                .remove = "Eliminar",
                .captionedOpen = true,
                .previewBox = true,
                .fileName = true};
    case AttachmentHost::SecondaryEngineViewer:
        return {.key = &FIB::PORMOTSEC,
                .link = &FIB::CODIDENTSEC,
                .form = "UpdateFotosMotorSec",
                .remove = "Eliminar",
                .captionedOpen = true,
                .previewBox = true,
                .fileName = true};
    }
    return {};
}

} // namespace

AttachmentPanel::AttachmentPanel(AttachmentHost host, QWidget* parent) : QWidget(parent)
{
    const AttachmentListDeclared d = declared(host);
    captionedOpen_ = d.captionedOpen;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (d.previewBox) {
        noPreview_ = new QCheckBox(QStringLiteral("No previsualizar imágenes"), this);
        noPreview_->setChecked(true);   // files may be large: no preview until asked for
        connect(noPreview_, &QCheckBox::toggled, this, [this] { showHighlighted(); });
        layout->addWidget(noPreview_);
    }
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    list_ = new ui::ListPanel(FOTOS, this);
    row->addWidget(list_, 1);
    preview_ = new ui::ImageBox(this);
    preview_->setFixedSize(220, 165);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addStretch(1);
    row->addLayout(side);

    ui::BrowseList& l = list_->list();
    db::Long* link = d.link;
    l.setOrder(d.key);
    l.setConditions([this, link](db::View& v) {
        v.addEquals(*link, owner_);
        v.addAtLeast(*link, one_);
    });
    if (d.stepLocator)
        l.setStepLocator(*d.link);
    l.addColumn(FIB::NOTAS, QString::fromUtf8(d.descriptionHeader), QStringLiteral("@s255"), 250);
    l.addColumn(FIB::FOTO, QStringLiteral("Foto"), QStringLiteral("@s255"), 0);
    list_->setForm(QString::fromLatin1(d.form), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                   QString::fromLatin1(d.remove));
    list_->setNewRecordValues([this, link] { *link = owner_.get(); });
    list_->setStandardKeys(d.standardKeys);
    open_ = list_->addButton(d.captionedOpen ? QString() : QStringLiteral("Editar"),
                             [this] { openAttachment(window(), file_); });
    if (d.fileName) {
        open_->setToolTip(QStringLiteral("Si el archivo seleccionado es un archivo de sonido o video,\n"
                                         "se reproduce usando el reproductor multimedia por defecto."));
        auto* nameRow = new QHBoxLayout;
        auto* prompt = new QLabel(QStringLiteral("Nombre del archivo:"), this);
        fileName_ = new QLineEdit(this);
        fileName_->setReadOnly(true);
        prompt->setBuddy(fileName_);
        nameRow->addWidget(prompt);
        nameRow->addWidget(fileName_, 1);
        layout->addLayout(nameRow);
    }
    connect(list_, &ui::ListPanel::listEvent, this, [this] {
        // the buffer holds the highlighted row now, not necessarily later
        file_ = list_->list().isEmpty() ? QString() : FIB::FOTO.get().trimmed();
        showHighlighted();
    });
    showHighlighted();
}

void AttachmentPanel::setOwner(qint32 id)
{
    owner_ = id;
    list_->list().refresh();
}

void AttachmentPanel::setReadOnly(bool readOnly)
{
    list_->setReadOnly(readOnly);
}

void AttachmentPanel::showHighlighted()
{
    if (noPreview_ && noPreview_->isChecked())
        preview_->showFile(QString());
    else
        preview_->showFile(file_);
    if (captionedOpen_) {
        const QString caption = openButtonCaption(file_);
        open_->setText(caption);
        open_->setVisible(!caption.isEmpty());
    }
    if (fileName_)
        fileName_->setText(file_);
}

} // namespace boats
