#include "part_owner_lines.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace boats {

namespace {

// A piece as stored, without its trailing blanks.
QString clipped(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

} // namespace

QString partOwnerLine(const PartOwnerText& owner, int width)
{
    QString line;
    if (owner.ownerClass)
        line = clipped(*owner.ownerClass) + QLatin1Char(' ');
    line += QStringLiteral("Marca: ") + clipped(owner.brand) + QStringLiteral(" Modelo: ") + clipped(owner.model)
        + QStringLiteral("Nro. de Serie: ") + clipped(owner.serial);
    return line.left(width);
}

std::optional<PartOwnerText> engineOwner(qint32 engine)
{
    if (engine == 0)
        return std::nullopt;
    const db::KeptFile kept(Access::MOTORES);
    MOT::CODIDENTMOT = engine;
    if (Access::MOTORES.TryFetch(MOT::PORCODINTERNO) != sys::Benign)
        return std::nullopt;
    return PartOwnerText{std::nullopt, MOT::MARCA.get(), MOT::MODELO.get(), MOT::NROSERIE.get()};
}

std::optional<PartOwnerText> legOwner(qint32 leg)
{
    if (leg == 0)
        return std::nullopt;
    const db::KeptFile kept(Access::PATAS);
    PAT::CODIDENTPAT = leg;
    if (Access::PATAS.TryFetch(PAT::PORCODINTERNO) != sys::Benign)
        return std::nullopt;
    return PartOwnerText{std::nullopt, PAT::MARCA.get(), PAT::MODELO.get(), PAT::NROSERIE.get()};
}

std::optional<PartOwnerText> secondaryEngineOwner(qint32 engine)
{
    if (engine == 0)
        return std::nullopt;
    const db::KeptFile kept(Access::MOTORSEC);
    MTS::CODIDENTSEC = engine;
    if (Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO) != sys::Benign)
        return std::nullopt;
    return PartOwnerText{accessoryClass(qint32(MTS::NROINTTIPACC.get())), MTS::MARCA.get(), MTS::MODELO.get(),
                         MTS::NROSERIE.get()};
}

PartOwnerLines partOwnerLines(int width)
{
    PartOwnerLines lines;
    if (const auto engine = engineOwner(qint32(PAR::CODIDENTMOT.get())))
        lines.engine = partOwnerLine(*engine, width);
    if (const auto leg = legOwner(qint32(PAR::CODIDENTPAT.get())))
        lines.leg = partOwnerLine(*leg, width);
    if (const auto secondary = secondaryEngineOwner(qint32(PAR::CODIDENTSEC.get())))
        lines.engine = partOwnerLine(*secondary, width);
    return lines;
}

} // namespace boats
