#pragma once

#include "field.h"
#include "key.h"

#include <QList>
#include <QString>
#include <memory>

namespace db {

class FileManager;
class RelationManager;

using Record = QList<Cell>;   // the fields in order, then the memos

enum class FileRule {
    Given,      // the declaration names its file
    Variable,   // the file is named by a variable, read each time the table is opened
    Label,      // the label cut to 8 characters plus ".TPS"
};

struct TableSpec {
    const char* label;
    const char* prefix;
    const char* display = nullptr;        // the mixed-case label, for tables under the label rule
    const char* file = nullptr;           // a given file name
    TextField* fileVariable = nullptr;    // the variable naming the file
    class Table* aliasOf = nullptr;       // an alias: a second buffer over the base table's file
    bool textFile = false;                // a text file read line by line
};

// A table declaration: label, prefix, file, fields in record order, keys and memos.
// The fields are the table's record buffer, one per declaration for the whole
// process; an alias has a buffer of its own over its base table's file.
class Table {
public:
    explicit Table(const TableSpec& declared);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& label() const { return label_; }
    const QString& prefix() const { return prefix_; }
    FileRule fileRule() const { return rule_; }
    QString fileName() const;
    // How messages name the table: its mixed-case label under the label rule, its
    // file name otherwise (for a variable-named file, the variable's value now).
    QString displayName() const;

    bool isAlias() const { return base_ != nullptr; }
    Table* aliasOf() const { return base_; }
    // The declaration whose file this table reads: itself, or the base of an alias.
    const Table& storage() const { return base_ ? *base_ : *this; }
    bool isTextFile() const { return textFile_; }
    TextField* fileVariable() const { return variable_; }

    const QList<Field*>& fields() const { return fields_; }
    const QList<Field*>& memos() const { return memos_; }
    const QList<Key*>& keys() const { return keys_; }
    Field* field(QStringView name) const;     // a field or memo by its name, without prefix
    Key* key(QStringView name) const;
    Key* autoNumberKey() const;
    Key* primaryKey() const;
    int recordSize() const;                   // the sum of the fields' stored sizes

    // The record buffer.
    void clear();                             // blank texts, zero numbers
    Record save() const;
    void restore(const Record& record);
    bool isClear() const;

    // Every use of the record buffer through the data layer (a read or a write of
    // the access object, a row of a view put into the buffer, the buffer cleared or
    // put back) is told to the hook: the windows' record contexts learn there which
    // tables each one uses, and keep their own state of those (ui/own_records.h).
    using UseHook = void (*)(Table&);
    static void setUseHook(UseHook hook) { useHook_ = hook; }
    void noteUse()
    {
        if (useHook_)
            useHook_(*this);
    }

    // The table's access object and relation manager, made on first use.
    FileManager& access();
    RelationManager& relate();

    // Every declaration of the process, in the order they were made.
    static const QList<Table*>& all();
    static Table* find(QStringView label);

private:
    friend class Field;
    friend class Key;
    void add(Field* field);
    void add(Key* key);

    QString label_;
    QString prefix_;
    QString display_;
    QString file_;
    FileRule rule_;
    TextField* variable_;
    Table* base_;
    bool textFile_;
    QList<Field*> fields_;
    QList<Field*> memos_;
    QList<Key*> keys_;
    std::unique_ptr<FileManager> access_;
    std::unique_ptr<RelationManager> relate_;
    static inline UseHook useHook_ = nullptr;
};

// The records a table comes with: written once, when the table is created empty.
// Only addresses are kept, so declarations may run before the table is constructed.
void declareDeliveredData(Table& table, void (*write)());
using DeliveredData = void (*)();
DeliveredData deliveredDataOf(const Table& table);

} // namespace db
