#pragma once

#include <QString>

namespace routes {

// The name of a route's place: blank for none (0) or for a place no longer there.
// The places' buffer and reading position are kept.
QString placeName(qint64 place);

} // namespace routes
