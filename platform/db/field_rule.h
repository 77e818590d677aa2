#pragma once

#include "dec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace db {

class Field;
class Table;

// A value rule of a field, held to by every insert and change through the table's
// access object: one of a list of codes (message 15), or a numeric range with both
// bounds included (message 16).
struct FieldRule {
    enum Kind { OneOf, Between };
    Field* field;
    Kind kind;
    QString shownAs;      // how the message names the field (%Field)
    QStringList values;   // OneOf: the codes, compared exactly, case included
    Dec low;              // Between
    Dec high;
    QString message;      // %Message

    // True when the field's value in the buffer passes.
    bool passes() const;
    int messageNumber() const { return kind == OneOf ? 15 : 16; }
};

// Only addresses are kept, so declarations may run before the fields they name are
// constructed.
void declareOneOf(Field& field, const char* shownAs, std::initializer_list<const char*> values, const char* message);
void declareBetween(Field& field, const char* shownAs, Dec low, Dec high, const char* message);

const QList<FieldRule>& fieldRules();
// The rules of a table's fields, in the order of its fields.
QList<const FieldRule*> rulesOf(const Table& table);

} // namespace db
