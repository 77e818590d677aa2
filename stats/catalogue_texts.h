#pragma once

#include <QString>
#include <optional>

// The texts the cost reports label their lines with, read by id from the
// catalogues; none when the catalogue holds no such row (0 included). The
// catalogues' buffers and positions are put back as they were.
namespace stats {

std::optional<QString> taskText(qint64 task);               // TAREMANT
std::optional<QString> maintenanceTypeText(qint64 type);    // TIPOMANT
std::optional<QString> conceptText(qint64 conceptType);         // CENTINFO

} // namespace stats
