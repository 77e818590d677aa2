/*
 * Follows the owner ids in the PARTES buffer to the component records, and turns these into lines
 * of text or into the id of a boat. Each lookup borrows the component table's own buffer: it keeps
 * the file's state, puts the id in the key field, fetches, and takes out what it needs before the
 * state comes back. The PARTES buffer must therefore hold the wanted part before partOwnerLines()
 * or partBoat() is called.
 */
#include "part_owner_lines.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <functional>

namespace boats {

QString partOwnerLine(const PartOwnerText& owner, int width)
{
    QString line;
    // A class that is present but empty still puts its blank in front.
    if (owner.ownerClass)
        line = *owner.ownerClass + QLatin1Char(' ');
    line += QStringLiteral("Marca: ") + owner.brand + QStringLiteral(" Modelo: ") + owner.model
        + QStringLiteral("Nro. de Serie: ") + owner.serial;
    // The fixed words take 31 characters, so a width of 80 leaves 49 for the owner's own; the cut
    // takes the end of the serial number first.
    return line.left(width);
}

namespace {

// The owner of that id in its table, its words taken while its record is in the
// buffer; the buffer and reading position as they were afterwards.
std::optional<PartOwnerText> readOwner(db::FileManager& table, db::Long& idField, db::Key& key, qint32 id,
                                       const std::function<PartOwnerText()>& words)
{
    if (id == 0)
        return std::nullopt;
    // Must come before the id is assigned, since that already changes the buffer. The words are
    // built before `kept` is destroyed, so they come from the fetched record.
    const db::KeptFile kept(table);
    idField = id;
    if (table.TryFetch(key) != sys::Benign)
        return std::nullopt;
    return words();
}

} // namespace

std::optional<PartOwnerText> engineOwner(qint32 engine)
{
    return readOwner(Access::MOTORES, MOT::CODIDENTMOT, MOT::PORCODINTERNO, engine, [] {
        return PartOwnerText{std::nullopt, MOT::MARCA.get(), MOT::MODELO.get(), MOT::NROSERIE.get()};
    });
}

std::optional<PartOwnerText> legOwner(qint32 leg)
{
    return readOwner(Access::PATAS, PAT::CODIDENTPAT, PAT::PORCODINTERNO, leg, [] {
        return PartOwnerText{std::nullopt, PAT::MARCA.get(), PAT::MODELO.get(), PAT::NROSERIE.get()};
    });
}

std::optional<PartOwnerText> secondaryEngineOwner(qint32 engine)
{
    return readOwner(Access::MOTORSEC, MTS::CODIDENTSEC, MTS::PORCODINTERNO, engine, [] {
        return PartOwnerText{accessoryClass(qint32(MTS::NROINTTIPACC.get())), MTS::MARCA.get(), MTS::MODELO.get(),
                             MTS::NROSERIE.get()};
    });
}

PartOwnerLines partOwnerLines(int width)
{
    PartOwnerLines lines;
    if (const auto engine = engineOwner(qint32(PAR::CODIDENTMOT.get())))
        lines.engine = partOwnerLine(*engine, width);
    if (const auto leg = legOwner(qint32(PAR::CODIDENTPAT.get())))
        lines.leg = partOwnerLine(*leg, width);
    // Comes after the engine so that it overwrites that line: with both ids set and stored, only
    // the secondary engine is shown.
    if (const auto secondary = secondaryEngineOwner(qint32(PAR::CODIDENTSEC.get())))
        lines.engine = partOwnerLine(*secondary, width);
    return lines;
}

qint64 partBoat()
{
    const auto boatOf = [](db::FileManager& table, db::Long& idField, db::Key& key, qint64 id, db::Long& boat) {
        if (id == 0)
            return qint64(0);
        const db::KeptFile kept(table);
        idField = id;
        return table.TryFetch(key) == sys::Benign ? boat.get() : qint64(0);
    };
    // A secondary engine id decides alone: if it is not stored the answer is 0, even when the part
    // also names an engine.
    if (PAR::CODIDENTSEC.get() != 0)
        return boatOf(Access::MOTORSEC, MTS::CODIDENTSEC, MTS::PORCODINTERNO, PAR::CODIDENTSEC.get(), MTS::CODIDENT);
    qint64 engine = PAR::CODIDENTMOT.get();
    // The leg counts only without an engine id: a part with engine 0 and leg 7, whose record names
    // engine 4, gets the boat of engine 4. A leg not stored leaves 0, for which boatOf reads
    // nothing.
    if (engine == 0 && PAR::CODIDENTPAT.get() != 0) {
        const db::KeptFile kept(Access::PATAS);
        PAT::CODIDENTPAT = PAR::CODIDENTPAT.get();
        if (Access::PATAS.TryFetch(PAT::PORCODINTERNO) == sys::Benign)
            engine = PAT::CODIDENTMOT.get();
    }
    return boatOf(Access::MOTORES, MOT::CODIDENTMOT, MOT::PORCODINTERNO, engine, MOT::CODIDENT);
}

} // namespace boats
