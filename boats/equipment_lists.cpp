// The current boat's equipment ("elementos del armamento"): the list by
// description, by place on board and of the items taken off the boat, from which
// they are added, changed, deleted, printed and their files seen (also called to
// choose one); and the pick list that the works and expenses windows call.
#include "component_lists.h"
#include "current_boat.h"
#include "edited_boat.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace {

class EquipmentList : public boats::ComponentList {
public:
    EquipmentList()
        : ComponentList(QStringLiteral("BrowseEquipamientos"), EQUIPAMIENTO,
                        {QStringLiteral("UpdateEquipamiento"), QStringLiteral("PrintEquipamiento"),
                         QStringLiteral("Ver fotos/imágenes "), QStringLiteral("VerFotosEquipamiento"), &EQU::CODIDENT})
    {
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Elementos de armamento del "), boat_.get()));

        ui::BrowseList& l = list();
        const auto installed = [this](db::View& v) {
            v.addEquals(EQU::CODIDENT, boat_);
            v.addEquals(EQU::FECBAJA, zero_);
        };
        ui::ListTab& byDescription = l.addTab(QStringLiteral("Por Tipo"), &EQU::PORBARCOSOLO);
        byDescription.conditions = installed;
        byDescription.thenBy = {&EQU::DESCRIPCION};
        ui::ListTab& byPlace = l.addTab(QStringLiteral("Por Ubicación"), &EQU::PORBARCOSOLO);
        byPlace.conditions = installed;
        byPlace.thenBy = {&SEC::DESCRIPCION};
        // by description, an item taken off twice under one name latest first
        ui::ListTab& gone = l.addTab(QStringLiteral("Desinstalados"), &EQU::PORBARCO);
        gone.conditions = [this](db::View& v) {
            v.addEquals(EQU::CODIDENT, boat_);
            v.addAtLeast(EQU::FECBAJA, one_);
        };
        gone.thenBy = {&EQU::FECBAJA};
        gone.thenByDescending = {&EQU::FECBAJA};
        gone.locator = ui::ListTab::Locator::Step;
        gone.locatorField = &EQU::DESCRIPCION;
        l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&EQU::NROINTTIPACC});
        l.addJoin(SECTORES, SEC::PORCODINTERNO, {&EQU::CODIDENTSECTO});

        l.addColumn(EQU::DESCRIPCION, QStringLiteral("Descripción del equipamiento"), QStringLiteral("@s50"), 200);
        l.addComputed(QStringLiteral("Descripción del sector"), QStringLiteral("@s30"), 120,
                      [] { return boats::placeOnBoard(EQU::FECBAJA.get(), SEC::DESCRIPCION.get()); });
        l.addColumn(EQU::CODIDENTSECTO, QStringLiteral("Código"), QStringLiteral("@n6b"), 0);
        l.addColumn(EQU::CODIDENTEQUIP, QStringLiteral("Cod Ident Equip"), QStringLiteral("@n-14"), 0);
        l.addHeaderGroup(QStringLiteral("Ubicación"), 1, 1);

        // the highlighted item, below the list
        l.addDetailGroup(QString());
        l.addDetailText(QStringLiteral("Observaciones:"), EQU::OBSERV, 3);
        l.addDetailGroup(QString());
        l.addDetail(QStringLiteral("Proveedor:"), EQU::PROVEEDOR, QStringLiteral("@s30"));
        l.addDetail(QStringLiteral("Fecha de instalación:"), EQU::FECINSTALA, QStringLiteral("@d06b"));
        l.addDetail(QStringLiteral("Valor:"), EQU::PRECIO, QStringLiteral("@N$-15.2B"));

        addButtons();
        resize(720, 520);
    }
};

// The pick list: the installed items by description, or every item by place on
// board (an item taken off shows the sector it was last in).
class EquipmentPickList : public ui::ListWindow {
public:
    EquipmentPickList() : ListWindow(QStringLiteral("SelectEquipamientos"), EQUIPAMIENTO)
    {
        // the boat of the record its caller shows, else the current boat
        boat_ = boats::boatOfPickLists();
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Elementos del armamento del "), boat_.get()));

        ui::BrowseList& l = list();
        ui::ListTab& alphabetical = l.addTab(QStringLiteral("Por orden alfabético"), &EQU::PORBARCOSOLO);
        alphabetical.conditions = [this](db::View& v) {
            v.addEquals(EQU::CODIDENT, boat_);
            v.addEquals(EQU::FECBAJA, zero_);
        };
        alphabetical.thenBy = {&EQU::DESCRIPCION};
        ui::ListTab& byPlace = l.addTab(QStringLiteral("Por ubicación"), &EQU::PORBARCOSOLO);
        byPlace.conditions = [this](db::View& v) { v.addEquals(EQU::CODIDENT, boat_); };
        byPlace.thenBy = {&SEC::DESCRIPCION};
        l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&EQU::NROINTTIPACC});
        l.addJoin(SECTORES, SEC::PORCODINTERNO, {&EQU::CODIDENTSECTO});

        l.addColumn(EQU::DESCRIPCION, QStringLiteral("Descripción del armamento"), QStringLiteral("@s40"), 160);
        l.addColumn(SEC::DESCRIPCION, QStringLiteral("Descripción del sector"), QStringLiteral("@s30"), 120);
        l.addColumn(EQU::FECINSTALA, QStringLiteral("Instalado"), QStringLiteral("@d06b"), 40);
        l.addColumn(EQU::PRECIO, QStringLiteral("Precio"), QStringLiteral("@n-15.2"), 60).right();
        l.addColumn(EQU::CODIDENTSECTO, QStringLiteral("Código"), QStringLiteral("@n6"), 0);
        l.addColumn(EQU::CODIDENTEQUIP, QString(), QStringLiteral("@n-14"), 0);
        l.addHeaderGroup(QStringLiteral("Ubicación"), 1, 1);
        l.addDetail(QStringLiteral("Proveedor:"), EQU::PROVEEDOR, QStringLiteral("@s30"));

        setSelectButton(QStringLiteral("Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
        resize(640, 420);
    }

private:
    db::Long boat_;
    db::Long zero_;
};

} // namespace

// The list of the current boat: with none there is nothing to list.
void BrowseEquipamientos() { boats::runOnCurrentBoat<EquipmentList>(); }

void SelectEquipamientos() { ui::run<EquipmentPickList>(); }

KELN_PROCEDURE(BrowseEquipamientos)
KELN_PROCEDURE(SelectEquipamientos)
