#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

class Decimal;
class Table;

// A decimal field whose column kept whole numbers in the data of the versions
// before `version` (Store::kSchemaVersion counts them): when a database of such a
// version opens, its stored values are scaled to the field's decimals (112 becomes
// 112.00), so that they read as they were written. Declared beside the field, as
// a static initialiser of its table's file; answers true so that it can be one.
bool keptWholeBefore(const Decimal& field, int version);

// Brings the tables of the main database, written by the data version `from`, to
// the program's: every column declared above for a later version is scaled. Part of
// the caller's transaction, which also writes the new version; false when SQLite
// refused a step (the caller rolls back).
bool upgradeFrom(sqlite3* db, int from);

// The statements that make, in the connection's temporary schema, a view under the
// table's own name that reads a table of the main database written by the data
// version `from` as the upgrade would have made it (every column scaled that it
// would scale, every column it would add there, empty); the view refuses writes as
// the database does. For data that can only be read, and so cannot be upgraded.
// Empty when the table needs no view.
QStringList readingAsUpgraded(sqlite3* db, const Table& table, int from);

// The factor a value of the column `column` of the table labelled `table`, as data
// of the version `from` keep it, is multiplied by to read as this version keeps it
// (as the upgrade scales it); 1 for a column kept alike.
qint64 upgradeScale(const QString& table, const QString& column, int from);

// The first release of the data (data version 1) checks no data version as it opens
// the data: it opens the table declared here first at every start, and makes that
// table's key indexes under their names (the label, '_', the key's name) where they
// are missing, ending with its fatal message when it cannot. Data of this version
// hold those names with views, so that it cannot open them and writes nothing there;
// this version keeps that table's key indexes under names of their own. Declared
// beside the table; answers true so that it can be a static initialiser.
bool openedFirstByTheFirstRelease(const Table& table);
// The name of the index of the key named `key` of `table` in data of this version.
QString indexName(const Table& table, const QString& key);
// Holds in the main database the names the first release would make those indexes
// under: an index of an earlier version there goes, and a view takes its name. Part
// of the caller's transaction when there is one; false when SQLite refused a step.
bool holdTheFirstReleasesIndexNames(sqlite3* db);

// The one rule for data of another version, for every program that opens data and
// every check of a backup: what keeps this program from data of `version`, as the
// rest of a sentence that names the database ("La base de datos ... es de una
// versión más nueva del programa (versión de datos 3)"); empty when it reads and
// writes them. Data of a newer version may keep what this one would misread (a
// value scaled otherwise), and would misread what this one writes.
QString newerDataProblem(int version);

} // namespace db
