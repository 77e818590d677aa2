#pragma once

#include <QList>
#include <functional>
#include <utility>

namespace db {
class Field;
class FileManager;
class Key;
struct Position;
} // namespace db

namespace voyages {

// Runs writes as one transaction (a savepoint inside a caller's): all of them hold,
// or none. `writes` answers false when a write was refused (the data layer has
// said why); a transaction that cannot start or be kept is reported as the data
// layer's messages 21 and 25 about `reportedAs`.
bool inOneTransaction(db::FileManager& reportedAs, const std::function<bool()>& writes);

// The positions of the records whose leading key components hold these values,
// in key order. The table's buffer and reading position are kept.
using Leading = QList<std::pair<db::Field*, qint64>>;
QList<db::Position> rowsWith(db::FileManager& access, db::Key& key, const Leading& values);

// Reads each record again and gives it new linking values (its other fields as
// stored). False at the first refused write.
bool relink(db::FileManager& access, const QList<db::Position>& rows, const Leading& values);

// Deletes each record (without relations). False at the first refused delete.
bool deleteRows(db::FileManager& access, const QList<db::Position>& rows);

} // namespace voyages
