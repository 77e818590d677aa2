/*
 * Turns a planned voyage into the one under way. startPlannedVoyage() first checks the plan and
 * reads the boat's counters without writing; then, in one transaction, it saves the typed header,
 * moves the voyage's dates, stamps the legs and marks the header. A single clock reading serves
 * all these steps, because the departure leg is found again by a key made of that moment. The
 * typed header is saved on entry and put back on a refusal or failure after that, and the module
 * leg changes only once everything is written.
 */
#include "live_plan_start.h"

#include "keln7.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "voyages/shift_voyage_dates.h"

namespace underway {

using namespace KELN7;

qint32 planDeparturePlace()
{
    // The place is taken while the leg is in the buffer; the caller's own leg comes back on
    // return.
    const db::KeptFile legs(Access::VIAJESTRA);
    return readLegBeingPrepared() ? qint32(VIA::CODLUGPARTIDA.get()) : 0;
}

namespace {

// Copied out of the boat's record, whose buffer is put back before the legs are stamped.
struct BoatFigures {
    db::Dec distance, hours;
    qint64 fuel = 0;
};

// Every leg of the voyage once moved: the departure leg stamped, the others
// without the counters and fuel planned for them.
bool stampLegs(const voyages::LegKey& departureLeg, const Departure& d, const BoatFigures& boat,
               const db::Instant& now)
{
    db::FileManager& legs = Access::VIAJESTRA;
    // Positions are gathered before anything is written, so that rereading and writing the legs
    // cannot disturb the walk by key.
    QList<db::Position> positions;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = departureLeg.voyage;
    legs.SetKeyFrom(VIA::PORVIAJE);
    while (legs.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == departureLeg.voyage)
        positions << legs.GetPosition();
    bool stamped = false;
    for (const db::Position& p : positions) {
        db::VersionRead leg;
        if (legs.TryReget(p, leg) != sys::Benign)
            return false;
        // The departure leg is known by its full key, already at its new moment, and is taken
        // once; the rest go through the other branch.
        const bool departing = !stamped && voyages::keyOfLeg() == departureLeg;
        stamped = stamped || departing;
        // each leg of the plan read again in the departure's transaction
        const auto stamp = [&] {
            if (departing) {
                VIA::FECREAPAR = now.date;
                VIA::HORREAPAR = now.time;
                VIA::LTSCOMBINI = d.fuel;
                VIA::LTSCOMBAG = 0;
                VIA::LTSCOMBFIN = boat.fuel;
                VIA::KMINICIAL = boat.distance;
                VIA::HRSINICIAL = boat.hours;
                // The engine date decides for both fields: when it is 0, the engine start is taken
                // to be the departure itself.
                VIA::FECREAMOT = d.engineDate != 0 ? d.engineDate : now.date;
                VIA::HORREAMOT = d.engineDate != 0 ? d.engineTime : now.time;
                VIA::MARACTU = voyages::kUnderWay;
            } else {
                VIA::KMINICIAL = db::Dec(0);
                VIA::HRSINICIAL = db::Dec(0);
                VIA::LTSCOMBINI = 0;
                VIA::LTSCOMBAG = db::Dec(0);
                VIA::LTSCOMBFIN = 0;
            }
        };
        if (legs.RereadAndWrite(leg, stamp) != sys::Benign)
            return false;
    }
    // False when no leg had the departure key, which makes the caller give up the whole
    // transaction.
    return stamped;
}

} // namespace

bool startPlannedVoyage(const Departure& d)
{
    if (!rolDone()) {
        sys::notify(QStringLiteral("El paso 2 es obligatorio de completar!"));
        return false;
    }
    const qint32 voyage = qint32(MOD::CODIDENTVIAJE.get());
    // Reading the stored header below overwrites what the user typed, so a copy is kept for the
    // ways out that fail.
    const db::Record typed = VIAJESCAB.save();
    const auto refuse = [&typed] {
        VIAJESCAB.restore(typed);
        sys::notify(QStringLiteral("Verifique el paso 2, hay un inconveniente con el tramo!"));
        return false;
    };
    if (!readHeader(voyage))
        return refuse();
    const voyages::Moment planned{qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
    const voyages::LegKey plannedLeg{voyage, qint32(MOD::LUGPARTIDA.get()), planned.date, planned.time};
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        VIAJESTRA.clear();
        voyages::putLegKey(plannedLeg);
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) != sys::Benign)
            return refuse();
    }
    const db::Instant now = db::now();
    BoatFigures boat;
    HeaderFields equipment = HeaderFields::ofBuffer();
    {
        // The voyage's own boat: the current boat may be another one by now.
        const db::KeptFile boats(Access::BARCOS);
        // readBoat() answering false does not say whether a read failed; this watch does, and it
        // must exist before the read it observes.
        const db::ReadWatch reads;
        if (readBoat(qint32(VCB::CODIDENT.get()))) {
            boat = {BAR::KMACTUALES.get(), BAR::HSACTUAL.get(), BAR::LTSCOMBACT.get()};
            if (!d.rolSaved)
                equipment = HeaderFields::ofBoat(qint32(VCB::CODIDENT.get()));
        }
        if (reads.failed()) {
            VIAJESCAB.restore(typed);
            return false;   // the voyage never starts from counters that were not read
        }
    }
    // The key the departure leg will have after the move: same place, new moment. Nothing carries
    // it until shiftVoyageDates() has run.
    const voyages::LegKey departureLeg{voyage, plannedLeg.place, now.date, now.time};
    const bool written = db::writeTogether(
        {&Access::VIAJESCAB, &Access::VIAJESTRA, &Access::VIAJESDET, &Access::VIAJESFOT, &Access::VIAJESROL,
         &Access::VIAJESST, &Access::VIAMOVPA, &Access::VIAJESDT, &Access::VIAJESMP},
        [&] {
            if (!writeTypedHeader(voyage, d))
                return false;
            // A plan for day 100 started on day 103 moves by 3 days, so a leg planned for day 105
            // goes to day 108. It must come before stampLegs(), which looks for the moved key.
            if (!voyages::shiftVoyageDates(voyage, now.date - planned.date, voyages::Moment{now.date, now.time}))
                return false;
            if (!stampLegs(departureLeg, d, boat, now))
                return false;
            // The header as the move left it, with the window's own fields over it
            // (written over the version the window read, writeTypedHeader, in this
            // same transaction): read again and written here.
            db::VersionRead header;
            if (!readHeader(voyage, &header))
                return false;
            return Access::VIAJESCAB.RereadAndWrite(header, [&] {
                VCB::DESCRIPCION = d.description;
                VCB::NOTA = d.notes;
                equipment.putInBuffer();
                VCB::MARACTU = voyages::kUnderWay;
            }) == sys::Benign;
        });
    if (!written) {
        VIAJESCAB.restore(typed);
        return false;
    }
    // The module leg follows the departure leg to its new moment; voyage and place do not change.
    MOD::FECHA = now.date;
    MOD::HORA = now.time;
    return true;
}

} // namespace underway
