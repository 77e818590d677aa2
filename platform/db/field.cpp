/*
 * Holds the parts of the record buffer's fields that need more than an accessor: registering with
 * a table, naming, and fitting a value to its type. Typed text is parsed or passed on to set(),
 * which stores the nearest value that fits and answers whether it had to change it.
 */
#include "field.h"

#include "table.h"

namespace db {

Field::Field(Table* table, const char* name, FieldType type, int bytes, const char* picture)
    : table_(table), name_(QString::fromLatin1(name)), type_(type), bytes_(bytes),
      picture_(QString::fromUtf8(picture))
{
    // Only the base part exists here, so the table can keep the address but must not call the
    // field's virtual methods yet.
    if (table_)
        table_->add(this);
}

QString Field::label() const
{
    return table_ ? table_->prefix() + QLatin1Char(':') + name_ : name_;
}

QString Field::shownAs() const
{
    return shownAs_.isEmpty() ? label() : shownAs_;
}

IntegerField::IntegerField(Table* table, const char* name, FieldType type, int bytes, const char* picture,
                           qint64 min, qint64 max)
    : Field(table, name, type, bytes, picture), min_(min), max_(max)
{
}

bool IntegerField::set(qint64 value)
{
    // For a Byte, 300 is stored as 255 and the answer is false.
    value_ = qBound(min_, value, max_);
    return value_ == value;
}

bool IntegerField::setText(QStringView text)
{
    // False has two outcomes: unreadable text leaves the old value, a number out of range stores
    // the limit.
    const std::optional<Dec> d = Dec::parse(text);
    if (!d)
        return false;
    return set(d->toInt());
}

Decimal::Decimal(Table& table, const char* name, int bytes, int places, const char* picture)
    : Field(&table, name, FieldType::Decimal, bytes, picture), places_(places), digits_(2 * bytes - 1)
{
}

Decimal::Decimal(int bytes, int places)
    : Field(nullptr, "", FieldType::Decimal, bytes, ""), places_(places), digits_(2 * bytes - 1)
{
}

Dec Decimal::maximum() const
{
    // With 4 bytes and 2 places there are 7 digits: 9999999 units, read as 99999.99.
    return Dec::fromUnits(pow10(digits_) - 1, places_);
}

bool Decimal::set(const Dec& value)
{
    const Dec rounded = value.rescaled(places_);
    const qint64 limit = pow10(digits_) - 1;
    units_ = qBound(-limit, rounded.units(), limit);
    // Compared after rounding, so losing decimals alone still answers true.
    return units_ == rounded.units();
}

bool Decimal::setText(QStringView text)
{
    const std::optional<Dec> d = Dec::parse(text);
    if (!d)
        return false;
    return set(*d);
}

TextField::TextField(Table* table, const char* name, FieldType type, int size, const char* picture)
    : Field(table, name, type, size, picture), size_(size)
{
}

bool TextField::set(const QString& value)
{
    const bool string = type() == FieldType::String;
    // Trailing blanks go before measuring, so they never make a string too long.
    value_ = string ? clipped(value) : value;
    const bool fits = value_.size() <= size_;
    if (!fits) {
        // half of a character outside the basic plane is no character at all
        value_.truncate(size_ > 0 && value_.at(size_ - 1).isHighSurrogate() ? size_ - 1 : size_);
        if (string)   // a cut can leave blanks at the new end
            value_ = clipped(value_);
    }
    return fits;
}

bool TextField::isEmpty() const
{
    // A string was already stripped by set(); a memo keeps its blanks, so they are looked through
    // here, and a line break counts as content.
    if (type() == FieldType::String)
        return value_.isEmpty();
    for (QChar c : value_)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

Dec TextField::number() const
{
    return Dec::parse(value_).value_or(Dec());
}

} // namespace db
