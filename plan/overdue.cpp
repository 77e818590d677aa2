#include "overdue.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/store.h"

namespace plan {

bool isPlanRowOverdue(qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter)
{
    return PRO::ESTADO != "F" && isOverdue(nextDueOfPlanRow(), today, hourMeter, distanceCounter);
}

bool markOverdueTasks(qint32 boatId, qint32 today)
{
    const db::KeptFile keptPlan(Access::PROGMANT);
    // Counters that could not be read judge nothing: the marks stay as stored.
    const std::optional<BoatCounters> read = countersOfBoat(boatId);
    if (!read)
        return false;
    const BoatCounters& counters = *read;

    // First every row of the boat is judged; then only the rows whose mark changes
    // are written, together, so a start-up over a long plan writes little and at once.
    // Each is written as read (its version tells whether another station changed it
    // meanwhile), and only its state: the plan's many keys stay as they are.
    struct Change {
        db::VersionRead read;
        bool overdue;
    };
    QList<Change> changes;
    bool anyOverdue = false;
    PROGMANT.clear();
    PRO::CODIDENT = boatId;
    PRO::ULTFECHA = 0;
    Access::PROGMANT.SetKeyFrom(PRO::PORBARCOHECHO);
    db::VersionRead rowRead;
    while (Access::PROGMANT.Next(rowRead) == sys::Benign && PRO::CODIDENT.get() == boatId) {
        if (PRO::ESTADO == "F")
            continue;
        const bool overdue = isPlanRowOverdue(today, counters.hourMeter, counters.distance);
        anyOverdue = anyOverdue || overdue;
        if (PRO::ESTADO.get() != (overdue ? QStringLiteral("X") : QString()))
            changes.append({rowRead, overdue});
    }
    // A database opened read-only (its message was shown) keeps its marks.
    if (changes.isEmpty() || db::Store::instance().isReadOnly())
        return anyOverdue;

    // Each mark stands on its own: one refused (a row changed elsewhere since it
    // was read) is left for the next marking, the others are kept.
    db::WriteGroup group;
    for (const Change& c : changes) {
        PRO::ESTADO = c.overdue ? QStringLiteral("X") : QString();
        (void)Access::PROGMANT.TryUpdateField(PRO::ESTADO, c.read);
    }
    // Marks that do not hold are set again at the next marking; a disk that refuses
    // to keep them (a full disk) is said.
    if (group.started() && !group.commit())
        db::reportStoreFailure(Access::PROGMANT, 25);
    return anyOverdue;
}

} // namespace plan
