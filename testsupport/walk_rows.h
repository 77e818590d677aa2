#pragma once

#include "walk_rules.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Field;
class Table;
}

namespace test::walk {

// What the database holds, as the form walk compares it, and another station
// writing a row meanwhile. Every table of the dictionary is read whole as stored;
// the scratch and text-file tables a form does not keep are read as any other.

struct StoredRow {
    QStringList columns;
    QStringList values;
    qint64 version = 0;   // moves with every write, whatever it wrote
    // the mark of its last change: who wrote it, and when (not what it holds)
    qint64 writer = 0;
    qint64 moment = 0;
    // the same values, however often written
    friend bool operator==(const StoredRow& a, const StoredRow& b)
    {
        return a.columns == b.columns && a.values == b.values;
    }
};
using Stored = QHash<QString, QHash<qint64, StoredRow>>;   // table -> row -> values

Stored storedRows();

// A row a save wrote: the columns it changed (none: written again as it was).
struct Written {
    QString table;
    qint64 row = 0;
    QStringList columns;
};
// The stored rows a save changed, with the columns it changed.
QList<Written> changedRows(const Stored& before, const Stored& after);
// The stored rows a save wrote, those it wrote again unchanged included.
QList<Written> writtenRows(const Stored& before, const Stored& after);

bool inAKey(const db::Table& table, const db::Field& field);
db::Field* fieldNamed(db::Table& table, const QString& name);
// A value another station may well write in a field, and the form can show: another
// text, one more (a minute more of a time, whatever field holds it).
bool changeField(db::Field& f, bool shownAsTime);
QString storedText(const QString& tableName, qint64 row, const QString& column);

// Another station writes a stored row while a form has it open: one column, in no
// key and not derived from others (the rules), the first of `preferred` that takes
// another value, else any; `spared` columns (table:column) are left alone, and
// `timeShown` ones change by a minute. What it wrote: the column and the value as
// stored, and the row's version after it. A row whose columns take no other value
// is written again as it is (no column named): its version moves all the same.
struct OtherWrite {
    QString table;
    qint64 row = 0;
    QString column;
    QString value;
    qint64 version = 0;
};
// `orderOnly`: a column in keys that allow duplicates alone, which only order the
// rows (a position's level), changes as any other; what a row is known by (a
// unique key, the name leading a key) and what it names stay.
std::optional<OtherWrite> writeElsewhere(const QString& table, qint64 row, const QStringList& preferred,
                                         const QSet<QString>& spared, const QSet<QString>& timeShown,
                                         const Rules& rules, bool orderOnly = false);

// Another station changes, while a form has it open, every column of a stored row
// it can (in no key, not derived, not `spared`), `first` before the others, each
// to another value; a number that names another record (which a value made up
// would not name) takes one that another row of its table holds there (`stored`:
// the rows as they stand). What it wrote, a column each: empty when no column
// takes another value.
// What of a row's keys another writer leaves as it stands.
enum class Names {
    // every key column, but one in keys that allow duplicates alone and that
    // names nothing (a position's level, which only orders the rows): the row
    // stays the record it was (a leg's arrival entry stays its arrival entry)
    Kept,
    // a code in a key that only points at another record changes too (a leg's
    // destination, an entry's place); what the record is known by (a unique key,
    // its owner leading a key) stays
    Pointers,
};
bool staysNamed(const db::Table& table, const db::Field& field, Names names);
// Whether another writer changes more of a row of `table` with Names::Pointers
// than with Names::Kept.
bool pointersMoveMore(const QString& table);
QList<OtherWrite> writeEveryColumn(const QString& table, qint64 row, const QStringList& first,
                                   const QStringList& spared, const Stored& stored, const Rules& rules,
                                   Names names = Names::Pointers);

// The rows of a copy of the database by table and row ("TABLE _row=N"), with their
// columns.
QHash<QString, QStringList> rowsByKey(const QStringList& rows);
// What differs between two copies of the database, a line each: a row added or gone
// whole, or the columns of a row that changed, but for those the form `form` is
// meant to change (the rules), the rows it adds under its own record (`own`: the
// form's table and row) among them.
QStringList differences(const QStringList& before, const QStringList& after, const QString& form,
                        const std::pair<QString, qint64>& own, const Rules& rules);

} // namespace test::walk
