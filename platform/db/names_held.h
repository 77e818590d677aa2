#pragma once

#include <QString>
#include <optional>

namespace db {

struct Relation;
class Table;

// A record that others name by its name (the parent of a relation whose link is a
// text, carried to them on a change) is the only one of its table that the whole
// link names: another record of the same name (and, for a link read through
// another of its fields, of the same record there: a province's country) would
// leave those that name it not knowing which is theirs, and a rename of one would
// be carried to the other's too. Every insert and change of a record through its
// access object is held to it; a blank name names nothing, and is never held.

// The relation whose whole link another record of the table holds, the record
// being the buffer's, stored at `ownRow` (0: a new one); null when none does. None
// when the records could not be read (the read has said why).
std::optional<const Relation*> nameHeldByAnother(Table& table, qint64 ownRow);

// What a write refused for it says, naming the record as the user knows it: "Ya
// hay otra provincia llamada «Río Negro» en el mismo país: …".
QString nameHeldMessage(const Relation& relation, const Table& table);

} // namespace db
