#pragma once

#include "platform/db/dec.h"

#include <optional>

// The arithmetic of a leg's readings. Hour-meter readings and engine times are
// h.mm values: the whole part counts hours and the two decimals count minutes
// (2.30 is two hours and thirty minutes, never two and a half), so they are never
// added or subtracted as plain decimals but through their minutes. Every window,
// summary and report that adds, subtracts or derives such readings, or the
// duration of a leg, goes through here. Plain functions of a leg's values.
namespace voyages {

// The whole minutes an h.mm value stands for (MinutosDeHoras): 102.20 is 6140.
qint64 MinutosDeHoras(const db::Dec& hours);
// The h.mm value of a count of minutes (HorasDeMinutos): 80 is 1.20.
db::Dec HorasDeMinutos(qint64 minutes);
// Whether an h.mm value holds minutes at all: its decimals are at most .59.
bool isValidHours(const db::Dec& hours);

// The duration of a leg in h.mm (HorasDeSingladura), from the departure date and
// time to the arrival date and time (day numbers, hundredths of a second since
// midnight). Counted in whole minutes between the two moments, rounded, and shown
// straight from them, so 09:00 to 10:20 is 1.20. None while the arrival date or
// time is not set (0).
std::optional<db::Dec> HorasDeSingladura(qint32 departureDate, qint32 departureTime, qint32 arrivalDate,
                                         qint32 arrivalTime);

// The engine time used on a leg: the hour meter at arrival less the one at
// departure, minutes against minutes (100.50 to 102.20 is 1.30).
db::Dec engineTimeUsed(const db::Dec& atDeparture, const db::Dec& atArrival);
// The hour meter at arrival after an engine time (or a leg duration) run from a
// reading at departure: 100.50 and 2.30 give 103.20.
db::Dec readingAfter(const db::Dec& atDeparture, const db::Dec& engineTime);

// The distance run on a leg by the distance counter, and the counter at arrival
// after a distance run (the counter's unit, never converted).
db::Dec distanceRun(const db::Dec& counterAtDeparture, const db::Dec& counterAtArrival);
db::Dec counterAfter(const db::Dec& counterAtDeparture, const db::Dec& distance);

// Fuel: whole units in the tanks at departure and at arrival, and the fuel added
// on the way and the fuel used, with one decimal.
struct Fuel {
    qint64 initial = 0;
    qint64 final = 0;
    db::Dec added;
};
// What was used: initial - final + added (100, 30 left, 50 added: 120).
db::Dec fuelUsed(const Fuel& fuel);
// The fuel left in the tanks after using `used`, in whole units (rounded).
qint64 finalFuelAfter(const Fuel& fuel, const db::Dec& used);
// The limits a leg's fuel is held to: the tanks cannot end with more than they
// had and were given, nor use more than that.
bool finalFuelFits(const Fuel& fuel);                     // final <= initial + added
bool usedFuelFits(const Fuel& fuel, const db::Dec& used);   // used <= initial + added
bool addedFuelFits(const Fuel& fuel);                     // initial - final + added >= 0

} // namespace voyages
