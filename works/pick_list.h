#pragma once

#include "platform/db/field.h"

#include <QString>
#include <functional>
#include <optional>

namespace works {

// Runs a pick list in select mode, positioned on the current id put in its buffer,
// and answers the id chosen, or nothing when the list was closed. An id the
// register no longer holds (`exists` says so) opens the list once more.
std::optional<qint32> pickId(const QString& pickList, db::IntegerField& pickedId, qint32 current,
                             const std::function<bool(qint32)>& exists);

} // namespace works
