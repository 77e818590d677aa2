/*
 * Adds up the legs of a voyage and finds the one that arrived last. Both functions fill key fields
 * in the global leg buffer and position the file from them: one then reads forward from the
 * embarkation until the voyage number changes, the other takes a single step back from the given
 * moment. Since each read overwrites those shared buffers, the files are kept at the start and the
 * caller finds its own records again afterwards.
 */
#include "between_legs.h"

#include "stats/voyage_measure.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace underway {

VoyageTotals voyageTotals(qint32 voyage)
{
    VoyageTotals totals;
    const db::KeptFile headers(Access::VIAJESCAB);
    const db::KeptFile legs(Access::VIAJESTRA);
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    // Without a header there is no moment to start reading from, and the totals come back as
    // zeros.
    if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) != sys::Benign)
        return totals;
    const voyages::Moment embarkation{qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};

    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = embarkation.date;
    VIA::HORAPARTIDA = embarkation.time;
    Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
    while (Access::VIAJESTRA.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage) {
        // a leg sailed counts whether its departure was stamped live or only its
        // arrival typed afterwards; a plan's leg still ahead does not
        if (!voyages::legHasDeparted())
            continue;
        const stats::LegRecord record = stats::legRecordOfBuffer();
        const voyages::Moment& arrival = record.arrival;
        if (const stats::LegMeasure leg = stats::measureLeg(record); leg.arrived) {
            totals.underWay += leg.figures.minutesUnderWay;
            totals.stopped += VIA::TIEDETE.get();
            totals.distance += leg.figures.distance;
            totals.fuel += leg.figures.fuel;
            // The time decides only between equal dates: 01:00 on one day is later than 23:00 on
            // the day before.
            const voyages::Moment& latest = totals.latestArrival;
            if (arrival.date > latest.date || (arrival.date == latest.date && arrival.time > latest.time))
                totals.latestArrival = arrival;
        }
        // Outside the check for arrival, so a leg still under way becomes the last leg although it
        // adds no figures.
        totals.lastLeg = voyages::keyOfLeg();
    }
    // With no arrival there is no end to measure to, and `whole` stays 0.
    if (totals.latestArrival.date > 0) {
        const voyages::Moment start = stats::voyageStart(embarkation, stats::readVoyageLegs(voyage, embarkation));
        totals.whole =
            voyages::minutesBetween(start.date, start.time, totals.latestArrival.date, totals.latestArrival.time);
    }
    return totals;
}

// When it answers false, neither `leg` nor `destination` has been written.
bool lastArrivedLeg(qint32 voyage, const db::Instant& now, voyages::LegKey* leg, qint32* destination)
{
    const db::KeptFile legs(Access::VIAJESTRA);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHALLEGADA = now.date;
    VIA::HORALLEGADA = now.time;
    VIA::CODLUGDESTINO = 9999999;
    Access::VIAJESTRA.SetKeyFrom(VIA::PORLLEGADA);
    // Backwards from now: the first leg of the voyage met arrived last. One that
    // has not arrived (arrival 0) sorts first and never counts.
    if (Access::VIAJESTRA.TryPrevious() != sys::Benign || VIA::CODIDENTVIAJE.get() != voyage ||
        !voyages::legHasArrived())
        return false;
    *leg = voyages::keyOfLeg();
    *destination = qint32(VIA::CODLUGDESTINO.get());
    return true;
}

} // namespace underway
