#include "leg_arithmetic.h"

#include "platform/db/calendar.h"

namespace voyages {

namespace {
constexpr qint64 kHundredthsPerMinute = db::kHundredthsPerHour / 60;
constexpr qint64 kMinutesPerDay = 24 * 60;
} // namespace

qint64 MinutosDeHoras(const db::Dec& hours)
{
    // the two decimals are read as minutes, whatever scale the value came with
    const qint64 hundredths = hours.rescaled(2).units();
    return hundredths / 100 * 60 + hundredths % 100;
}

db::Dec HorasDeMinutos(qint64 minutes)
{
    return db::Dec::fromUnits(minutes / 60 * 100 + minutes % 60, 2);
}

bool isValidHours(const db::Dec& hours)
{
    const qint64 hundredths = hours.rescaled(2).units();
    return hundredths % 100 <= 59 && hundredths % 100 >= -59 && hours.truncated(2) == hours;
}

std::optional<db::Dec> HorasDeSingladura(qint32 departureDate, qint32 departureTime, qint32 arrivalDate,
                                         qint32 arrivalTime)
{
    if (arrivalDate <= 0 || arrivalTime <= 0)
        return std::nullopt;
    // Whole minutes between the two moments: two-decimal hours would cut 1 h 20 to
    // 1.33 and show 1.19.
    const qint64 hundredths = qint64(arrivalTime) - departureTime;
    const qint64 half = hundredths < 0 ? -kHundredthsPerMinute / 2 : kHundredthsPerMinute / 2;
    const qint64 minutes = (qint64(arrivalDate) - departureDate) * kMinutesPerDay + (hundredths + half) / kHundredthsPerMinute;
    return HorasDeMinutos(minutes);
}

db::Dec engineTimeUsed(const db::Dec& atDeparture, const db::Dec& atArrival)
{
    return HorasDeMinutos(MinutosDeHoras(atArrival) - MinutosDeHoras(atDeparture));
}

db::Dec readingAfter(const db::Dec& atDeparture, const db::Dec& engineTime)
{
    return HorasDeMinutos(MinutosDeHoras(atDeparture) + MinutosDeHoras(engineTime));
}

db::Dec distanceRun(const db::Dec& counterAtDeparture, const db::Dec& counterAtArrival)
{
    return counterAtArrival - counterAtDeparture;
}

db::Dec counterAfter(const db::Dec& counterAtDeparture, const db::Dec& distance)
{
    return counterAtDeparture + distance;
}

db::Dec fuelUsed(const Fuel& fuel)
{
    return (db::Dec(fuel.initial) - db::Dec(fuel.final) + fuel.added).rescaled(1);
}

qint64 finalFuelAfter(const Fuel& fuel, const db::Dec& used)
{
    return (db::Dec(fuel.initial) + fuel.added - used).rounded();
}

bool finalFuelFits(const Fuel& fuel)
{
    return db::Dec(fuel.final) <= db::Dec(fuel.initial) + fuel.added;
}

bool usedFuelFits(const Fuel& fuel, const db::Dec& used)
{
    return used <= db::Dec(fuel.initial) + fuel.added;
}

bool addedFuelFits(const Fuel& fuel)
{
    return !(db::Dec(fuel.initial) - db::Dec(fuel.final) + fuel.added).isNegative();
}

} // namespace voyages
