#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace db {
class FileManager;
class IntegerField;
class Key;
}

// The texts the cost reports label their lines with, read by id from the
// catalogues; none when the catalogue holds no such row (0 included). The
// catalogues' buffers and positions are put back as they were.
namespace stats {

// A record read by its id: what `text` makes of it; none for 0 or an id that
// names no record. The table's buffer and position are put back afterwards.
std::optional<QString> recordText(db::FileManager& access, db::IntegerField& id, qint64 value, db::Key& key,
                                  const std::function<QString()>& text);

std::optional<QString> taskText(qint64 task);               // TAREMANT
std::optional<QString> maintenanceTypeText(qint64 type);    // TIPOMANT
std::optional<QString> conceptText(qint64 conceptType);         // CENTINFO
// A class of expenses as a report names it: its concept, or one that is no longer
// there said as such, so that its expenses are shown, never dropped.
QString conceptLabel(qint64 conceptType);

} // namespace stats
