#include "next_leg.h"

#include "close_voyage.h"
#include "departure.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "voyages/leg_rekey.h"
#include "voyages/leg_save.h"

namespace underway {

namespace {

// The entry of the leg's key into the VIAJESDET buffer, its position current.
bool readEntry(const voyages::LegKey& key, db::VersionRead* kept = nullptr)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = key.voyage;
    VDT::FECHA = key.date;
    VDT::HORA = key.time;
    VDT::CODLUGAR = key.place;
    db::VersionRead read;
    const bool found = Access::VIAJESDET.TryFetch(VDT::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

// The latest weather row taken under another embarkation becomes the leg's
// departure entry, its files with it.
bool moveStrayWeather(const NextLeg& leg)
{
    if (hasLogbookEntry(leg.key))
        return true;
    const db::KeptFile kept(Access::VIAJESDET);
    for (auto place = leg.weatherPlaces.crbegin(); place != leg.weatherPlaces.crend(); ++place) {
        if (*place == leg.key.place)
            continue;
        voyages::LegKey taken = leg.key;
        taken.place = *place;
        db::VersionRead entry;
        if (!readEntry(taken, &entry))
            continue;
        // the entry the window wrote, read again in the step's transaction: it takes
        // the leg's place alone
        return Access::VIAJESDET.RereadAndWrite(entry, [&] { VDT::CODLUGAR = leg.key.place; }, db::FileManager::Refusal::Said,
                                                  db::FileManager::Carried::LinksOnly) == sys::Benign;
    }
    return true;
}

// The plan's leg takes the weather taken in the window: its departure entry, with
// the plan's notes, moves to the leg's key with it, so the one taken there goes.
bool weatherIntoThePlansEntry(const NextLeg& leg)
{
    const db::KeptFile kept(Access::VIAJESDET);
    if (!readEntry(leg.key))
        return true;
    voyages::EntryConditions taken;
    taken.readFromEntry();
    const voyages::LegKey planned = *leg.planned;
    db::VersionRead plansEntry;
    if (planned == leg.key || !readEntry(planned, &plansEntry))
        return true;
    // the plan's entry, which no window of this step showed: read again in the
    // step's transaction, it takes the weather taken
    if (Access::VIAJESDET.RereadAndWrite(plansEntry, [&] { taken.putIntoEntry(); }) != sys::Benign || !readEntry(leg.key))
        return false;
    return Relate::VIAJESDET.Delete(false) == sys::Benign;
}

// The readings, stamps and state of a leg departing now.
void stampDeparture(const NextLeg& leg, const db::Dec& distance, const db::Dec& hours, const db::Instant& now)
{
    voyages::putLegKey(leg.key);
    VIA::CODLUGDESTINO = leg.destination;
    VIA::LTSCOMBINI = leg.fuel;
    VIA::KMINICIAL = distance;
    VIA::HRSINICIAL = hours;
    VIA::MARACTU = voyages::kUnderWay;
    VIA::FECREAPAR = now.date;
    VIA::HORREAPAR = now.time;
    VIA::FECREAMOT = leg.engineDate != 0 ? leg.engineDate : now.date;
    VIA::HORREAMOT = leg.engineDate != 0 ? leg.engineTime : now.time;
}

// The plan's leg, read, departs at the leg's key: nothing of an arrival, of fuel
// or of a stop is carried from the plan.
bool departThePlansLeg(const NextLeg& leg, const db::Dec& distance, const db::Dec& hours, const db::Instant& now)
{
    VIAJESTRA.clear();
    voyages::putLegKey(*leg.planned);
    if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) != sys::Benign)
        return false;
    for (db::Field* f : std::initializer_list<db::Field*>{&VIA::FECHALLEGADA, &VIA::HORALLEGADA, &VIA::COMBCONSUMO,
                                                          &VIA::TOTALHRS, &VIA::KMSUSO, &VIA::PRECOMB, &VIA::LTSCOMBAG,
                                                          &VIA::LTSCOMBFIN, &VIA::MARDETE, &VIA::TIEDETE})
        f->clear();
    stampDeparture(leg, distance, hours, now);
    return weatherIntoThePlansEntry(leg) && voyages::rekeyLeg(*leg.planned, leg.plannedRead);
}

} // namespace

bool nextPlannedLeg(qint32 voyage, voyages::LegKey* leg, qint32* destination, db::VersionRead* read)
{
    const QList<voyages::LegKey> ahead = voyages::legsNeverSailed(voyage);
    if (ahead.isEmpty())
        return false;
    const db::KeptFile legs(Access::VIAJESTRA);
    VIAJESTRA.clear();
    voyages::putLegKey(ahead.first());
    db::VersionRead legRead;
    if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, legRead) != sys::Benign)
        return false;
    *leg = ahead.first();
    *destination = qint32(VIA::CODLUGDESTINO.get());
    if (read)
        *read = legRead;
    return true;
}

QString nextLegRefusal(qint32 embarkation, qint32 destination)
{
    if (!placeExists(embarkation))
        return QStringLiteral("Lugar de embarque inválido!");
    if (!placeExists(destination))
        return QStringLiteral("Lugar de destino inválido!");
    return {};
}

bool departNextLeg(const NextLeg& leg)
{
    db::Dec distance, hours;
    {
        // The voyage's own boat: the current boat may be another one by now.
        const db::KeptFile headers(Access::VIAJESCAB);
        const db::KeptFile boats(Access::BARCOS);
        const db::ReadWatch reads;
        if (readHeader(leg.key.voyage) && readBoat(qint32(VCB::CODIDENT.get()))) {
            distance = BAR::KMACTUALES.get();
            hours = BAR::HSACTUAL.get();
        }
        if (reads.failed())
            return false;   // the leg never starts from counters that were not read
    }
    const db::Instant now = db::now();
    const db::Record typed = VIAJESTRA.save();
    const bool written = db::writeTogether(
        {&Access::VIAJESTRA, &Access::VIAJESDET, &Access::VIAJESFOT, &Access::VIAJESROL, &Access::VIAJESST,
         &Access::VIAMOVPA, &Access::VIAJESDT, &Access::VIAJESMP},
        [&] {
            if (!moveStrayWeather(leg))
                return false;
            if (leg.planned)
                return departThePlansLeg(leg, distance, hours, now);
            VIAJESTRA.clear();
            stampDeparture(leg, distance, hours, now);
            return Access::VIAJESTRA.Insert() == sys::Benign;
        });
    if (!written)
        VIAJESTRA.restore(typed);
    return written;
}

bool finishVoyageBetweenLegs(qint32 voyage)
{
    const db::KeptFile headers(Access::VIAJESCAB);
    if (!readHeader(voyage)) {
        // gone meanwhile (another program deleted it): nothing is finished
        sys::notify(QStringLiteral("No hay travesía seleccionada"));
        return false;
    }
    if (!voyageMayClose(voyage))
        return false;
    return db::writeTogether({&Access::VIAJESCAB, &Access::VIAJESTRA}, [voyage] { return closeVoyageRecords(voyage); });
}

} // namespace underway
