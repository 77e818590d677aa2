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
    if (due.everyHours > 0 && db::Dec(due.hours) < hourMeter)
        return true;
    return due.everyDistance > 0 && db::Dec(due.distance) < distanceCounter;
}

BoatCounters countersOfBoat(qint32 boatId)
{
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = boatId;
    if (!boatId || Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return {};
    return {BAR::HSACTUAL.get(), BAR::KMACTUALES.get()};
}

} // namespace plan
