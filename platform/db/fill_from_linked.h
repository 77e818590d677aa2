#pragma once

namespace db {

class Field;

// Gives the records whose `field` is empty (0) the value of `source` in the record
// of another table that their `link` names (the other table's `target` equal to
// `link`), where that value is not empty: one statement, which touches only the
// records it repairs; each takes a new version, so a form that holds one sees it
// changed. A repair of stored data: run once, it finds nothing to do afterwards.
// Answers how many records took a value; -1 when the store refused (a read-only
// database, a failed write), which leaves every record as it was.
int fillEmptyFromLinked(Field& field, Field& link, Field& target, Field& source);

} // namespace db
