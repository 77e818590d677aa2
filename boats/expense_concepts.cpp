// The concepts under which money spent on the boats is classed. Concept 1 is fuel:
// it comes with the data, and the voyage statistics and cost listings charge the
// fuel of the legs to it, so the list never lets it be changed or deleted.
#include "catalogue_windows.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/derived_values.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace {

constexpr int fuelConcept = 1;

const boats::CatalogueList conceptList{
    .procedure = "BrowseCenInfo",
    .title = "Conceptos de gastos y obligaciones",
    .table = &CENTINFO,
    .order = &CEN::PORDESCRIGAS,
    .description = &CEN::DESCRIPCION,
    .header = "Descripción",
    .id = &CEN::TIPO,
    .select = "Seleccionar",
    .form = "UpdateCentInfo",
    .insert = "Agregar",
    .change = "Cambiar",
    .remove = "Eliminar",
    .close = "Cerrar",
    .picture = "@s30",
    .width = 120,
};

class ConceptList : public boats::CatalogueListWindow {
public:
    ConceptList() : CatalogueListWindow(conceptList) {}

    void callForm(int request) override
    {
        if ((request == sys::ChangeRecord || request == sys::DeleteRecord) && this->request() != sys::ViewRecord) {
            list().loadSelection();
            if (!list().isEmpty() && CEN::TIPO == fuelConcept) {
                const QString fuel = QStringLiteral("El gasto de combustible viene precargado en el sistema|");
                sys::notify(fuel + (request == sys::ChangeRecord ? QStringLiteral("No se lo puede cambiar !")
                                                                 : QStringLiteral("No se lo puede eliminar !")));
                return;
            }
        }
        CatalogueListWindow::callForm(request);
    }
};

const boats::CatalogueForm conceptForm{
    .procedure = "UpdateCentInfo",
    .table = &CENTINFO,
    .insertTitle = "Agregar concepto de gasto",
    .changeTitle = "Cambiar concepto de gasto",
    .description = &CEN::DESCRIPCION,
    .prompt = "Descripción:",
    .picture = "@s30",
    .tip = "Ingrese la descripción del tipo de gasto",
};

[[maybe_unused]] const bool shortName =
    db::derives({"UpdateCentInfo"}, CEN::ABREVIATURA, {&CEN::DESCRIPCION},
                "the short name: the description cut to its width");

class ConceptForm : public boats::CatalogueFormWindow {
public:
    ConceptForm() : CatalogueFormWindow(conceptForm) {}

protected:
    bool write() override
    {
        // the short name the listings print: the description cut to its width, as a
        // name is stored (folded)
        CEN::ABREVIATURA = db::foldedName(CEN::DESCRIPCION.get());
        return CatalogueFormWindow::write();
    }
};

} // namespace

void BrowseCenInfo() { ui::run<ConceptList>(); }
void UpdateCentInfo() { ui::run<ConceptForm>(); }

KELN_PROCEDURE(BrowseCenInfo)
KELN_PROCEDURE(UpdateCentInfo)
