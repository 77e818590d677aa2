#pragma once

#include <QString>

class QPushButton;

namespace db {
class Long;
class String;
}

namespace ui {
class FieldControl;
class FormWindow;
struct Lookup;
}

// The rows the accessory and equipment forms share: the item's class, supplier and
// place on board, each chosen from its catalogue.
namespace boats {

// The supplier, held by name: a name not in the supplier table opens its list (a
// cancelled list keeps the user on the field); blank is taken as it is. The button
// beside it opens the list on demand.
struct SupplierRow {
    ui::FieldControl* field;
    QPushButton* button;
};
SupplierRow addSupplierByName(ui::FormWindow& form, db::String& supplier, const QString& prompt,
                              const QString& buttonTip);

// The class of accessories, equipment and secondary engines, its number kept
// hidden and its name read by that number on every refresh (the class buffer may
// hold another class by then).
ui::Lookup& addAccessoryClassRow(ui::FormWindow& form, db::Long& klass, const QString& prompt,
                                 const QString& buttonTip);

// The sector of the item's boat where it is (the sector pick list offers the
// sectors of the boat the form declares as edited), its number kept hidden.
ui::Lookup& addSectorRow(ui::FormWindow& form, db::Long& sector, const QString& prompt, const QString& buttonTip,
                         const QString& descriptionTip = {});

} // namespace boats
