// The form of one propulsion engine of a boat, with everything that hangs from it
// on its tabs: its drive legs and their parts, its own parts, its maintenance plan,
// its picture and its other files (manuals, photos, documents).
#include "attachment_panel.h"
#include "attachments.h"
#include "component_part_lists.h"
#include "current_boat.h"
#include "edited_boat.h"
#include "new_record_cancel.h"
#include "picture_path.h"
#include "plan_due.h"
#include "plan_list.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <optional>

namespace {

class EngineForm : public ui::FormWindow {
public:
    EngineForm();

protected:
    void primeFields() override;
    void aboutToShow() override;
    bool write() override;
    bool canClose() override;

private:
    QFormLayout* addGroup(QGridLayout* grid, int row, int column, const QString& title);
    void buildEngineTab();
    void buildLegTab();
    void buildPartsTab();
    ui::ListPanel* addList(db::Table& table);
    void showLegTab(bool shown);
    void followHighlightedLeg();
    bool numberLegsAsTheEngine();

    // the engine's number as the form read it (none for a new engine)
    std::optional<db::Dec> numberAsRead_;
    std::optional<boats::EditedBoat> edited_;
    db::Long engine_;   // the engine's id, the range of its lists
    db::Long leg_;      // the highlighted leg, the range of its parts
    db::Long zero_;
    db::Long one_{1};
    QWidget* legTab_ = nullptr;
    ui::ImageBox* picture_;
    ui::FieldControl* picturePath_ = nullptr;
    ui::ListPanel* legs_ = nullptr;
    ui::ListPanel* legParts_ = nullptr;
    ui::ListPanel* parts_ = nullptr;
    boats::PlanList* plan_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
};

EngineForm::EngineForm() : FormWindow(QStringLiteral("UpdateMotores"), MOTORES), picture_(new ui::ImageBox)
{
    setTitles(QStringLiteral("Agregar motor de propulsión"), QStringLiteral("Cambiar motor de propulsión"));
    // the engine's own boat, whichever boat is current
    addNote(QStringLiteral("Datos del motor de la embarcación:"), [] { return boats::boatName(MOT::CODIDENT.get()); });
    buildEngineTab();
    buildLegTab();
    buildPartsTab();

    QWidget* tab = addTab(QStringLiteral("Programa de Mantenimiento"));
    plan_ = new boats::PlanList(boats::PlanHost::Engine, tab);
    currentPage()->addRow(plan_);
    ui::keepFormRecordAroundCalls(*plan_, *this);

    tab = addTab(QStringLiteral("Foto / Imágen "));
    picture_->setParent(tab);
    picture_->setFixedSize(480, 360);
    currentPage()->addRow(picture_);

    tab = addTab(QStringLiteral("Manuales y otras fotos e imágenes"));
    files_ = new boats::AttachmentPanel(boats::AttachmentHost::EngineForm, tab);
    currentPage()->addRow(files_);
    ui::keepFormRecordAroundCalls(files_->list(), *this);
}

QFormLayout* EngineForm::addGroup(QGridLayout* grid, int row, int column, const QString& title)
{
    auto* box = new QGroupBox(title);
    if (title.isEmpty())
        box->setFlat(true);
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    grid->addWidget(box, row, column, Qt::AlignTop);
    setCurrentPage(form);
    return form;
}

void EngineForm::buildEngineTab()
{
    addTab(QStringLiteral("Motor"));
    QFormLayout* tabPage = currentPage();
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    tabPage->addRow(holder);

    addGroup(grid, 0, 0, QString());
    ui::FieldControl& number = addEntry(MOT::NROMOTOR, QStringLiteral("Nro Motor:"), QStringLiteral("@n1.0"));
    // the engine's place on the boat: the lists, its legs and the voyages name it so
    number.required = true;
    number.requiredMessage = QStringLiteral("Ingrese el número del motor en la embarcación");
    addEntry(MOT::FABRICANTE, QStringLiteral("Fabricante:"), QStringLiteral("@s30"));
    addEntry(MOT::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"));
    addEntry(MOT::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"));
    addEntry(MOT::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"));
    addEntry(MOT::HP, QStringLiteral("Hp:"), QStringLiteral("@n6.0b"));
    addEntry(MOT::NROSERIE, QStringLiteral("Nro. de Serie:"), QStringLiteral("@s30"));
    addEntry(MOT::HORASINICIO, QStringLiteral("Horas de uso iniciales:"), QStringLiteral("@n-10.2b"));
    // with the decimals of the boat's counter it is primed from
    addEntry(MOT::KMINICIO, QStringLiteral("Valor del cuenta"), QStringLiteral("@n-11.2b"));
    addBeside(new QLabel(GLO::UNIDISTAN.get().trimmed()));

    addGroup(grid, 1, 0, QStringLiteral("Instalación"));
    addEntry(MOT::FECINSTALA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
    addEntry(MOT::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"));

    addGroup(grid, 0, 1, QString());
    ui::FieldControl& type = addRadios(MOT::TIPOMOTOR, QStringLiteral("Tipo"),
                                       {{"Interno", "I"}, {"Interno con pata", "P"}, {"Fuera de Borda", "F"}});
    // the legs are shown while the engine is one with a leg; stored legs stay
    for (QRadioButton* radio : type.widget()->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::toggled, this, [this, &type](bool on) {
            if (!on)
                return;
            type.store();
            showLegTab(MOT::TIPOMOTOR == "P");
        });
    addRadios(MOT::TIPOCOMB, QStringLiteral("Combustible "),
              {{"Naftero", "N"}, {"Diesel", "D"}, {"Gas", "G"}, {"Eléctrico", "E"}});
    addEntry(MOT::ACEITE, QStringLiteral("Aceite utilizado:"), QStringLiteral("@s20"));
    ui::Lookup sector;
    sector.value = &MOT::CODIDENTSECTO;
    sector.table = &SECTORES;
    sector.key = &SEC::PORCODINTERNO;
    sector.keyField = &SEC::CODIDENTSECTO;
    sector.pickList = QStringLiteral("SelectSectores");
    sector.describe = [] { return SEC::DESCRIPCION.get(); };
    addLookupRow(QStringLiteral("Ubicación:"), QStringLiteral("Abre ventana de sectores definidos"), std::move(sector));
    addEntry(MOT::FECBAJA, QStringLiteral("Desinstalado el:"), QStringLiteral("@d06b"));
    grid->setColumnStretch(2, 1);

    setCurrentPage(tabPage);
    ui::FieldControl& notes = addText(MOT::OBSERV, QStringLiteral("Observaciones:"), 3);
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());
    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione el archivo de imagen del motor");
    request.startFolder = QStringLiteral("bitacora/");
    request.filters = {{"*.bmp", "*.bmp"}, {"*.jpg", "*.jpg"}, {"*.pcx", "*.pcx"}, {"*.gif", "*.gif"},
                       {"Todos los objetos", "*.*"}};
    picturePath_ = &boats::addPicturePath(*this, MOT::FOTO, QStringLiteral("Archivo de la foto:"), {}, {}, *picture_,
                                          request);
}

ui::ListPanel* EngineForm::addList(db::Table& table)
{
    auto* panel = new ui::ListPanel(table);
    panel->setMinimumHeight(140);
    currentPage()->addRow(panel);
    ui::keepFormRecordAroundCalls(*panel, *this);
    return panel;
}

void EngineForm::buildLegTab()
{
    legTab_ = addTab(QStringLiteral("Datos de la pata"));
    legs_ = addList(PATAS);
    ui::BrowseList& l = legs_->list();
    l.setOrder(&PAT::PORMOTOR);
    l.setConditions([this](db::View& v) {
        v.addEquals(PAT::CODIDENTMOT, engine_);
        v.addAtLeast(PAT::CODIDENTMOT, one_);
        v.addEquals(PAT::FECBAJA, zero_);
    });
    l.addColumn(PAT::FABRICANTE, QStringLiteral("Fabricante"), QStringLiteral("@s30"), 100);
    l.addColumn(PAT::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
    l.addColumn(PAT::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 80);
    l.addColumn(PAT::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 100);
    l.addColumn(PAT::HELICE, QStringLiteral("Hélice"), QStringLiteral("@s30"), 100);
    l.addColumn(PAT::CODIDENTPAT, QString(), QStringLiteral("@n-14"), 0);
    l.addColumn(PAT::CODIDENTMOT, QString(), QStringLiteral("@n-14"), 0);
    l.addDetailText(QStringLiteral("Observaciones\nde la pata:"), PAT::OBSERV, 2);
    legs_->setForm(QStringLiteral("UpdatePatas"), QStringLiteral("Agregar"), QStringLiteral("Ver/Cambiar"),
                   QStringLiteral("Eliminar"));
    legs_->setNewRecordValues([this] { PAT::CODIDENTMOT = engine_.get(); });
    connect(legs_, &ui::ListPanel::listEvent, this, [this] { followHighlightedLeg(); });

    currentPage()->addRow(new QLabel(QStringLiteral("Accesorios de la pata")));
    legParts_ = addList(PARTES);
    boats::setUpHighlightedLegPartList(*legParts_, leg_);
}

void EngineForm::buildPartsTab()
{
    addTab(QStringLiteral("Partes del Motor"));
    parts_ = addList(PARTES);
    boats::setUpEnginePartList(*parts_, engine_);
}

void EngineForm::followHighlightedLeg()
{
    // the legs buffer holds the highlighted leg now, not necessarily later
    leg_ = legs_->list().isEmpty() ? 0 : qint32(PAT::CODIDENTPAT.get());
    legParts_->list().refresh();
}

void EngineForm::showLegTab(bool shown)
{
    QTabWidget* tabs = tabWidget();
    tabs->setTabVisible(tabs->indexOf(legTab_), shown);
}

// A new engine starts from the boat as its form shows it: its propulsion, its
// purchase date as the installation date and its counters when bought as the
// engine's initial ones. Its current counters are the stored boat's, as every
// counter propagation leaves them on the boat's engines.
void EngineForm::primeFields()
{
    const qint32 boat = qint32(MOT::CODIDENT.get());
    std::optional<db::KeptFile> kept;
    if (BAR::CODIDENT.get() != boat) {   // not called by the boat's own form
        kept.emplace(Access::BARCOS);
        BAR::CODIDENT = boat;
        if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
            BARCOS.clear();
    }
    MOT::TIPOMOTOR = BAR::TIPOMOTOR.get();
    MOT::FECINSTALA = BAR::FECCOMPRA.get();
    MOT::HORASINICIO = BAR::HORASINICIO;
    MOT::KMINICIO = BAR::KMINICIO;
    // counters that could not be read leave the form unopened (the read said why)
    const plan::BoatCounters counters = plan::countersOfBoat(boat).value_or(plan::BoatCounters{});
    MOT::HSACTUAL = counters.hourMeter;
    MOT::KMACTUALES = counters.distance;
}

void EngineForm::aboutToShow()
{
    engine_ = MOT::CODIDENTMOT.get();
    numberAsRead_ = isInsert() ? std::nullopt : std::optional(MOT::NROMOTOR.get());
    // the sector pick list offers the sectors of the engine's boat
    edited_.emplace(context(), qint32(MOT::CODIDENT.get()));
    FormWindow::aboutToShow();

    boats::showPictureAsOpened(MOT::FOTO, boats::enginePictureOwner(), *picturePath_, *picture_);
    showLegTab(MOT::TIPOMOTOR == "P");

    plan_->setComponent([] { return boats::PlanComponent{.engine = qint32(MOT::CODIDENTMOT.get())}; });
    files_->setOwner(qint32(engine_.get()));
    for (ui::ListPanel* list : {legs_, parts_, static_cast<ui::ListPanel*>(plan_), &files_->list()})
        list->setReadOnly(isView());
    legs_->list().refresh();
    parts_->list().refresh();
    followHighlightedLeg();
    // wide enough for every tab's caption and the plan's columns
    resize(qMax(width(), 1000), height());
}

// The picture row, the engine and its legs' copies of its number are written
// together: a refused write leaves none of them.
bool EngineForm::write()
{
    const db::KeptFile legs(Access::PATAS);
    return boats::writeWithPictureRow(Access::MOTORES, boats::enginePictureOwner(), MOT::FOTO,
                                      [this] { return FormWindow::write() && numberLegsAsTheEngine(); });
}

// Each leg keeps the number of its engine on the boat, taken as the engine's number
// is typed in its form: a leg keeps the number it holds while the engine's stays.
[[maybe_unused]] const bool legsNumbered =
    db::derives({"UpdateMotores"}, PAT::NROMOTOR, {&MOT::NROMOTOR}, "a drive leg's engine number, its engine's") &&
    db::derivesIn({"UpdateMotores"}, boats::pictureRowCopies(MOT::FOTO, {&MOT::MARCA, &MOT::MODELO, &MOT::NROSERIE}));

bool EngineForm::numberLegsAsTheEngine()
{
    if (numberAsRead_ && *numberAsRead_ == MOT::NROMOTOR.get())
        return true;
    db::FileManager& legs = Access::PATAS;
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    legs.SetKeyFrom(PAT::PORMOTOR);
    db::VersionRead leg;
    while (legs.Next(leg) == sys::Benign && PAT::CODIDENTMOT.get() == engine) {
        if (PAT::NROMOTOR.get() == MOT::NROMOTOR.get())
            continue;
        // a leg no window showed: read again in the OK's transaction, it takes the
        // engine's number alone
        if (legs.RereadAndWrite(leg, [] { PAT::NROMOTOR = MOT::NROMOTOR; }) != sys::Benign)
            return false;
    }
    return legs.GetEOF() || PAT::CODIDENTMOT.get() != engine;
}

bool EngineForm::canClose()
{
    return boats::mayCancelNewRecord(*this, boats::NewComponent::Engine, qint32(engine_.get()),
                                     QStringLiteral("Se cargaron repuestos para este motor o sus patas.|"
                                                    "¿Desea eliminarlos junto con el motor?"),
                                     QStringLiteral("Cancelar ingreso de motor"))
        && FormWindow::canClose();
}

} // namespace

void UpdateMotores() { ui::run<EngineForm>(); }

KELN_PROCEDURE(UpdateMotores)
