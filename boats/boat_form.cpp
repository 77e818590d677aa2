// The boat form: one boat with everything known about it on six tabs, as the boat
// list's form (UpdateBarcos) and as the form of the current boat (MiBarco).
#include "attachments.h"
#include "boat_lists.h"
#include "boat_save.h"
#include "mooring_club.h"
#include "current_boat.h"
#include "edited_boat.h"
#include "new_record_cancel.h"
#include "platform/db/file_manager.h"
#include "picture_path.h"

#include "data/dictionary.h"
#include "platform/db/field_rule.h"
#include "platform/db/store.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// What a boat without a picture shows as the frame's wallpaper: the product's logo.

// A prompt made of the system's words and a unit label, which may be blank.
QString words(std::initializer_list<QString> parts)
{
    // Blank parts are dropped, so no double space is left: "Cuenta", "km", "inicial:" gives
    // "Cuenta km inicial:", and with a blank unit "Cuenta inicial:".
    QStringList out;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out.join(QLatin1Char(' '));
}

QLabel* unitLabel(const QString& text)
{
    // Made without a parent; the caller hands it to the form with addBeside().
    return new QLabel(text.trimmed());
}

// The constructor builds the tabs and their controls once, and aboutToShow() then fills them from
// the boat in the BARCOS buffer. On saving, validateForm() checks the value rules, write() passes
// everything to boats::saveBoat() and afterSave() refreshes the current boat. The lists and the
// engine count are declared on boat_ while it has no value yet; aboutToShow() sets it.
class BoatForm : public ui::FormWindow {
public:
    // `mine`: the form of the current boat (MiBarco), change only, without the
    // default-boat box; otherwise the boat list's form (UpdateBarcos).
    explicit BoatForm(bool mine);
    ~BoatForm() override;

    // The open MiBarco window, or null. A form made for the boat list never enters itself here.
    static QPointer<BoatForm>& openMine();

protected:
    // "P" is the "Interna con pata (Sterndrive)" choice among the propulsion radios of
    // buildHullTab().
    void primeFields() override { BAR::TIPOMOTOR = "P"; }
    void aboutToShow() override;
    bool validateForm() override;
    bool write() override;
    void afterSave() override;
    bool canClose() override;
    void closeEvent(QCloseEvent* event) override
    {
        // The base class goes first because it may refuse the close; a refused window stays the
        // open one.
        FormWindow::closeEvent(event);
        if (event->isAccepted() && openMine() == this)
            openMine() = nullptr;   // a window closed from the menu goes a moment later
    }

private:
    void buildRecordTab();
    void buildHullTab();
    void buildPropulsionTab();
    void buildAccessoriesTab();
    void buildEquipmentTab();
    void buildNotesTab();
    QVBoxLayout* addColumn(QWidget* tab);
    QFormLayout* addGroup(QGridLayout* grid, int row, int column, const QString& title);
    ui::ListPanel* addListGroup(QLayout* into, const QString& title, db::Table& table);

    void showSailArea(bool shown);
    void chooseClub();
    void applyEngineCount();
    void showAttachment();

    bool mine_;
    db::String default_{1};          // LOC:DEFECTO, 'X' ticked
    db::String club_{50};            // the mooring club, by its place's name
    // write() compares the entry with it to tell whether the user changed the club.
    QString clubShown_;              // as the form opened
    db::Long boat_;                  // the boat being edited, for the lists' ranges
    db::Long zero_;                  // installed components: no uninstall date
    // Optional because it needs the boat's id, which is known only in aboutToShow().
    std::optional<boats::EditedBoat> edited_;
    // A view of its own for counting, with the boat and removal date conditions set in the
    // constructor, so that the count does not depend on the state of the list.
    db::View installedEngines_{MOTORES};

    // Null in MiBarco, which has no default-boat box.
    ui::FieldControl* defaultBox_ = nullptr;
    ui::FieldControl* picturePath_ = nullptr;
    ui::FieldControl* sailArea_ = nullptr;
    // The boat's own picture on the first tab; attachmentPicture_ previews the highlighted
    // attachment on the last one.
    ui::ImageBox* picture_ = nullptr;
    ui::ImageBox* attachmentPicture_ = nullptr;
    // Made only for MiBarco; null in the boat list's form.
    QPushButton* openAttachment_ = nullptr;
    ui::ListPanel* engines_ = nullptr;
    ui::ListPanel* attachments_ = nullptr;
    // Filled by addListGroup(), so that aboutToShow() can make every list read-only in one loop.
    QList<ui::ListPanel*> lists_;
};

QPointer<BoatForm>& BoatForm::openMine()
{
    // A QPointer turns null by itself when the window is destroyed, so MiBarco() cannot bring a
    // deleted form forward.
    static QPointer<BoatForm> open;
    return open;
}

BoatForm::BoatForm(bool mine)
    : FormWindow(mine ? QStringLiteral("MiBarco") : QStringLiteral("UpdateBarcos"), BARCOS), mine_(mine)
{
    setTitles(QStringLiteral("Ingreso de nueva embarcación"), QString());
    // Both conditions are needed: the boat alone would also count engines that carry a removal
    // date.
    installedEngines_.addEquals(MOT::CODIDENT, boat_);
    installedEngines_.addEquals(MOT::FECBAJA, zero_);
    // The tabs stand in the order they are built. The engine count entry of the hull tab is wired
    // to applyEngineCount(), which uses engines_ from the propulsion tab, so it must not run
    // before both exist.
    buildRecordTab();
    buildHullTab();
    buildPropulsionTab();
    buildAccessoriesTab();
    buildEquipmentTab();
    buildNotesTab();
    if (mine_) {
        openMine() = this;
        boats::showsCurrentBoat(*this);
    }
}

BoatForm::~BoatForm() = default;

void BoatForm::buildRecordTab()
{
    QWidget* tab = addTab(QStringLiteral("Ficha"));
    // The tab's own page is kept because the entries go elsewhere: into a nested form layout, with
    // the picture to its right. setCurrentPage(fields) below is what sends the following
    // addEntry() calls there.
    QFormLayout* tabPage = currentPage();
    auto* row = new QWidget(tab);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* fieldsHolder = new QWidget(row);
    auto* fields = new QFormLayout(fieldsHolder);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    rowLayout->addWidget(fieldsHolder);
    auto* side = new QVBoxLayout;
    picture_ = new ui::ImageBox(row);
    picture_->setFixedSize(300, 225);
    side->addWidget(picture_);
    side->addStretch(1);
    rowLayout->addLayout(side);
    rowLayout->addStretch(1);
    tabPage->addRow(row);
    setCurrentPage(fields);

    ui::FieldControl& name = addEntry(BAR::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
    name.required = true;
    name.requiredMessage = QStringLiteral("Ingrese el nombre de la embarcación");
    addEntry(BAR::REGISTRO, QStringLiteral("Tipo y Nro. de Registro:"), QStringLiteral("@s10"));
    // Applies to the next entry, so it must stay directly before it: the register's number stands
    // on the row of its type and needs no prompt.
    putNextBeside();
    addEntry(BAR::NROREGISTRO, QString(), QStringLiteral("@s20"));

    ui::Lookup type;
    type.value = &BAR::TIPO;
    type.table = &TIPBARCO;
    type.key = &TIP::PORCODINTERNO;
    type.keyField = &TIP::CODINTERNO;
    type.pickList = QStringLiteral("SelectTipBarco");
    type.describe = [] { return TIP::DESCRIPCION.get(); };
    // A code that finds no type leaves the sail area as it stands, since the TIP buffer then says
    // nothing about this boat.
    type.accepted = [this](bool found) {
        if (found)
            showSailArea(TIP::CONVELAS == "SI");
    };
    addLookupRow(QStringLiteral("Tipo de embarcación:"), QStringLiteral("Elegir el tipo de embarcación"),
                 std::move(type));

    addEntry(BAR::MATERIAL, QStringLiteral("Material:"), QStringLiteral("@s40"));
    addEntry(BAR::COLORES, QStringLiteral("Colores:"), QStringLiteral("@s40"));
    addEntry(BAR::PROPIETARIO, QStringLiteral("Propietario:"), QStringLiteral("@s30"));
    addEntry(BAR::BANDERA, QStringLiteral("Bandera:"), QStringLiteral("@s30"));
    addEntry(BAR::FECCOMPRA, QStringLiteral("Fecha de compra:"), QStringLiteral("@d06b"));
    addRadios(BAR::ESTADOCPRA, QStringLiteral("Comprado"), {{"Nuevo", "N"}, {"Usado", "U"}});
    addEntry(BAR::PRECIOCPRA, QStringLiteral("Precio de compra:"), QStringLiteral("@n-15.2b"));
    addEntry(BAR::HORASINICIO, QStringLiteral("Horas de uso iniciales:"), QStringLiteral("@n-10.2b"));
    // Read while the form is built: the captions keep this unit for as long as the window lives.
    const QString distance = GLO::UNIDISTAN.get();
    addEntry(BAR::KMINICIO,
             mine_ ? words({QStringLiteral("Valor inicial del cuenta"), distance})
                   : words({QStringLiteral("Cuenta"), distance, QStringLiteral("inicial:")}),
             QStringLiteral("@n-11.2b"));
    if (!mine_) {
        // default_ is a variable of the form and no field of the boat: aboutToShow() sets it from
        // the settings, and write() and afterSave() read it. In MiBarco, without the box, it stays
        // blank and never asks for a new default.
        defaultBox_ = &addCheck(default_, QStringLiteral("Embarcación por defecto al arrancar el sistema"),
                                QStringLiteral("X"));
        defaultBox_->keepsHistory = false;
    }
    // The club is the place the boat is moored at: shown by the place's name as it
    // is now, picked from the places or typed (a name no place has makes a club).
    addEntry(club_, QStringLiteral("Club de amarras:"), QStringLiteral("@s50"));
    // The entry edits the form's variable club_, so the boat field that follows from it has to be
    // declared here.
    writesInto(club_, {&BAR::CLUB});
    QPushButton* pickClub = ellipsisButton(QStringLiteral("Elegir el club entre los lugares"));
    addBeside(pickClub);
    connect(pickClub, &QPushButton::clicked, this, [this] { chooseClub(); });
    ui::FileRequest request;
    request.startFolder = QStringLiteral("bitacora/");
    if (mine_) {
        request.title = QStringLiteral("Seleccione el archivo con la foto de la embarcación");
        request.filters = {{"Archivos de imagen", "*.bmp"}, {"*.pcx", "*.pcx"}, {"*.jpg", "*.jpg"},
                           {"*.gif", "*.gif"}, {"*.*", "*.*"}};
    } else {
        request.title = QStringLiteral("Seleccione el archivo con la imagen de la embarcación");
        request.filters = {{"Archivos de imágenes", "*.bmp"}, {"JPG", "*.jpg"}, {"GIF", "*.gif"},
                           {"PCX", "*.pcx"}, {"*.*", "*.*"}};
    }
    // picture_ must exist by now, as it is handed over here. The control is remembered because
    // aboutToShow() may put a path into BAR::FOTO and has to load it again.
    picturePath_ = &boats::addPicturePath(*this, BAR::FOTO, QStringLiteral("Nombre del archivo de la foto:"), {}, {},
                                          *picture_, request);
    addEntry(BAR::HSACTUAL, mine_ ? QStringLiteral("Valor actual del cuenta horas:") : QStringLiteral("Hs. de uso actuales:"),
             QStringLiteral("@n10.2b"));
    addEntry(BAR::KMACTUALES,
             mine_ ? words({QStringLiteral("Valor actual del cuenta"), distance})
                   : words({QStringLiteral("Cuenta"), distance, QStringLiteral("actual:")}),
             mine_ ? QStringLiteral("@n13.2b") : QStringLiteral("@n-13.2b"));
}

// A column of groups on the tab, below its fields.
QVBoxLayout* BoatForm::addColumn(QWidget* tab)
{
    // Call it after the tab's fields are added: the holder becomes the next row of the current
    // page, and the lists put into the returned layout stand below what is already there.
    auto* holder = new QWidget(tab);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    currentPage()->addRow(holder);
    return column;
}

// Makes the new group the current page, so every entry added afterwards lands in it until the next
// addGroup(). Callers therefore need not keep the returned layout.
QFormLayout* BoatForm::addGroup(QGridLayout* grid, int row, int column, const QString& title)
{
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    grid->addWidget(box, row, column);
    setCurrentPage(form);
    return form;
}

void BoatForm::buildHullTab()
{
    addTab(QStringLiteral("Casco"));
    // Four groups in a grid of two by two; the grid is one single row of the tab's page.
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    currentPage()->addRow(holder);

    addGroup(grid, 0, 0, QString());
    ui::FieldControl& builder = addEntry(BAR::ASTILLERO, QStringLiteral("Fabricado por:"), QStringLiteral("@s30"));
    QPushButton* pickBuilder = ellipsisButton(QStringLiteral("Elegir el astillero entre los proveedores"));
    addBeside(pickBuilder);
    // The builder is a supplier's business name, or blank.
    ui::Lookup supplier;
    // The key is the supplier's name, so the boat holds the name itself and not a code. The entry
    // and its button exist already and are passed in, where addLookupRow() on the first tab makes
    // a row from its caption.
    supplier.value = &BAR::ASTILLERO;
    supplier.table = &PROVEEDOR;
    supplier.key = &PRV::PORNOMBRE;
    supplier.keyField = &PRV::RAZSOC;
    supplier.pickList = QStringLiteral("BrowseProveedores");
    supplier.control = &builder;
    supplier.button = pickBuilder;
    addLookup(std::move(supplier));
    addEntry(BAR::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"));
    addEntry(BAR::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"));
    addEntry(BAR::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"));
    addEntry(BAR::DESPLAZAMIENTO, QStringLiteral("Desplazamiento:"), QStringLiteral("@n-13.2b"));
    addBeside(unitLabel(QStringLiteral("toneladas")));

    addGroup(grid, 0, 1,
             (mine_ ? QStringLiteral("Valores expresados en ") : QStringLiteral("Valores en ")) + GLO::UNIDLONG.get());
    addEntry(BAR::ESLORA, QStringLiteral("Eslora:"), QStringLiteral("@n7.2b"));
    addEntry(BAR::MANGA, QStringLiteral("Manga:"), QStringLiteral("@n6.2b"));
    addEntry(BAR::PUNTAL, QStringLiteral("Puntal:"), QStringLiteral("@n6.2b"));
    addEntry(BAR::CALADO, QStringLiteral("Calado:"), QStringLiteral("@n5.2b"));
    addEntry(BAR::ALTURA, QStringLiteral("Altura:"), QStringLiteral("@n6.2b"));

    addGroup(grid, 1, 0, QString());
    addEntry(BAR::CAMAROTES, QStringLiteral("Camarotes:"), QStringLiteral("@n02b"));
    addEntry(BAR::BANOS, QStringLiteral("Baños:"), QStringLiteral("@n02b"));
    addEntry(BAR::CAMAS, QStringLiteral("Comodidades para dormir para:"), QStringLiteral("@n02b"));
    addEntry(BAR::CAPAGUA, QStringLiteral("Capacidad almacenamiento agua potable:"), QStringLiteral("@n-7.0b"));
    addBeside(unitLabel(GLO::UNIVOL.get()));

    addGroup(grid, 1, 1, QString());
    ui::FieldControl& engines = addEntry(BAR::CANMOTORES, QStringLiteral("Cantidad de motores:"), QStringLiteral("@n1.0b"));
    // Uses the lookup step only as the moment to react to a new count: true accepts whatever was
    // typed, and "Agregar Motor" follows the number at once.
    engines.lookup = [this] {
        applyEngineCount();
        return true;
    };
    addRadios(BAR::TIPOMOTOR, QStringLiteral("Tipo de propulsión principal "),
              {{"Interna", "I"}, {"Interna con pata (Sterndrive)", "P"}, {"Fuera de borda", "F"}, {"Vela", "V"}});
    addCheck(BAR::DOBLECOMAND, QStringLiteral("Posee doble comando"), QStringLiteral("X"));
    addEntry(BAR::CAPCOMBUS, QStringLiteral("Capacidad almacenamiento de combustible:"), QStringLiteral("@n-7.0b"));
    addBeside(unitLabel(GLO::UNIVOL.get()));
    // Rows 0 and 1 hold the groups; the empty row 2 takes the spare height and keeps them at the
    // top.
    grid->setRowStretch(2, 1);
}

// Puts a table's list into a titled box and returns the panel bare: the caller still has to
// declare its columns and range with the matching boats::setUp...List().
ui::ListPanel* BoatForm::addListGroup(QLayout* into, const QString& title, db::Table& table)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    auto* panel = new ui::ListPanel(table, box);
    panel->setMinimumHeight(150);
    layout->addWidget(panel);
    into->addWidget(box);
    // a component form reads the boat as typed so far
    ui::keepFormRecordAroundCalls(*panel, *this);
    lists_ << panel;
    return panel;
}

void BoatForm::buildPropulsionTab()
{
    QWidget* tab = addTab(QStringLiteral("Propulsión y equipos secundarios"));
    QVBoxLayout* column = addColumn(tab);
    engines_ = addListGroup(column, QStringLiteral("Motores"), MOTORES);
    // The same boat_ and zero_ stand in the conditions of installedEngines_, so that the list and
    // the count speak of the same engines. zero_ is never assigned after it is made.
    boats::setUpEngineList(*engines_, boat_, zero_);
    // Adding or removing an engine in the list can reach or leave the declared number, so the
    // button is judged again after each event.
    connect(engines_, &ui::ListPanel::listEvent, this, [this] { applyEngineCount(); });
    ui::ListPanel* secondary = addListGroup(
        column, QStringLiteral("Generadores-Aire Acondicionados y otos motores instalados"), MOTORSEC);
    boats::setUpSecondaryEngineList(*secondary, boat_, zero_, mine_);
    // Stands here, while the type entry on the first tab decides whether it shows. showSailArea()
    // uses the pointer without a test, so this tab must be built before a type is accepted.
    sailArea_ = &addEntry(BAR::SUPVELICA, QStringLiteral("Superficie vélica:"), QStringLiteral("@n-10.2b"));
}

void BoatForm::buildAccessoriesTab()
{
    QWidget* tab = addTab(QStringLiteral("Accesorios instalados"));
    addCheck(BAR::VHF, QStringLiteral("Posee VHF"), QStringLiteral("X"));
    addCheck(BAR::GPS, QStringLiteral("Posee GPS"), QStringLiteral("X"));
    addCheck(BAR::RADAR, QStringLiteral("Posee Radar"), QStringLiteral("X"));
    QVBoxLayout* column = addColumn(tab);
    ui::ListPanel* accessories =
        addListGroup(column, QStringLiteral("Accesorios instalados (Radares-Sonares-GPS-Radios-etc.)"), ACCESORIOS);
    boats::setUpAccessoryList(*accessories, boat_, zero_, mine_);
}

void BoatForm::buildEquipmentTab()
{
    QWidget* tab = addTab(QStringLiteral("Armamento"));
    addEntry(BAR::ELEMSEGU, QStringLiteral("Elementos de seguridad para la zona de:"), QStringLiteral("@s30"));
    addEntry(BAR::VTOELESEG, QStringLiteral("Vencimiento:"), QStringLiteral("@d06b"));
    QVBoxLayout* column = addColumn(tab);
    ui::ListPanel* equipment =
        addListGroup(column, QStringLiteral("Elementos del armamento de la embarcación"), EQUIPAMIENTO);
    boats::setUpEquipmentList(*equipment, boat_, zero_);
}

void BoatForm::buildNotesTab()
{
    QWidget* tab = addTab(QStringLiteral("Observaciones e imágenes"));
    currentPage()->addRow(new QLabel(mine_ ? QStringLiteral("Notas relacionadas a la embarcación:")
                                           : QStringLiteral("Notas relacionadas con la embarcación:")));
    ui::FieldControl& notes = addText(BAR::OBSERV, QString(), 5);
    // Maximum equal to minimum fixes the height of the notes, which leaves the spare room to the
    // attachments below.
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());
    auto* holder = new QWidget(tab);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    currentPage()->addRow(holder);
    auto* listColumn = new QVBoxLayout;
    // Only the list's column stretches; the preview beside it has a fixed size.
    row->addLayout(listColumn, 1);
    attachments_ = addListGroup(listColumn, QString(), FOTOS);
    boats::setUpAttachmentList(*attachments_, boat_, mine_);
    auto* side = new QVBoxLayout;
    attachmentPicture_ = new ui::ImageBox(holder);
    attachmentPicture_->setFixedSize(220, 165);
    side->addWidget(attachmentPicture_);
    if (mine_) {
        // Left without a caption here: showAttachment() sets the text and hides the button when
        // there is no file.
        openAttachment_ = new QPushButton(holder);
        openAttachment_->setAutoDefault(false);
        connect(openAttachment_, &QPushButton::clicked, this, [this] {
            // The path is read from the FOTOS buffer at the moment of the click, so it is that of
            // the row highlighted then.
            if (!FIB::FOTO.isEmpty())
                boats::openAttachment(this, FIB::FOTO.get());
        });
        side->addWidget(openAttachment_);
    }
    side->addStretch(1);
    row->addLayout(side);
    connect(attachments_, &ui::ListPanel::listEvent, this, [this] { showAttachment(); });
}

void BoatForm::aboutToShow()
{
    // The id comes first: edited_ is made from it, and the lists and the engine count are limited
    // by it when the form shows.
    boat_ = BAR::CODIDENT.get();
    edited_.emplace(context(), qint32(boat_.get()));
    FormWindow::aboutToShow();
    if (isChange() || mine_)
        setWindowTitle(QStringLiteral("Ficha del ") + BAR::NOMBRE.get());

    // A boat without a picture of its own shows its first attachment when that is a
    // picture; the path reaches the boat only if the user saves.
    if (BAR::FOTO.isEmpty() && !isInsert()) {
        // The buffer is changed behind the control's back, so load() has to show the new path in
        // it.
        BAR::FOTO = boats::firstAttachedPicture(boats::boatPictureOwner());
        picturePath_->load();
    }
    picture_->showFile(BAR::FOTO);
    // Remembered before any typing, as the value write() compares with. A new boat starts with a
    // blank club.
    clubShown_ = isInsert() ? QString() : boats::mooringClub();
    club_ = clubShown_;
    if (ui::FieldControl* club = control(club_))
        club->load();

    if (defaultBox_) {
        // Ticked only when the settings name this very boat: with 4 in GLO::NROINTERNO, boat 4
        // opens ticked and boat 5 does not. A new boat always starts unticked.
        default_ = GLO::NROINTERNO.get() == BAR::CODIDENT.get() && !isInsert() ? "X" : "";
        defaultBox_->load();
    }
    // Under insert the sail area stays until a type is picked.
    if (!isInsert()) {
        // The fetch is tested before CONVELAS is read: for a code without a type the sail area is
        // hidden, whatever the TIP buffer holds.
        TIP::CODINTERNO = BAR::TIPO.get();
        showSailArea(Access::TIPBARCO.TryFetch(TIP::PORCODINTERNO) == sys::Benign && TIP::CONVELAS == "SI");
    }
    // Before applyEngineCount(), which reads the engine list's read-only state to decide on its
    // button.
    for (ui::ListPanel* list : lists_)
        list->setReadOnly(isView());
    applyEngineCount();
    showAttachment();
    // Widens the window to at least 860 by 560 but never shrinks a larger one.
    resize(qMax(width(), 860), qMax(height(), 560));
}

// The places to pick the club from, positioned on the one typed.
void BoatForm::chooseClub()
{
    // Takes over what has been typed: club_ is needed to position the list, and loadControls() at
    // the end would otherwise overwrite the other entries with old values.
    storeControls();
    {
        // Lives only in this block. The name picked is copied into club_ before the block ends and
        // the places' former record comes back.
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        // The result of the fetch that follows is dropped on purpose: it only positions the list,
        // and the name typed may belong to no place.
        LUG::NOMBRE = club_.get();
        (void)Access::LUGARES.TryFetch(LUG::PORNOMBRE);
        // Asks the list for a choice. Unless it answers RequestCompleted, club_ keeps what was
        // typed.
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("BrowseLugares"));
        if (GLOBALRESPONSE == sys::RequestCompleted)
            club_ = LUG::NOMBRE.get().trimmed();
    }
    loadControls();
}

void BoatForm::showSailArea(bool shown)
{
    // Touches the control only; BAR::SUPVELICA keeps its value while hidden.
    sailArea_->setVisible(shown);
}

// "Agregar Motor" is off once the boat has as many installed engines as it
// declares; a count left at 0 limits nothing.
void BoatForm::applyEngineCount()
{
    // A list without an add button has nothing to switch.
    if (!engines_->insertButton())
        return;
    const db::Dec declared = BAR::CANMOTORES.get();
    // With 2 declared, the second installed engine turns the button off; with 0 declared it stays
    // on even at five. Engines with a removal date are not counted.
    const bool full = declared > db::Dec(0) && db::Dec(installedEngines_.count()) >= declared;
    // The read-only state is tested again here, since enabling by the count alone would bring the
    // button back under a view request.
    engines_->insertButton()->setEnabled(!engines_->isReadOnly() && !full);
}

void BoatForm::showAttachment()
{
    // With an empty list the buffer is not trusted to describe a row: a blank path goes to the
    // preview, and its empty caption hides the open button.
    const QString file = attachments_->list().isEmpty() ? QString() : FIB::FOTO.get();
    attachmentPicture_->showFile(file);
    if (openAttachment_) {
        const QString caption = boats::openButtonCaption(file);
        openAttachment_->setText(caption);
        openAttachment_->setVisible(!caption.isEmpty());
    }
}

bool BoatForm::validateForm()
{
    // The record's value rules are checked before anything is written.
    for (const db::FieldRule* rule : db::rulesOf(BARCOS)) {
        // Stops at the first rule that fails. A field with no control on this form blocks the save
        // as well, only without moving the focus.
        if (rule->passes())
            continue;
        Access::BARCOS.ValidateField(*rule->field);
        if (ui::FieldControl* c = control(*rule->field))
            focusControl(*c);   // on whichever tab it stands, in sight
        return false;
    }
    return true;
}

bool BoatForm::write()
{
    // Stays unset when the club was not touched, which differs from a blank one: emptying an entry
    // that opened with a name passes an empty string.
    std::optional<QString> club;
    if (club_.get().trimmed() != clubShown_)
        club = club_.get();
    return boats::saveBoat(
        {.isNew = isInsert(),
         .makeDefault = default_ == "X",
         .asRead = recordAsRead(),
         .read = versionAsRead(),
         .club = club});
}

// The test reads the boat's id from the BARCOS buffer, which must still hold the boat just saved.
void BoatForm::afterSave()
{
    // The default boat and, for the current boat from whichever form, the name
    // and picture every window reads of it.
    if (default_ == "X" || GLO::NROINTERNO.get() == BAR::CODIDENT.get())
        boats::makeBufferBoatCurrent();
}

bool BoatForm::canClose()
{
    // A new boat's components can be stored before the boat itself, so cancelling first asks about
    // them. If that is refused, the base class is not asked and the window stays open.
    return boats::mayCancelNewRecord(*this, boats::NewComponent::Boat, qint32(boat_.get()),
                                     QStringLiteral("Se cargaron motores, accesorios o repuestos para esta embarcación.|"
                                                    "¿Desea eliminarlos junto con la embarcación?"),
                                     QStringLiteral("Cancelar ingreso de embarcación"))
        && FormWindow::canClose();
}

// The settings' default boat, the mooring and the picture row, as saveBoat writes them.
[[maybe_unused]] const bool boatFormDerives = db::derivesIn({"MiBarco", "UpdateBarcos"}, boats::boatSaveDerivations());

} // namespace

void UpdateBarcos()
{
    ui::run<BoatForm>(false);
}

// The form of the current boat, one window at a time: a second start brings the
// open one to the front.
void MiBarco()
{
    // Clears any request left by an earlier call; the form's own is set only just before it runs.
    GLOBALREQUEST = 0;
    if (BoatForm* open = BoatForm::openMine()) {
        open->bringForward();
        // The caller learns that this call changed nothing, whatever happens later in the window
        // already open.
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // Without a current boat to open on, no window appears.
    if (!boats::openOnCurrentBoat())
        return;
    // Always a change: this form never adds a boat or opens one just for viewing.
    GLOBALREQUEST = sys::ChangeRecord;
    ui::run<BoatForm>(true);
}

KELN_PROCEDURE(UpdateBarcos)
KELN_PROCEDURE(MiBarco)
