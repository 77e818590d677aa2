#pragma once

// A voyage under way with its leg departed, its stops, and what the leg tests read
// back: every row of the tables the leg's events write.
#include "underway_data.h"
#include "testsupport/version_now.h"

#include "underway/leg_stops.h"
#include "platform/db/version_read.h"
#include "underway/live_state.h"
#include "testsupport/written.h"

#include <QTest>


namespace underwaytest {

// Monday 14 December 2026: the check list opened at 08:30, the engine started at
// 08:40, the boat left at 09:00.
inline const qint32 sailingDay = day(14, 12, 2026);

struct Sailing {
    qint32 boat = 0, olivos = 0, colonia = 0, voyage = 0;
    voyages::LegKey leg;
};

inline void clockAt(qint32 date, int h, int m = 0)
{
    db::setNowForTests(QDateTime(db::dateOf(date), QTime(h, m)));
}

// The boat Gaviota (120.45 hours, 5210.00 on its counter, 300 litres) under way
// from Olivos to Colonia with 100 litres in the tanks; the module leg loaded.
inline Sailing sailing()
{
    Sailing s;
    s.boat = addBoat(QStringLiteral("Gaviota"), "120.45", "5210.00", 300);
    s.olivos = addPlace(QStringLiteral("Olivos"));
    s.colonia = addPlace(QStringLiteral("Colonia"));
    GLO::NROINTERNO = s.boat;
    GLO::NOMBRE = "Gaviota";
    s.voyage = addVoyage(s.boat, sailingDay, hour(8, 30), QStringLiteral("A Colonia"), "A");
    s.leg = {s.voyage, s.olivos, sailingDay, hour(8, 30)};
    VIAJESTRA.clear();
    voyages::putLegKey(s.leg);
    VIA::CODLUGDESTINO = s.colonia;
    VIA::MARACTU = "A";
    VIA::FECREAPAR = sailingDay;
    VIA::HORREAPAR = hour(9);
    VIA::FECREAMOT = sailingDay;
    VIA::HORREAMOT = hour(8, 40);
    VIA::LTSCOMBINI = 100;
    VIA::KMINICIAL.setText(QStringLiteral("5210.00"));
    VIA::HRSINICIAL.setText(QStringLiteral("120.45"));
    test::written(Access::VIAJESTRA.Insert());
    for (db::Table* t : {&VIAJESCAB, &VIAJESTRA, &VIAJESST, &BARCOS, &MOTORES, &PATAS})
        t->access().UseFile();
    underway::loadModuleLeg(underway::readLiveVoyage());
    clockAt(sailingDay, 10);
    return s;
}

// A stop record of the leg (resume date 0: open).
inline bool addStop(const voyages::LegKey& leg, qint32 stopDate, qint32 stopTime, qint32 resumeDate = 0,
                    qint32 resumeTime = 0, qint64 minutes = 0)
{
    VIAJESST.clear();
    VPA::CODIDENTVIAJE = leg.voyage;
    VPA::CODLUGPARTIDA = leg.place;
    VPA::FECHAPARTIDA = leg.date;
    VPA::HORAPARTIDA = leg.time;
    VPA::FECSTOP = stopDate;
    VPA::HORSTOP = stopTime;
    VPA::FECARR = resumeDate;
    VPA::HORARR = resumeTime;
    VPA::TIEDETE = minutes;
    return Access::VIAJESST.Insert() == sys::Benign;
}

// Sets fields of the stored leg: "MARDETE=X", "KMSUSO=12.00".
inline bool setLeg(const voyages::LegKey& leg, const QStringList& assignments)
{
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    if (Access::VIAJESTRA.Fetch(VIA::PORVIAJE) != sys::Benign)
        return false;
    for (const QString& a : assignments) {
        const QStringList parts = a.split(QLatin1Char('='));
        db::Field* field = VIAJESTRA.field(parts[0]);
        if (!field || !field->setText(parts.value(1)))
            return false;
    }
    return Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)) == sys::Benign;
}

// The version of the stored leg, as a window that shows it read it. Buffers kept.
inline db::VersionRead legAsShown(const voyages::LegKey& leg)
{
    const db::KeptFile kept(Access::VIAJESTRA);
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    db::VersionRead shown;
    (void)Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, shown);
    return shown;
}

// Every row of the tables the events of a leg write, as stored.
inline QStringList snapshot() { return snapshotOf({"VIAJESCAB", "VIAJESTRA", "VIAJESST", "BARCOS", "MOTORES", "PATAS"}); }

} // namespace underwaytest
