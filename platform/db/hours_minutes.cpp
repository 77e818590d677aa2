/*
 * Keeps a registry of the fields declared as hours.minutes and checks or explains values in that
 * notation. Both the check and the message work on the value in hundredths, where the last two
 * digits are the minutes.
 */
#include "hours_minutes.h"

#include "field.h"

#include <QSet>

namespace db {
namespace {

QSet<const Field*>& declared()
{
    // Built on first use, so declarations that run during static initialization find it ready
    // whatever the order of the source files.
    static QSet<const Field*> fields;
    return fields;
}

// The minutes an hours.minutes value holds after its whole hours (negative below zero).
qint64 minutesPart(const Dec& value)
{
    // The remainder takes the sign of the value: 412.45 gives 41245 and so 45, while -1.30 gives
    // -130 and so -30.
    return value.rescaled(2).units() % 100;
}

} // namespace

HoursAndMinutes::HoursAndMinutes(const Field& field) : field_(&field)
{
    declared().insert(field_);
}

HoursAndMinutes::~HoursAndMinutes()
{
    declared().remove(field_);
}

bool holdsHoursAndMinutes(const Field& field)
{
    return declared().contains(&field);
}

bool isHoursAndMinutes(const Dec& value)
{
    const qint64 minutes = minutesPart(value);
    // The comparison with the truncated value refuses a third decimal, which the minutes alone
    // would not show.
    return minutes <= 59 && minutes >= -59 && value.truncated(2) == value;
}

QString notHoursAndMinutes(const QString& shown, const Dec& value)
{
    const qint64 hundredths = value.rescaled(2).units();
    const qint64 hours = hundredths / 100;
    const qint64 minutes = hundredths % 100;
    // the same hours and minutes, the minutes carried into hours
    const qint64 total = hours * 60 + minutes;
    // For 1.75 the total is 60 + 75 = 135 minutes, written as 2 * 100 + 15 = 215 hundredths, or
    // 2.15. Below zero both parts carry the sign, so -1.75 becomes -2.15.
    const Dec written = Dec::fromUnits(total / 60 * 100 + total % 60, 2);
    return QStringLiteral("Las horas se escriben horas.minutos, con los minutos de 00 a 59: %1 tiene %2 minutos.|"
                          "%3 %4 y %2 minutos se escriben %5.")
        .arg(shown.trimmed())
        .arg(qAbs(minutes))
        .arg(hours)
        .arg(qAbs(hours) == 1 ? QStringLiteral("hora") : QStringLiteral("horas"), written.toString());
}

} // namespace db
