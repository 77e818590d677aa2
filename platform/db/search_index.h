#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

namespace db {

class Field;
class Table;

// An index of a table that is no key of it: no access object reads along it and
// nothing is refused for it. It is there so that a view that reads along a key with
// a condition on a field the key does not begin with (the places of one waterway,
// by position) finds its rows, and counts them, without reading the whole table.
// It keeps every record, empty values included, and is made with the table's keys.
struct SearchIndex {
    Table* table;
    QString name;
    QList<Field*> fields;
};

// Only addresses are kept, so declarations may run before the fields they name are
// constructed.
void declareSearchIndex(Table& table, const char* name, std::initializer_list<Field*> fields);
QList<const SearchIndex*> searchIndexesOf(const Table& table);

} // namespace db
