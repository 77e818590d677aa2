// The accessory classes: the kinds of accessories, equipment and secondary engines.
#include "catalogue_windows.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// The text in `.form` matches `.procedure` in the form description below and the function name at
// the end, and the accessory class row looks this list up as "BrowseTiposAcc", so renaming either
// procedure has to cover each place its name is written.
const boats::CatalogueList list{
    .procedure = "BrowseTiposAcc",
    .title = "Clases de accesorios ",
    .table = &TIPOSACC,
    .order = &TIA::PORDESCRTIA,
    .description = &TIA::DESCRIPCION,
    .header = "Descripción de los accesorios",
    .id = &TIA::NROINTTIPACC,
    .select = "&Seleccionar",
    .form = "UpdateTiposAcc",
    .insert = "&Agregar",
    .change = "&Cambiar",
    .remove = "&Eliminar",
    .close = "Cerrar",
};

// The description is the one field entered here; the class number that the list uses as `.id` has
// no entry.
const boats::CatalogueForm form{
    .procedure = "UpdateTiposAcc",
    .table = &TIPOSACC,
    .insertTitle = "Agregar clases de accesorios",
    .changeTitle = "Cambiar clases de accesorios",
    .description = &TIA::DESCRIPCION,
    .prompt = "Descripción:",
    .picture = "@s50",
    .tip = "Ingrese la descripción del tipo de accesorio",
};

} // namespace

void BrowseTiposAcc() { ui::run<boats::CatalogueListWindow>(list); }
void UpdateTiposAcc() { ui::run<boats::CatalogueFormWindow>(form); }

KELN_PROCEDURE(BrowseTiposAcc)
KELN_PROCEDURE(UpdateTiposAcc)
