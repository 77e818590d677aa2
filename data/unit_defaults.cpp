/*
 * Fills each measurement unit setting that is still empty with its default label and keeps those
 * already set, so a repeated call changes nothing.
 */
#include "unit_defaults.h"

#include "settings_tables.h"

namespace data {
namespace {

// The label's bytes are decoded as UTF-8, so non-ASCII unit signs must be stored that way.
void putDefault(db::String& unit, const char* label)
{
    if (unit.isEmpty())
        unit = QString::fromUtf8(label);
}

} // namespace

void putUnitDefaults()
{
    putDefault(INI::UNIDLONG, UnitDefaults::length);
    putDefault(INI::UNIPROFUND, UnitDefaults::depth);
    putDefault(INI::UNIDISTAN, UnitDefaults::distance);
    putDefault(INI::UNIVELOC, UnitDefaults::speed);
    putDefault(INI::UNITEMP, UnitDefaults::temperature);
    putDefault(INI::UNIPRE, UnitDefaults::pressure);
    putDefault(INI::UNIVOL, UnitDefaults::volume);
}

} // namespace data
