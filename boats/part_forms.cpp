// The forms of one part or spare of an engine, a drive leg or a secondary engine,
// with its maintenance plan, its picture and its other files. One form in two
// variants: the part card of the parts list, on which the user chooses what the
// part is a spare of, and the part form of the component forms' parts lists, where
// the part belongs to the component whose list asked for it.
#include "attachment_panel.h"
#include "attachments.h"
#include "component_boat.h"
#include "edited_boat.h"
#include "part_owner_lines.h"
#include "picture_path.h"
#include "plan_list.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

enum class Variant { Card, Form };

// Where the card's part belongs: one of the three kinds of component a part can
// be a spare of.
struct OwnerDeclared {
    const char* prompt;
    db::Long* id;                  // the part's link to it
    db::Table* table;
    db::Key* key;
    db::Long* keyField;
    const char* pickList;
    const char* wrong;             // the card's message for an id that names nothing
    std::optional<boats::PartOwnerText> (*read)(qint32);
    bool hasClass = false;         // its line names its class first
};

const OwnerDeclared owners[] = {
    {"Repuesto del motor:", &PAR::CODIDENTMOT, &MOTORES, &MOT::PORCODINTERNO, &MOT::CODIDENTMOT, "SelectMotores",
     "Motor seleccionado incorrecto", &boats::engineOwner},
    {"Repuesto de la pata:", &PAR::CODIDENTPAT, &PATAS, &PAT::PORCODINTERNO, &PAT::CODIDENTPAT, "SelectPatas",
     "Pata seleccionada incorrecta", &boats::legOwner},
    {"Repuesto del motor secundario o generador:", &PAR::CODIDENTSEC, &MOTORSEC, &MTS::PORCODINTERNO,
     &MTS::CODIDENTSEC, "SelectMotorSec", "Motor secundario incorrecto", &boats::secondaryEngineOwner, true},
};

constexpr int formOwnerLineWidth = 80;

class PartForm : public ui::FormWindow {
public:
    explicit PartForm(Variant variant);

protected:
    void primeFields() override;
    void aboutToShow() override;
    void onRefresh() override;
    bool validateForm() override;
    bool write() override;

private:
    void buildGeneralTab();
    void addOwnerBlock();

    Variant variant_;
    ui::ImageBox* picture_;
    ui::FieldControl* picturePath_ = nullptr;
    QList<ui::Lookup*> owners_;   // the card's, in the order of `owners`
    boats::PlanList* plan_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
    std::optional<boats::EditedBoat> edited_;
};

PartForm::PartForm(Variant variant)
    : FormWindow(variant == Variant::Card ? QStringLiteral("Partes:Ficha") : QStringLiteral("UpdatePartes"), PARTES),
      variant_(variant), picture_(new ui::ImageBox)
{
    if (variant == Variant::Card)
        setTitles(QStringLiteral("Agregar repuesto"), QStringLiteral("Cambiar repuesto"));
    else
        setTitles(QStringLiteral("Agregar partes a un motor"), QStringLiteral("Cambiar parte de un motor"));
    buildGeneralTab();

    QWidget* tab = addTab(QStringLiteral("Programa de mantenimiento"));
    plan_ = new boats::PlanList(boats::PlanHost::Part, tab);
    currentPage()->addRow(plan_);
    ui::keepFormRecordAroundCalls(*plan_, *this);

    tab = addTab(QStringLiteral("Foto, imágenes y manuales"));
    files_ = new boats::AttachmentPanel(boats::AttachmentHost::PartForm, tab);
    currentPage()->addRow(files_);
    ui::keepFormRecordAroundCalls(files_->list(), *this);

    // The card's rows are added and removed with the buttons only; the part form's
    // lists take the Insert and Delete keys as every list of a component form does.
    const bool keys = variant == Variant::Form;
    plan_->setStandardKeys(keys);
    files_->list().setStandardKeys(keys);
}

void PartForm::buildGeneralTab()
{
    addTab(QStringLiteral("General"));
    QFormLayout* tabPage = currentPage();
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QWidget;
    auto* left = new QFormLayout(fields);
    left->setContentsMargins(0, 0, 0, 0);
    left->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row->addWidget(fields, 1, Qt::AlignTop);
    picture_->setFixedSize(240, 180);
    picture_->setFrameShape(QFrame::StyledPanel);
    row->addWidget(picture_, 0, Qt::AlignTop);
    tabPage->addRow(holder);
    setCurrentPage(left);

    // What the part is, by its class: the number is kept without a control of its own.
    ui::Lookup partClass;
    partClass.value = &PAR::NROTIPPARTE;
    partClass.table = &TIPOSPAR;
    partClass.key = &TPA::PORNROINTTP;
    partClass.keyField = &TPA::NROTIPPARTE;
    partClass.pickList = QStringLiteral("BrowseTiposPar");
    partClass.describe = [] { return TPA::DESCRIPCION.get(); };
    ui::Lookup& classRow = addLookupRow(QStringLiteral("Pieza/Parte:"),
                                        QStringLiteral("Abre ventana de tipos de partes definidas"), std::move(partClass));
    classRow.description->setToolTip(QStringLiteral("Descripción de la pieza/parte"));

    // The supplier is named, as the register spells it; a name it lacks opens its list.
    addEntry(PAR::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"));
    QPushButton* pickSupplier = ellipsisButton(QStringLiteral("Abre ventana de proveedores"));
    addBeside(pickSupplier);
    putNextBeside();
    ui::FieldControl& supplier = addEntry(PAR::FABRICANTE, QStringLiteral("Proveedor:"), QStringLiteral("@s30"));
    ui::Lookup lookup;
    lookup.value = &PAR::FABRICANTE;
    lookup.table = &PROVEEDOR;
    lookup.key = &PRV::PORNOMBRE;
    lookup.keyField = &PRV::RAZSOC;
    lookup.pickList = QStringLiteral("BrowseProveedores");
    lookup.control = &supplier;
    lookup.button = pickSupplier;
    addLookup(std::move(lookup));

    addEntry(PAR::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"));
    putNextBeside();
    addEntry(PAR::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"),
             QStringLiteral("Ingrese el año de fabricación"));
    addEntry(PAR::NROSERIE, QStringLiteral("Nro. de Serie:"), QStringLiteral("@s30"),
             QStringLiteral("Ingrese el Nro. de serie"));

    if (variant_ == Variant::Card) {
        addOwnerBlock();
    } else {
        addEntry(PAR::FECINSTALA, QStringLiteral("Instalada el:"), QStringLiteral("@d06b"),
                 QStringLiteral("Ingrese la fecha de instalación, en formato ddmmaaaa"));
        putNextBeside();
        addEntry(PAR::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"),
                 QStringLiteral("Ingrese el precio de compra"));
    }

    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione el archivo de la imagen");
    request.startFolder = QStringLiteral("bitacora/");
    request.filters = {{QStringLiteral("All Files"), QStringLiteral("*.*")}};
    picturePath_ = &boats::addPicturePath(*this, PAR::FOTO, QStringLiteral("Archivo de imagen asociado:"), {}, {},
                                          *picture_, request);
    ui::FieldControl& notes = addText(PAR::OBSERV, QStringLiteral("Observaciones"), 4,
                                      QStringLiteral("Tipee cualquier texto que se quiera relacionar con la pieza/parte"));
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());
}

// The card's owners, each chosen from its pick list. An id is checked as it is
// chosen (one that names nothing opens the list again) and on OK by the card
// itself, which then says which owner is wrong; its line is built again whenever
// the window is refreshed.
void PartForm::addOwnerBlock()
{
    for (const OwnerDeclared& declared : owners) {
        ui::Lookup owner;
        owner.value = declared.id;
        owner.table = declared.table;
        owner.key = declared.key;
        owner.keyField = declared.keyField;
        owner.pickList = QString::fromLatin1(declared.pickList);
        owner.acceptedOnSave = false;
        owner.acceptedAfterPick = true;
        // The list opens on the owner the card names; the legs offered are those
        // of the engine chosen on the card (none without one).
        const bool leg = declared.id == &PAR::CODIDENTPAT;
        owner.beforePick = [&declared, leg] {
            *declared.keyField = declared.id->get();
            if (leg) {
                MOTORES.clear();
                MOT::CODIDENTMOT = PAR::CODIDENTMOT.get();
                Access::MOTORES.TryFetch(MOT::PORCODINTERNO);
            }
        };
        ui::Lookup& added = addLookupRow(QString::fromUtf8(declared.prompt), {}, std::move(owner));
        added.description->setMinimumWidth(added.description->fontMetrics().averageCharWidth() * 60);
        owners_.append(&added);
    }
}

// A new card names no owner until the user chooses one. A new part of the part
// form belongs to the component whose list asked for it, as that list put it in.
void PartForm::primeFields()
{
    if (variant_ != Variant::Card)
        return;
    PAR::CODIDENTMOT = 0;
    PAR::CODIDENTPAT = 0;
    PAR::CODIDENTSEC = 0;
}

void PartForm::aboutToShow()
{
    // The engines and secondary engines the card offers are those of the boat of
    // the part's owner as stored (a part of any boat is reached from the parts of
    // every boat); a part of no component offers those of the current boat.
    if (const qint32 boat = boats::boatOfPart())
        edited_.emplace(context(), boat);
    FormWindow::aboutToShow();
    boats::showPictureAsOpened(PAR::FOTO, boats::partPictureOwner(), *picturePath_, *picture_);

    // A plan row made here carries the part and the owners it has on the form as
    // "Agregar" is pressed.
    plan_->setComponent([] {
        return boats::PlanComponent{.engine = qint32(PAR::CODIDENTMOT.get()),
                                    .leg = qint32(PAR::CODIDENTPAT.get()),
                                    .secondaryEngine = qint32(PAR::CODIDENTSEC.get()),
                                    .part = qint32(PAR::CODIDENTPAR.get())};
    });
    files_->setOwner(qint32(PAR::CODIDENTPAR.get()));
    plan_->setReadOnly(isView());
    files_->setReadOnly(isView());
    // wide enough for the plan's columns
    resize(qMax(width(), 960), height());
}

void PartForm::onRefresh()
{
    for (qsizetype i = 0; i < owners_.size(); ++i) {
        const OwnerDeclared& declared = owners[i];
        const qint32 id = qint32(declared.id->get());
        QString line;
        if (id > 0) {
            // an owner not stored shows the line's fixed words only
            boats::PartOwnerText blank;
            if (declared.hasClass)
                blank.ownerClass = QString();
            line = boats::partOwnerLine(declared.read(id).value_or(blank), formOwnerLineWidth);
        }
        owners_[i]->description->setText(line);
    }
}

// The card's owners are checked in order, engine first: the first that names no
// stored component is said and nothing is written.
bool PartForm::validateForm()
{
    for (qsizetype i = 0; i < owners_.size(); ++i) {
        const OwnerDeclared& declared = owners[i];
        const qint32 id = qint32(declared.id->get());
        if (id > 0 && !declared.read(id)) {
            sys::notify(QString::fromUtf8(declared.wrong));
            owners_[i]->button->setFocus();
            return false;
        }
    }
    return true;
}

// The picture row the save keeps in step with the picture (savePictureRow).
[[maybe_unused]] const bool partPictureRow =
    db::derivesIn({"Partes:Ficha", "UpdatePartes"}, boats::pictureRowCopies(PAR::FOTO, {&PAR::NROTIPPARTE, &PAR::MARCA, &PAR::MODELO}));

// The picture row and the part are written together: a refused write leaves
// neither. The picture row is filed under the boat of the part's owner.
bool PartForm::write()
{
    return boats::writeWithPictureRow(Access::PARTES, boats::partPictureOwner(), PAR::FOTO,
                                      [this] { return FormWindow::write(); });
}

} // namespace

void PartesFicha() { ui::run<PartForm>(Variant::Card); }
void UpdatePartes() { ui::run<PartForm>(Variant::Form); }

KELN_PROCEDURE_NAMED("Partes:Ficha", PartesFicha)
KELN_PROCEDURE(UpdatePartes)
