/*
 * Compares two moments by day first and looks at the time only when the days are equal. The
 * arrival check builds on that comparison and lets through an arrival whose date or time is still
 * missing.
 */
#include "arrival_order.h"

#include "leg_arithmetic.h"

namespace voyages {

MomentOrder momentOrder(const Moment& bound, const Moment& moment)
{
    if (moment.date < bound.date)
        return MomentOrder::DayBefore;
    if (moment.date == bound.date && toTheMinute(moment.time) < toTheMinute(bound.time))
        return MomentOrder::TimeBefore;
    return MomentOrder::NotBefore;
}

MomentOrder arrivalOrder(const Moment& departure, const Moment& arrival)
{
    if (arrival.date <= 0)
        return MomentOrder::NotBefore;
    const MomentOrder order = momentOrder(departure, arrival);
    // A time of 0 excuses only the same-day case; an arrival on an earlier day still gives
    // DayBefore.
    return order == MomentOrder::TimeBefore && arrival.time <= 0 ? MomentOrder::NotBefore : order;
}

QString arrivalBeforeDepartureMessage()
{
    return QStringLiteral("La fecha de arribo es anteriora a la de embarque!");
}

} // namespace voyages
