// The form of one accessory of a boat (its electronics and other devices): its own
// data, its maintenance plan, the expense concepts its costs are listed under, its
// picture and its manuals. A new accessory is written by the first OK and the form
// stays open on it, so that it can be tied to expense concepts; "Terminar" then
// closes it, writing what was typed since.
#include "accessory_form_parts.h"
#include "attachment_panel.h"
#include "attachments.h"
#include "concept_links.h"
#include "edited_boat.h"
#include "picture_path.h"
#include "plan_list.h"

#include "data/dictionary.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace {

class AccessoryForm : public ui::FormWindow {
public:
    AccessoryForm();

protected:
    void aboutToShow() override;
    bool write() override;
    void afterStayingOpen() override;

private:
    void buildGeneralTab();

    std::optional<boats::EditedBoat> edited_;
    ui::ImageBox* picture_;
    ui::FieldControl* picturePath_ = nullptr;
    boats::PlanList* plan_ = nullptr;
    boats::ConceptLinkList* concepts_ = nullptr;
    QWidget* conceptTab_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
};

AccessoryForm::AccessoryForm() : FormWindow(QStringLiteral("UpdateAccesorios"), ACCESORIOS), picture_(new ui::ImageBox)
{
    setTitles(QStringLiteral("Agregar accesorio de la embarcación"),
              QStringLiteral("Cambiar accesorio de la embarcación"));
    setInsertStaysOpen(true);
    buildGeneralTab();

    QWidget* tab = addTab(QStringLiteral("Mantenimiento programado"));
    plan_ = new boats::PlanList(boats::PlanHost::Accessory, tab);
    currentPage()->addRow(plan_);
    ui::keepFormRecordAroundCalls(*plan_, *this);

    conceptTab_ = addTab(QStringLiteral("Incluir en "));
    currentPage()->addRow(new QLabel(QStringLiteral("Relacionarlo con los siguientes conceptos de gastos")));
    concepts_ = new boats::ConceptLinkList(boats::ConceptLinkOwner::Accessory, conceptTab_);
    currentPage()->addRow(concepts_);
    ui::keepFormRecordAroundCalls(*concepts_, *this);

    tab = addTab(QStringLiteral("Foto"));
    picture_->setParent(tab);
    picture_->setFixedSize(480, 360);
    currentPage()->addRow(picture_);

    tab = addTab(QStringLiteral("Manuales e imágenes asociadas"));
    files_ = new boats::AttachmentPanel(boats::AttachmentHost::AccessoryForm, tab);
    currentPage()->addRow(files_);
    ui::keepFormRecordAroundCalls(files_->list(), *this);
    setEnterMovesFocus(true);
}

void AccessoryForm::buildGeneralTab()
{
    addTab(QStringLiteral("General"));
    boats::addAccessoryClassRow(*this, ACC::NROINTTIPACC, QStringLiteral("Accesorio:"),
                                QStringLiteral("Abre la ventana de accesorios ya definidos"));
    boats::addSupplierByName(*this, ACC::FABRICANTE, QStringLiteral("Proveedor:"),
                             QStringLiteral("Abre la ventana de proveedores"));
    putNextBeside();
    addEntry(ACC::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"), QStringLiteral("Ingrese la marca del accesorio"));
    addEntry(ACC::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"), QStringLiteral("Ingrese el modelo del accesorio"));
    putNextBeside();
    addEntry(ACC::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"), QStringLiteral("Ingrese el año de fabricación"));
    putNextBeside();
    addEntry(ACC::NROSERIE, QStringLiteral("Nro Serie:"), QStringLiteral("@s30"), QStringLiteral("Ingrese el Nro. de serie"));
    addEntry(ACC::FECINSTALA, QStringLiteral("Instalado el:"), QStringLiteral("@d06b"),
             QStringLiteral("Ingrese la fecha de instalación, en formato ddmmaaaa"));
    putNextBeside();
    addEntry(ACC::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"), QStringLiteral("Ingrese el precio de compra"));
    boats::addSectorRow(*this, ACC::CODIDENTSECTO, QStringLiteral("Ubicación:"),
                        QStringLiteral("Abre la ventana de selección de sectores"),
                        QStringLiteral("Ingrese el sector de la embarcación donde está ubicado"));
    ui::FieldControl& notes = addText(ACC::OBSERV, QStringLiteral("Observaciones"), 3,
                                      QStringLiteral("Tipee un texto relacionado al accesorio"));
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());

    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione el archivo de imagen del accesorio");
    request.startFolder = QStringLiteral("bitacora/");
    request.filters = {{"Archivos de imágenes", "*.bmp"}, {"*.jpg", "*.jpg"}, {"*.gif", "*.gif"}, {"*.pcx", "*.pcx"},
                       {"*.*", "*.*"}};
    picturePath_ = &boats::addPicturePath(*this, ACC::FOTO, QStringLiteral("Archivo de imagen o foto asociada:"), {},
                                          {}, *picture_, request);
    addEntry(ACC::FECBAJA, QStringLiteral("Desinstalado el:"), QStringLiteral("@d06b"));
    // the other tabs are taller: the rows stay together at the top
    auto* filler = new QWidget;
    filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    currentPage()->addRow(filler);
}

void AccessoryForm::aboutToShow()
{
    edited_.emplace(context(), qint32(ACC::CODIDENT.get()));
    FormWindow::aboutToShow();
    boats::showPictureAsOpened(ACC::FOTO, boats::accessoryPictureOwner(), *picturePath_, *picture_);

    const qint32 accessory = qint32(ACC::CODIDENTACC.get());
    plan_->setComponent([] { return boats::PlanComponent{.accessory = qint32(ACC::CODIDENTACC.get())}; });
    concepts_->setOwner(accessory);
    files_->setOwner(accessory);
    plan_->setReadOnly(isView());
    concepts_->setReadOnly(isView());
    files_->setReadOnly(isView());
    // the concepts are tied to a written accessory only
    tabWidget()->setTabVisible(tabWidget()->indexOf(conceptTab_), !isInsert());
    resize(qMax(width(), 960), height());
}

// The picture row the save keeps in step with the picture (savePictureRow).
[[maybe_unused]] const bool accessoryPictureRow =
    db::derivesIn({"UpdateAccesorios"}, boats::pictureRowCopies(ACC::FOTO, {&ACC::NROINTTIPACC}));

// The accessory and its picture row are written together: a refused write leaves
// neither. Closing after the first save of a new accessory writes only when a
// field differs from what that save wrote.
bool AccessoryForm::write()
{
    if (isStayingOpen() && table().save() == recordAsRead())
        return true;
    return boats::writeWithPictureRow(Access::ACCESORIOS, boats::accessoryPictureOwner(), ACC::FOTO,
                                      [this] { return FormWindow::write(); });
}

void AccessoryForm::afterStayingOpen()
{
    QTabWidget* tabs = tabWidget();
    tabs->setTabVisible(tabs->indexOf(conceptTab_), true);
    tabs->setCurrentWidget(conceptTab_);
    cancelButton()->setText(QStringLiteral("Terminar"));
    refreshWindow();
}

} // namespace

void UpdateAccesorios() { ui::run<AccessoryForm>(); }

KELN_PROCEDURE(UpdateAccesorios)
