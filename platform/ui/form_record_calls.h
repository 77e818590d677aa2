#pragma once

namespace ui {

class FormWindow;
class ListPanel;

// A list on a form (the legs on an engine's form): around every call of the list's
// form, the form's own record goes into its buffer as typed so far (the called
// window reads it: a new leg is primed from its engine) and, once the call
// returns, the buffer and reading position of the form's table are as they were,
// whatever the called windows read meanwhile; the form's descriptions are read
// again. What the panel already did around its calls is kept.
//
// (A form's lookups keep its record around their pick lists by themselves.)
void keepFormRecordAroundCalls(ListPanel& panel, FormWindow& form);

} // namespace ui
