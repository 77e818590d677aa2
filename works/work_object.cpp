/*
 * Moves a work's seven object ids between the TRABAJOS buffer and a WorkObject, and turns an
 * object's kind and id into its owners and its texts. An object is looked up through readKept,
 * which fetches the record by its id, runs a small lambda while the record is in the buffer, and
 * hands back the lambda's result or nothing. component() picks the table for each kind on top of
 * that; objectExists, objectDescription and objectLines differ only in what they make of its
 * answer.
 */
#include "work_object.h"

#include "boats/attachments.h"
#include "data/dictionary.h"

#include <optional>

namespace works {
namespace {

// A component as its texts name it: the class it is of (blank for engines and
// legs) and its brand, model and serial number.
struct Component {
    QString kind;
    QString brandModelSerial;
};

QString brandModelSerial(const db::TextField& brand, const db::TextField& model, const db::TextField& serial)
{
    return brand.get() + QStringLiteral(" Modelo: ") + model.get() + QStringLiteral(" Serie: ") + serial.get();
}

// Runs inside component()'s lambda for a part, so it keeps the state of TIPOSPAR separately from
// that of PARTES. A class that is gone gives an empty text and the part is still described by the
// rest.
QString partClass(qint32 id)
{
    const db::KeptFile kept(Access::TIPOSPAR);
    TPA::NROTIPPARTE = id;
    return Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) == sys::Benign ? TPA::DESCRIPCION.get() : QString();
}

// Reads one record of the register by its id, its table's buffer and position kept.
template <class Read>
auto readKept(db::FileManager& access, db::Long& id, qint32 value, db::Key& key, Read read)
    -> std::optional<decltype(read())>
{
    // An id of 0 is no link: callers pass a work's ids as they are, and the table is not touched
    // for those left at 0.
    if (value == 0)
        return std::nullopt;
    // Taken before the id is assigned, because that assignment already changes the buffer to be
    // kept.
    const db::KeptFile kept(access);
    id = value;
    if (access.TryFetch(key) != sys::Benign)
        return std::nullopt;
    // The result is made before `kept` goes out of scope, so the lambda must copy what it needs
    // out of the fields; read after the return, they would hold the earlier record again.
    return read();
}

std::optional<Component> component(ObjectKind kind, qint32 id)
{
    switch (kind) {
    case ObjectKind::Engine:
        return readKept(Access::MOTORES, MOT::CODIDENTMOT, id, MOT::PORCODINTERNO, [] {
            return Component{{}, brandModelSerial(MOT::MARCA, MOT::MODELO, MOT::NROSERIE)};
        });
    case ObjectKind::SecondaryEngine:
        return readKept(Access::MOTORSEC, MTS::CODIDENTSEC, id, MTS::PORCODINTERNO, [] {
            return Component{boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())),
                             brandModelSerial(MTS::MARCA, MTS::MODELO, MTS::NROSERIE)};
        });
    case ObjectKind::Leg:
        return readKept(Access::PATAS, PAT::CODIDENTPAT, id, PAT::PORCODINTERNO, [] {
            return Component{{}, brandModelSerial(PAT::MARCA, PAT::MODELO, PAT::NROSERIE)};
        });
    case ObjectKind::Part:
        return readKept(Access::PARTES, PAR::CODIDENTPAR, id, PAR::PORCODINTERNO, [] {
            return Component{partClass(qint32(PAR::NROTIPPARTE.get())),
                             brandModelSerial(PAR::MARCA, PAR::MODELO, PAR::NROSERIE)};
        });
    case ObjectKind::Accessory:
        return readKept(Access::ACCESORIOS, ACC::CODIDENTACC, id, ACC::PORCODINTERNO, [] {
            return Component{boats::accessoryClass(qint32(ACC::NROINTTIPACC.get())),
                             brandModelSerial(ACC::MARCA, ACC::MODELO, ACC::NROSERIE)};
        });
    // Sectors and equipment have only a description. It goes in `kind`, where objectDescription
    // looks for it, and the second text stays empty.
    case ObjectKind::Sector:
        return readKept(Access::SECTORES, SEC::CODIDENTSECTO, id, SEC::PORCODINTERNO,
                        [] { return Component{SEC::DESCRIPCION.get(), {}}; });
    case ObjectKind::Equipment:
        return readKept(Access::EQUIPAMIENTO, EQU::CODIDENTEQUIP, id, EQU::PORCODINTERNO,
                        [] { return Component{EQU::DESCRIPCION.get(), {}}; });
    }
    return std::nullopt;
}

// A leg of 0, a leg that is gone and a leg on no engine all give 0, so callers cannot tell them
// apart.
qint32 engineOfLeg(qint32 leg)
{
    return readKept(Access::PATAS, PAT::CODIDENTPAT, leg, PAT::PORCODINTERNO,
                    [] { return qint32(PAT::CODIDENTMOT.get()); })
        .value_or(0);
}

} // namespace

WorkObject objectOfWork()
{
    return {.engine = qint32(TRA::CODIDENTMOT.get()),
            .secondaryEngine = qint32(TRA::CODIDENTSEC.get()),
            .leg = qint32(TRA::CODIDENTPAT.get()),
            .part = qint32(TRA::CODIDENTPAR.get()),
            .accessory = qint32(TRA::CODIDENTACC.get()),
            .sector = qint32(TRA::CODIDENTSECTO.get()),
            .equipment = qint32(TRA::CODIDENTEQUIP.get())};
}

// Writes all seven ids, zeros included, so that a work moved from a leg to a sector loses its old
// leg and engine. Only the buffer changes; saving it is the caller's step.
void putObjectOfWork(const WorkObject& object)
{
    TRA::CODIDENTMOT = object.engine;
    TRA::CODIDENTSEC = object.secondaryEngine;
    TRA::CODIDENTPAT = object.leg;
    TRA::CODIDENTPAR = object.part;
    TRA::CODIDENTACC = object.accessory;
    TRA::CODIDENTSECTO = object.sector;
    TRA::CODIDENTEQUIP = object.equipment;
}

WorkObject chosenObject(ObjectKind kind, qint32 id)
{
    switch (kind) {
    case ObjectKind::Engine: return engineChosen(id);
    case ObjectKind::SecondaryEngine: return secondaryEngineChosen(id);
    case ObjectKind::Leg: return legChosen(id, engineOfLeg(id));
    case ObjectKind::Part: {
        struct Owners {
            qint32 engine, leg, secondaryEngine;
        };
        // The three ids are copied while the part is in the buffer, because PARTES is put back
        // before partChosen runs. A part that is gone keeps its own id, with owners of 0.
        const Owners owners = readKept(Access::PARTES, PAR::CODIDENTPAR, id, PAR::PORCODINTERNO, [] {
                                  return Owners{qint32(PAR::CODIDENTMOT.get()), qint32(PAR::CODIDENTPAT.get()),
                                                qint32(PAR::CODIDENTSEC.get())};
                              }).value_or(Owners{0, 0, 0});
        // For a part on no leg engineOfLeg gives 0 without reading, and partChosen then ignores
        // that argument.
        return partChosen(id, owners.engine, owners.leg, owners.secondaryEngine, engineOfLeg(owners.leg));
    }
    case ObjectKind::Accessory: return accessoryChosen(id);
    case ObjectKind::Sector: return sectorChosen(id);
    case ObjectKind::Equipment: return equipmentChosen(id);
    }
    return {};
}

// Builds the whole Component, class lookup included, though only the presence of the record
// counts.
bool objectExists(ObjectKind kind, qint32 id)
{
    return component(kind, id).has_value();
}

qint32 boatOfPartId(qint32 part)
{
    // boatOfPart() takes no id, so it has to be called inside the lambda, while the part is in the
    // PARTES buffer.
    return readKept(Access::PARTES, PAR::CODIDENTPAR, part, PAR::PORCODINTERNO, [] { return boats::boatOfPart(); })
        .value_or(0);
}

QString objectDescription(ObjectKind kind, qint32 id)
{
    const std::optional<Component> c = component(kind, id);
    if (!c)
        return {};
    switch (kind) {
    case ObjectKind::Engine:
    case ObjectKind::Leg: return c->brandModelSerial;
    case ObjectKind::SecondaryEngine: return c->kind + QStringLiteral(" Marca: ") + c->brandModelSerial;
    // Nothing is trimmed: a part whose class is gone has an empty `kind`, and its text begins with
    // a blank.
    case ObjectKind::Part:
    case ObjectKind::Accessory: return c->kind + QLatin1Char(' ') + c->brandModelSerial;
    case ObjectKind::Sector:
    case ObjectKind::Equipment: return c->kind;
    }
    return {};
}

// A work on a part of a leg can fill all three lines, since the leg and its engine are stored with
// the part. An id of 0 or a record that is gone leaves its line as it stands, so an engine's line
// survives a secondary engine that no longer exists.
ObjectLines objectLines(const WorkObject& object)
{
    ObjectLines lines;
    // a secondary engine's line replaces an engine's, an accessory's a part's
    if (const std::optional<Component> c = component(ObjectKind::Engine, object.engine))
        lines.engine = QStringLiteral("Motor: ") + c->brandModelSerial;
    if (const std::optional<Component> c = component(ObjectKind::SecondaryEngine, object.secondaryEngine))
        lines.engine = QStringLiteral("Motor: ") + c->kind + QStringLiteral(" Marca: ") + c->brandModelSerial;
    if (const std::optional<Component> c = component(ObjectKind::Leg, object.leg))
        lines.leg = QStringLiteral("Pata: ") + c->brandModelSerial;
    if (const std::optional<Component> c = component(ObjectKind::Part, object.part))
        lines.part = QStringLiteral("Parte/Pieza: ") + c->kind + QStringLiteral(" Marca: ") + c->brandModelSerial;
    if (const std::optional<Component> c = component(ObjectKind::Accessory, object.accessory))
        lines.part = QStringLiteral("Accesorio: ") + c->kind + QStringLiteral(" Marca: ") + c->brandModelSerial;
    return lines;
}

} // namespace works
