// The part classes: what each part or spare is.
#include "catalogue_windows.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// `form` is text and must stay the name of the form procedure below, just as the part forms name
// "BrowseTiposPar" in text as the pick list of their class row.
const boats::CatalogueList list{
    .procedure = "BrowseTiposPar",
    .title = "Piezas y repuestos",
    .table = &TIPOSPAR,
    .order = &TPA::PORDESCRITPA,
    .description = &TPA::DESCRIPCION,
    .header = "Descripción",
    .id = &TPA::NROTIPPARTE,
    .select = "&Seleccionar",
    .form = "UpdateTiposPar",
    .insert = "Agregar",
    .change = "Cambiar",
    .remove = "Eliminar",
    .close = "Cerrar",
};

// The description takes the picture "@s50" here, and the parts lists show the same field with that
// picture, so a change of one calls for the other.
const boats::CatalogueForm form{
    .procedure = "UpdateTiposPar",
    .table = &TIPOSPAR,
    .insertTitle = "Alta de clases de piezas",
    .changeTitle = "Cambiar clases de piezas",
    .description = &TPA::DESCRIPCION,
    .prompt = "Descripcion:",
    .picture = "@s50",
    .tip = "Ingrese la descripción",
};

} // namespace

void BrowseTiposPar() { ui::run<boats::CatalogueListWindow>(list); }
void UpdateTiposPar() { ui::run<boats::CatalogueFormWindow>(form); }

KELN_PROCEDURE(BrowseTiposPar)
KELN_PROCEDURE(UpdateTiposPar)
