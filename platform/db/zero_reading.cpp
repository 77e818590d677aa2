#include "zero_reading.h"

#include "field.h"

#include <QHash>

namespace db {
namespace {

// Each field declared, and the field that says its reading was taken (none: always).
QHash<const Field*, const Field*>& readings()
{
    static QHash<const Field*, const Field*> declared;
    return declared;
}

} // namespace

ZeroIsAReading::ZeroIsAReading(const Field& field, const Field* takenWhen) : field_(&field)
{
    readings().insert(field_, takenWhen);
}

ZeroIsAReading::~ZeroIsAReading()
{
    readings().remove(field_);
}

bool showsItsZero(const Field& field)
{
    const QHash<const Field*, const Field*>& declared = readings();
    const auto found = declared.constFind(&field);
    if (found == declared.constEnd())
        return false;
    return *found == nullptr || !(*found)->isEmpty();
}

bool isDeclaredReading(const Field& field)
{
    return readings().contains(&field);
}

} // namespace db
