#include "stored_number.h"

#include "field.h"
#include "statement.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace db {
namespace {

constexpr const char* kUnitsFunction = "keln_units";

qint64 nearestUnit(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::round(value);   // half away from zero
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

void unitsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_int64(context, storedUnits(arguments[0]));
}

} // namespace

qint64 storedUnits(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_NULL:
        return 0;
    default:
        // a value with decimals, or a text: the number it says
        return nearestUnit(sqlite3_value_double(value));
    }
}

bool registerStoredNumbers(sqlite3* db)
{
    return sqlite3_create_function_v2(db, kUnitsFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, unitsFunction, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

QString writtenValue(const Field& field, int parameter)
{
    if (field.isText())
        return QStringLiteral("?%1").arg(parameter);
    const QString column = quoted(field.name());
    return QStringLiteral("CASE WHEN ?%1 IS %2(%3) THEN %3 ELSE ?%1 END")
        .arg(parameter)
        .arg(QLatin1String(kUnitsFunction), column);
}

QString changesColumn(const Field& field, int parameter)
{
    // byte for byte: the columns' own collation takes a change of case for none
    if (field.isText())
        return QStringLiteral("%1 IS NOT ?%2 COLLATE BINARY").arg(quoted(field.name())).arg(parameter);
    // A stored value that reads as the parameter is written back as it stands; any
    // other differs from the parameter, as a column of whole numbers keeps a whole
    // number as one.
    return QStringLiteral("?%1 IS NOT %2(%3)").arg(parameter).arg(QLatin1String(kUnitsFunction), quoted(field.name()));
}

} // namespace db
