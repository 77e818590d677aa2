#pragma once

// A season of three voyages of the boat Alondra, September and October 2026, small
// enough to work out by hand, for the lists of a voyage's crew and the period's
// logbook.
// Every leg has arrived, its engine time read, its fuel at 1.50.
//
//   tigre     05/09 10:00  "Salida a Tigre": Olivos → Tigre 10:00 → 12:00, 0 → 30,
//             hour meter 100.00 → 102.00, 20 of fuel. Fernández and Díaz.
//             Its own averages: 30 × 60 / 120 = 15.00, 20 × 60 / 120 = 10.00 an
//             hour, 30 / 20 = 1.50 a unit of fuel.
//   night     20/09 22:00  "Cruce nocturno a Colonia": Tigre → Colonia across
//             midnight, in 21/09 01:00, 30 → 90, 102.00 → 105.00, 48 of fuel.
//             Fernández and Gómez. Own: 60 × 60 / 180 = 20.00, 48 × 60 / 180 =
//             16.00, 60 / 48 = 1.25 (the first two voyages together: 18.00, 13.60,
//             1.32).
//   delta     10/10 08:00  "Delta y Colonia", four legs:
//             Tigre → Carmelo   10/10 08:00 → 10:00, 90 → 120, 105.00 → 107.00, 24
//             Carmelo → Colonia 10/10 14:00 → 15:00, 120 → 135, 107.00 → 108.00, 12
//             Colonia → Carmelo 11/10 09:00 → 10:00, 135 → 150, 108.00 → 109.00, 12
//             Carmelo → Tigre   11/10 15:00 → 17:00, 150 → 180, 109.00 → 111.00, 24
//             Own: 90 × 60 / 360 = 15.00, 72 × 60 / 360 = 12.00, 90 / 72 = 1.25.
//             Crew at embarkation Fernández (patrón), López (timonel), Gómez and
//             Castro (marineros); on the third leg's departure López disembarks,
//             Díaz (marinera) and Pérez (cocinera) embark: six people sailed it.
//             Fuel 72 × 1.50 = 108.00 and the mooring at Colonia 42.00: 150.00,
//             25.00 a head.
//   The period: 180 run in 660 engine minutes on 140 of fuel: 180 × 60 / 660 =
//   16.36, 140 × 60 / 660 = 12.73, 180 / 140 = 1.29.
#include "voyage_measure_fleet.h"
#include "voyages/tests/crew_data.h"

namespace season {

using measurefleet::at;

inline qint32 day(int d, int m) { return db::dayNumber(2026, m, d); }

struct Season {
    qint32 boat = 0;
    qint32 olivos = 0, tigre = 0, colonia = 0, carmelo = 0;
    qint32 fernandez = 0, lopez = 0, gomez = 0, castro = 0, diaz = 0, perez = 0;
    qint32 tigreTrip = 0, night = 0, delta = 0;
};

// Everyone who sailed "Delta y Colonia", in hierarchy order (level, then position).
inline const QStringList deltaCrew{"Fernández, Juan", "López, Ana",  "Pérez, Sol",
                                   "Gómez, Luis",     "Castro, Eva", "Díaz, Marta"};

inline Season addSeason()
{
    using measurefleet::addCrew;
    using measurefleet::addLeg;
    Season s;
    s.boat = measurefleet::addBoat("Alondra", "4321", "Club Náutico Olivos");
    const qint32 plata = measurefleet::addWaterway("Río de la Plata");
    s.olivos = measurefleet::addPlace("Olivos", plata);
    s.tigre = measurefleet::addPlace("Tigre", plata);
    s.colonia = measurefleet::addPlace("Colonia", plata);
    s.carmelo = measurefleet::addPlace("Carmelo", plata);
    const qint32 born = db::dayNumber(1980, 1, 1);
    s.fernandez = measurefleet::addPerson("Fernández, Juan", born, 20111222, "");
    s.lopez = measurefleet::addPerson("López, Ana", born, 20222333, "");
    s.gomez = measurefleet::addPerson("Gómez, Luis", born, 20333444, "");
    s.castro = measurefleet::addPerson("Castro, Eva", born, 20444555, "");
    s.diaz = measurefleet::addPerson("Díaz, Marta", born, 20555666, "");
    s.perez = measurefleet::addPerson("Pérez, Sol", born, 20666777, "");

    s.tigreTrip = measurefleet::addVoyage(s.boat, day(5, 9), at(10, 0), "Salida a Tigre");
    addLeg({s.tigreTrip, s.olivos, day(5, 9), at(10, 0), s.tigre, day(5, 9), at(12, 0), "0 30", "100.00 102.00", "20",
            "1.50"});
    addCrew(s.tigreTrip, s.fernandez, 1, 1, "Patrón");
    addCrew(s.tigreTrip, s.diaz, 3, 3, "Marinera");

    s.night = measurefleet::addVoyage(s.boat, day(20, 9), at(22, 0), "Cruce nocturno a Colonia");
    addLeg({s.night, s.tigre, day(20, 9), at(22, 0), s.colonia, day(21, 9), at(1, 0), "30 90", "102.00 105.00", "48",
            "1.50"});
    addCrew(s.night, s.fernandez, 1, 1, "Patrón");
    addCrew(s.night, s.gomez, 3, 1, "Marinero");

    s.delta = measurefleet::addVoyage(s.boat, day(10, 10), at(8, 0), "Delta y Colonia");
    addLeg({s.delta, s.tigre, day(10, 10), at(8, 0), s.carmelo, day(10, 10), at(10, 0), "90 120", "105.00 107.00", "24",
            "1.50"});
    addLeg({s.delta, s.carmelo, day(10, 10), at(14, 0), s.colonia, day(10, 10), at(15, 0), "120 135", "107.00 108.00",
            "12", "1.50"});
    addLeg({s.delta, s.colonia, day(11, 10), at(9, 0), s.carmelo, day(11, 10), at(10, 0), "135 150", "108.00 109.00",
            "12", "1.50"});
    addLeg({s.delta, s.carmelo, day(11, 10), at(15, 0), s.tigre, day(11, 10), at(17, 0), "150 180", "109.00 111.00",
            "24", "1.50"});
    addCrew(s.delta, s.fernandez, 1, 1, "Patrón");
    addCrew(s.delta, s.lopez, 2, 1, "Timonel");
    addCrew(s.delta, s.gomez, 3, 1, "Marinero");
    addCrew(s.delta, s.castro, 3, 2, "Marinero");
    const voyages::LegKey third{s.delta, s.colonia, day(11, 10), at(9, 0)};
    crewtest::addChange(third, s.lopez, "D", third.date, third.time, 1, 2, "Timonel");
    crewtest::addChange(third, s.diaz, "E", third.date, third.time, 3, 3, "Marinera");
    crewtest::addChange(third, s.perez, "E", third.date, third.time, 2, 2, "Cocinera");
    measurefleet::addExpense(s.delta, 0, "Amarra en Colonia", "42");

    INICIAL.clear();   // the settings' one record, which the frame's start-up makes
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = s.boat;
    GLO::NOMBRE = "Alondra";
    return s;
}

inline void setSeasonPeriod()
{
    KELN3::MOD::DESDE = day(1, 9);
    KELN3::MOD::HASTA = day(30, 11);
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
}

} // namespace season
