// The current boat's accessories: the list by class, by place on board and of those
// taken off the boat (latest first), from which they are added, changed, deleted,
// printed and their files seen; and the pick list of the installed ones that the
// works and expenses windows call.
#include "component_lists.h"
#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace {

class AccessoryList : public boats::ComponentList {
public:
    AccessoryList()
        : ComponentList(QStringLiteral("BrowseAccesorios"), ACCESORIOS,
                        {QStringLiteral("UpdateAccesorios"), QStringLiteral("PrintAccesorios"),
                         QStringLiteral("Ver fotos e imagenes"), QStringLiteral("VerFotosAccesorios"), &ACC::CODIDENT})
    {
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Lista de accesorios del "), boat_.get()));

        ui::BrowseList& l = list();
        const auto installed = [this](db::View& v) {
            v.addEquals(ACC::CODIDENT, boat_);
            v.addEquals(ACC::FECBAJA, zero_);
        };
        // after the boat: by class name, by sector, by uninstall date latest first
        ui::ListTab& byClass = l.addTab(QStringLiteral("Por Accesorio"), &ACC::POREMBARCACION);
        byClass.conditions = installed;
        byClass.thenBy = {&TIA::DESCRIPCION};
        ui::ListTab& byPlace = l.addTab(QStringLiteral("Por Ubicación"), &ACC::POREMBARCACION);
        byPlace.conditions = installed;
        byPlace.thenBy = {&SEC::DESCRIPCION};
        ui::ListTab& gone = l.addTab(QStringLiteral("Accesorios desinstalados"), &ACC::POREMBARCACION);
        gone.conditions = [this](db::View& v) {
            v.addEquals(ACC::CODIDENT, boat_);
            v.addAtLeast(ACC::FECBAJA, one_);
        };
        gone.thenBy = {&ACC::FECBAJA};
        gone.thenByDescending = {&ACC::FECBAJA};
        l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&ACC::NROINTTIPACC});
        l.addJoin(SECTORES, SEC::PORCODINTERNO, {&ACC::CODIDENTSECTO});

        l.addColumn(TIA::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 160);
        l.addColumn(ACC::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
        l.addColumn(ACC::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 80);
        l.addComputed(QStringLiteral("Descripción del sector"), QStringLiteral("@s30"), 120,
                      [] { return boats::placeOnBoard(ACC::FECBAJA.get(), SEC::DESCRIPCION.get()); });
        l.addColumn(ACC::CODIDENTSECTO, QStringLiteral("Código"), QStringLiteral("@n6b"), 0);
        l.addColumn(ACC::CODIDENTACC, QString(), QStringLiteral("@n-14"), 0);
        l.addHeaderGroup(QStringLiteral("Tipo de Accesorio"), 0, 0);
        l.addHeaderGroup(QStringLiteral("Ubicación"), 3, 3);

        // the highlighted accessory, below the list
        l.addDetailGroup(QString());
        l.addDetail(QStringLiteral("Proveedor:"), ACC::FABRICANTE, QStringLiteral("@s30"));
        l.addDetail(QStringLiteral("Fecha de instalación:"), ACC::FECINSTALA, QStringLiteral("@d06b"));
        l.addDetail(QStringLiteral("Valor:"), ACC::PRECIO, QStringLiteral("@N$-15.2b"));
        l.addDetail(QStringLiteral("Nro. de serie:"), ACC::NROSERIE, QStringLiteral("@s30"));
        l.addDetailGroup(QString());
        l.addDetailText(QStringLiteral("Observaciones:"), ACC::OBSERV, 3);

        addButtons();
        resize(760, 520);
    }
};

} // namespace

// The list of the current boat: with none there is nothing to list.
void BrowseAccesorios() { boats::runOnCurrentBoat<AccessoryList>(); }

KELN_PROCEDURE(BrowseAccesorios)
