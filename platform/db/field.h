#pragma once

#include "clipped.h"
#include "dec.h"

#include <QString>
#include <QStringView>

namespace db {

class Table;

enum class FieldType { Byte, Short, UShort, Long, Date, Time, Decimal, String, Memo };

// One field's value as kept in a saved record buffer: numbers (decimals as their
// scaled units) in `number`, texts in `text`.
struct Cell {
    qint64 number = 0;
    QString text;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A field of a table's record buffer (or, constructed without a table, a variable
// with the same semantics). The buffer is the fields themselves: one per declaration
// for the whole process, shared by every window, exactly as the system shares it.
class Field {
public:
    virtual ~Field() = default;
    Field(const Field&) = delete;

    Table* table() const { return table_; }
    const QString& name() const { return name_; }     // "NOMBRE"
    QString label() const;                            // "BAR:NOMBRE"
    FieldType type() const { return type_; }
    int bytes() const { return bytes_; }              // its size in the stored record
    const QString& picture() const { return picture_; }
    // How messages name the field: its description, or its mixed-case name.
    QString shownAs() const;
    void setShownAs(const QString& text) { shownAs_ = text; }

    bool isText() const { return type_ == FieldType::String || type_ == FieldType::Memo; }
    bool isMemo() const { return type_ == FieldType::Memo; }

    virtual void clear() = 0;
    virtual bool isEmpty() const = 0;          // zero or blank
    virtual QString text() const = 0;          // numbers as their digits, texts without trailing blanks
    virtual bool setText(QStringView text) = 0;// false when the text is no value of the type
    virtual Dec number() const = 0;            // texts read as numbers (0 when they are not)
    virtual bool setNumber(const Dec& value) = 0;
    virtual void save(Cell& cell) const = 0;
    virtual void restore(const Cell& cell) = 0;

protected:
    Field(Table* table, const char* name, FieldType type, int bytes, const char* picture);
    Field& operator=(const Field&) = default;

private:
    Table* table_;
    QString name_;
    FieldType type_;
    int bytes_;
    QString picture_;
    QString shownAs_;
};

// BYTE, SHORT, USHORT, LONG, DATE and TIME: whole numbers within the type's range.
class IntegerField : public Field {
public:
    qint64 get() const { return value_; }
    operator qint64() const { return value_; }   // NOLINT: fields read like the numbers they hold
    // A value out of the type's range is clamped to it (never wrapped); false then.
    bool set(qint64 value);
    qint64 minimum() const { return min_; }
    qint64 maximum() const { return max_; }

    void clear() override { value_ = 0; }
    bool isEmpty() const override { return value_ == 0; }
    QString text() const override { return QString::number(value_); }
    bool setText(QStringView text) override;
    Dec number() const override { return Dec(value_); }
    bool setNumber(const Dec& value) override { return set(value.toInt()); }
    void save(Cell& cell) const override { cell.number = value_; }
    void restore(const Cell& cell) override { value_ = cell.number; }

    IntegerField& operator+=(qint64 v) { set(value_ + v); return *this; }
    IntegerField& operator-=(qint64 v) { set(value_ - v); return *this; }
    IntegerField& operator++() { set(value_ + 1); return *this; }
    IntegerField& operator--() { set(value_ - 1); return *this; }

protected:
    IntegerField(Table* table, const char* name, FieldType type, int bytes, const char* picture,
                 qint64 min, qint64 max);

private:
    qint64 value_ = 0;
    qint64 min_;
    qint64 max_;
};

#define DB_INTEGER_FIELD(Class, Type, Bytes, Min, Max)                                                    \
    class Class : public IntegerField {                                                                    \
    public:                                                                                                \
        Class(Table& table, const char* name, const char* picture = "")                                  \
            : IntegerField(&table, name, FieldType::Type, Bytes, picture, Min, Max) {}                     \
        explicit Class(qint64 initial = 0)                                                                 \
            : IntegerField(nullptr, "", FieldType::Type, Bytes, "", Min, Max) { set(initial); }            \
        Class& operator=(qint64 value) { set(value); return *this; }                                       \
        Class& operator=(const Class& other) { set(other.get()); return *this; }                           \
    };

DB_INTEGER_FIELD(Byte, Byte, 1, 0, 255)
DB_INTEGER_FIELD(Short, Short, 2, -32768, 32767)
DB_INTEGER_FIELD(UShort, UShort, 2, 0, 65535)
DB_INTEGER_FIELD(Long, Long, 4, -2147483647LL - 1, 2147483647LL)
DB_INTEGER_FIELD(Date, Date, 4, 0, 2147483647LL)   // a day number; 0 = no date
DB_INTEGER_FIELD(Time, Time, 4, 0, 2147483647LL)   // hundredths of a second from midnight plus one
#undef DB_INTEGER_FIELD

// DECIMAL(n B, p): at most 2n-1 digits, p of them decimals, kept exact.
class Decimal : public Field {
public:
    Decimal(Table& table, const char* name, int bytes, int places, const char* picture = "");
    Decimal(int bytes, int places);   // a variable of the same capacity

    Dec get() const { return Dec::fromUnits(units_, places_); }
    operator Dec() const { return get(); }   // NOLINT
    // Rounded half away from zero to the field's decimals; a value beyond the field's
    // capacity is clamped to its largest value of that sign, and set() answers false.
    bool set(const Dec& value);
    Decimal& operator=(const Dec& value) { set(value); return *this; }
    Decimal& operator=(qint64 value) { set(Dec(value)); return *this; }
    Decimal& operator=(int value) { set(Dec(value)); return *this; }
    Decimal& operator=(const Decimal& other) { set(other.get()); return *this; }
    Decimal& operator+=(const Dec& v) { set(get() + v); return *this; }
    Decimal& operator-=(const Dec& v) { set(get() - v); return *this; }

    int places() const { return places_; }
    int digits() const { return digits_; }
    Dec maximum() const;

    void clear() override { units_ = 0; }
    bool isEmpty() const override { return units_ == 0; }
    QString text() const override { return get().toString(); }
    bool setText(QStringView text) override;
    Dec number() const override { return get(); }
    bool setNumber(const Dec& value) override { return set(value); }
    void save(Cell& cell) const override { cell.number = units_; }
    void restore(const Cell& cell) override { units_ = cell.number; }

private:
    qint64 units_ = 0;
    int places_;
    int digits_;
};

// STRING(n) and MEMO(n): at most n characters. A string's trailing blanks never
// count: it is kept without them, and a blank string is empty. A memo keeps its text.
class TextField : public Field {
public:
    const QString& get() const { return value_; }
    operator const QString&() const { return value_; }   // NOLINT
    // Cut to the field's size when longer (false then), never inside a character.
    // What the user typed or picked is checked before: a text that does not fit is
    // refused with its reason, never cut (an assignment cuts without a word).
    [[nodiscard]] bool set(const QString& value);
    int size() const { return size_; }

    void clear() override { value_.clear(); }
    bool isEmpty() const override;
    QString text() const override { return value_; }
    bool setText(QStringView text) override { return set(text.toString()); }
    Dec number() const override;
    bool setNumber(const Dec& value) override { return set(value.toString()); }
    void save(Cell& cell) const override { cell.text = value_; }
    void restore(const Cell& cell) override { value_ = cell.text; }

    bool startsWith(const QString& s) const { return value_.startsWith(s); }

protected:
    TextField(Table* table, const char* name, FieldType type, int size, const char* picture);
    // The program's own value, cut to the field as set() cuts it.
    void assign(const QString& value) { static_cast<void>(set(value)); }

private:
    QString value_;
    int size_;
};

class String : public TextField {
public:
    String(Table& table, const char* name, int size, const char* picture = "")
        : TextField(&table, name, FieldType::String, size, picture) {}
    explicit String(int size, const QString& initial = {})
        : TextField(nullptr, "", FieldType::String, size, "") { assign(initial); }
    String& operator=(const QString& value) { assign(value); return *this; }
    String& operator=(const char* value) { assign(QString::fromUtf8(value)); return *this; }
    String& operator=(const String& other) { assign(other.get()); return *this; }
};

class Memo : public TextField {
public:
    Memo(Table& table, const char* name, int size)
        : TextField(&table, name, FieldType::Memo, size, "") {}
    Memo& operator=(const QString& value) { assign(value); return *this; }
    Memo& operator=(const Memo& other) { assign(other.get()); return *this; }
};

inline bool operator==(const TextField& a, const QString& b) { return a.get() == b; }
inline bool operator==(const TextField& a, const char* b) { return a.get() == QString::fromUtf8(b); }
inline bool operator==(const TextField& a, const TextField& b) { return a.get() == b.get(); }
inline QString operator+(const TextField& a, const QString& b) { return a.get() + b; }
inline QString operator+(const QString& a, const TextField& b) { return a + b.get(); }

} // namespace db
