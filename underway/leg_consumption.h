#pragma once

#include "voyages/voyage_records.h"

#include "platform/db/dec.h"
#include "platform/db/version_read.h"

#include <QString>

// What the leg under way consumed (step 2 of its arrival), apart from the window:
// the proposals and recomputations over the leg in the VIAJESTRA buffer as the
// window edits it, the checks of "Grabar consumos" and its write. Every hour-meter
// figure goes through whole minutes (voyages/leg_arithmetic.h).
namespace underway {

// The engine running time of the leg in the buffer, in minutes: from its engine
// start to its arrival, less its stopped time.
qint64 engineMinutesOfLeg();

// Opening: a distance counter at the arrival not above the one at departure is
// cleared; the fuel left is proposed from the fuel at departure, added and used;
// the hour meter at the arrival from the one at departure and the engine running
// time, unless the consumption was saved with a reading at the arrival (one the
// owner may have corrected: it stays). Answers the distance run; `minutesOfUse`
// becomes the hours of use the two readings stand for.
db::Dec proposeConsumption(qint64 engineMinutes, qint64* minutesOfUse);

// The recomputations as a field is accepted. A message to show, or empty.
// "en tanques al partir", "agregados", "consumo": the fuel left (0 when negative).
QString fuelLeftRecomputed();
// "en tanques al arribo": the fuel used (0 when negative).
QString fuelUsedRecomputed();
// "Valor inicial del cuenta", "Distancia recorrida": the counter at the arrival.
void counterRecomputed(const db::Dec& distance);
// "Valor actual del cuenta": the distance run into `distance`; a counter below
// the one at departure is cleared with it, and said.
QString distanceRecomputed(db::Dec* distance);
// "Hrs. al partir": the hour meter at the arrival, the hours of use kept.
void hoursAtArrivalRecomputed(qint64 minutesOfUse);
// "Hrs. al arribo": the hours of use the two readings stand for; the reading at
// departure is one taken, never moved by a correction at the arrival. A reading
// below the one at departure is refused with a message and the one the hours of
// use gave is put back.
QString hoursOfUseRecomputed(qint64* minutesOfUse);

// The message of a reading at the arrival below the hours of use.
inline constexpr char kBadHoursAtArrival[] = "Horas finales de uso de motor inválida!";
// Why the leg's readings give no hours of use, naming the one whose minutes pass 59
// (the one at departure first) and how hours are written; empty when both are
// readings. A reading typed so is refused by its entry; one stored so (brought from
// the boat's hour meter, or written by an earlier version) is met here.
QString badReading();
// The message of a counter at the arrival below the one at departure.
inline constexpr char kBadDistance[] = "Distancia recorrida inválida!";

// Why "Grabar consumos" is refused, in the order it checks (empty: it is not):
// first a leg that has not arrived, which keeps no readings at arrival (the
// between-legs window offers the consumption of any leg). The fuel left is
// recomputed on the way (0 when negative).
QString consumptionRefusal();
// Writes the consumption fields and the notes of the leg in the buffer over the
// stored leg, read again first and held to the version the window showed (`read`):
// a leg another station changed since is refused (message 7 from the window). A
// correction of the leg its boat closed last (a leg done of the voyage under way,
// arrived last) carries its readings to the voyage's boat as closing the leg did.
// One transaction; the consumption then counts as saved (KELN7::MOD::MARCONSU).
[[nodiscard]] bool saveConsumption(const voyages::LegKey& leg, const db::VersionRead& read);

} // namespace underway
