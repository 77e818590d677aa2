/*
 * Builds form rows whose value can be chosen from a catalogue. Each function fills a `ui::Lookup`
 * with the bound field, the table, its key and the name of the pick-list procedure, then hands it
 * to the form. The supplier is a text the user can type, while class and sector are numbers shown
 * through a `describe` function.
 */
#include "accessory_form_parts.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"

#include <QLabel>
#include <QPushButton>

namespace boats {

SupplierRow addSupplierByName(ui::FormWindow& form, db::String& supplier, const QString& prompt,
                              const QString& buttonTip)
{
    QPushButton* pick = ui::FormWindow::ellipsisButton(buttonTip);
    ui::FieldControl& field = form.addEntry(supplier, prompt, QStringLiteral("@s30"));
    form.addBeside(pick);
    ui::Lookup lookup;
    lookup.value = &supplier;
    lookup.table = &PROVEEDOR;
    lookup.key = &PRV::PORNOMBRE;
    lookup.keyField = &PRV::RAZSOC;
    lookup.pickList = QStringLiteral("BrowseProveedores");
    lookup.control = &field;
    lookup.button = pick;
    form.addLookup(std::move(lookup));
    return {&field, pick};
}

ui::Lookup& addAccessoryClassRow(ui::FormWindow& form, db::Long& klass, const QString& prompt,
                                 const QString& buttonTip)
{
    ui::Lookup lookup;
    lookup.value = &klass;
    lookup.table = &TIPOSACC;
    lookup.key = &TIA::PORNROINTTIPACC;
    lookup.keyField = &TIA::NROINTTIPACC;
    lookup.pickList = QStringLiteral("BrowseTiposAcc");
    // `klass` is captured by reference, so the name follows the field's current number; the field
    // has to outlive the form.
    lookup.describe = [&klass] { return accessoryClass(qint32(klass.get())); };
    // The lookup has been moved into the form, so later settings go through the returned row.
    ui::Lookup& row = form.addLookupRow(prompt, buttonTip, std::move(lookup));
    row.description->setMinimumWidth(row.description->fontMetrics().averageCharWidth() * 50);
    return row;
}

ui::Lookup& addSectorRow(ui::FormWindow& form, db::Long& sector, const QString& prompt, const QString& buttonTip,
                         const QString& descriptionTip)
{
    ui::Lookup lookup;
    lookup.value = &sector;
    lookup.table = &SECTORES;
    lookup.key = &SEC::PORCODINTERNO;
    lookup.keyField = &SEC::CODIDENTSECTO;
    lookup.pickList = QStringLiteral("SelectSectores");
    // Takes the description straight from the sector buffer, unlike the class row, so the buffer
    // must hold this row's sector when it is called.
    lookup.describe = [] { return SEC::DESCRIPCION.get(); };
    ui::Lookup& row = form.addLookupRow(prompt, buttonTip, std::move(lookup));
    row.description->setToolTip(descriptionTip);
    row.description->setMinimumWidth(row.description->fontMetrics().averageCharWidth() * 30);
    return row;
}

} // namespace boats
