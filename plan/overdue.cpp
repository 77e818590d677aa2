#include "overdue.h"

#include "data/dictionary.h"
#include "platform/db/store.h"

namespace plan {

bool markOverdueTasks(qint32 boatId, qint32 today)
{
    const db::KeptFile keptPlan(Access::PROGMANT);
    const BoatCounters counters = countersOfBoat(boatId);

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
        const bool overdue = isOverdue(nextDueOfPlanRow(), today, counters.hourMeter, counters.distance);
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
