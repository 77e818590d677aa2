/*
 * Lists the files attached to one owner, with a button to open the highlighted one and, where
 * declared, a preview, a zoom button and the file name. `attachmentList` turns a host into a
 * declaration, and the constructor builds the widgets from it. After that, `setOwner` selects the
 * rows, and each list event copies the highlighted path into `file_`, from which `showHighlighted`
 * updates the rest.
 */
#include "attachment_panel.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace boats {

AttachmentList attachmentList(AttachmentHost host)
{
    AttachmentList d{.table = &FOTOS, .path = &FIB::FOTO, .shown = &FIB::NOTAS};
    // The viewer hosts differ just in key, link and form; their common settings are written here
    // into `d`, which is captured by reference.
    const auto viewer = [&](db::Key& key, db::Long& link, const char* form) {
        d.key = &key;
        d.link = &link;
        d.form = QString::fromLatin1(form);
        d.remove = QStringLiteral("Eliminar");
        d.captionedOpen = true;
        d.previewBox = true;
        d.fileName = true;
        d.openTip = QStringLiteral("Si el archivo seleccionado es un archivo de sonido o video,\n"
                                   "se reproduce usando el reproductor multimedia por defecto.");
    };
    switch (host) {
    case AttachmentHost::EngineForm:
        d.key = &FIB::PORMOTOR;
        d.link = &FIB::CODIDENTMOT;
        d.form = QStringLiteral("UpdateFotosdelMotor");
        break;
    case AttachmentHost::LegForm:
        d.key = &FIB::PORPATA;
        d.link = &FIB::CODIDENTPAT;
        d.form = QStringLiteral("UpdateFotosPata");
        d.header = QStringLiteral("Fotos e imágenes");
        d.standardKeys = true;
        break;
    case AttachmentHost::PartForm:
        d.key = &FIB::PORPARTE;
        d.link = &FIB::CODIDENTPAR;
        d.form = QStringLiteral("UpdateFotosPartes");
        d.stepLocator = true;
        break;
    case AttachmentHost::AccessoryForm:
        d.key = &FIB::PORACCESORIO;
        d.link = &FIB::CODIDENTACC;
        d.form = QStringLiteral("UpdateFotosAccesorios");
        d.remove = QStringLiteral("Eliminar");
        d.stepLocator = true;
        d.captionedOpen = true;
        d.previewBox = true;
        break;
    case AttachmentHost::AccessoryViewer:
        viewer(FIB::PORACCESORIO, FIB::CODIDENTACC, "UpdateFotosAccesorios");
        break;
    case AttachmentHost::EquipmentViewer:
        viewer(FIB::POREQUIPAMIENTO, FIB::CODIDENTEQUIP, "UpdateFotosEquipamiento");
        break;
    case AttachmentHost::SecondaryEngineViewer:
        viewer(FIB::PORMOTSEC, FIB::CODIDENTSEC, "UpdateFotosMotorSec");
        break;
    }
    return d;
}

AttachmentPanel::AttachmentPanel(AttachmentHost host, QWidget* parent) : AttachmentPanel(attachmentList(host), parent) {}

AttachmentPanel::AttachmentPanel(const AttachmentList& declared, QWidget* parent) : QWidget(parent), declared_(declared)
{
    const AttachmentList& d = declared_;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (d.previewBox) {
        noPreview_ = new QCheckBox(QStringLiteral("No previsualizar imágenes"), this);
        noPreview_->setChecked(true);   // files may be large: no preview until asked for
        // Connected after `setChecked`, so that the initial tick does not call `showHighlighted`
        // before the preview and the open button exist.
        connect(noPreview_, &QCheckBox::toggled, this, [this] { showHighlighted(); });
        layout->addWidget(noPreview_);
    }
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    list_ = new ui::ListPanel(*d.table, this);
    row->addWidget(list_, 1);
    // Created even when no preview is declared, because `showHighlighted` uses it unconditionally;
    // it is then merely hidden.
    preview_ = new ui::ImageBox(this);
    preview_->setFixedSize(220, 165);
    preview_->setVisible(d.preview);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addStretch(1);
    row->addLayout(side);

    ui::BrowseList& l = list_->list();
    db::Long* link = d.link;
    l.setOrder(d.key);
    if (link) {
        // With `one_` at 1, owner 0 matches no row. Without the second condition, a record not yet
        // written would list the attachments whose link is 0 because they belong to other kinds of
        // owner.
        l.setConditions([this, link](db::View& v) {
            v.addEquals(*link, owner_);
            v.addAtLeast(*link, one_);
        });
        if (d.stepLocator)
            l.setStepLocator(*link);
    }
    l.addColumn(*d.shown, d.header, d.picture, d.width);
    // Zero width, as the path is not meant to be seen in the list; it is the field the list event
    // reads into `file_`.
    l.addColumn(*d.path, QStringLiteral("Foto"), QStringLiteral("@s255"), 0);
    if (!d.form.isEmpty())
        list_->setForm(d.form, d.insert, d.change, d.remove);
    if (link) {
        // A row added from here starts out linked to the current owner, read at the time of the
        // insertion.
        list_->setNewRecordValues([this, link] { *link = owner_.get(); });
        list_->setOwner([this] { return qint64(owner_.get()); });
    }
    list_->setStandardKeys(d.standardKeys);
    // A captioned button starts blank and gets its text from `showHighlighted`. The action reads
    // `file_` when clicked, so it follows the highlight.
    open_ = list_->addButtonOnRow(d.captionedOpen ? QString() : QStringLiteral("Editar"),
                             [this] { openAttachment(window(), file_); });
    open_->setToolTip(d.openTip);
    if (!d.zoom.isEmpty()) {
        zoom_ = list_->addButtonOnRow(QStringLiteral("Zoom de la imagen"), [this] { zoom(); });
        zoom_->setToolTip(d.zoomTip);
    }
    // Has to come after the open and zoom buttons are made, since it measures the buttons present.
    keepRoomForButtons();
    if (d.fileName) {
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
        file_ = list_->list().isEmpty() ? QString() : declared_.path->get().trimmed();
        showHighlighted();
    });
    // Brings the buttons and preview into line with the still empty `file_` before any list event
    // arrives.
    showHighlighted();
}

QPushButton* AttachmentPanel::addButton(const QString& caption, std::function<void()> action)
{
    QPushButton* button = list_->addButton(caption, std::move(action));
    keepRoomForButtons();
    return button;
}

QPushButton* AttachmentPanel::addButtonOnRow(const QString& caption, std::function<void()> action)
{
    QPushButton* button = list_->addButtonOnRow(caption, std::move(action));
    keepRoomForButtons();
    return button;
}

ui::BrowseList& AttachmentPanel::rows()
{
    return list_->list();
}

// `owner_` is set first because the list's conditions read it; a refresh before that would show
// the previous owner's files.
void AttachmentPanel::setOwner(qint32 id)
{
    owner_ = id;
    list_->ownerChanged();
    list_->list().refresh();
}

void AttachmentPanel::setReadOnly(bool readOnly)
{
    list_->setReadOnly(readOnly);
}

// The open and zoom buttons show only for a file that has them, after the window
// has taken its size: the list keeps room for every button under its widest
// caption, so that none is squeezed below its text when it shows.
void AttachmentPanel::keepRoomForButtons()
{
    // Adds up the button widths plus one spacing per button: three buttons of 80 with a spacing of
    // 6 need 258. The minimum width can grow but is never reduced here.
    int room = 0;
    // Hidden buttons are found too, which is what reserves their room; buttons nested deeper in
    // the list are not counted.
    const QList<QPushButton*> buttons = list_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (QPushButton* b : buttons) {
        int widest = b->sizeHint().width();
        if (b == open_ && declared_.captionedOpen) {
            const QString shown = b->text();
            // a file of each kind: a text, a picture, a sound or video, anything else
            for (const char* kind : {"a.txt", "a.jpg", "a.avi", "a.xyz"}) {
                b->setText(openButtonCaption(QString::fromLatin1(kind)));
                widest = qMax(widest, b->sizeHint().width());
            }
            // The trial captions served only for measuring, so the one on display is put back.
            b->setText(shown);
        }
        room += widest;
    }
    if (const QLayout* row = list_->layout())
        room += row->spacing() * int(buttons.size());
    list_->setMinimumWidth(qMax(list_->minimumWidth(), room));
}

// Decides by the caption, not by the extension: these two texts must stay identical to those
// `openButtonCaption` returns, or the zoom button stops showing.
bool AttachmentPanel::zoomsInto(const QString& path)
{
    const QString caption = openButtonCaption(path);
    return caption == QLatin1String("Editar imagen") || caption == QLatin1String("Editar objeto");
}

void AttachmentPanel::showHighlighted()
{
    // An empty path stands for no picture, so ticking the box also removes a preview already on
    // display.
    if (!declared_.preview || (noPreview_ && noPreview_->isChecked()))
        preview_->showFile(QString());
    else
        preview_->showFile(file_);
    if (declared_.captionedOpen) {
        const QString caption = openButtonCaption(file_);
        open_->setText(caption);
        open_->setVisible(!caption.isEmpty());
    }
    if (zoom_)
        zoom_->setVisible(zoomsInto(file_));
    if (fileName_)
        fileName_->setText(file_);
}

// The row and the records it names are in the buffers for the window that shows
// it; what that window leaves there is read again.
void AttachmentPanel::zoom()
{
    ui::BrowseList& l = list_->list();
    if (l.isEmpty())
        return;
    // The hook runs before the row is loaded, so it meets the buffers as they were before this
    // call changed them.
    if (list_->beforeCall)
        list_->beforeCall();
    l.loadSelection();
    GLOBALREQUEST = 0;
    ui::callProcedure(declared_.zoom);
    if (list_->afterCall)
        list_->afterCall();
    l.refresh();
    // The zoom window may have changed the row, so the event is raised to read `file_` again and
    // update the buttons and preview.
    emit list_->listEvent();
}

} // namespace boats
