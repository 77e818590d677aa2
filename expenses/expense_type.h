#pragma once

#include "data/dictionary.h"
#include "platform/ui/form_window.h"

namespace expenses {

// The expense's type, a concept of the catalogue: chosen with its list, its
// description shown beside the button, looked up again on OK.
inline ui::Lookup expenseTypeLookup()
{
    ui::Lookup type;
    type.value = &GSA::TIPOGASTO;
    type.table = &CENTINFO;
    type.key = &CEN::PORTIPO;
    type.keyField = &CEN::TIPO;
    type.pickList = QStringLiteral("BrowseCenInfo");
    type.describe = [] { return CEN::DESCRIPCION.get(); };
    return type;
}

} // namespace expenses
