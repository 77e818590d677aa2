// The maintenance types under which the tasks are grouped for the cost listings.
#include "catalogue_windows.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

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

} // namespace

void BrowseTiposMante() { ui::run<boats::CatalogueListWindow>(browse); }
void SelectTipoMant() { ui::run<boats::CatalogueListWindow>(pickList); }
void UpdateTipoMant() { ui::run<boats::CatalogueFormWindow>(form); }

KELN_PROCEDURE(BrowseTiposMante)
KELN_PROCEDURE(SelectTipoMant)
KELN_PROCEDURE(UpdateTipoMant)
