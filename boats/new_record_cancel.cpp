#include "new_record_cancel.h"

#include "platform/db/one_transaction.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/leftovers.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"

#include <functional>

namespace boats {
namespace {

// The records of a table that hang from an owner by one link.
struct Hanging {
    db::Table* table;
    db::Key* key;    // along the link
    db::Long* link;  // the owner's id
    db::Long* id;    // the record's own id
};

const Hanging partsOfEngine{&PARTES, &PAR::PORMOTOR, &PAR::CODIDENTMOT, &PAR::CODIDENTPAR};
const Hanging partsOfLeg{&PARTES, &PAR::PORPATA, &PAR::CODIDENTPAT, &PAR::CODIDENTPAR};
const Hanging partsOfSecondaryEngine{&PARTES, &PAR::PORMOTORSEC, &PAR::CODIDENTSEC, &PAR::CODIDENTPAR};
const Hanging legsOfEngine{&PATAS, &PAT::PORMOTOR, &PAT::CODIDENTMOT, &PAT::CODIDENTPAT};
const Hanging enginesOfBoat{&MOTORES, &MOT::PORBARCO, &MOT::CODIDENT, &MOT::CODIDENTMOT};
const Hanging secondaryEnginesOfBoat{&MOTORSEC, &MTS::POREMBARCACION, &MTS::CODIDENT, &MTS::CODIDENTSEC};
const Hanging accessoriesOfBoat{&ACCESORIOS, &ACC::POREMBARCACION, &ACC::CODIDENT, &ACC::CODIDENTACC};
// a tie has no id of its own: its type stands in for it
const Hanging conceptsOfType{&RELMANCI, &RMI::PORMANTEN, &RMI::NROINTTIMAN, &RMI::NROINTTIMAN};

// The ids of the records that hang from the owner; with `only`, of those for which
// it holds as the record is in the buffer (an engine placed in a sector).
QList<qint32> idsOf(const Hanging& h, qint32 owner, const std::function<bool()>& only = {})
{
    db::FileManager& access = h.table->access();
    const db::KeptFile kept(access);
    QList<qint32> ids;
    if (!owner)
        return ids;
    h.table->clear();
    *h.link = owner;
    access.SetKeyFrom(*h.key);
    while (access.TryNext() == sys::Benign && h.link->get() == owner)
        if (!only || only())
            ids << qint32(h.id->get());
    return ids;
}

bool hasAny(const Hanging& h, qint32 owner)
{
    return !idsOf(h, owner).isEmpty();
}

// Removes every record that hangs from the owner, each through its relations.
bool removeAll(const Hanging& h, qint32 owner)
{
    db::FileManager& access = h.table->access();
    const db::KeptFile kept(access);
    if (!owner)
        return true;
    for (;;) {
        h.table->clear();
        *h.link = owner;
        access.SetKeyFrom(*h.key);
        if (access.TryNext() != sys::Benign || h.link->get() != owner)
            return true;
        if (h.table->relate().Delete(false) != sys::Benign)
            return false;
    }
}

bool engineHasParts(qint32 engine)
{
    if (hasAny(partsOfEngine, engine))
        return true;
    for (qint32 leg : idsOf(legsOfEngine, engine))
        if (hasAny(partsOfLeg, leg))
            return true;
    return false;
}

bool removeEngineParts(qint32 engine)
{
    if (!removeAll(partsOfEngine, engine))
        return false;
    for (qint32 leg : idsOf(legsOfEngine, engine))
        if (!removeAll(partsOfLeg, leg))
            return false;
    return true;
}

db::Table& tableOf(NewComponent kind)
{
    switch (kind) {
    case NewComponent::Boat: return BARCOS;
    case NewComponent::Engine: return MOTORES;
    case NewComponent::Leg: return PATAS;
    case NewComponent::SecondaryEngine: return MOTORSEC;
    case NewComponent::MaintenanceType: return TIPOMANT;
    }
    return BARCOS;
}

} // namespace

bool hasRestrictingChildren(NewComponent kind, qint32 id)
{
    switch (kind) {
    case NewComponent::Engine:
        return engineHasParts(id);
    case NewComponent::Leg:
        return hasAny(partsOfLeg, id);
    case NewComponent::SecondaryEngine:
        return hasAny(partsOfSecondaryEngine, id);
    case NewComponent::MaintenanceType:
        return hasAny(conceptsOfType, id);
    case NewComponent::Boat: {
        if (hasAny(accessoriesOfBoat, id) || hasAny(secondaryEnginesOfBoat, id))
            return true;
        // its sectors go before its engines, and an engine placed in one keeps it
        if (!idsOf(enginesOfBoat, id, [] { return !MOT::CODIDENTSECTO.isEmpty(); }).isEmpty())
            return true;
        for (qint32 engine : idsOf(enginesOfBoat, id))
            if (engineHasParts(engine))
                return true;
        return false;
    }
    }
    return false;
}

bool removeRestrictingChildren(NewComponent kind, qint32 id)
{
    switch (kind) {
    case NewComponent::Engine:
        return removeEngineParts(id);
    case NewComponent::Leg:
        return removeAll(partsOfLeg, id);
    case NewComponent::SecondaryEngine:
        return removeAll(partsOfSecondaryEngine, id);
    case NewComponent::MaintenanceType:
        return removeAll(conceptsOfType, id);
    case NewComponent::Boat:
        for (qint32 engine : idsOf(enginesOfBoat, id))
            if (!removeEngineParts(engine))
                return false;
        for (qint32 engine : idsOf(secondaryEnginesOfBoat, id))
            if (!removeAll(partsOfSecondaryEngine, engine))
                return false;
        return removeAll(accessoriesOfBoat, id) && removeAll(secondaryEnginesOfBoat, id)
            && removeAll(enginesOfBoat, id);
    }
    return true;
}

bool removeNewRecordWithChildren(NewComponent kind, qint32 id)
{
    db::Table& table = tableOf(kind);
    return db::writeTogether({&table.access()}, [&] {
        return removeRestrictingChildren(kind, id) && table.relate().CancelAutoInc() == sys::Benign;
    });
}

bool mayCancelNewRecord(const ui::FormWindow& form, NewComponent kind, qint32 id, const QString& question,
                        const QString& caption)
{
    if (form.request() != sys::InsertRecord || form.response() == sys::RequestCompleted
        || !form.table().access().isPreAdded() || !hasRestrictingChildren(kind, id))
        return true;
    if (!sys::ask(question, caption, sys::Icon::Warning))
        return false;
    db::Table& table = tableOf(kind);
    const db::Record typed = table.save();
    if (removeNewRecordWithChildren(kind, id))
        return true;
    table.restore(typed);
    return false;
}

namespace {

// What a program that died left added for a new record goes with it at the next
// start, as the user's Yes would have removed it.
void removeWithLeftovers(NewComponent kind, db::Long& id)
{
    db::setLeftoverRoutine(tableOf(kind), [kind, &id] { return removeRestrictingChildren(kind, qint32(id.get())); });
}

[[maybe_unused]] const bool leftovers = (removeWithLeftovers(NewComponent::Boat, BAR::CODIDENT),
                                         removeWithLeftovers(NewComponent::Engine, MOT::CODIDENTMOT),
                                         removeWithLeftovers(NewComponent::Leg, PAT::CODIDENTPAT),
                                         removeWithLeftovers(NewComponent::SecondaryEngine, MTS::CODIDENTSEC),
                                         removeWithLeftovers(NewComponent::MaintenanceType, TPM::NROINTTIMAN), true);

} // namespace

} // namespace boats
