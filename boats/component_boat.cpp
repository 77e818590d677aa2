/*
 * Finds the boat a component belongs to by following ids from record to record: a leg leads to its
 * engine, a part to its engine, leg or secondary engine, and each of those to a boat. An id of 0
 * means no link, and an answer of 0 lets the caller try the next one. The lookups run through the
 * shared table buffers, so each is wrapped in a KeptFile.
 */
#include "component_boat.h"

#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace boats {
namespace {

const CurrentBoatRecord planRowOfNoComponent{
    "UpdateProgMant", PROGMANT, PRO::CODIDENT,
    "a new plan row of a part that is no component's spare (or whose component cannot be read) names no "
    "boat of its own: it is added to the current boat's plan"};

// The boat in `boatField` of the record of `table` whose id is `id`.
qint32 boatOf(db::FileManager& table, db::Long& idField, db::Key& key, db::Long& boatField, qint32 id)
{
    if (!id)
        return 0;
    const db::KeptFile kept(table);
    // The key is read from the buffer, so the id goes in first. The boat is copied to the result
    // before `kept` is destroyed and puts the caller's record back.
    idField = id;
    return table.TryFetch(key) == sys::Benign ? qint32(boatField.get()) : 0;
}

// The first owner that yields a boat wins. With engine 0 and leg 7, the first test gives 0, then
// leg 7 is read, and if it names engine 3 the boat of engine 3 is returned.
qint32 boatOfOwners(qint32 engine, qint32 leg, qint32 secondary)
{
    if (const qint32 boat = boatOfEngine(engine))
        return boat;
    if (const qint32 boat = boatOfLeg(leg))
        return boat;
    return boatOfSecondaryEngine(secondary);
}

} // namespace

qint32 boatOfEngine(qint32 engine)
{
    return boatOf(Access::MOTORES, MOT::CODIDENTMOT, MOT::PORCODINTERNO, MOT::CODIDENT, engine);
}

qint32 boatOfLeg(qint32 leg)
{
    if (!leg)
        return 0;
    // The engine's id is taken out of the buffer inside the block, since PATAS is restored at its
    // end, before the engine is looked up.
    qint32 engine = 0;
    {
        const db::KeptFile kept(Access::PATAS);
        PAT::CODIDENTPAT = leg;
        if (Access::PATAS.TryFetch(PAT::PORCODINTERNO) == sys::Benign)
            engine = qint32(PAT::CODIDENTMOT.get());
    }
    return boatOfEngine(engine);
}

qint32 boatOfSecondaryEngine(qint32 engine)
{
    return boatOf(Access::MOTORSEC, MTS::CODIDENTSEC, MTS::PORCODINTERNO, MTS::CODIDENT, engine);
}

qint32 boatOfAccessory(qint32 accessory)
{
    return boatOf(Access::ACCESORIOS, ACC::CODIDENTACC, ACC::PORCODINTERNO, ACC::CODIDENT, accessory);
}

qint32 boatOfPart()
{
    return boatOfOwners(qint32(PAR::CODIDENTMOT.get()), qint32(PAR::CODIDENTPAT.get()),
                        qint32(PAR::CODIDENTSEC.get()));
}

qint32 boatOfPlanRow()
{
    if (const qint32 boat = boatOfOwners(qint32(PRO::CODIDENTMOT.get()), qint32(PRO::CODIDENTPAT.get()),
                                         qint32(PRO::CODIDENTSEC.get())))
        return boat;
    if (const qint32 part = qint32(PRO::CODIDENTPAR.get())) {
        // `kept` must live until boatOfPart has run, because that reads its ids from the PARTES
        // buffer filled here. A part that gives no boat does not end the search: the accessory is
        // tried next.
        const db::KeptFile kept(Access::PARTES);
        PAR::CODIDENTPAR = part;
        if (Access::PARTES.TryFetch(PAR::PORCODINTERNO) == sys::Benign)
            if (const qint32 boat = boatOfPart())
                return boat;
    }
    if (const qint32 boat = boatOfAccessory(qint32(PRO::CODIDENTACC.get())))
        return boat;
    return planRowOfNoComponent.boat();
}

} // namespace boats
