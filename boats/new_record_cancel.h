#pragma once

#include <QString>

namespace ui {
class FormWindow;
}

// Cancelling the form of a new record of the register. The form added the record
// as it opened, so that its components could be added before OK; cancelling
// removes it through its relations. Parts restrict the engines, legs and secondary
// engines they belong to, and accessories, secondary engines and engines placed in
// a sector restrict a boat, and the expense concepts a maintenance type is tied to
// restrict the type: what the user added for the new record would then keep the
// form from closing. The form asks instead whether it all goes together. (What
// goes with the record by its relations is asked about by the form itself:
// FormWindow::mayTakeAwaySavedRecords.)
namespace boats {

enum class NewComponent { Boat, Engine, Leg, SecondaryEngine, MaintenanceType };

// Whether something added for the new record refuses its removal: the parts of an
// engine (its own or its legs'), of a leg or of a secondary engine; for a boat, its
// accessories and secondary engines, its engines placed in a sector, and the parts
// of its engines, legs and secondary engines; for a maintenance type, its ties to
// expense concepts.
bool hasRestrictingChildren(NewComponent kind, qint32 id);

// Removes what hasRestrictingChildren() found, each through its relations, inside
// the caller's transaction. False when a removal was refused (the data layer has
// said why). The record buffers and reading positions are kept.
[[nodiscard]] bool removeRestrictingChildren(NewComponent kind, qint32 id);

// The user's Yes: the new record that its table's access object holds pre-added
// goes, with what removeRestrictingChildren() removes, in one transaction. False
// when something was refused (said), with nothing removed and the record still
// pre-added; the record buffers are the caller's to put back.
[[nodiscard]] bool removeNewRecordWithChildren(NewComponent kind, qint32 id);

// "Cancelar" on a form: answers whether the form may go on with its cancel. True
// unless the form holds a new record, still pre-added, whose removal something
// refuses; then the user is asked. True when nothing refuses the record's removal
// (the form's own cancel removes it), or when
// the user answered Yes to the question and the record went with all of it in one
// transaction. False, with the form's record as typed, when the user answered No
// or the removal failed (said, everything rolled back).
//
// A program that dies before the removal is done leaves the record pre-added with
// what was added for it: the next start removes all of it (the tables' leftover
// routines).
bool mayCancelNewRecord(const ui::FormWindow& form, NewComponent kind, qint32 id, const QString& question,
                        const QString& caption);

} // namespace boats
