#pragma once

#include "platform/ui/browse_list.h"

// How the plan lists show a task's state: the overdue cross before a row marked
// 'X' (the plan list) and a whole row in red text (the pending list). Both follow
// the row in the PROGMANT buffer.
namespace plan {

// The stock cancel cross the plan lists show before an overdue task.
QIcon overdueIcon();

// The cell of the icon column: the cross when the row is marked overdue.
ui::CellColours overdueIconCell();

// Every cell of a row marked overdue, in red text, highlighted or not.
ui::CellColours overdueTextCell();

} // namespace plan
