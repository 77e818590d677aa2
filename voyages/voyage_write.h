#pragma once

#include <QList>
#include <utility>

namespace db {
class Field;
class FileManager;
class Key;
struct Position;
} // namespace db

namespace voyages {

// The positions of the records whose leading key components hold these values,
// in key order. The table's buffer and reading position are kept.
using Leading = QList<std::pair<db::Field*, qint64>>;
QList<db::Position> rowsWith(db::FileManager& access, db::Key& key, const Leading& values);

// Reads each record again and gives it new linking values (its other fields as
// stored). False at the first refused write.
[[nodiscard]] bool relink(db::FileManager& access, const QList<db::Position>& rows, const Leading& values);

// Deletes each record (without relations). False at the first refused delete.
[[nodiscard]] bool deleteRows(db::FileManager& access, const QList<db::Position>& rows);

} // namespace voyages
