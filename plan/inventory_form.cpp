// The form of one item of the on-board inventory: what it is, how many there are,
// its expense class, where it is stowed and, for a spare, the part it replaces.
#include "inventory_texts.h"

#include "boats/current_boat.h"
#include "boats/edited_boat.h"
#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include <optional>

namespace {

const boats::CurrentBoatRecord newItem{
    "UpdateInventario", STOCK, STK::CODIDENT,
    "an item is added to the inventory of the current boat, the only boat its list shows"};

class InventoryForm : public ui::FormWindow {
public:
    InventoryForm() : FormWindow(QStringLiteral("UpdateInventario"), STOCK)
    {
        addEntry(STK::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese el elemento de inventario"));

        // Class, place and part are each optional: 0 is none, and an id its table no
        // longer holds opens the table's list for another choice.
        ui::Lookup klass;
        klass.value = &STK::TIPOGASTO;
        klass.table = &CENTINFO;
        klass.key = &CEN::PORTIPO;
        klass.keyField = &CEN::TIPO;
        klass.pickList = QStringLiteral("BrowseCenInfo");
        klass.describe = [] { return CEN::DESCRIPCION.get(); };
        describedAs(addLookupRow(QStringLiteral("Clase:"), QStringLiteral("Abre ventana de clases de gastos definidas"),
                                 std::move(klass)),
                    QStringLiteral("Clase de gastos relacionada"));

        addEntry(STK::CANTIDAD, QStringLiteral("Cantidad:"), QStringLiteral("@n10.2b"),
                 QStringLiteral("Ingrese la cantidad de unidades inventariadas"));

        ui::Lookup sector;
        sector.value = &STK::CODIDENTSECTO;
        sector.table = &SECTORES;
        sector.key = &SEC::PORCODINTERNO;
        sector.keyField = &SEC::CODIDENTSECTO;
        sector.pickList = QStringLiteral("SelectSectores");
        sector.describe = [] { return SEC::DESCRIPCION.get(); };
        describedAs(addLookupRow(QStringLiteral("Ubicación:"), QStringLiteral("Abre la ventana de sectores definidos"),
                                 std::move(sector)),
                    QStringLiteral("Sector de la embarcación"));

        auto* spare = new QGroupBox(QStringLiteral("Si es un repuesto, puede indicar el nro. de pieza relacionada"));
        auto* spareRows = new QFormLayout(spare);
        currentPage()->addRow(spare);
        QFormLayout* page = currentPage();
        setCurrentPage(spareRows);
        ui::Lookup part;
        part.value = &STK::CODIDENTPAR;
        part.table = &PARTES;
        part.key = &PAR::PORCODINTERNO;
        part.keyField = &PAR::CODIDENTPAR;
        part.pickList = QStringLiteral("BrowsePartes");
        part.describe = [] { return plan::partInForm(plan::sparePartInBuffer()); };
        QLabel* partText = describedAs(
            addLookupRow(QStringLiteral("Pieza:"), QStringLiteral("Abre la ventana de piezas/partes definidas"),
                         std::move(part)),
            QStringLiteral("Descripción de la pieza/parte relacionada"));
        // the serial number last: a long description wraps rather than hide it
        partText->setWordWrap(true);
        setCurrentPage(page);
    }

protected:
    // A stored item keeps its boat: the title names it, and the sectors offered are
    // its boat's.
    void primeFields() override { newItem.putInNewRecord(); }

    void aboutToShow() override
    {
        const qint64 boat = STK::CODIDENT.get();
        setTitles(boats::titleNamingBoat(QStringLiteral("Ingreso de elemento de inventario del "), boat),
                  boats::titleNamingBoat(QStringLiteral("Modificar elemento de inventario del "), boat));
        edited_.emplace(context(), qint32(boat));
        FormWindow::aboutToShow();
    }

private:
    std::optional<boats::EditedBoat> edited_;

    static QLabel* describedAs(ui::Lookup& lookup, const QString& tip)
    {
        lookup.description->setToolTip(tip);
        return lookup.description;
    }
};

} // namespace

void UpdateInventario() { ui::run<InventoryForm>(); }

KELN_PROCEDURE(UpdateInventario)
