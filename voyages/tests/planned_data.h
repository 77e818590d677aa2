#pragma once

// A planned voyage with every kind of dated row, for the tests of moving a voyage
// in time and of carrying out a plan, and a snapshot of every date it keeps.
#include "voyage_data.h"
#include "testsupport/version_now.h"
#include "testsupport/written.h"

#include <QMap>
#include <QTest>

namespace voyagetest {

// What a failed comparison of a leg's rows shows.
inline char* toString(const LegRows& r)
{
    return qstrdup(QStringLiteral("legs %1 entries %2 files %3 crew list %4 stops %5 changes %6 points %7 maps %8")
                       .arg(r.legs).arg(r.entries).arg(r.files).arg(r.crewList).arg(r.stops).arg(r.changes)
                       .arg(r.points).arg(r.maps)
                       .toUtf8()
                       .constData());
}

} // namespace voyagetest

namespace plannedtest {

using voyagetest::addEntry;
using voyagetest::addFile;
using voyagetest::hour;

struct Plan {
    qint32 boat = 0, olivos = 0, colonia = 0, carmelo = 0;
    qint32 voyage = 0;
    qint32 date = 0, time = 0;                 // embarkation
    QList<voyages::LegKey> legs;               // in departure order
};

// The current boat "Gaviota" with three places (none when given).
inline Plan boatAndPlaces(Plan p = {})
{
    if (!p.boat) {
        p.boat = voyagetest::addBoat(QStringLiteral("Gaviota"), "412.30", "5210.00", 300);
        p.olivos = voyagetest::addPlace(QStringLiteral("Olivos"));
        p.colonia = voyagetest::addPlace(QStringLiteral("Colonia"));
        p.carmelo = voyagetest::addPlace(QStringLiteral("Carmelo"));
    }
    GLO::NROINTERNO = p.boat;
    GLO::NOMBRE = "Gaviota";
    return p;
}

// A plan embarking on `date` at 09:00 from Olivos, with `legs` legs: the second
// departs `secondAfter` days later (from Olivos again when `backHome`, at 09:00,
// else from Colonia at 10:00), each further leg a day after the one before. Every
// leg has its departure entry with a file, crew-list row, stop, crew change, two
// route points (their own moment on the leg's day) and map file; the plan has a
// free note with a file at its embarkation moment in Colonia, and two people on
// board.
inline Plan addPlan(Plan p, qint32 date, int legs = 2, int secondAfter = 1, bool backHome = false)
{
    p = boatAndPlaces(p);
    p.date = date;
    p.time = hour(9);
    p.voyage = voyagetest::addVoyage(p.boat, date, p.time, QStringLiteral("Al Carmelo"), voyages::kPlanned);
    for (int i = 0; i < legs; ++i) {
        voyages::LegKey k{p.voyage, p.olivos, date, p.time};
        if (i > 0) {
            const voyages::LegKey& before = p.legs.last();
            k = i == 1 && backHome ? voyages::LegKey{p.voyage, p.olivos, date + secondAfter, hour(9)}
                                   : voyages::LegKey{p.voyage, p.colonia, before.date + (i == 1 ? secondAfter : 1),
                                                     hour(10)};
        }
        voyagetest::addLeg({k, i % 2 ? p.carmelo : p.colonia});
        p.legs << k;
    }
    for (const voyages::LegKey& k : p.legs) {
        VIAJESTRA.clear();
        voyages::putLegKey(k);
        if (Access::VIAJESTRA.Fetch(VIA::PORVIAJE) == sys::Benign) {
            VIA::MARACTU = voyages::kPlanned;
            test::written(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)));
        }
    }
    // the points' own moment: what the instrument recorded
    {
        db::FileManager& points = Access::VIAJESDT;
        points.SetRecordOrder();
        while (points.TryNext() == sys::Benign)
            if (VDD::CODIDENTVIAJE.get() == p.voyage) {
                VDD::FECHMOV = VDD::FECHAPARTIDA.get();
                VDD::HORAMOV = hour(12);
                test::written(points.Update(test::versionNow(points)));
            }
    }
    addEntry(p.voyage, date, p.time, p.colonia, QStringLiteral("Cargar agua"));
    addFile(p.voyage, date, p.time, p.colonia, QStringLiteral("lista.txt"));
    for (const char* name : {"Paz, Ana", "Sosa, Juan"}) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = name;
        TRI::SEXO = "F";
        test::written(Access::TRIPULANTES.Insert());
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = p.voyage;
        PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
        PAS::NIVEL = 1;
        test::written(Access::VIAJESPASA.Insert());
    }
    return p;
}

// Every date and time the voyage keeps, by table and field ("d:" dates, "t:"
// times), each list in order.
using Stamps = QMap<QString, QList<qint64>>;

inline Stamps stampsOf(qint32 voyage)
{
    Stamps s;
    const auto collect = [&](db::Table& table, db::Field& owner, QList<std::pair<const char*, db::Field*>> fields) {
        voyagetest::countWhere(table, [&] {
            if (owner.number() == db::Dec(voyage))
                for (const auto& [name, field] : fields)
                    s[QString::fromLatin1(name)] << field->number().toInt();
            return true;
        });
    };
    collect(VIAJESCAB, VCB::CODIDENTVIAJE, {{"d:VCB", &VCB::FECHA}, {"t:VCB", &VCB::HORA}});
    collect(VIAJESTRA, VIA::CODIDENTVIAJE, {{"d:VIA", &VIA::FECHAPARTIDA}, {"t:VIA", &VIA::HORAPARTIDA}});
    collect(VIAJESDET, VDT::CODIDENTVIAJE, {{"d:VDT", &VDT::FECHA}, {"t:VDT", &VDT::HORA}});
    collect(VIAJESFOT, VFT::CODIDENTVIAJE, {{"d:VFT", &VFT::FECHA}, {"t:VFT", &VFT::HORA}});
    collect(VIAJESROL, VIR::CODIDENTVIAJE, {{"d:VIR", &VIR::FECHAPARTIDA}, {"t:VIR", &VIR::HORAPARTIDA}});
    collect(VIAJESST, VPA::CODIDENTVIAJE,
            {{"d:VPA", &VPA::FECHAPARTIDA}, {"d:VPA stop", &VPA::FECSTOP}, {"t:VPA stop", &VPA::HORSTOP}});
    collect(VIAMOVPA, VMP::CODIDENTVIAJE,
            {{"d:VMP", &VMP::FECHAPARTIDA}, {"d:VMP own", &VMP::FECHMOV}, {"t:VMP own", &VMP::HORAMOV}});
    collect(VIAJESDT, VDD::CODIDENTVIAJE,
            {{"d:VDD", &VDD::FECHAPARTIDA}, {"point:VDD own", &VDD::FECHMOV}, {"point:VDD own time", &VDD::HORAMOV}});
    collect(VIAJESMP, VPM::CODIDENTVIAJE, {{"d:VPM", &VPM::FECHA}, {"t:VPM", &VPM::HORA}});
    for (QList<qint64>& values : s)
        std::sort(values.begin(), values.end());
    return s;
}

// The stamps with every date moved by some days (a point's own moment stays).
inline Stamps shifted(Stamps s, qint32 days)
{
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("d:")))
            continue;
        for (qint64& v : it.value())
            if (v > 0)
                v += days;
        std::sort(it.value().begin(), it.value().end());
    }
    return s;
}

inline QString stateOf(qint32 voyage)
{
    return voyagetest::readVoyage(voyage) ? VCB::MARACTU.get() : QStringLiteral("?");
}

// The state letters of the voyage's legs, in departure order.
inline QStringList legStates(qint32 voyage)
{
    QStringList states;
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    legs.SetKeyFrom(VIA::PORVIAJE);
    while (legs.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
        states << VIA::MARACTU.get();
    return states;
}

} // namespace plannedtest
