// The form of one generator or secondary engine of a boat, with its parts, its
// maintenance plan and its picture on tabs of their own.
#include "attachments.h"
#include "component_part_lists.h"
#include "edited_boat.h"
#include "new_record_cancel.h"
#include "picture_path.h"
#include "plan_list.h"

#include "data/dictionary.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

// The constructor builds the tabs and controls before any engine is known. What depends on the
// record waits for aboutToShow: the engine's id, its boat, the plan's component and the view-only
// state. Saving and closing go through the overrides below, and each of them ends in the base
// class's own method.
class SecondaryEngineForm : public ui::FormWindow {
public:
    SecondaryEngineForm();

protected:
    void aboutToShow() override;
    bool write() override;
    bool canClose() override;

private:
    void buildGeneralTab();

    // Empty until aboutToShow, because the boat is read from the engine's record. It is a member
    // so that the declaration lasts while the form is open and covers the sector list opened from
    // it.
    std::optional<boats::EditedBoat> edited_;
    // Handed to the part list in the constructor but given its value only in aboutToShow, which
    // then refreshes the list. canClose uses this copy, not the id in the record buffer.
    db::Long engine_;   // the engine's id, the range of its parts
    ui::ImageBox* picture_;
    ui::FieldControl* picturePath_ = nullptr;
    ui::ListPanel* parts_ = nullptr;
    boats::PlanList* plan_ = nullptr;
};

// Each page is filled through currentPage(), so the rows of a tab must be added after its own
// addTab and before the next one.
SecondaryEngineForm::SecondaryEngineForm()
    : FormWindow(QStringLiteral("UpdateMotorSec"), MOTORSEC), picture_(new ui::ImageBox)
{
    setTitles(QStringLiteral("Agregar motores ó equipos secundarios"),
              QStringLiteral("Cambiar motores ó equipos secundarios"));
    buildGeneralTab();

    addTab(QStringLiteral("Partes"));
    parts_ = new ui::ListPanel(PARTES);
    parts_->setMinimumHeight(160);
    currentPage()->addRow(parts_);
    ui::keepFormRecordAroundCalls(*parts_, *this);
    // No engine id has been set at this point, so this only ties the list to engine_. The rows
    // wait for the refresh in aboutToShow.
    boats::setUpSecondaryEnginePartList(*parts_, engine_);

    QWidget* tab = addTab(QStringLiteral("Programa de mantenimiento"));
    plan_ = new boats::PlanList(boats::PlanHost::SecondaryEngine, tab);
    currentPage()->addRow(plan_);
    ui::keepFormRecordAroundCalls(*plan_, *this);

    tab = addTab(QStringLiteral("Foto del motor"));
    // The image box is made without a parent in the initializer list. From here the tab owns and
    // deletes it.
    picture_->setParent(tab);
    picture_->setFixedSize(480, 360);
    currentPage()->addRow(picture_);
    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione el archivo de imagen del motor");
    request.startFolder = QStringLiteral("bitacora/");
    request.filters = {{"*.bmp", "*.bmp"}, {"*.jpg", "*.jpg"}, {"*.pcx", "*.pcx"}, {"*.gif", "*.gif"},
                       {"Todos los objetos", "*.*"}};
    // The path control keeps the image box and the file request it is given here. Its address is
    // saved because aboutToShow needs both the control and the box to show the stored picture.
    picturePath_ = &boats::addPicturePath(*this, MTS::FOTO, QStringLiteral("Archivo de imagen asociado:"), {}, {},
                                          *picture_, request);
    setEnterMovesFocus(true);
}

void SecondaryEngineForm::buildGeneralTab()
{
    addTab(QStringLiteral("Datos generales"));

    // The supplier is named, as the register spells it; a name it lacks opens its list.
    QPushButton* pickSupplier = ellipsisButton(QStringLiteral("Abre ventana de proveedores"));
    ui::FieldControl& supplier = addEntry(MTS::FABRICANTE, QStringLiteral("Proveedor:"), QStringLiteral("@s30"));
    addBeside(pickSupplier);
    ui::Lookup lookup;
    // The engine stores the supplier's business name itself, not a number, so value and keyField
    // are both name fields. The class and sector lookups further down store numbers instead.
    lookup.value = &MTS::FABRICANTE;
    lookup.table = &PROVEEDOR;
    lookup.key = &PRV::PORNOMBRE;
    lookup.keyField = &PRV::RAZSOC;
    lookup.pickList = QStringLiteral("BrowseProveedores");
    lookup.control = &supplier;
    lookup.button = pickSupplier;
    addLookup(std::move(lookup));

    addEntry(MTS::MARCA, QStringLiteral("Marca:"), QStringLiteral("@s20"));
    // Acts on the entry added after it, so it has to stand between the two that share a row: here
    // the model goes beside the brand.
    putNextBeside();
    addEntry(MTS::MODELO, QStringLiteral("Modelo:"), QStringLiteral("@s20"));
    addEntry(MTS::FECFABRIC, QStringLiteral("Año:"), QStringLiteral("@n04b"));
    putNextBeside();
    addEntry(MTS::HP, QStringLiteral("Potencia:"), QStringLiteral("@n6.0b"));
    putNextBeside();
    addEntry(MTS::NROSERIE, QStringLiteral("Nro. de Serie:"), QStringLiteral("@s30"));
    // The record holds the letter, not the caption: choosing Diesel stores D. The engine list has
    // its own table of the same four letters, so a fuel added here must be added there too, or no
    // button will be marked for it.
    addRadios(MTS::TIPOCOMB, QStringLiteral("Tipo de Combustible"),
              {{"Nafta", "N"}, {"Diesel", "D"}, {"Eléctrico", "E"}, {"Gas", "G"}});
    addEntry(MTS::ACEITE, QStringLiteral("Aceite utilizado:"), QStringLiteral("@s20"));
    addEntry(MTS::FECINSTALA, QStringLiteral("Instalado el:"), QStringLiteral("@d06b"));
    putNextBeside();
    addEntry(MTS::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2b"));
    addEntry(MTS::HORASINICIO, QStringLiteral("Horas de uso al instalarlo:"), QStringLiteral("@n-10.2b"));
    putNextBeside();
    addEntry(MTS::HSACTUAL, QStringLiteral("Hrs. de uso actuales:"), QStringLiteral("@n-10.2b"));

    // The class is named by its description, read by its number on every refresh:
    // the class buffer may hold another class by then.
    ui::Lookup engineClass;
    engineClass.value = &MTS::NROINTTIPACC;
    engineClass.table = &TIPOSACC;
    engineClass.key = &TIA::PORNROINTTIPACC;
    engineClass.keyField = &TIA::NROINTTIPACC;
    engineClass.pickList = QStringLiteral("BrowseTiposAcc");
    engineClass.describe = [] { return boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())); };
    ui::Lookup& classRow = addLookupRow(QStringLiteral("Clase de Motor:"),
                                        QStringLiteral("Abre ventana de clases de accesorios"), std::move(engineClass));
    // Room for about fifty characters of the present font: at an average of 6 pixels each, that
    // makes 300. The width is worked out once and does not follow a later change of font.
    classRow.description->setMinimumWidth(classRow.description->fontMetrics().averageCharWidth() * 50);

    // the sectors of the engine's own boat (the form declares it as it opens)
    ui::Lookup sector;
    sector.value = &MTS::CODIDENTSECTO;
    sector.table = &SECTORES;
    sector.key = &SEC::PORCODINTERNO;
    sector.keyField = &SEC::CODIDENTSECTO;
    sector.pickList = QStringLiteral("SelectSectores");
    sector.describe = [] { return SEC::DESCRIPCION.get(); };
    addLookupRow(QStringLiteral("Ubicación:"), QStringLiteral("Abre ventana de sectores definidos"), std::move(sector));

    ui::FieldControl& notes = addText(MTS::OBSERV, QStringLiteral("Observaciones:"), 3);
    // With the maximum height equal to the minimum, the notes box keeps its size when the form is
    // stretched.
    notes.widget()->setMaximumHeight(notes.widget()->minimumHeight());
    addEntry(MTS::FECBAJA, QStringLiteral("Desinstalado el:"), QStringLiteral("@d06b"));
}

void SecondaryEngineForm::aboutToShow()
{
    engine_ = MTS::CODIDENTSEC.get();
    // emplace would first destroy an earlier declaration if the form were shown again, so there is
    // one at most. It comes before the base class's aboutToShow, so the boat is declared by the
    // time that runs.
    edited_.emplace(context(), qint32(MTS::CODIDENT.get()));
    FormWindow::aboutToShow();

    boats::showPictureAsOpened(MTS::FOTO, boats::secondaryEnginePictureOwner(), *picturePath_, *picture_);

    // The plan gets a function, not a number, so the engine's id is read from the record buffer
    // whenever the plan asks for it.
    plan_->setComponent([] { return boats::PlanComponent{.secondaryEngine = qint32(MTS::CODIDENTSEC.get())}; });
    parts_->setReadOnly(isView());
    plan_->setReadOnly(isView());
    // engine_ was set at the top of this method, and the rows shown must be those of that engine.
    parts_->list().refresh();
    // wide enough for the plan's columns
    resize(qMax(width(), 960), height());
}

// The picture row the save keeps in step with the picture (savePictureRow).
[[maybe_unused]] const bool secondaryEnginePictureRow =
    db::derivesIn({"UpdateMotorSec"}, boats::pictureRowCopies(MTS::FOTO, {&MTS::NROINTTIPACC}));

// The picture row and the engine are written together: a refused write leaves
// neither.
bool SecondaryEngineForm::write()
{
    // The lambda names FormWindow::write explicitly: a plain write() would come back to this
    // override and never end. The result of the joint write is what the form reports as its own.
    return boats::writeWithPictureRow(Access::MOTORSEC, boats::secondaryEnginePictureOwner(), MTS::FOTO,
                                      [this] { return FormWindow::write(); });
}

bool SecondaryEngineForm::canClose()
{
    // The new record question comes first, and the base class is asked only if that one allows
    // closing. A refusal there keeps the form open without any further question.
    return boats::mayCancelNewRecord(*this, boats::NewComponent::SecondaryEngine, qint32(engine_.get()),
                                     QStringLiteral("Se cargaron repuestos para este motor secundario.|"
                                                    "¿Desea eliminarlos junto con el motor?"),
                                     QStringLiteral("Cancelar ingreso de motor secundario"))
        && FormWindow::canClose();
}

} // namespace

void UpdateMotorSec() { ui::run<SecondaryEngineForm>(); }

// The engine list opens this form through the string UpdateMotorSec, so a new name for the
// function needs the same change in that string, which the compiler does not check.
KELN_PROCEDURE(UpdateMotorSec)
