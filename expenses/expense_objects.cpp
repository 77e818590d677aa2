/*
 * Moves an expense's links between the GASTOS buffer and a plain value, and uses them to bring the
 * linked records into their own tables' buffers. Those buffers are shared state, so the order of
 * the reads decides which record is left standing in each. A pick becomes a set of links in
 * objectAfterChoice, which putObjectOfExpense can store; objectOfExpense takes them back out for
 * loading or display.
 */
#include "expense_objects.h"

#include "data/dictionary.h"
#include "works/work_object.h"

namespace expenses {
namespace {

// Reads a record of the register into its buffer by its id (not kept: the buffer
// is where the caller wants the object).
bool read(db::FileManager& access, db::Long& id, qint32 value, db::Key& key)
{
    // The fetch searches by what the key field holds, so the id must be in place first.
    id = value;
    return access.TryFetch(key) == sys::Benign;
}

} // namespace

ExpenseObject objectOfExpense()
{
    return {.engine = qint32(GSA::CODIDENTMOT.get()),
            .secondaryEngine = qint32(GSA::CODIDENTSEC.get()),
            .leg = qint32(GSA::CODIDENTPAT.get()),
            .part = qint32(GSA::CODIDENTPAR.get()),
            .accessory = qint32(GSA::CODIDENTACC.get()),
            .sector = qint32(GSA::CODIDENTSECTO.get()),
            .equipment = qint32(GSA::CODIDENTEQUIP.get())};
}

void putObjectOfExpense(const ExpenseObject& object)
{
    // Zeros are written too, so a link left from an earlier object does not survive beside the new
    // one.
    GSA::CODIDENTMOT = object.engine;
    GSA::CODIDENTSEC = object.secondaryEngine;
    GSA::CODIDENTPAT = object.leg;
    GSA::CODIDENTPAR = object.part;
    GSA::CODIDENTACC = object.accessory;
    GSA::CODIDENTSECTO = object.sector;
    GSA::CODIDENTEQUIP = object.equipment;
}

ExpenseObject objectAfterChoice(ObjectKind kind, qint32 id)
{
    switch (kind) {
    case ObjectKind::Leg: return works::legChosen(id, qint32(MOT::CODIDENTMOT.get()));
    case ObjectKind::Part: {
        // A part that cannot be read is still charged, but with no owners, and MOTORES is left
        // alone.
        if (!read(Access::PARTES, PAR::CODIDENTPAR, id, PAR::PORCODINTERNO))
            return works::partChosen(id, 0, 0, 0, 0);
        const qint32 leg = qint32(PAR::CODIDENTPAT.get());
        qint32 legsEngine = 0;
        if (leg != 0) {
            // The leg is read only for its engine, and PATAS is put back as the block ends. For a
            // part on leg 5 of engine 3, legsEngine becomes 3; it stays 0 without a readable leg.
            const db::KeptFile kept(Access::PATAS);
            if (read(Access::PATAS, PAT::CODIDENTPAT, leg, PAT::PORCODINTERNO))
                legsEngine = qint32(PAT::CODIDENTMOT.get());
        }
        const ExpenseObject object = works::partChosen(id, qint32(PAR::CODIDENTMOT.get()), leg,
                                                       qint32(PAR::CODIDENTSEC.get()), legsEngine);
        if (object.engine != 0)
            read(Access::MOTORES, MOT::CODIDENTMOT, object.engine, MOT::PORCODINTERNO);
        return object;
    }
    default: return works::chosenObject(kind, id);
    }
}

void loadObjectsOfExpense()
{
    const ExpenseObject o = objectOfExpense();
    // A part's own owners first, so that the expense's own links win: a part on a
    // leg names an engine of its own, but its expense is charged to the leg's.
    if (o.part != 0 && read(Access::PARTES, PAR::CODIDENTPAR, o.part, PAR::PORCODINTERNO)) {
        // If the part names engine 2 and the expense engine 3, MOTORES gets 2 here and 3 further
        // down. Where the expense's link is 0, the part's owner stays.
        if (!PAR::CODIDENTMOT.isEmpty())
            read(Access::MOTORES, MOT::CODIDENTMOT, qint32(PAR::CODIDENTMOT.get()), MOT::PORCODINTERNO);
        if (!PAR::CODIDENTSEC.isEmpty())
            read(Access::MOTORSEC, MTS::CODIDENTSEC, qint32(PAR::CODIDENTSEC.get()), MTS::PORCODINTERNO);
        if (!PAR::CODIDENTPAT.isEmpty())
            read(Access::PATAS, PAT::CODIDENTPAT, qint32(PAR::CODIDENTPAT.get()), PAT::PORCODINTERNO);
    }
    if (o.engine != 0)
        read(Access::MOTORES, MOT::CODIDENTMOT, o.engine, MOT::PORCODINTERNO);
    if (o.leg != 0)
        read(Access::PATAS, PAT::CODIDENTPAT, o.leg, PAT::PORCODINTERNO);
    if (o.secondaryEngine != 0)
        read(Access::MOTORSEC, MTS::CODIDENTSEC, o.secondaryEngine, MTS::PORCODINTERNO);
    if (o.accessory != 0)
        read(Access::ACCESORIOS, ACC::CODIDENTACC, o.accessory, ACC::PORCODINTERNO);
    if (o.sector != 0)
        read(Access::SECTORES, SEC::CODIDENTSECTO, o.sector, SEC::PORCODINTERNO);
    if (o.equipment != 0)
        read(Access::EQUIPAMIENTO, EQU::CODIDENTEQUIP, o.equipment, EQU::PORCODINTERNO);
}

QStringList objectLinesOfExpense(const ExpenseObject& object)
{
    const works::ObjectLines lines = works::objectLines(object);
    // Positions matter: the change form matches these five entries to its labels by index and
    // hides the blank ones.
    QStringList out{lines.engine, lines.leg, lines.part, QString(), QString()};
    if (object.sector != 0)
        out[3] = QStringLiteral("Sector: ") + works::objectDescription(ObjectKind::Sector, object.sector);
    if (object.equipment != 0)
        out[4] = QStringLiteral("Armamento: ") + works::objectDescription(ObjectKind::Equipment, object.equipment);
    return out;
}

} // namespace expenses
