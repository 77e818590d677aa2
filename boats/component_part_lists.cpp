/*
 * Sets up four lists of installed parts on panels supplied by the caller. Each function first has
 * partsOf set the order, the joined class and the conditions, then adds the visible columns, then
 * the id columns of no width. Those with a form also say which owner ids a new part gets, and
 * these must match the list's conditions or the new part would not appear in it. The owner ids are
 * held by reference, so the caller's variables must outlive the panel.
 */
#include "component_part_lists.h"

#include "data/dictionary.h"
#include "platform/ui/list_panel.h"

namespace boats {
namespace {

// Shared picture of the hidden id columns.
const QString ids = QStringLiteral("@n-14");

// The installed parts whose `link` holds the component's id (never those of id 0,
// which belong to no such component).
void partsOf(ui::ListPanel& panel, db::Key& key, db::Long& link, const db::Long& component, bool noLeg)
{
    // Static because the conditions use them after this function has returned.
    static const db::Long none;
    static const db::Long one{1};
    ui::BrowseList& l = panel.list();
    l.setOrder(&key);
    l.addJoin(TIPOSPAR, TPA::PORNROINTTP, {&PAR::NROTIPPARTE});
    // `link` and `component` are captured by reference, so the view is tied to the variables
    // themselves and not to the ids they held at set-up.
    l.setConditions([&link, &component, noLeg](db::View& v) {
        v.addEquals(link, component);
        // Makes the list empty while the owner has no id: with component 0, the link would have to
        // be 0 and at least 1 at once. With component 12 this condition changes nothing.
        v.addAtLeast(link, one);
        // A part on a leg carries the engine's id as well, as setUpLegPartList writes both. A part
        // with engine 4 and leg 9 would thus show among the engine's own parts without this
        // condition.
        if (noLeg)
            v.addEquals(PAR::CODIDENTPAT, none);
        // An uninstall date of 0 means the part is still installed.
        v.addEquals(PAR::FECBAJA, none);
    });
}

void carryIds(ui::BrowseList& l)
{
    l.addColumn(PAR::CODIDENTPAR, QString(), ids, 0);
    l.addColumn(PAR::CODIDENTMOT, QString(), ids, 0);
    l.addColumn(PAR::CODIDENTPAT, QString(), ids, 0);
    l.addColumn(PAR::NROTIPPARTE, QString(), ids, 0);
}

} // namespace

void setUpEnginePartList(ui::ListPanel& panel, const db::Long& engine)
{
    // The only list that passes true: it leaves out the parts on the engine's legs.
    partsOf(panel, PAR::PORMOTOR, PAR::CODIDENTMOT, engine, true);
    ui::BrowseList& l = panel.list();
    l.addColumn(TPA::DESCRIPCION, QStringLiteral("Accesorio"), QStringLiteral("@s50"), 150);
    l.addColumn(PAR::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
    l.addColumn(PAR::NROSERIE, QStringLiteral("Nro. de  Serie"), QStringLiteral("@s30"), 100);
    l.addColumn(PAR::FECINSTALA, QStringLiteral("Instalado el"), QStringLiteral("@d06"), 45);
    carryIds(l);
    panel.setForm(QStringLiteral("UpdatePartes"), QStringLiteral("Agregar"), QStringLiteral("Ver/Cambiar"),
                  QStringLiteral("Eliminar"));
    // The id is read when a part is added, not here, so an engine that gets its id after set-up is
    // still handled.
    panel.setNewRecordValues([&engine] { PAR::CODIDENTMOT = engine.get(); });
}

void setUpHighlightedLegPartList(ui::ListPanel& panel, const db::Long& leg)
{
    // The same selection as on the leg form, but with no setForm call and so no values for new
    // records.
    partsOf(panel, PAR::PORPATA, PAR::CODIDENTPAT, leg, false);
    ui::BrowseList& l = panel.list();
    l.addColumn(TPA::DESCRIPCION, QStringLiteral("Accesorio"), QStringLiteral("@s50"), 150);
    l.addColumn(PAR::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
    l.addColumn(PAR::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 80);
    l.addColumn(PAR::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 100);
    carryIds(l);
}

void setUpLegPartList(ui::ListPanel& panel, const db::Long& leg, const db::Long& engine)
{
    partsOf(panel, PAR::PORPATA, PAR::CODIDENTPAT, leg, false);
    ui::BrowseList& l = panel.list();
    l.addColumn(TPA::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 170);
    l.addColumn(PAR::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 90);
    l.addColumn(PAR::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 90);
    carryIds(l);
    l.addDetailText(QStringLiteral("Observaciones:"), PAR::OBSERV, 3);
    panel.setForm(QStringLiteral("UpdatePartes"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Eliminar"));
    // Both ids are needed: the leg puts the part in this list, and the engine's id links it to the
    // engine while the leg's id keeps it out of the engine's own list.
    panel.setNewRecordValues([&leg, &engine] {
        PAR::CODIDENTPAT = leg.get();
        PAR::CODIDENTMOT = engine.get();
    });
}

void setUpSecondaryEnginePartList(ui::ListPanel& panel, const db::Long& engine)
{
    // No leg condition is needed here, because the rows are chosen by CODIDENTSEC alone.
    partsOf(panel, PAR::PORMOTORSEC, PAR::CODIDENTSEC, engine, false);
    ui::BrowseList& l = panel.list();
    l.addColumn(TPA::DESCRIPCION, QStringLiteral("Descripción de la parte"), QStringLiteral("@s50"), 150);
    l.addColumn(PAR::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
    l.addColumn(PAR::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 100);
    l.addColumn(PAR::FECINSTALA, QStringLiteral("Instalado el"), QStringLiteral("@d06"), 45);
    carryIds(l);
    // carryIds leaves out the secondary engine's id, so this list adds it itself.
    l.addColumn(PAR::CODIDENTSEC, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdatePartes"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Eliminar"));
    panel.setNewRecordValues([&engine] { PAR::CODIDENTSEC = engine.get(); });
    panel.setStandardKeys(true);
}

} // namespace boats
