/*
 * Sets up the lists of a boat form, one function for each kind of thing a boat holds. They all
 * take the same path: fix the order and the conditions through rowsOfTheBoat, add any joins, add
 * the columns, then name the form and the values a new record starts with. The callbacks given to
 * the panel and its list refer to the caller's `boat` and, for the conditions, `none`, so those
 * fields must live for as long as the callbacks can be called. The same boat field drives both the
 * filter and the new records, which keeps a row added from a list inside that list.
 */
#include "boat_lists.h"

#include "data/dictionary.h"
#include "platform/ui/list_panel.h"

namespace boats {
namespace {

// Shared by the id columns, which have no heading and width 0: they are carried with the row
// rather than read by the user.
const QString ids = QStringLiteral("@n-14");

// The rows of one boat that are installed, in the order of the list's key.
void rowsOfTheBoat(ui::BrowseList& l, db::Key& key, db::Long& link, db::Long* uninstalled, const db::Long& boat,
                   const db::Long& none)
{
    l.setOrder(&key);
    // The pointer is copied because the parameter ends with this call, while the references reach
    // through to the caller's own fields.
    l.setConditions([&link, uninstalled, &boat, &none](db::View& v) {
        v.addEquals(link, boat);
        // Null for a list whose rows have no uninstall date. Otherwise, with `none` holding 0, a
        // row whose date is 0 stays and one with a date set is left out.
        if (uninstalled)
            v.addEquals(*uninstalled, none);
    });
}

} // namespace

void setUpEngineList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none)
{
    ui::BrowseList& l = panel.list();
    rowsOfTheBoat(l, MOT::PORBARCO, MOT::CODIDENT, &MOT::FECBAJA, boat, none);
    l.setStepLocator(MOT::NROMOTOR);
    l.addColumn(MOT::NROMOTOR, QStringLiteral("Nro."), QStringLiteral("@n1.0"), 20).right();
    l.addColumn(MOT::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 100);
    l.addColumn(MOT::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 100);
    l.addColumn(MOT::FECFABRIC, QStringLiteral("Año"), QStringLiteral("@n04b"), 30);
    l.addColumn(MOT::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 120);
    l.addColumn(MOT::HP, QStringLiteral("Potencia"), QStringLiteral("@n6.0"), 40);
    l.addColumn(MOT::CODIDENTMOT, QString(), ids, 0);
    l.addColumn(MOT::CODIDENT, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdateMotores"), QStringLiteral("Agregar Motor"), QStringLiteral("Ver/Cambiar"),
                  QStringLiteral("Eliminar"));
    // The id is read when the callback runs, not when it is set, so a new engine goes to the boat
    // held in the field at that moment.
    panel.setNewRecordValues([&boat] { MOT::CODIDENT = boat.get(); });
}

// `mine` only swaps two columns of width 0: the power comes fifth and the location sixth for the
// current boat, the other way round otherwise. The serial number is seventh in both cases, so
// later positions do not move.
void setUpSecondaryEngineList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none, bool mine)
{
    ui::BrowseList& l = panel.list();
    rowsOfTheBoat(l, MTS::POREMBARCACION, MTS::CODIDENT, &MTS::FECBAJA, boat, none);
    // Within the boat, rows follow the description of their class. That field belongs to TIPOSACC,
    // so this order depends on the join to it below.
    l.mainTab().thenBy = {&TIA::DESCRIPCION};
    l.setStepLocator(MTS::NROINTTIPACC);
    l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&MTS::NROINTTIPACC});
    l.addJoin(SECTORES, SEC::PORCODINTERNO, {&MTS::CODIDENTSECTO});
    l.addColumn(TIA::DESCRIPCION, QStringLiteral("Clase"), QStringLiteral("@s50"), 170);
    l.addColumn(MTS::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 100);
    l.addColumn(MTS::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 100);
    l.addColumn(MTS::FECFABRIC, QStringLiteral("Año"), QStringLiteral("@n04b"), 30);
    // carried, not shown
    if (mine)
        l.addColumn(MTS::HP, QStringLiteral("Potencia"), QStringLiteral("@n6.0"), 0);
    l.addColumn(SEC::DESCRIPCION, QStringLiteral("Ubicación"), QStringLiteral("@s30"), 0);
    if (!mine)
        l.addColumn(MTS::HP, QStringLiteral("Potencia"), QStringLiteral("@n6.0"), 0);
    l.addColumn(MTS::NROSERIE, QStringLiteral("Nro. de Serie"), QStringLiteral("@s30"), 0);
    l.addColumn(MTS::TIPOCOMB, QStringLiteral("Combustible"), QStringLiteral("@s1"), 0);
    l.addColumn(MTS::CODIDENTSEC, QString(), ids, 0);
    l.addColumn(MTS::CODIDENT, QString(), ids, 0);
    l.addColumn(TIA::NROINTTIPACC, QString(), ids, 0);
    l.addColumn(SEC::CODIDENTSECTO, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdateMotorSec"), QStringLiteral("Agregar"), QStringLiteral("&Cambiar"),
                  QStringLiteral("Eliminar"));
    panel.setNewRecordValues([&boat] { MTS::CODIDENT = boat.get(); });
}

// `mine` adds the installation date as the fifth column. The ids after it then start at the sixth
// position instead of the fifth, which matters to code that addresses columns by number.
void setUpAccessoryList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none, bool mine)
{
    ui::BrowseList& l = panel.list();
    rowsOfTheBoat(l, ACC::POREMBARCACION, ACC::CODIDENT, &ACC::FECBAJA, boat, none);
    l.mainTab().thenBy = {&TIA::DESCRIPCION};
    l.setStepLocator(ACC::CODIDENT);
    l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&ACC::NROINTTIPACC});
    l.addJoin(SECTORES, SEC::PORCODINTERNO, {&ACC::CODIDENTSECTO});
    l.addColumn(TIA::DESCRIPCION, QStringLiteral("Accesorio"), QStringLiteral("@s50"), 200);
    l.addColumn(ACC::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 100);
    l.addColumn(ACC::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 100);
    l.addColumn(SEC::DESCRIPCION, QStringLiteral("Ubicación"), QStringLiteral("@s30"), 0);
    if (mine)
        l.addColumn(ACC::FECINSTALA, QStringLiteral("Instalado el"), QStringLiteral("@d06"), 0);
    l.addColumn(ACC::CODIDENTACC, QString(), ids, 0);
    l.addColumn(ACC::CODIDENT, QString(), ids, 0);
    l.addColumn(TIA::NROINTTIPACC, QString(), ids, 0);
    l.addColumn(SEC::CODIDENTSECTO, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdateAccesorios"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Eliminar"));
    panel.setNewRecordValues([&boat] { ACC::CODIDENT = boat.get(); });
}

void setUpEquipmentList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none)
{
    ui::BrowseList& l = panel.list();
    rowsOfTheBoat(l, EQU::PORBARCO, EQU::CODIDENT, &EQU::FECBAJA, boat, none);
    l.setStepLocator(EQU::DESCRIPCION);
    l.addJoin(SECTORES, SEC::PORCODINTERNO, {&EQU::CODIDENTSECTO});
    l.addColumn(EQU::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 220);
    l.addColumn(SEC::DESCRIPCION, QStringLiteral("Ubicación"), QStringLiteral("@s30"), 120);
    l.addColumn(EQU::CODIDENTEQUIP, QString(), ids, 0);
    l.addColumn(EQU::CODIDENT, QString(), ids, 0);
    l.addColumn(SEC::CODIDENTSECTO, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdateEquipamiento"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Eliminar"));
    panel.setNewRecordValues([&boat] { EQU::CODIDENT = boat.get(); });
}

// Every attachment that carries the boat's id: its own, and those of its engines,
// legs and parts and the picture rows of its components.
void setUpAttachmentList(ui::ListPanel& panel, const db::Long& boat, bool mine)
{
    ui::BrowseList& l = panel.list();
    // No uninstall date is passed, so the boat's id is the one condition. The last argument just
    // fills the `none` parameter, which is not read when the pointer is null.
    rowsOfTheBoat(l, FIB::PORBARCO, FIB::CODIDENT, nullptr, boat, boat);
    l.setStepLocator(FIB::CODIDENT);
    // The two headings differ only in the spaces around the slash.
    l.addColumn(FIB::NOTAS, mine ? QStringLiteral("Fotos/Imágenes") : QStringLiteral("Fotos / Imágenes"),
                QStringLiteral("@s255"), 200);
    l.addColumn(FIB::FOTO, QStringLiteral("Foto"), QStringLiteral("@s255"), 0);
    l.addColumn(FIB::CODIDENT, QString(), ids, 0);
    panel.setForm(QStringLiteral("UpdateFotosdelBarco"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                  QStringLiteral("Borrar"));
    panel.setNewRecordValues([&boat] { FIB::CODIDENT = boat.get(); });
}

} // namespace boats
