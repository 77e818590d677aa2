#pragma once

#include "platform/sys/level.h"

namespace db {

class FileManager;
class Table;

// Rows a rule of the program keeps for itself among the user's rows of the same
// table and values (a component form's picture row among the attachments the user
// made): each such row carries a hidden mark, which stays with it through every
// change and goes with it, while a row added anew, by the user or by a copy, has
// none. The mark lives in a column of its own beside the declared fields.

// Declares that a table's rows can carry the mark. Only the address is kept, so
// declarations may run before the table is constructed.
void keepOwnRows(Table& table);
bool keepsOwnRows(const Table& table);

// The column of the mark, in the SQL of the store.
inline constexpr const char* kOwnRowColumn = "_own";

// Whether the record last read (or added) through the access object carries the
// mark; false for a table that keeps none, or with no record read.
bool isOwnRow(FileManager& access);
// Puts the mark on the record last read or added. A write that fails is reported
// (data-layer message 25).
[[nodiscard]] sys::Level markOwnRow(FileManager& access);

} // namespace db
