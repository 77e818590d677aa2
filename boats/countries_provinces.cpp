// The countries and, for each, its provinces or states: where places lie, and the
// province and country of suppliers and crew members.
#include "catalogue_windows.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

class ProvinceList : public ui::ListWindow {
public:
    ProvinceList() : ListWindow(QStringLiteral("BrowseProvincias"), PROVINCIAS)
    {
        setWindowTitle(QStringLiteral("Lista de provincias / estados"));
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Por Nombre"), &EST::PORNOMBRE);
        l.setEntryLocator(0, EST::NOMBRE);
        l.addTab(QStringLiteral("Por País"), &EST::PORPAIS);
        // a chosen province comes back with its country in the countries' buffer
        l.addJoin(PAISES, PAI::PORCODIGO, {&EST::CODIDPAIS});
        // names as long as their records keep them shown whole, not ended with "…"
        l.addColumn(EST::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s40"), 200);
        l.addColumn(PAI::NOMBRE, QStringLiteral("País"), QStringLiteral("@s40"), 200);
        setSelectButton(QStringLiteral("Seleccionar"));
        setFormButtons(QStringLiteral("UpdateProvincias"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

// The country of a province is chosen only with the button: its id is not shown.
class ProvinceForm : public ui::FormWindow {
public:
    ProvinceForm() : FormWindow(QStringLiteral("UpdateProvincias"), PROVINCIAS)
    {
        setTitles(QStringLiteral("Alta de provincias/estados"), QStringLiteral("Cambiar provincias/estados"));
        addEntry(EST::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s40"),
                 QStringLiteral("Ingrese el nombre de la provincia o estado"));
        ui::Lookup country;
        country.value = &EST::CODIDPAIS;
        country.table = &PAISES;
        country.key = &PAI::PORCODIGO;
        country.keyField = &PAI::CODIDPAIS;
        country.pickList = QStringLiteral("BrowsePaises");
        country.describe = [] { return PAI::NOMBRE.get(); };
        addLookupRow(QStringLiteral("País:"), QStringLiteral("Abre ventana de países definidos"), country);
        setOkIcon();
    }
};

const boats::CatalogueList countryList{
    .procedure = "BrowsePaises",
    .title = "Paises",
    .table = &PAISES,
    .order = &PAI::PORNOMBRE,
    .description = &PAI::NOMBRE,
    .header = "País",
    .id = &PAI::CODIDPAIS,
    .select = "Seleccionar",
    .form = "UpdatePaises",
    .insert = "Agregar",
    .change = "Cambiar",
    .remove = "Eliminar",
    .close = "Cerrar",
    .picture = "@s40",
    .width = 160,
    .locatorTip = "Tipee las primeras letras para posicionarse rápidamente",
};

const boats::CatalogueForm countryForm{
    .procedure = "UpdatePaises",
    .table = &PAISES,
    .insertTitle = "Alta de paises",
    .changeTitle = "Cambiar país",
    .description = &PAI::NOMBRE,
    .prompt = "País:",
    .picture = "@s40",
    .tip = "Ingrese el nombre del país",
    .okAsIcon = true,
    .enterMovesFocus = false,
};

} // namespace

void BrowseProvincias() { ui::run<ProvinceList>(); }
void UpdateProvincias() { ui::run<ProvinceForm>(); }
void BrowsePaises() { ui::run<boats::CatalogueListWindow>(countryList); }
void UpdatePaises() { ui::run<boats::CatalogueFormWindow>(countryForm); }

KELN_PROCEDURE(BrowseProvincias)
KELN_PROCEDURE(UpdateProvincias)
KELN_PROCEDURE(BrowsePaises)
KELN_PROCEDURE(UpdatePaises)
