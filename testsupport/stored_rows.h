#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Field;
class Table;
}

namespace test {

// The stored version of a table's row: it changes with every write (-1: no row).
qint64 rowVersion(db::Table& table, qint64 rowid);

// Another station writes the row meanwhile: a program that read it before is
// refused its change.
bool changeElsewhere(db::Table& table, qint64 rowid);

// A text a release before a rule stored in a row (a name left blank, a twin of
// another's, a name with blanks of its own), written past the access object and its
// rules. False when the row was not written.
bool storeAsBefore(db::Table& table, qint64 rowid, const db::Field& field, const QString& text);

// The first row a query of the store answers, every column as text (empty when
// it answers none): a few stored columns read past the access objects.
QStringList firstRowText(const char* sql);

// One row of a table as stored: every column in the table's order, the program's
// own (`_row`, `_ver`, `_pre`) included.
struct StoredRowText {
    QString table;
    QStringList columns;
    QStringList values;
};
// Every row of every table of the database, tables by name and rows in the order
// they were stored.
void forEachStoredRow(const std::function<void(const StoredRowText&)>& visit);

// Every row of every table of the database as stored, one text a row
// ("TABLE|NAME=value|...|_row=1|_pre=0"), but for the versions and the marks of
// change (who wrote it, when) that a write moves: what a form wrote, it changed.
QStringList storedData();

// The same with the versions and the marks of change: an OK that writes nothing
// leaves every one of them as it was.
QStringList storedRowsWhole();

} // namespace test
