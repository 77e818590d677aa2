#pragma once

#include "platform/db/table.h"
#include "platform/db/version_read.h"

#include <functional>

namespace works {

// Writes the work in the TRABAJOS buffer together with what goes with it (the
// incident it addressed, the plan row it performed), in one transaction: all of it,
// or nothing. A new work is written over the record added as its form opened; a
// changed one only when it differs from the record as read, over the version its
// form read (`read`). `alongside` writes the
// rest and answers false when a write was refused. On failure the data layer has
// said why, everything rolls back and the works' access object is as before the
// write (a new work is still its form's pre-added record, so a cancel removes it).
[[nodiscard]] bool writeWorkWith(bool isNew, const db::Record& asRead, const db::VersionRead& read,
                                 const std::function<bool()>& alongside);

} // namespace works
