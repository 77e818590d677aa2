#pragma once

#include "platform/db/field.h"

// The codes with which procedures call one another: the caller sets GLOBALREQUEST
// and calls; the callee takes it as it starts, clears both codes, and leaves
// GLOBALRESPONSE as it ends. VCRREQUEST carries a form's record-navigation request
// back to the list that called it.
extern db::Byte GLOBALREQUEST;
extern db::Byte GLOBALRESPONSE;
extern db::Long VCRREQUEST;

namespace sys {

enum Request : int {
    NoRequest = 0,
    InsertRecord = 1,
    ChangeRecord = 2,
    DeleteRecord = 3,
    SelectRecord = 4,
    ViewRecord = 6,
};

enum Response : int {
    NoResponse = 0,
    RequestCompleted = 1,
    RequestCancelled = 2,
};

// Record-navigation requests between a form and its list.
enum Navigation : int {
    NoNavigation = 0,
    InsertNext = 3001,   // insert a further record
    NextRecord = 3009,   // go on to the next record (after an insert: insert a further one)
    PreviousRecord = 3010,
};

void clearRequests();

} // namespace sys
