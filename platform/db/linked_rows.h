#pragma once

#include "relation.h"
#include "table.h"

#include <QList>
#include <optional>

namespace db {

// The index of a field (or memo) among a table's record cells; a field of an
// alias's base, or of an alias of the table, is where it is in its own.
int cellIndex(const Table& table, const Field* field);

// A child row of a relation: where it is stored, and the cells asked for (the
// others stay empty).
struct LinkedRow {
    qint64 rowid = 0;
    Record cells;
};

// The value a parent record gives a link: the cell of its own field, or, for a
// link read through another of its fields, the cell of the record that field
// names (empty when it names none). None when that record could not be read (the
// user has been told).
std::optional<Cell> linkValue(const LinkPair& link, const Table& parent, const Record& record);

// The children of a relation whose linking fields hold the given parent cells,
// along the child key, each with the cells of `wanted` (no rows for a parent
// whose linking values are all 0 or blank, or whose name is blank, which names
// nothing); none when they cannot be
// read (the user has been told): a rule must not pass over children it could not
// see. Linking fields of different types compare as the rules say (a USHORT id with
// a LONG link as numbers, a number with a text as the text of its digits).
std::optional<QList<LinkedRow>> linkedRows(const Relation& relation, const Record& parent,
                                           const QList<const Field*>& wanted = {});

} // namespace db
