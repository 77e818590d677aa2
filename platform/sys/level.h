#pragma once

namespace sys {

// What an operation of the data layer or a window answers. The numbers are the
// ones every caller compares against, so they never change.
enum Level : int {
    Benign = 0,   // done
    User = 1,
    Program = 2,
    Fatal = 3,    // the program ends
    Cancel = 4,   // the user said no
    Notify = 5,   // failed, and the user has been told (or the failure is silent by design)
};

} // namespace sys
