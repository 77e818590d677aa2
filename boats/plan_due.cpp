/*
 * Judges whether a maintenance task is overdue, on values copied out of the record buffers, so
 * that the rule itself reads no file. A caller takes the plan row and the boat's counters, then
 * passes both to the rule with today's day number.
 */
#include "plan_due.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace plan {

NextDue nextDueOfPlanRow()
{
    return NextDue{
        .date = qint32(PRO::PROXFECHA.get()),
        .everyHours = PRO::PORHSUSO.get(),
        .hours = PRO::PROXHSUSO.get(),
        .everyDistance = PRO::PORKMUSO.get(),
        .distance = PRO::PROXKMUSO.get(),
    };
}

bool isOverdue(const NextDue& due, qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter)
{
    if (due.date > 0 && due.date < today)
        return true;
    // Strictly below: a task due at 100 hours is not overdue at 100, but is at 101.
    if (due.everyHours > 0 && db::Dec(due.hours) < hourMeter)
        return true;
    return due.everyDistance > 0 && db::Dec(due.distance) < distanceCounter;
}

std::optional<BoatCounters> countersOfBoat(qint32 boatId)
{
    if (!boatId)
        return BoatCounters{};
    // Comes before the id is assigned, because that assignment already changes the buffer being
    // kept.
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = boatId;
    switch (Access::BARCOS.TryFind(BAR::PORCODINTERNO)) {
    case db::Found::Yes: return BoatCounters{BAR::HSACTUAL.get(), BAR::KMACTUALES.get()};
    case db::Found::No: return BoatCounters{};
    case db::Found::Unreadable: break;
    }
    return std::nullopt;
}

} // namespace plan
