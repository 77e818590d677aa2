#include "voyage_delete.h"

#include "route_point_key.h"
#include "voyage_records.h"
#include "voyage_write.h"

#include "boats/counters.h"
#include "data/dictionary.h"
#include "platform/sys/error_manager.h"
#include "platform/db/delete_plan.h"
#include "platform/db/one_transaction.h"

namespace voyages {
namespace {

// The arrival entry goes with its leg, unless another leg departs from it.
bool deleteArrivalEntry(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    if (date == 0 || isLegDepartureEntry(voyage, date, time, place))
        return true;
    const db::KeptFile kept(Access::VIAJESDET);
    while (readArrivalEntry(voyage, date, time, place))
        if (Relate::VIAJESDET.Delete(false) != sys::Benign)
            return false;
    return true;
}

// What a leg's delete takes beyond the relations: its arrival entry unless another
// leg departs from it, its route points, and its map files unless another leg of
// the voyage departs at its departure date and time.
struct LegExtras {
    QList<db::Position> arrival;
    QList<db::Position> points;
    QList<db::Position> maps;
};

LegExtras extrasOf(const LegKey& leg, qint32 arrivalDate, qint32 arrivalTime, qint32 destination)
{
    LegExtras extras;
    if (arrivalDate != 0 && !isLegDepartureEntry(leg.voyage, arrivalDate, arrivalTime, destination))
        extras.arrival = rowsWith(Access::VIAJESDET, VDT::PORVIAJE,
                                  {{&VDT::CODIDENTVIAJE, leg.voyage},
                                   {&VDT::FECHA, arrivalDate},
                                   {&VDT::HORA, arrivalTime},
                                   {&VDT::CODLUGAR, destination}});
    extras.points = rowsWith(Access::VIAJESDT, VDD::PORVIAJEYTRAMO, routePointKeyValues(leg));
    if (!anotherLegDepartsAt(leg.voyage, {leg.date, leg.time}, leg))
        extras.maps = rowsWith(Access::VIAJESMP, VPM::PORVIAJEYLUGAR,
                               {{&VPM::CODIDENTVIAJE, leg.voyage}, {&VPM::FECHA, leg.date}, {&VPM::HORA, leg.time}});
    return extras;
}

QList<qint64> rowidsOf(const QList<db::Position>& rows)
{
    QList<qint64> rowids;
    for (const db::Position& p : rows)
        rowids << p.rowid;
    return rowids;
}

// Whether no other voyage of the boat that is not planned comes after this one
// (date, time, number).
bool isLatestDone(qint32 boat, qint32 voyage, qint32 date, qint32 time)
{
    db::FileManager& voyages = Access::VIAJESCAB;
    const db::KeptFile kept(voyages);
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    voyages.SetKeyFrom(VCB::PORBARCOFECHAVIAJE);
    while (voyages.TryNext() == sys::Benign && VCB::CODIDENT.get() == boat) {
        if (VCB::CODIDENTVIAJE.get() == voyage || VCB::MARACTU == kPlanned)
            continue;
        const auto later = std::tuple(VCB::FECHA.get(), VCB::HORA.get(), VCB::CODIDENTVIAJE.get());
        if (later > std::tuple(qint64(date), qint64(time), qint64(voyage)))
            return false;
    }
    return true;
}

// The boat's readings as they were when the voyage began.
bool putBackBoatReadings()
{
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    const qint32 boat = qint32(VCB::CODIDENT.get());
    if (VCB::MARACTU == kPlanned || !isLatestDone(boat, voyage, qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())))
        return true;
    const db::KeptFile legs(Access::VIAJESTRA);
    if (!readFirstLeg(voyage))
        return true;
    BARCOS.clear();
    BAR::CODIDENT = boat;
    db::VersionRead boatRead;
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO, boatRead) != sys::Benign)
        return true;
    // the boat, which no window showed, read again in the delete's transaction
    return boats::saveBoatReadNowAndPropagateCounters(boatRead, [](boats::CounterCopies&) {
               if (!VIA::KMINICIAL.isEmpty())
                   BAR::KMACTUALES = VIA::KMINICIAL;
               if (!VIA::HRSINICIAL.isEmpty())
                   BAR::HSACTUAL = VIA::HRSINICIAL;
               if (!VIA::LTSCOMBINI.isEmpty())
                   BAR::LTSCOMBACT = VIA::LTSCOMBINI;
           }) == sys::Benign;
}

} // namespace

namespace {

// The leg in the VIAJESTRA buffer (read whole) with everything it takes along,
// once `confirmed` agrees to the plan of what goes.
bool deleteLegOfBuffer(const std::function<bool(db::DeletePlan&)>& confirmed)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const LegKey leg = keyOfLeg();
    const qint32 arrivalDate = qint32(VIA::FECHALLEGADA.get());
    const qint32 arrivalTime = qint32(VIA::HORALLEGADA.get());
    const qint32 destination = qint32(VIA::CODLUGDESTINO.get());
    if (!legs.ensureOpen())
        return false;
    const LegExtras extras = extrasOf(leg, arrivalDate, arrivalTime, destination);
    db::DeletePlan plan(legs);
    plan.add(VIAJESDET, rowidsOf(extras.arrival));
    plan.add(VIAJESDT, rowidsOf(extras.points));
    plan.add(VIAJESMP, rowidsOf(extras.maps));
    if (!confirmed(plan))
        return false;
    return db::inOneTransaction(legs, [&] {
        return Relate::VIAJESTRA.Delete(false) == sys::Benign &&
               deleteArrivalEntry(leg.voyage, arrivalDate, arrivalTime, destination) &&
               deleteRows(Access::VIAJESDT, extras.points) && deleteRows(Access::VIAJESMP, extras.maps);
    });
}

} // namespace

bool deleteLeg()
{
    if (isFirstLegOfVoyage())
        return false;
    return deleteLegOfBuffer([](db::DeletePlan& plan) { return Relate::VIAJESTRA.ConfirmDelete(plan); });
}

bool deleteLegsNeverSailed(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESTRA);
    for (const LegKey& leg : legsNeverSailed(voyage)) {
        VIAJESTRA.clear();
        putLegKey(leg);
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) != sys::Benign ||
            !deleteLegOfBuffer([](db::DeletePlan&) { return true; }))
            return false;
    }
    return true;
}

bool deleteVoyage()
{
    return Relate::VIAJESCAB.ConfirmDelete() && deleteVoyageAsked();
}

bool deleteVoyageAsked()
{
    const db::Record asRead = VIAJESCAB.save();
    const bool deleted = db::writeTogether({&Access::VIAJESCAB}, [] {
        {
            // the voyage deleted is the one read, whatever putting the readings back reads
            const db::KeptFile voyage(Access::VIAJESCAB);
            if (!putBackBoatReadings())
                return false;
        }
        return Relate::VIAJESCAB.Delete(false) == sys::Benign;
    });
    if (!deleted)
        VIAJESCAB.restore(asRead);
    return deleted;
}

} // namespace voyages
