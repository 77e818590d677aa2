#pragma once

#include "platform/db/field.h"

namespace ui {
class ListPanel;
}

// The parts and spares installed on an engine, a drive leg or a secondary engine, as lists on the tabs
// of the engine and leg forms. Each lists the installed parts (no uninstall date)
// of the component whose id is in the variable it is given, read again whenever the
// list is; the parts' class is joined for its description.
namespace boats {

// The engine form's own parts: those of the engine that are on none of its legs;
// their buttons call UpdatePartes, a new part belongs to the engine.
void setUpEnginePartList(ui::ListPanel& panel, const db::Long& engine);

// On the engine form, under the legs: the parts of the highlighted leg, shown
// only (their buttons are not offered).
void setUpHighlightedLegPartList(ui::ListPanel& panel, const db::Long& leg);

// The leg form's parts, with the highlighted part's notes below; a new part
// belongs to the leg and to its engine.
void setUpLegPartList(ui::ListPanel& panel, const db::Long& leg, const db::Long& engine);

// The secondary-engine form's parts; a new part belongs to the engine. The list
// takes the Insert and Delete keys.
void setUpSecondaryEnginePartList(ui::ListPanel& panel, const db::Long& engine);

} // namespace boats
