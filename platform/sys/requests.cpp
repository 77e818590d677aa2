/*
 * Holds the shared call codes and zeroes them together.
 */
#include "requests.h"

db::Byte GLOBALREQUEST;
db::Byte GLOBALRESPONSE;
db::Long VCRREQUEST;

namespace sys {

void clearRequests()
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    // A navigation request not yet read is lost here.
    VCRREQUEST = 0;
}

} // namespace sys
