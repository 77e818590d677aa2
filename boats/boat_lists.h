#pragma once

#include "platform/db/field.h"

namespace ui {
class ListPanel;
}

namespace boats {

// The lists of what belongs to a boat on the boat form: each lists the rows of the
// boat whose id is in `boat` (the installed ones: no uninstall date, `none` holding
// 0) and calls the component's form for them. `mine`: the current boat's form,
// whose lists differ a little.
void setUpEngineList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none);
void setUpSecondaryEngineList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none, bool mine);
void setUpAccessoryList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none, bool mine);
void setUpEquipmentList(ui::ListPanel& panel, const db::Long& boat, const db::Long& none);
void setUpAttachmentList(ui::ListPanel& panel, const db::Long& boat, bool mine);

} // namespace boats
