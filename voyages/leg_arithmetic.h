#pragma once

#include "platform/db/dec.h"

#include <QList>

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
// midnight). Counted in whole minutes between the two moments, a minute not yet
// over cut (minutesBetween), and shown straight from them: 09:00 to 10:20 is 1.20,
// 09:00:23 to 12:00:00 is 2.59. None while the arrival date or time is not set (0).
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

// Whether a leg has arrived: its arrival has a date and a time. Until it has, it
// has run no distance, taken no time and used no fuel, whatever readings at
// arrival it holds (a leg still sailing, or one recorded without its arrival).
bool hasArrived(qint32 arrivalDate, qint32 arrivalTime);

// A leg's two ends as it keeps them.
struct LegEnds {
    qint32 startDate = 0, startTime = 0;       // its departure: the real one when recorded
    qint32 arrivalDate = 0, arrivalTime = 0;   // 0: not arrived
    db::Dec counterAtDeparture{}, counterAtArrival{};
    db::Dec hoursAtDeparture{}, hoursAtArrival{};  // h.mm; 0 at arrival: the meter was not read
    db::Dec fuelUsed{}, fuelPrice{};
};

// What a leg counts for, and what legs add up to: the time under way and the
// engine time in whole minutes, so that a sum never drifts a minute per leg;
// quotients rounded half away from zero to two decimals, 0 over a zero divisor.
struct LegFigures {
    qint64 minutesUnderWay = 0;
    db::Dec distance;
    qint64 engineMinutes = 0;
    db::Dec fuel;
    db::Dec fuelCost;                  // fuel × its price, each leg kept to 0.01

    void add(const LegFigures& other);
    db::Dec hoursUnderWay() const;     // h.mm
    db::Dec engineHours() const;       // h.mm
    db::Dec speed() const;             // distance × 60 / engine minutes
    db::Dec fuelPerHour() const;       // fuel × 60 / engine minutes
    db::Dec distancePerFuel() const;   // distance / fuel
};

// A leg's figures; none while it has not arrived: wherever legs are shown its
// figures are blank, and it adds nothing to any total. An arrived leg whose hour
// meter was not read at arrival has no engine time.
std::optional<LegFigures> legFigures(const LegEnds& leg);

} // namespace voyages

// Leg times: the live logbook, the voyage forms and the statistics count a leg's
// durations here, in whole minutes, so that they never drift apart (hours with two
// decimals would lose a minute at each step: 1 h 20 read as 1.33 h is 1 h 19).
namespace voyages {

// The whole minutes from one moment to another (day numbers, times of day): a
// minute counts once it is over, the seconds short of the next one are cut (2 h
// 59 min 36 s is 179 minutes), so that a duration is never shown longer than it
// was; negative when the second moment is the earlier. The leg duration above,
// the live logbook's times and every voyage's duration are this span.
qint64 minutesBetween(qint32 fromDate, qint32 fromTime, qint32 toDate, qint32 toTime);

// A span of minutes split as the live logbook shows it: whole days, then hours,
// then minutes (a negative span has every part negative).
struct DaysHoursMinutes {
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    friend bool operator==(const DaysHoursMinutes&, const DaysHoursMinutes&) = default;
};
DaysHoursMinutes splitMinutes(qint64 minutes);

// A stop of a leg as its record keeps it: when the boat stopped, when it went on
// (a date of 0: still stopped), and the minutes written when it was closed.
struct StopSpan {
    qint32 stopDate = 0;
    qint32 stopTime = 0;
    qint32 resumeDate = 0;
    qint32 resumeTime = 0;
    qint64 minutes = 0;
};
// A time of day (hundredths of a second from midnight plus one) as an hh:mm entry
// shows and takes it: to its whole minute, the seconds of a stamp dropped; 0 (no
// time) stays 0. Wherever a typed time meets a stamp, both are compared so.
qint32 toTheMinute(qint32 time);
// The minutes of a stop from its stop to its resume, each stamp taken to its
// whole minute as the windows show it (the seconds of a stamp do not count).
qint64 stopMinutes(const StopSpan& stop);
// A leg's stopped time up to a moment: the minutes kept on its closed stops, and
// an open stop counted as a stop closed at that moment. Stops without a stop date
// count for nothing.
qint64 stoppedMinutes(const QList<StopSpan>& stops, qint32 nowDate, qint32 nowTime);
// The engine running time of a leg: from the engine start (which may come before
// the departure) to the arrival, less the minutes stopped.
qint64 engineRunningMinutes(qint32 engineDate, qint32 engineTime, qint32 arrivalDate, qint32 arrivalTime,
                            qint64 stoppedMinutes);
// An hour meter (h.mm) with a span of minutes added or taken off: 120.45 and
// 90 minutes give 122.15; 122.10 less 90 minutes is 120.40.
db::Dec readingPlusMinutes(const db::Dec& reading, qint64 minutes);
db::Dec readingLessMinutes(const db::Dec& reading, qint64 minutes);
} // namespace voyages
