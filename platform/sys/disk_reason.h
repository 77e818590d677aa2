#pragma once

#include <QString>

namespace sys {

// Why the system refused to write a file, as the user is told it (the error number
// of the refusal: ENOSPC, EROFS, …); the system's own words for one we do not name.
QString diskReason(int errorNumber);

} // namespace sys
