#pragma once

#include "platform/sys/context_local.h"

#include <QtGlobal>

namespace boats {

// The boat of the record a form edits (a boat, an engine, a part, an inventory
// item, a voyage's engine use), handed to the pick lists of a boat's own records
// (its engines, secondary engines, accessories, equipment, sectors) that the form
// and the forms it opens call, so that they offer, and are titled with, the boat
// of the record on screen, which need not be the current boat. The form reads it
// from its own record and declares it in its own procedure context once its window
// has one (aboutToShow on), and keeps it for as long as it is open:
//
//     std::optional<boats::EditedBoat> edited_;             // a member of the form
//     edited_.emplace(context(), qint32(BAR::CODIDENT));    // in aboutToShow
//
// The windows the form calls share its context and see the boat; a window started
// from the menu meanwhile has a context of its own and does not. A nested
// declaration in the same context puts the outer boat back when it ends.
class EditedBoat {
public:
    EditedBoat(sys::ContextId context, qint32 boatId);
    ~EditedBoat();
    EditedBoat(const EditedBoat&) = delete;
    EditedBoat& operator=(const EditedBoat&) = delete;

    // The boat being edited in the current context; 0 when none.
    static qint32 id();

private:
    sys::ContextId context_;
    qint32 previous_;
};

// The boat whose records a pick list of the register offers: the boat of the
// record being edited, otherwise the current boat (GLO:NROINTERNO), the one the
// windows of the current boat's records show. Never whatever the shared BARCOS
// buffer holds, which any list of boats may have moved to another boat.
qint32 boatOfPickLists();

} // namespace boats
