// The on-board inventory of the current boat: what is stowed aboard, where, and
// which part of the register an item is a spare of; with its two printed listings.
#include "inventory_texts.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/list_window.h"

#include <QPushButton>

namespace {

enum Tab { Alphabetical, ByLocation };

class InventoryList : public ui::ListWindow {
public:
    explicit InventoryList(const QString& boatName) : ListWindow(QStringLiteral("BrowseInventario"), STOCK)
    {
        boat_ = GLO::NROINTERNO.get();
        boats::showsCurrentBoat(*this);
        setWindowTitle(QStringLiteral("Inventario del ") + boatName);

        ui::BrowseList& l = list();
        l.addJoin(SECTORES, SEC::PORCODINTERNO, {&STK::CODIDENTSECTO});
        l.addJoin(CENTINFO, CEN::PORTIPO, {&STK::TIPOGASTO});
        l.addJoin(PARTES, PAR::PORCODINTERNO, {&STK::CODIDENTPAR});
        l.addJoin(TIPOSPAR, TPA::PORNROINTTP, {&PAR::NROTIPPARTE});

        // Both tabs read only this boat's items. The alphabetical one goes along the
        // boat's own key (boat, then description), so that an item saved without a
        // description is listed too, where it can be changed or deleted.
        const auto thisBoat = [this](db::View& v) { v.addEquals(STK::CODIDENT, boat_); };
        ui::ListTab& alphabetical = l.addTab(QStringLiteral("Por orden alfabético"), &STK::PORBARCO);
        alphabetical.conditions = thisBoat;
        alphabetical.locator = ui::ListTab::Locator::Step;
        alphabetical.locatorField = &STK::DESCRIPCION;
        ui::ListTab& byLocation = l.addTab(QStringLiteral("Por Ubicación"), &STK::PORBARCOSOLO);
        byLocation.conditions = thisBoat;
        byLocation.thenBy = {&SEC::DESCRIPCION};
        byLocation.locator = ui::ListTab::Locator::Step;
        byLocation.locatorField = &SEC::DESCRIPCION;

        l.addColumn(STK::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 190);
        l.addColumn(SEC::DESCRIPCION, QStringLiteral("Descripción del sector"), QStringLiteral("@s30"), 100);
        l.addHeaderGroup(QStringLiteral("Ubicación"), 1, 1);
        // as wide as the form's entry: a thousand of something aboard still shows
        l.addColumn(STK::CANTIDAD, QStringLiteral("Cant."), QStringLiteral("@n10.2"), 40).right();
        l.addComputed(QStringLiteral("Pieza/Parte asociada"), QStringLiteral("@s80"), 200,
                      [] { return plan::partInList(plan::sparePartOfJoin()); });
        l.addColumn(STK::NROINTSTOCK, QString(), QStringLiteral("@n-14"), 0);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateInventario"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Eliminar"));
        // each tab prints its own listing
        print_ = addButton(QStringLiteral("&Imprimir"), [this] { printListing(); });
        setCloseButton(QStringLiteral("Cerrar"));
        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) { updatePrintTip(tab); });
        updatePrintTip(Alphabetical);
        resize(980, 420);
    }

private:
    QString listing()
    {
        return list().currentTab() == ByLocation ? QStringLiteral("PrintInventarioxSec")
                                                 : QStringLiteral("PrintInventarioAlfa");
    }

    void updatePrintTip(int tab)
    {
        print_->setToolTip(tab == ByLocation ? QStringLiteral("Imprime el inventario por ubicación")
                                             : QStringLiteral("Imprime el inventario por orden alfabético"));
    }

    void printListing()
    {
        GLOBALREQUEST = 0;
        ui::callProcedure(listing());
        list().refresh();
    }

    db::Long boat_;
    QPushButton* print_ = nullptr;
};

} // namespace

void BrowseInventario()
{
    // the items are the current boat's: without one there is nothing to keep
    QString boatName;
    {
        const db::KeptFile kept(Access::BARCOS);
        if (!boats::openOnCurrentBoat())
            return;
        boatName = BAR::NOMBRE.get().trimmed();
    }
    ui::run<InventoryList>(boatName);
}

KELN_PROCEDURE(BrowseInventario)
