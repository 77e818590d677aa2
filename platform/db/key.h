#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

namespace db {

class Field;
class Table;

enum KeyAttribute : int {
    Duplicates = 0,
    Unique = 1,
    Primary = 2 | Unique,
    AutoNumber = 4,   // the last component is numbered (within the others when there are several)
    KeepsEmpty = 8,   // records whose components are all empty stay in the key
};

struct KeyComponent {
    KeyComponent(Field& f) : field(&f) {}   // NOLINT: a field alone is an ascending component
    KeyComponent(Field& f, bool descending) : field(&f), descending(descending) {}
    Field* field;
    bool descending = false;
};

inline KeyComponent desc(Field& field) { return KeyComponent(field, true); }

// A key of a table: its components in order, each ascending or descending, always
// case-insensitive. Keys that do not keep empty values leave out the records whose
// components are all zero or blank, and reading along them skips those records.
class Key {
public:
    Key(Table& table, const char* name, const char* description, std::initializer_list<KeyComponent> components,
        int attributes);
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    Table* table() const { return table_; }
    const QString& name() const { return name_; }                // "PORNOMBRE"
    QString label() const;                                       // "BAR:PORNOMBRE"
    const QString& description() const { return description_; } // shown in the duplicate-key message
    const QList<KeyComponent>& components() const { return components_; }
    int attributes() const { return attributes_; }

    bool isUnique() const { return attributes_ & Unique; }
    bool isPrimary() const { return (attributes_ & Primary) == Primary; }
    bool isAutoNumbered() const { return attributes_ & AutoNumber; }
    bool keepsEmpty() const { return attributes_ & KeepsEmpty; }
    // 0 when not auto-numbered; else the position (1-based) of the numbered component.
    int autoNumberPosition() const { return isAutoNumbered() ? int(components_.size()) : 0; }
    Field* numberedField() const { return isAutoNumbered() ? components_.last().field : nullptr; }

    // True when every component of the buffer is empty (the record is not in a key
    // that leaves empty values out).
    bool componentsEmpty() const;

private:
    Table* table_;
    QString name_;
    QString description_;
    QList<KeyComponent> components_;
    int attributes_;
};

} // namespace db
