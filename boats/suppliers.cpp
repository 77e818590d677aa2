// The suppliers and contractors shared by all boats. Other records name a supplier
// by its business name, copied when it is chosen: the name is one supplier's only,
// a new one is carried to the records that name it, and one named cannot go (the
// relations in data/relations.cpp).
#include "province_link.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

// Nothing reads this constant: it exists so that the rule is declared as the program starts. The
// rule describes what the accepted step of the province lookup does in SupplierForm, so the two
// have to change together.
[[maybe_unused]] const bool countryOfProvince =
    db::derives({"UpdateProveedor"}, PRV::PAIS, {&PRV::PROVINCIA},
                "the supplier's country, its province's as the province is chosen");

class SupplierList : public ui::ListWindow {
public:
    SupplierList() : ListWindow(QStringLiteral("BrowseProveedores"), PROVEEDOR)
    {
        setWindowTitle(QStringLiteral("Lista de proveedores"));
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Por Razón Social"), &PRV::PORNOMBRE);
        // The first argument is the tab's number, counted from 0 in the order of the addTab calls:
        // 0 is the business name, 1 the trade. A tab inserted before them would shift both
        // numbers.
        l.setEntryLocator(0, PRV::RAZSOC,
                          QStringLiteral("Tipee las primeras letras de la razón social para un rápido posicionamiento"));
        l.addTab(QStringLiteral("Por rubro"), &PRV::PORRUBRO);
        l.setEntryLocator(1, PRV::ACTIVIDAD);
        l.addColumn(PRV::RAZSOC, QStringLiteral("Razón Social"), QStringLiteral("@s30"), 140);
        l.addColumn(PRV::ACTIVIDAD, QStringLiteral("Rubro"), QStringLiteral("@s40"), 160);
        // carried, not shown
        l.addColumn(PRV::TELEFONOS, QStringLiteral("Teléfonos"), QStringLiteral("@s25"), 0);
        l.addColumn(PRV::LOCALIDAD, QStringLiteral("Localidad"), QStringLiteral("@s50"), 0);
        l.addColumn(PRV::EMAIL, QStringLiteral("e-mail"), QStringLiteral("@s40"), 0);
        l.addColumn(PRV::PROVINCIA, QStringLiteral("Provincia"), QStringLiteral("@s40"), 0);
        l.addColumn(PRV::PAIS, QStringLiteral("Pais"), QStringLiteral("@s40"), 0);
        l.addColumn(PRV::CODPOSTAL, QStringLiteral("Cod Postal"), QStringLiteral("@s20"), 0);
        l.addColumn(PRV::CONTACTOS, QStringLiteral("Contactos"), QStringLiteral("@s50"), 0);
        l.addColumn(PRV::OBSERVACIONES, QStringLiteral("Observaciones"), QStringLiteral("@s255"), 0);
        l.addColumn(PRV::DOMICILIO, QString(), QStringLiteral("@s50"), 0);
        l.addColumn(PRV::CODIDENTPROV, QString(), QStringLiteral("@n-14"), 0);

        // the highlighted supplier, below the list
        l.addDetailGroup(QString());
        // The details show the highlighted supplier's fields, and each of them is also among the
        // columns of no width above. A detail added here should get its column there as well.
        l.addDetail(QStringLiteral("Te:"), PRV::TELEFONOS, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("e-mail:"), PRV::EMAIL, QStringLiteral("@s40"));
        l.addDetailGroup(QStringLiteral("Contacto:"), false);
        l.addDetail(QString(), PRV::CONTACTOS, QStringLiteral("@s50"));
        l.addDetailGroup(QString(), false);
        l.addDetailText(QStringLiteral("Observaciones:"), PRV::OBSERVACIONES, 3);
        l.addDetailGroup(QStringLiteral("Domicilio"));
        l.addDetail(QString(), PRV::DOMICILIO, QStringLiteral("@s50"));
        l.addDetail(QString(), PRV::LOCALIDAD, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("Código Postal:"), PRV::CODPOSTAL, QStringLiteral("@s20"));
        l.addDetail(QString(), PRV::PROVINCIA, QStringLiteral("@s40"));
        l.addDetail(QString(), PRV::PAIS, QStringLiteral("@s40"));

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateProveedor"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
        resize(640, 520);
    }
};

// The fields are plain entries except for the province and its country, which the lookup at the
// end of the constructor ties together.
class SupplierForm : public ui::FormWindow {
public:
    SupplierForm() : FormWindow(QStringLiteral("UpdateProveedor"), PROVEEDOR)
    {
        setTitles(QStringLiteral("Agregar proveedor"), QStringLiteral("Cambiar datos de proveedores"));
        addTab(QStringLiteral("Datos Generales"));
        // Thirty characters, the same as the supplier entry of the secondary engine form, which
        // holds a copy of this name. A longer name here would not fit there.
        addEntry(PRV::RAZSOC, QStringLiteral("Razón Social:"), QStringLiteral("@s30"));
        addEntry(PRV::DOMICILIO, QStringLiteral("Domicilio:"), QStringLiteral("@s50"));
        addEntry(PRV::LOCALIDAD, QStringLiteral("Localidad:"), QStringLiteral("@s50"));
        ui::FieldControl& province = addEntry(PRV::PROVINCIA, QStringLiteral("Provincia:"), QStringLiteral("@s40"));
        ui::FieldControl& country = addEntry(PRV::PAIS, QStringLiteral("País:"), QStringLiteral("@s40"));
        // The user never types the country: the province lookup writes it, and an entry of its own
        // could contradict the province.
        country.readOnly = true;
        country.keepsHistory = false;
        addEntry(PRV::TELEFONOS, QStringLiteral("Teléfonos:"), QStringLiteral("@s50"));
        addEntry(PRV::CODPOSTAL, QStringLiteral("Código Postal:"), QStringLiteral("@s20"));
        addEntry(PRV::EMAIL, QStringLiteral("e-mail:"), QStringLiteral("@s40"));
        addEntry(PRV::ACTIVIDAD, QStringLiteral("Actividad:"), QStringLiteral("@s40"));
        addEntry(PRV::CONTACTOS, QStringLiteral("Contactos:"), QStringLiteral("@s50"));
        addTab(QStringLiteral("Notas"));
        addText(PRV::OBSERVACIONES, QString(), 12);

        // The province is named, not coded, by its name and its country's: one not
        // in the provinces, or one of a name several countries have, opens their
        // list, and the country follows the province typed or chosen here. A
        // province left as shown leaves both as stored.
        ui::Lookup lookup;
        lookup.value = &PRV::PROVINCIA;
        lookup.table = &PROVINCIAS;
        lookup.key = &EST::PORNOMBRE;
        lookup.keyField = &EST::NOMBRE;
        // Takes the place of a plain search by name: the country already in the record tells apart
        // provinces that share a name.
        lookup.find = [] { return boats::findProvince(PRV::PROVINCIA.get(), PRV::PAIS.get()); };
        lookup.pickList = QStringLiteral("BrowseProvincias");
        lookup.control = &province;
        // The capture refers to the control that addEntry returned, not to the constructor's local
        // name for it, so it stays good after the constructor ends for as long as the form keeps
        // the control.
        lookup.accepted = [&country](bool found) {
            // Cleared before anything is looked up, so an unknown province, or one whose country
            // cannot be fetched, leaves the country empty and not that of the previous province.
            PRV::PAIS.clear();
            if (found) {
                // Relies on the accepted province being in the EST buffer. Its country code
                // becomes the search key: a province with code 3 fetches country 3, and that
                // country's name is what the supplier stores.
                PAI::CODIDPAIS = EST::CODIDPAIS;
                if (Access::PAISES.TryFetch(PAI::PORCODIGO) == sys::Benign)
                    PRV::PAIS = PAI::NOMBRE.get();
            }
            // The assignments above change only the record buffer. The control has to be reloaded
            // to show them, also when the country has just been emptied.
            country.load();
        };
        // The lookup is moved from here, so every member must be set before this line.
        addLookup(std::move(lookup));
        setOkIcon();
    }
};

} // namespace

void BrowseProveedores() { ui::run<SupplierList>(); }
void UpdateProveedor() { ui::run<SupplierForm>(); }

// The secondary engine form opens the supplier list through the string BrowseProveedores, and the
// list opens its form through UpdateProveedor. Renaming either function means changing those
// strings too.
KELN_PROCEDURE(BrowseProveedores)
KELN_PROCEDURE(UpdateProveedor)
