#include "leg_arithmetic.h"

#include "platform/db/calendar.h"
#include "platform/db/hours_minutes.h"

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
    return db::isHoursAndMinutes(hours);
}

std::optional<db::Dec> HorasDeSingladura(qint32 departureDate, qint32 departureTime, qint32 arrivalDate,
                                         qint32 arrivalTime)
{
    if (!hasArrived(arrivalDate, arrivalTime))
        return std::nullopt;
    // Whole minutes between the two moments, the seconds of the last one cut: hours
    // with two decimals cut again to h.mm would lose a minute more wherever a
    // hundredth of an hour falls inside a minute (1 h 20 is 1.33 h, shown 1.19).
    const qint64 minutes = minutesBetween(departureDate, departureTime, arrivalDate, arrivalTime);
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

bool hasArrived(qint32 arrivalDate, qint32 arrivalTime)
{
    return arrivalDate > 0 && arrivalTime > 0;
}

void LegFigures::add(const LegFigures& other)
{
    minutesUnderWay += other.minutesUnderWay;
    distance += other.distance;
    engineMinutes += other.engineMinutes;
    fuel += other.fuel;
    fuelCost += other.fuelCost;
}

db::Dec LegFigures::hoursUnderWay() const
{
    return HorasDeMinutos(minutesUnderWay);
}

db::Dec LegFigures::engineHours() const
{
    return HorasDeMinutos(engineMinutes);
}

db::Dec LegFigures::speed() const
{
    return db::Dec::divide(distance * db::Dec(60), db::Dec(engineMinutes), 2);
}

db::Dec LegFigures::fuelPerHour() const
{
    return db::Dec::divide(fuel * db::Dec(60), db::Dec(engineMinutes), 2);
}

db::Dec LegFigures::distancePerFuel() const
{
    return db::Dec::divide(distance, fuel, 2);
}

std::optional<LegFigures> legFigures(const LegEnds& leg)
{
    if (!hasArrived(leg.arrivalDate, leg.arrivalTime))
        return std::nullopt;
    LegFigures f;
    f.minutesUnderWay = minutesBetween(leg.startDate, leg.startTime, leg.arrivalDate, leg.arrivalTime);
    f.distance = distanceRun(leg.counterAtDeparture, leg.counterAtArrival);
    // A closing reading of 0 means the hour meter was not read at arrival, not
    // that the engine ran backwards to zero.
    if (leg.hoursAtArrival > db::Dec(0))
        f.engineMinutes = MinutosDeHoras(leg.hoursAtArrival) - MinutosDeHoras(leg.hoursAtDeparture);
    f.fuel = leg.fuelUsed;
    f.fuelCost = (leg.fuelUsed * leg.fuelPrice).rescaled(2);
    return f;
}

qint64 minutesBetween(qint32 fromDate, qint32 fromTime, qint32 toDate, qint32 toTime)
{
    // The whole span cut once, so that a span across midnight is cut as any other:
    // a minute counts once it has passed, never before (2 h 59 min 36 s is 2.59,
    // not 3.00), and the shortfall never grows from leg to leg.
    const qint64 hundredths =
        (qint64(toDate) - fromDate) * kMinutesPerDay * kHundredthsPerMinute + (qint64(toTime) - fromTime);
    return hundredths / kHundredthsPerMinute;
}

DaysHoursMinutes splitMinutes(qint64 minutes)
{
    return {minutes / kMinutesPerDay, minutes % kMinutesPerDay / 60, minutes % 60};
}

qint32 toTheMinute(qint32 time)
{
    return time > 0 ? qint32((time - 1) / kHundredthsPerMinute * kHundredthsPerMinute + 1) : 0;
}

qint64 stopMinutes(const StopSpan& stop)
{
    // A stop is stamped and shown to the minute (the resume is typed as hours and
    // minutes): its minutes are those of its stamps as shown, so that 23:28:40 to
    // 23:29 is the minute the user sees.
    return minutesBetween(stop.stopDate, toTheMinute(stop.stopTime), stop.resumeDate, toTheMinute(stop.resumeTime));
}

qint64 stoppedMinutes(const QList<StopSpan>& stops, qint32 nowDate, qint32 nowTime)
{
    qint64 total = 0;
    for (const StopSpan& stop : stops) {
        if (stop.stopDate <= 0)
            continue;
        total += stop.resumeDate != 0 ? stop.minutes : stopMinutes({stop.stopDate, stop.stopTime, nowDate, nowTime, 0});
    }
    return total;
}

qint64 engineRunningMinutes(qint32 engineDate, qint32 engineTime, qint32 arrivalDate, qint32 arrivalTime,
                            qint64 stopped)
{
    return minutesBetween(engineDate, engineTime, arrivalDate, arrivalTime) - stopped;
}

db::Dec readingPlusMinutes(const db::Dec& reading, qint64 minutes)
{
    return HorasDeMinutos(MinutosDeHoras(reading) + minutes);
}

db::Dec readingLessMinutes(const db::Dec& reading, qint64 minutes)
{
    return HorasDeMinutos(MinutosDeHoras(reading) - minutes);
}

} // namespace voyages
