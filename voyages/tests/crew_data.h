#pragma once

// People, positions, crews and crew changes for the crew tests, over one voyage
// whose legs depart from places numbered against the order they are sailed: the
// key of the crew changes (departure place first) then runs backwards in time.
#include "voyage_data.h"

#include <QTest>

namespace crewtest {

using voyagetest::day;
using voyagetest::hour;

struct Person {
    const char* name;
    const char* licence = "";
    qint64 identity = 0;
    const char* passport = "";
    qint32 born = 0;
    const char* sex = "M";
};

// The province a person of these tests names, one of the provinces (of no country,
// as the persons name none).
inline void provinceOfThePersons()
{
    PROVINCIAS.clear();
    EST::NOMBRE = "Buenos Aires";
    if (Access::PROVINCIAS.TryFetch(EST::PORPAIS) != sys::Benign) {
        PROVINCIAS.clear();
        EST::NOMBRE = "Buenos Aires";
        QCOMPARE(Access::PROVINCIAS.Insert(), sys::Benign);
    }
}

inline qint32 addPerson(const Person& p)
{
    provinceOfThePersons();
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = QString::fromUtf8(p.name);
    TRI::HABINAU = QString::fromUtf8(p.licence);
    TRI::NRODNI = p.identity;
    TRI::NROPASAPORTE = QString::fromUtf8(p.passport);
    TRI::FECNAC = p.born;
    TRI::SEXO = p.sex;
    TRI::NACIONALIDAD = "Argentina";
    TRI::DOMICILIO = "Av. Libertador 100";
    TRI::LOCALIDAD = "Olivos";
    TRI::PROVINCIA = "Buenos Aires";
    return Access::TRIPULANTES.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

inline qint32 addPosition(const char* name, int level)
{
    CARGOS.clear();
    CTP::DESCARGO = QString::fromUtf8(name);
    CTP::NIVEL = level;
    return Access::CARGOS.Insert() == sys::Benign ? qint32(CTP::CARGO.get()) : 0;
}

inline bool addCrewRow(qint32 voyage, qint32 person, qint32 position, int level, const char* positionName)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = person;
    PAS::CARGO = position;
    PAS::NIVEL = level;
    PAS::DESCCARGO = QString::fromUtf8(positionName);
    return Access::VIAJESPASA.Insert() == sys::Benign;
}

// A crew change stored on a leg; answers its row.
inline qint64 addChange(const voyages::LegKey& leg, qint32 person, const char* kind, qint32 date, qint32 time,
                        qint32 position = 0, int level = 0, const char* positionName = "")
{
    VIAMOVPA.clear();
    VMP::CODIDENTVIAJE = leg.voyage;
    VMP::CODLUGPARTIDA = leg.place;
    VMP::FECHAPARTIDA = leg.date;
    VMP::HORAPARTIDA = leg.time;
    VMP::CODIDENTTRIPU = person;
    VMP::CODMOV = kind;
    VMP::FECHMOV = date;
    VMP::HORAMOV = time;
    VMP::CARGO = position;
    VMP::NIVEL = level;
    VMP::DESCCARGO = QString::fromUtf8(positionName);
    return Access::VIAMOVPA.Insert() == sys::Benign ? Access::VIAMOVPA.GetPosition().rowid : 0;
}

// Three legs on three days, departing at 10:00 from Carmelo, Colonia and Olivos
// (places added the other way round: the later the leg, the lower its place's
// code). Ana
// (skipper) and Beto (sailor) are the crew at embarkation; Carla is not.
struct Voyage {
    qint32 boat = 0, voyage = 0;
    qint32 olivos = 0, colonia = 0, carmelo = 0;
    voyages::LegKey legs[3];
    qint32 ana = 0, beto = 0, carla = 0;
    qint32 skipper = 0, sailor = 0, cook = 0;
};

inline Voyage addVoyage(qint32 firstDay = day(5, 1, 2026))
{
    Voyage v;
    v.boat = voyagetest::addBoat(QStringLiteral("Gaviota"), "100.00", "1000.00", 100);
    v.olivos = voyagetest::addPlace(QStringLiteral("Olivos"));
    v.colonia = voyagetest::addPlace(QStringLiteral("Colonia"));
    v.carmelo = voyagetest::addPlace(QStringLiteral("Carmelo"));
    v.voyage = voyagetest::addVoyage(v.boat, firstDay, hour(10), QStringLiteral("Por el río"));
    const qint32 from[3] = {v.carmelo, v.colonia, v.olivos};
    const qint32 to[3] = {v.colonia, v.olivos, v.carmelo};
    for (int i = 0; i < 3; ++i) {
        v.legs[i] = {v.voyage, from[i], firstDay + i, hour(10)};
        voyagetest::Leg leg{v.legs[i], to[i], firstDay + i, hour(16)};
        voyagetest::addLeg(leg, false);
    }
    v.skipper = addPosition("Patrón", 1);
    v.sailor = addPosition("Marinero", 3);
    v.cook = addPosition("Cocinero", 4);
    v.ana = addPerson({"Ana Ríos", "Patrón de yate", 20123456, "", day(15, 6, 1970), "F"});
    v.beto = addPerson({"Beto Gómez", "", 0, "AB123456"});
    v.carla = addPerson({"Carla Paz"});
    addCrewRow(v.voyage, v.ana, v.skipper, 1, "Patrón");
    addCrewRow(v.voyage, v.beto, v.sailor, 3, "Marinero");
    return v;
}

} // namespace crewtest
