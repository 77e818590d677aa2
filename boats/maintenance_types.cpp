// The maintenance types under which the tasks are grouped for the cost listings,
// and the expense concepts each type is tied to: the cost listings by maintenance
// type count an expense or a work only through such a tie.
#include "catalogue_windows.h"
#include "concept_links.h"
#include "new_record_cancel.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const boats::CatalogueList browse{
    .procedure = "BrowseTiposMante",
    .title = "Tipos de tareas de mantenimiento",
    .table = &TIPOMANT,
    .order = &TPM::PORDESCRITM,
    .description = &TPM::DESCRIPCION,
    .header = "Descripción",
    .id = &TPM::NROINTTIMAN,
    .select = "&Seleccionar",
    .form = "UpdateTipoMant",
    .insert = "Agregar",
    .change = "Cambiar",
    .remove = "Eliminar",
    .close = "Cerrar",
};

// The pick list of the task forms: in the file's record order, without a locator
// and without add, change or delete.
const boats::CatalogueList pickList{
    .procedure = "SelectTipoMant",
    .title = "Tipos de tareas de mantenimiento",
    .table = &TIPOMANT,
    .order = nullptr,
    .description = &TPM::DESCRIPCION,
    .header = "Descripción",
    .id = &TPM::NROINTTIMAN,
    .select = "&Seleccionar",
    .form = nullptr,
    .insert = nullptr,
    .change = nullptr,
    .remove = nullptr,
    .close = "Cerrar",
    .stepLocator = false,
};

const boats::CatalogueForm form{
    .procedure = "UpdateTipoMant",
    .table = &TIPOMANT,
    .insertTitle = "Agregar tipo de mantenimiento",
    .changeTitle = "Cambiar tipo de mantenimiento",
    .description = &TPM::DESCRIPCION,
    .prompt = "Descripción:",
    .picture = "@s50",
    .tip = "Ingrese la descripción del tipo de tarea de mantenimiento",
    .okAsIcon = true,
};

// The type's name, and the concepts it is tied to, tied and untied from here (a new
// type can be tied before its OK). A type with ties cannot be deleted; a new type
// cancelled takes the ties made meanwhile with it, all in one transaction.
class MaintenanceTypeForm : public boats::CatalogueFormWindow {
public:
    MaintenanceTypeForm() : CatalogueFormWindow(form)
    {
        auto* frame = new QGroupBox(QStringLiteral("Relacionar con los siguientes conceptos de gastos"));
        auto* inside = new QVBoxLayout(frame);
        concepts_ = new boats::ConceptLinkList(boats::ConceptLinkOwner::MaintenanceType, frame);
        concepts_->setMinimumHeight(140);
        inside->addWidget(concepts_);
        currentPage()->addRow(frame);
        ui::keepFormRecordAroundCalls(*concepts_, *this);
    }

protected:
    void aboutToShow() override
    {
        CatalogueFormWindow::aboutToShow();
        concepts_->setOwner(qint32(TPM::NROINTTIMAN.get()));
        concepts_->setReadOnly(isView());
    }

    bool canClose() override
    {
        return boats::mayCancelNewRecord(*this, boats::NewComponent::MaintenanceType, qint32(TPM::NROINTTIMAN.get()),
                                         QStringLiteral("Se vincularon conceptos de gastos a este tipo de mantenimiento.|"
                                                        "¿Desea eliminar los vínculos junto con el tipo de mantenimiento?"),
                                         QStringLiteral("Cancelar ingreso de tipo de mantenimiento"))
            && CatalogueFormWindow::canClose();
    }

private:
    boats::ConceptLinkList* concepts_ = nullptr;
};

} // namespace

void BrowseTiposMante() { ui::run<boats::CatalogueListWindow>(browse); }
void SelectTipoMant() { ui::run<boats::CatalogueListWindow>(pickList); }
void UpdateTipoMant() { ui::run<MaintenanceTypeForm>(); }

KELN_PROCEDURE(BrowseTiposMante)
KELN_PROCEDURE(SelectTipoMant)
KELN_PROCEDURE(UpdateTipoMant)
