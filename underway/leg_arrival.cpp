/*
 * Puts fuel and arrivals onto a leg, and works out the earliest arrival it can take. Both writers
 * save the record buffers, do their work in a lambda run by db::writeTogether, and restore the
 * buffers when that fails. markArrival does not check the moment it is given, so a caller asks
 * arrivalRefusal first.
 */
#include "leg_arrival.h"

#include "departure.h"
#include "leg_stops.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"

namespace underway {

namespace {

bool later(const voyages::Moment& a, const voyages::Moment& b)
{
    // The time decides only between equal dates, and equal moments are not later.
    return a.date > b.date || (a.date == b.date && a.time > b.time);
}

} // namespace

bool addFuel(const voyages::LegKey& leg, const db::Dec& litres, const db::VersionRead& shown)
{
    if (litres <= db::Dec(0))
        return true;
    const db::Record legAsBefore = VIAJESTRA.save();
    const bool written = db::writeTogether({&Access::VIAJESTRA}, [&] {
        if (!fetchLeg(leg))
            return false;
        // The sum starts from the litres just fetched: 40 stored and 25.5 given make 65.5.
        VIA::LTSCOMBAG = VIA::LTSCOMBAG.get() + litres;
        return Access::VIAJESTRA.Update(shown) == sys::Benign;
    });
    if (!written)
        VIAJESTRA.restore(legAsBefore);
    return written;
}

voyages::Moment earliestArrival(const voyages::LegKey& leg)
{
    voyages::Moment earliest;
    {
        const db::KeptFile kept(Access::VIAJESTRA);
        VIAJESTRA.clear();
        voyages::putLegKey(leg);
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign)
            earliest = {qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())};
    }
    for (const voyages::StopSpan& stop : legStops(leg)) {
        // A date of 0 is no stamp and is passed over. With a departure on day 100, a stop on day
        // 100 and a resume on day 101, the earliest arrival ends as the resume, whatever its time.
        if (stop.stopDate > 0 && later({stop.stopDate, stop.stopTime}, earliest))
            earliest = {stop.stopDate, stop.stopTime};
        if (stop.resumeDate > 0 && later({stop.resumeDate, stop.resumeTime}, earliest))
            earliest = {stop.resumeDate, stop.resumeTime};
    }
    return earliest;
}

QString arrivalRefusal(const voyages::LegKey& leg, const voyages::Moment& arrival, const db::Instant& now)
{
    return momentRefusal(earliestArrival(leg), arrival, now, "Fecha de arribo inválida!", "Hora de arribo inválida!");
}

bool markArrival(const voyages::LegKey& leg, const voyages::Moment& arrival, const db::VersionRead& shown)
{
    const db::Record stopAsBefore = VIAJESST.save();
    const db::Record legAsBefore = VIAJESTRA.save();
    const bool written = db::writeTogether({&Access::VIAJESST, &Access::VIAJESTRA}, [&] {
        // Where each stop lies first, then each read again and written: the
        // reading order is never walked while it changes.
        const QList<db::Position> stops = stopPositions(leg);
        qint64 stopped = 0;
        for (const db::Position& at : stops) {
            db::VersionRead stop;
            if (Access::VIAJESST.TryReget(at, stop) != sys::Benign)
                return false;
            // A stop without a date is deleted, and its minutes stay out of the sum.
            if (VPA::FECSTOP.get() < 1) {
                if (Access::VIAJESST.DeleteRecord() != sys::Benign)
                    return false;
                continue;
            }
            if (VPA::FECARR.get() == 0) {
                // a stop left open, read again in the arrival's transaction
                const auto close = [&] {
                    VPA::FECARR = arrival.date;
                    VPA::HORARR = arrival.time;
                    VPA::TIEDETE = voyages::stopMinutes({qint32(VPA::FECSTOP.get()), qint32(VPA::HORSTOP.get()),
                                                         arrival.date, arrival.time, 0});
                };
                if (Access::VIAJESST.RereadAndWrite(stop, close) != sys::Benign)
                    return false;
            }
            // An open stop has its minutes by now, so it counts like those closed before: 20
            // stored and 35 just worked out give 55.
            stopped += VPA::TIEDETE.get();
        }
        // The fetch comes before the assignments, which would otherwise be made on a leg not yet
        // read again.
        if (!fetchLeg(leg))
            return false;
        VIA::FECHALLEGADA = arrival.date;
        VIA::HORALLEGADA = arrival.time;
        VIA::TIEDETE = stopped;
        VIA::MARDETE = "";
        return Access::VIAJESTRA.Update(shown) == sys::Benign;
    });
    if (!written) {
        // The loop and the fetch have changed both buffers by this point, so both are put back.
        VIAJESST.restore(stopAsBefore);
        VIAJESTRA.restore(legAsBefore);
    }
    return written;
}

} // namespace underway
