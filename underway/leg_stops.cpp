/*
 * Finds, checks and writes the stops of a voyage leg, and works out how long the leg has lasted
 * and stood still. The functions pass records through the shared VIAJESST and VIAJESTRA buffers,
 * so what one reads is what the next compares, changes or writes. saveStop() and saveResume() find
 * the open stop, fill its fields, then reread the leg and update its mark, in one transaction. The
 * module fields in MOD change only once that has succeeded. legTimes() expects the leg to be in
 * its buffer already.
 */
#include "leg_stops.h"

#include "departure.h"
#include "keln7.h"

#include "voyages/arrival_order.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"

namespace underway {

using namespace KELN7;

voyages::LegKey moduleLeg()
{
    return {qint32(MOD::CODIDENTVIAJE.get()), qint32(MOD::LUGPARTIDA.get()), qint32(MOD::FECHA.get()),
            qint32(MOD::HORA.get())};
}

bool readModuleLeg(db::VersionRead* kept)
{
    // Cleared first, so that the buffer holds nothing but the key when the read starts.
    VIAJESTRA.clear();
    voyages::putLegKey(moduleLeg());
    db::VersionRead read;
    const bool found = Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, read) == sys::Benign;
    // Handed over on a miss too, so the caller's version never stays that of an earlier read.
    if (kept)
        *kept = read;
    if (found)
        return true;
    // The key fields were put in before the read; a miss must not leave them looking like a leg.
    VIAJESTRA.clear();
    return false;
}

bool fetchLeg(const voyages::LegKey& leg, db::VersionRead* kept)
{
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    db::VersionRead read;
    // Unlike readModuleLeg(), a miss does not clear the buffer here; saveStop() and saveResume()
    // put back their own copy when this fails.
    const bool found = Access::VIAJESTRA.Fetch(VIA::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

namespace {

void putStopLeg(const voyages::LegKey& leg)
{
    // Stop date and time stay empty after the clear, so a scan set from this key starts ahead of
    // the leg's first stop.
    VIAJESST.clear();
    VPA::CODIDENTVIAJE = leg.voyage;
    VPA::CODLUGPARTIDA = leg.place;
    VPA::FECHAPARTIDA = leg.date;
    VPA::HORAPARTIDA = leg.time;
}

bool ofLeg(const voyages::LegKey& leg)
{
    return VPA::CODIDENTVIAJE.get() == leg.voyage && VPA::CODLUGPARTIDA.get() == leg.place &&
           VPA::FECHAPARTIDA.get() == leg.date && VPA::HORAPARTIDA.get() == leg.time;
}

voyages::StopSpan spanOfBuffer()
{
    return {qint32(VPA::FECSTOP.get()), qint32(VPA::HORSTOP.get()), qint32(VPA::FECARR.get()),
            qint32(VPA::HORARR.get()), VPA::TIEDETE.get()};
}

// The dates alone decide: a resume time of zero is no sign of an open stop.
bool isOpen() { return VPA::FECSTOP.get() > 0 && VPA::FECARR.get() == 0; }

// The leg's open stop read again to be written (over `shown`, the one the window
// showed): false when there is none now. A stop the window showed that is no
// longer the open one (resumed or removed elsewhere) is written as shown, over
// that stop, so that the write is refused as changed elsewhere.
bool openStopAsShown(const voyages::LegKey& leg, const db::VersionRead& shown)
{
    // Copied before readOpenStop(), which overwrites the buffer whether or not it finds a stop.
    const db::Record stop = VIAJESST.save();
    if (readOpenStop(leg))
        return true;
    if (shown.found()) {
        VIAJESST.restore(stop);
        return true;
    }
    return false;
}

} // namespace

QList<db::Position> stopPositions(const voyages::LegKey& leg)
{
    QList<db::Position> positions;
    putStopLeg(leg);
    Access::VIAJESST.SetKeyFrom(VPA::PORVIAJE);
    // The key groups the stops by leg, so the first record of another leg ends the scan.
    while (Access::VIAJESST.TryNext() == sys::Benign && ofLeg(leg))
        positions << Access::VIAJESST.GetPosition();
    return positions;
}

QList<voyages::StopSpan> legStops(const voyages::LegKey& leg)
{
    // The live leg window calls this on every refresh, while another window may be using the same
    // buffer and position.
    const db::KeptFile kept(Access::VIAJESST);
    QList<voyages::StopSpan> stops;
    putStopLeg(leg);
    Access::VIAJESST.SetKeyFrom(VPA::PORVIAJE);
    while (Access::VIAJESST.TryNext() == sys::Benign && ofLeg(leg))
        stops << spanOfBuffer();
    return stops;
}

bool readOpenStop(const voyages::LegKey& leg, db::VersionRead* kept)
{
    putStopLeg(leg);
    Access::VIAJESST.SetKeyFrom(VPA::PORVIAJE);
    db::VersionRead read;
    while (Access::VIAJESST.TryNext(read) == sys::Benign && ofLeg(leg))
        if (isOpen()) {
            // The first open stop in key order wins; the scan goes no further and leaves that
            // record in the buffer.
            if (kept)
                *kept = read;
            return true;
        }
    if (kept)
        *kept = {};
    // The scan may have left a closed stop or another leg's record behind. Starting over with the
    // leg's fields alone lets saveStop() insert a new stop from this buffer.
    putStopLeg(leg);
    return false;
}

QString momentRefusal(const voyages::Moment& earliest, const voyages::Moment& moment, const db::Instant& now,
                      const char* badDate, const char* badTime)
{
    // typed as hh:mm, met with stamps and a clock that have seconds
    const voyages::MomentOrder order = voyages::momentOrder(earliest, moment);
    // Days are judged before times, so a moment on a later day gets the date's message whatever
    // its hour.
    if (order == voyages::MomentOrder::DayBefore || moment.date > now.date)
        return QString::fromUtf8(badDate);
    // With the clock at 14:20:35, a moment typed as 14:20 passes and 14:21 is refused. On an
    // earlier day the clock's time is not compared.
    if (order == voyages::MomentOrder::TimeBefore ||
        (moment.date == now.date && voyages::toTheMinute(moment.time) > voyages::toTheMinute(now.time)))
        return QString::fromUtf8(badTime);
    return {};
}

QString stopRefusal(const voyages::LegKey& leg, const voyages::Moment& stamp, const db::Instant& now)
{
    return momentRefusal({leg.date, leg.time}, stamp, now, "Fecha de detención iválida!", "Hora de detención iválida!");
}

QString resumeRefusal(const voyages::Moment& stop, const voyages::Moment& resume, const db::Instant& now)
{
    return momentRefusal(stop, resume, now, "Fecha de reanudación inválida!", "Hora de reanudación inválida!");
}

bool saveStop(const voyages::LegKey& leg, const voyages::Moment& stamp, QString cause, const db::VersionRead& shown)
{
    // Both buffers are copied before the transaction, which reads other records into them; a
    // failure puts these copies back.
    const db::Record stopAsBefore = VIAJESST.save();
    const db::Record legAsBefore = VIAJESTRA.save();
    const bool written = db::writeTogether({&Access::VIAJESST, &Access::VIAJESTRA}, [&] {
        // Must come before the fields are filled, as it reads into the same buffer. False leaves a
        // blank record with the leg's key, ready to insert.
        const bool editing = openStopAsShown(leg, shown);
        VPA::FECSTOP = stamp.date;
        VPA::HORSTOP = stamp.time;
        VPA::FECARR = 0;
        VPA::HORARR = 0;
        VPA::OBSERV = cause;
        if ((editing ? Access::VIAJESST.Update(shown) : Access::VIAJESST.Insert()) != sys::Benign)
            return false;
        db::VersionRead legRead;
        if (!fetchLeg(leg, &legRead))
            return false;
        // Editing the details of a leg already stopped has no need to write the leg again.
        if (VIA::MARDETE == "X")
            return true;
        // the leg read again in the stop's transaction: its mark alone changes
        return Access::VIAJESTRA.RereadAndWrite(legRead, [] { VIA::MARDETE = "X"; }) == sys::Benign;
    });
    if (!written) {
        VIAJESST.restore(stopAsBefore);
        VIAJESTRA.restore(legAsBefore);
        return false;
    }
    MOD::MARDETE = "X";
    return true;
}

bool saveResume(const voyages::LegKey& leg, const voyages::Moment& resume, QString cause, const db::VersionRead& shown,
                qint64* minutes)
{
    const db::Record stopAsBefore = VIAJESST.save();
    const db::Record legAsBefore = VIAJESTRA.save();
    qint64 added = 0;
    const bool written = db::writeTogether({&Access::VIAJESST, &Access::VIAJESTRA}, [&] {
        if (openStopAsShown(leg, shown)) {
            VPA::FECARR = resume.date;
            VPA::HORARR = resume.time;
            // Worked out after the resume date and time are set, because spanOfBuffer() takes them
            // from the buffer.
            added = voyages::stopMinutes(spanOfBuffer());
            VPA::TIEDETE = added;
            VPA::OBSERV = cause;
            if (Access::VIAJESST.Update(shown) != sys::Benign)
                return false;
        }
        db::VersionRead legRead;
        if (!fetchLeg(leg, &legRead))
            return false;
        // the leg read again in the resume's transaction: its minutes stopped grow
        // from what it holds then
        return Access::VIAJESTRA.RereadAndWrite(legRead, [&] {
            VIA::MARDETE = "";
            // A leg holding 45 minutes that gets 90 more ends at 135. With no open stop `added` is
            // still 0 and the total stays as it was.
            VIA::TIEDETE = VIA::TIEDETE.get() + added;
        }) == sys::Benign;
    });
    if (!written) {
        VIAJESST.restore(stopAsBefore);
        VIAJESTRA.restore(legAsBefore);
        return false;
    }
    MOD::MARDETE = "";
    // The minutes of this stop alone, not the leg's new total.
    MOD::TIEDETE = added;
    if (minutes)
        *minutes = added;
    return true;
}

LegTimes legTimes(const QList<voyages::StopSpan>& stops, const db::Instant& now)
{
    if (!voyages::legHasDeparted())
        return {};   // a leg planned, not sailed yet, has taken no time
    const bool arrived = voyages::legHasArrived();
    // An arrived leg is measured to its arrival and its times stand still; one under way is
    // measured to `now` and grows with each refresh.
    const voyages::Moment end = arrived ? voyages::Moment{qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())}
                                        : voyages::Moment{now.date, now.time};
    LegTimes times;
    times.total =
        voyages::minutesBetween(qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get()), end.date, end.time);
    // The total kept in the leg grows only when a stop is resumed, so before arrival the stops
    // themselves are added up, to count one still open.
    times.stopped = arrived ? VIA::TIEDETE.get() : voyages::stoppedMinutes(stops, now.date, now.time);
    return times;
}

} // namespace underway
