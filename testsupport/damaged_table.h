#pragma once

namespace db {
class Table;
}

namespace test {

enum class Damage {
    EveryPage,   // nothing of the rows can be read
    LastPage,    // the rows of its last page (the highest record numbers) alone
    MiddlePages, // the rows of every page but its first and last (its lowest and highest record numbers)
};

// Damages a table of the data folder's database as a failing disk would: the store
// is closed, and pages of the table's rows (never of its keys) are overwritten with
// random bytes. The next use opens the store again on the damaged file.
void damageTable(const db::Table& table, Damage damage = Damage::EveryPage);

} // namespace test
