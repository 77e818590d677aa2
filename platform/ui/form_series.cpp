/*
 * Calls the form in a loop until a call returns anything but completed, then answers for the whole
 * series in GLOBALRESPONSE.
 */
#include "form_series.h"

#include "procedures.h"

#include "platform/sys/requests.h"

namespace ui {

void FormSeries::run(const std::function<bool()>& mayStart)
{
    const bool selecting = GLOBALREQUEST == sys::SelectRecord;
    GLOBALREQUEST = 0;
    takeMdiArea();
    if (running_ && !selecting) {
        if (open_)
            open_->bringForward();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    if (mayStart && !mayStart()) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // A nested selection run must leave the flag set for the series around it.
    const bool outer = !running_;
    running_ = true;
    bool saved = false;
    for (;;) {
        GLOBALREQUEST = 0;
        callProcedure(form_);
        if (GLOBALRESPONSE != sys::RequestCompleted)
            break;
        saved = true;
    }
    if (outer)
        running_ = false;
    // The last response is never completed here: two saves, then a cancel, still answer completed.
    GLOBALRESPONSE = saved ? sys::RequestCompleted : sys::RequestCancelled;
}

} // namespace ui
