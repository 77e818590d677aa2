#pragma once

#include <QString>

namespace shell {

// After another PC's data came in with this PC's settings record: the default boat
// that record names is a number of this PC's, which among the boats that came may
// be another boat or none. It is found again by its name (and owner), and the
// record takes its number, name and owner; when it did not come the record names
// no boat, and the next start asks for one. Works on the open store; false, with
// `problem`, when a read or the write failed.
[[nodiscard]] bool keepDefaultBoatAmongTheNew(QString* problem);

} // namespace shell
