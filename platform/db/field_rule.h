#pragma once

#include "dec.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace db {

class Field;
class Key;
class Table;

// A value rule of a field, held to by every insert and change through the table's
// access object: one of a list of codes (message 15), a numeric range with both
// bounds included (message 16), or the key of a record of another table that must
// be there (message 14). That last one holds as a record is added, and wherever the
// field is checked or written alone; a change of the whole record leaves alone the
// record it names since it was added, also one another program removed since.
struct FieldRule {
    enum Kind { OneOf, Between, InTable };
    Field* field;
    Kind kind;
    QString shownAs;      // how the message names the field (%Field)
    QStringList values;   // OneOf: the codes, compared exactly, case included
    Dec low;              // Between
    Dec high;
    QString message;      // %Message
    Key* key = nullptr;   // InTable: the other table's key, of one component
    bool noneAllowed = false;   // InTable: 0 or blank names no record, and passes

    // True when the field's value in the buffer passes.
    bool passes() const;
    bool heldOnChange() const { return kind != InTable; }
    int messageNumber() const { return kind == OneOf ? 15 : kind == Between ? 16 : 14; }
};

// Only addresses are kept, so declarations may run before the fields they name are
// constructed.
void declareOneOf(Field& field, const char* shownAs, std::initializer_list<const char*> values, const char* message);
void declareBetween(Field& field, const char* shownAs, Dec low, Dec high, const char* message);
// The field names a record of another table by its key (0 or blank names none, and
// fails, unless `noneAllowed`). Checking reads that table by the key, keeping its
// buffer and position.
void declareInTable(Field& field, const char* shownAs, Key& key, const char* message, bool noneAllowed = false);
// How the messages of the rules name a field the dictionary names by its label
// alone ("LUG:LongGr") where no window shows it (a process or an import writes the
// record): in words of its own, as the windows that show it call it.
void declareWords(Field& field, const char* words);
// The words declared for a field; empty when none are.
QString declaredWordsOf(const Field& field);

// The options a window offers for a field, in the order it shows them: each
// caption as the user reads it, with the code it stores.
using OptionsShown = QList<QPair<QString, QString>>;

// How the messages of the rules name the fields of a window while it writes: by the
// caption the user reads beside each, where the dictionary gives a field no words of
// its own, only its mixed-case name ("TRI:Sexo" becomes "Sexo"). A field the window
// does not show, or one the dictionary describes, is named as the dictionary says
// (by its declared words, where the dictionary gives it only its label). The values
// a field must be one of are named as the window's options for it read, those the
// rule allows ('Naftero', not the dictionary's 'Nafta'); where no window offers
// options for the field, in the dictionary's words.
// In force for the object's lifetime; a window called meanwhile names its own.
class FieldCaptions {
public:
    explicit FieldCaptions(QHash<const Field*, QString> captions, QHash<const Field*, OptionsShown> options = {});
    ~FieldCaptions();
    FieldCaptions(const FieldCaptions&) = delete;
    FieldCaptions& operator=(const FieldCaptions&) = delete;

    // What the rule's message puts for its field (%Field) now.
    static QString shownAs(const FieldRule& rule);
    // What the rule's message puts for the values it allows (%Message) now.
    static QString valuesShown(const FieldRule& rule);

private:
    QHash<const Field*, QString> captions_;
    QHash<const Field*, OptionsShown> options_;
    FieldCaptions* outer_;
};

const QList<FieldRule>& fieldRules();
// The rules of a table's fields, in the order of its fields.
QList<const FieldRule*> rulesOf(const Table& table);

} // namespace db
