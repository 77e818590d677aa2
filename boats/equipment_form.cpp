// The form of one equipment item of a boat ("elementos del armamento"): its data,
// the expense concepts its costs are listed under, and its picture. A new item is
// written by the first OK and the form stays open on it, its main data greyed, so
// that it can be tied to expense concepts; closing it writes what was typed since.
#include "accessory_form_parts.h"
#include "attachments.h"
#include "concept_links.h"
#include "edited_boat.h"
#include "picture_path.h"

#include "data/dictionary.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

class EquipmentForm : public ui::FormWindow {
public:
    EquipmentForm();

protected:
    void aboutToShow() override;
    bool write() override;
    void afterStayingOpen() override;

private:
    std::optional<boats::EditedBoat> edited_;
    ui::ImageBox* picture_;
    ui::FieldControl* picturePath_ = nullptr;
    ui::FieldControl* description_ = nullptr;
    ui::FieldControl* installed_ = nullptr;
    ui::FieldControl* price_ = nullptr;
    boats::SupplierRow supplier_{};
    QPushButton* classButton_ = nullptr;
    QPushButton* sectorButton_ = nullptr;
    boats::ConceptLinkList* concepts_ = nullptr;
};

EquipmentForm::EquipmentForm() : FormWindow(QStringLiteral("UpdateEquipamiento"), EQUIPAMIENTO), picture_(new ui::ImageBox)
{
    setTitles(QStringLiteral("Ingresar  elemento del armamento "), QStringLiteral("Cambiar elemento de armamento"));
    setInsertStaysOpen(true);

    addTab(QStringLiteral("Datos"));
    description_ = &addEntry(EQU::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"),
                             QStringLiteral("Ingrese la descripción del elemento de armamento"));
    classButton_ = boats::addAccessoryClassRow(*this, EQU::NROINTTIPACC, QStringLiteral("Clase:"),
                                               QStringLiteral("Abre la ventana de tipos de accesorios definidos"))
                       .button;
    supplier_ = boats::addSupplierByName(*this, EQU::PROVEEDOR, QStringLiteral("Proveedor:"),
                                         QStringLiteral("Abre la ventana de proveedores"));
    putNextBeside();
    price_ = &addEntry(EQU::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"),
                       QStringLiteral("Ingrese el precio de compra"));
    installed_ = &addEntry(EQU::FECINSTALA, QStringLiteral("Instalado el:"), QStringLiteral("@d06b"),
                           QStringLiteral("Ingrese la fecha de instalación, en formato ddmmaaaa"));
    sectorButton_ = boats::addSectorRow(*this, EQU::CODIDENTSECTO, QStringLiteral("Ubicación:"),
                                        QStringLiteral("Abre la ventana de sectores definidos"),
                                        QStringLiteral("Sector de la embarcación donde se encuentra"))
                        .button;
    ui::FieldControl& notes = addText(EQU::OBSERV, QStringLiteral("Observaciones:"), 3);
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());

    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione archivo con la imagen del accesorio");
    request.startFolder = QStringLiteral("bitacora/");
    request.filters = {{"*.bmp", "*.bmp"}, {"*.jpg", "*.jpg"}, {"*.pcx", "*.pcx"}, {"*.gif", "*.gif"},
                       {"Todos los objetos", "*.*"}};
    picturePath_ = &boats::addPicturePath(*this, EQU::FOTO, QStringLiteral("Archivo de imagen asociado:"), {}, {},
                                          *picture_, request);
    addEntry(EQU::FECBAJA, QStringLiteral("Desinstalado el:"), QStringLiteral("@d06b"));

    auto* conceptFrame = new QGroupBox(QStringLiteral("Relacionar con los siguientes conceptos de gastos"));
    auto* frame = new QVBoxLayout(conceptFrame);
    concepts_ = new boats::ConceptLinkList(boats::ConceptLinkOwner::Equipment, conceptFrame);
    concepts_->setMinimumHeight(140);
    // hidden until a new item is written, its place kept so that nothing moves then
    QSizePolicy keepsPlace = concepts_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    concepts_->setSizePolicy(keepsPlace);
    frame->addWidget(concepts_);
    currentPage()->addRow(conceptFrame);
    ui::keepFormRecordAroundCalls(*concepts_, *this);

    QWidget* tab = addTab(QStringLiteral("Foto"));
    picture_->setParent(tab);
    picture_->setFixedSize(480, 360);
    currentPage()->addRow(picture_);
    setEnterMovesFocus(true);
}

void EquipmentForm::aboutToShow()
{
    edited_.emplace(context(), qint32(EQU::CODIDENT.get()));
    FormWindow::aboutToShow();
    boats::showPictureAsOpened(EQU::FOTO, boats::equipmentPictureOwner(), *picturePath_, *picture_);
    concepts_->setOwner(qint32(EQU::CODIDENTEQUIP.get()));
    concepts_->setReadOnly(isView());
    // the concepts are tied to a written item only
    concepts_->setVisible(!isInsert());
}

// The picture row the save keeps in step with the picture (savePictureRow).
[[maybe_unused]] const bool equipmentPictureRow =
    db::derivesIn({"UpdateEquipamiento"}, boats::pictureRowCopies(EQU::FOTO, {&EQU::DESCRIPCION}));

// The item and its picture row are written together: a refused write leaves
// neither. Closing after the first save of a new item writes only when a field
// differs from what that save wrote.
bool EquipmentForm::write()
{
    if (isStayingOpen() && table().save() == recordAsRead())
        return true;
    return boats::writeWithPictureRow(Access::EQUIPAMIENTO, boats::equipmentPictureOwner(), EQU::FOTO,
                                      [this] { return FormWindow::write(); });
}

// Once written, the item's main data stay as written; its notes, picture and
// uninstall date can still be typed and are written as the form closes.
void EquipmentForm::afterStayingOpen()
{
    concepts_->setVisible(true);
    for (ui::FieldControl* c : {description_, supplier_.field, installed_, price_})
        c->setEnabled(false);
    classButton_->setEnabled(false);
    sectorButton_->setEnabled(false);
    refreshWindow();
    concepts_->insertButton()->setFocus();
}

} // namespace

void UpdateEquipamiento() { ui::run<EquipmentForm>(); }

KELN_PROCEDURE(UpdateEquipamiento)
