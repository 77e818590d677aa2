#include "overdue.h"

#include "data/dictionary.h"
#include "platform/db/store.h"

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

bool markOverdueTasks(qint32 boatId, qint32 today)
{
    const db::KeptFile keptBoat(Access::BARCOS);
    const db::KeptFile keptPlan(Access::PROGMANT);

    db::Dec hourMeter;
    db::Dec distanceCounter;
    BAR::CODIDENT = boatId;
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign) {
        hourMeter = BAR::HSACTUAL.get();
        distanceCounter = BAR::KMACTUALES.get();
    }

    // First every row of the boat is judged; then only the rows whose mark changes
    // are written, together, so a start-up over a long plan writes little and at once.
    struct Change {
        db::Position position;
        QString state;
    };
    QList<Change> changes;
    bool anyOverdue = false;
    PROGMANT.clear();
    PRO::CODIDENT = boatId;
    PRO::ULTFECHA = 0;
    Access::PROGMANT.SetKeyFrom(PRO::PORBARCOHECHO);
    while (Access::PROGMANT.Next() == sys::Benign && PRO::CODIDENT.get() == boatId) {
        if (PRO::ESTADO == "F")
            continue;
        const bool overdue = isOverdue(nextDueOfPlanRow(), today, hourMeter, distanceCounter);
        anyOverdue = anyOverdue || overdue;
        const QString state = overdue ? QStringLiteral("X") : QString();
        if (PRO::ESTADO.get() != state)
            changes.append({Access::PROGMANT.GetPosition(), state});
    }
    // A database opened read-only (its message was shown) keeps its marks.
    if (changes.isEmpty() || db::Store::instance().isReadOnly())
        return anyOverdue;

    db::Transaction transaction;
    for (const Change& c : changes) {
        if (Access::PROGMANT.Reget(c.position) != sys::Benign)
            continue;
        PRO::ESTADO = c.state;
        Access::PROGMANT.Update();
    }
    if (transaction.started())
        transaction.commit();
    return anyOverdue;
}

} // namespace plan
