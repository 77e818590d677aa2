// The parts and spares of every boat, with what each is a spare of and the boat
// it is on: the parts list of the menu (and the part lookup of the works, plan,
// inventory and expenses windows), whose buttons open the part card, and the parts
// pick list of the expenses and cost listings, which offers only the installed
// parts on its first tab and whose buttons open the part form. One family, declared
// per member. Their titles name no boat: the lists are not one boat's.
#include "current_boat.h"
#include "part_owner_lines.h"

#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

struct PartsList {
    const char* procedure;
    const char* title;
    const char* form;           // of "Agregar", "Cambiar" and "Borrar"
    bool installedOnAll;        // "Todas" leaves out the parts removed
};

constexpr int listOwnerLineWidth = 100;

class PartsListWindow : public ui::ListWindow {
public:
    explicit PartsListWindow(const PartsList& d) : ListWindow(QString::fromLatin1(d.procedure), PARTES)
    {
        setWindowTitle(QString::fromUtf8(d.title));
        boats::showsCurrentBoat(*this);
        ui::BrowseList& l = list();
        // The class is read with each part, so that "Todas" comes in the order of
        // the class descriptions (a part of no class first), then as added.
        l.addJoin(TIPOSPAR, TPA::PORNROINTTP, {&PAR::NROTIPPARTE});
        ui::ListTab& all = l.addTab(QStringLiteral("Todas"), nullptr);
        all.thenBy = {&TPA::DESCRIPCION};
        if (d.installedOnAll)
            all.conditions = [this](db::View& v) { v.addEquals(PAR::FECBAJA, zero_); };
        addOwnerTab(QStringLiteral("Del Motor"), PAR::PORMOTOR, PAR::CODIDENTMOT);
        addOwnerTab(QStringLiteral("De la pata"), PAR::PORPATA, PAR::CODIDENTPAT);
        addOwnerTab(QStringLiteral("De otros motores"), PAR::PORMOTORSEC, PAR::CODIDENTSEC);

        l.addComputed(QStringLiteral("Descripción de la pieza"), QStringLiteral("@s50"), 180, [] {
            return TPA::NROTIPPARTE.get() == 0 ? QStringLiteral("N/A") : TPA::DESCRIPCION.get();
        });
        l.addColumn(PAR::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
        l.addColumn(PAR::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 80);
        l.addColumn(PAR::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 110);
        // carried, not shown: the owner lines and the ids
        l.addComputed(QString(), QStringLiteral("@s100"), 0, [] { return boats::partOwnerLines(listOwnerLineWidth).engine; });
        l.addComputed(QString(), QStringLiteral("@s100"), 0, [] { return boats::partOwnerLines(listOwnerLineWidth).leg; });
        for (db::Long* id : {&PAR::CODIDENTMOT, &PAR::CODIDENTSEC, &PAR::CODIDENTPAT, &PAR::NROTIPPARTE})
            l.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);
        // each part's boat: the list is every boat's
        l.addComputed(QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90,
                      [] { return boats::boatName(boats::partBoat()); });

        // The highlighted part's owners, read as it is highlighted with every record
        // buffer kept: an open form beside the list keeps the records it edits.
        l.addDetail(QStringLiteral("Datos del motor:"), [] { return boats::partOwnerLines(listOwnerLineWidth).engine; });
        l.addDetail(QStringLiteral("Datos de la pata:"), [] { return boats::partOwnerLines(listOwnerLineWidth).leg; });

        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
        setFormButtons(QString::fromLatin1(d.form), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Borrar"));
        resize(760, 460);
    }

private:
    // The parts that have an owner of that kind, along its id.
    void addOwnerTab(const QString& caption, db::Key& key, db::Long& link)
    {
        ui::ListTab& tab = list().addTab(caption, &key);
        tab.conditions = [this, &link](db::View& v) { v.addBetween(link, one_, highest_); };
        tab.locator = ui::ListTab::Locator::Step;
        tab.locatorField = &link;
    }

    db::Long zero_;
    db::Long one_{1};
    db::Long highest_{999999999};
};

const PartsList partsList{
    .procedure = "BrowsePartes",
    .title = "Repuestos y partes inventariadas",
    .form = "Partes:Ficha",
    .installedOnAll = false,
};

const PartsList pickList{
    .procedure = "SelectPartes",
    .title = "Piezas inventariadas",
    .form = "UpdatePartes",
    .installedOnAll = true,
};

} // namespace

void BrowsePartes() { ui::run<PartsListWindow>(partsList); }
void SelectPartes() { ui::run<PartsListWindow>(pickList); }

KELN_PROCEDURE(BrowsePartes)
KELN_PROCEDURE(SelectPartes)
