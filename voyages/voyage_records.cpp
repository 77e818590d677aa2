/*
 * Answers questions about voyages, legs and logbook entries through the tables' shared buffers.
 * The short tests look at the leg already in the VIAJESTRA buffer, so the caller must have read
 * it. The searches clear a buffer, prime the leading key fields, position the file and step, then
 * check that the row met still belongs to the voyage or leg asked for, as a step can run on into
 * another's rows. Those that only answer hold a db::KeptFile; readFirstLeg, the entry readers and
 * readEmbarkationConditions leave the row found for the caller.
 */
#include "voyage_records.h"

#include "leg_arithmetic.h"
#include "route_point_key.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"
#include "voyage_panel.h"

namespace voyages {

LegKey keyOfLeg()
{
    return {qint32(VIA::CODIDENTVIAJE.get()), qint32(VIA::CODLUGPARTIDA.get()), qint32(VIA::FECHAPARTIDA.get()),
            qint32(VIA::HORAPARTIDA.get())};
}

bool legHasArrived()
{
    return hasArrived(qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get()));
}

// The real date alone decides. A leg planned for 10:00 and sailed at 10:25 gives 10:25; with a
// real date of 0 the real time is ignored and the key's 10:00 is given.
Moment departureOf(const LegKey& key, const Moment& realDeparture)
{
    return realDeparture.date > 0 ? realDeparture : Moment{key.date, key.time};
}

Moment legDeparture()
{
    return departureOf(keyOfLeg(), {qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())});
}

bool legHasDeparted() { return VIA::FECREAPAR.get() > 0 || legHasArrived(); }

QString departureTimeShown(const QString& time, bool departed)
{
    // An empty time stays empty, so the suffix never stands alone.
    return departed || time.isEmpty() ? time : time + QStringLiteral(" (prevista)");
}

bool legStillPlanned() { return VIA::MARACTU == kPlanned && !legHasDeparted(); }

// Wider than legStillPlanned(): a leg with an empty state letter and neither departure nor arrival
// is never sailed, yet not still planned. Only kUnderWay exempts a leg that has not departed.
bool legNeverSailed()
{
    return !legHasDeparted() && VIA::MARACTU != kUnderWay;
}

// The walk goes on from the file's current position after each visit, so `visit` must not move
// VIAJESTRA's position unless it puts it back. It also cannot end the walk early.
void forEachLeg(qint32 voyage, const std::function<void()>& visit)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    legs.ClearKey(VIA::PORVIAJE, 2);
    legs.SetKeyFrom(VIA::PORVIAJE);
    while (legs.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
        visit();
}

// Gathers keys and changes nothing during the walk, so a caller can act on the legs once the
// buffer and position are back.
QList<LegKey> legsNeverSailed(qint32 voyage)
{
    QList<LegKey> never;
    forEachLeg(voyage, [&never] {
        if (legNeverSailed())
            never << keyOfLeg();
    });
    return never;
}

// Writes the four key fields only; the rest of the buffer keeps what it held, so clear it first
// where that matters.
void putLegKey(const LegKey& key)
{
    VIA::CODIDENTVIAJE = key.voyage;
    VIA::CODLUGPARTIDA = key.place;
    VIA::FECHAPARTIDA = key.date;
    VIA::HORAPARTIDA = key.time;
}

bool readFirstLeg(qint32 voyage, db::VersionRead* kept)
{
    db::FileManager& legs = Access::VIAJESTRA;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    legs.SetKeyFrom(VIA::PORVIAJE);
    db::VersionRead read;
    // The version goes to the caller only when the row is this voyage's; for a voyage without legs
    // the step may have met another voyage's leg, whose version must not be handed on.
    if (legs.TryNext(read) == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage) {
        if (kept)
            *kept = read;
        return true;
    }
    if (kept)
        *kept = {};
    VIAJESTRA.clear();
    return false;
}

// Compares neither voyage number nor place: the leg in the buffer must already be one of the
// header's voyage.
bool isFirstLegOfVoyage()
{
    return VIA::FECHAPARTIDA.get() == VCB::FECHA.get() && VIA::HORAPARTIDA.get() == VCB::HORA.get();
}

namespace {

bool readEntry(qint32 voyage, qint32 date, qint32 time, qint32 place, db::VersionRead* kept)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    db::VersionRead read;
    const bool found = Access::VIAJESDET.Fetch(VDT::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

} // namespace

bool readDepartureEntry(const LegKey& leg, db::VersionRead* kept)
{
    return readEntry(leg.voyage, leg.date, leg.time, leg.place, kept);
}

bool readArrivalEntry(qint32 voyage, qint32 date, qint32 time, qint32 place, db::VersionRead* kept)
{
    // Date 0 is a leg that has not arrived. Looking it up would search for an undated entry at the
    // destination, which is no arrival.
    if (date == 0) {
        VIAJESDET.clear();
        if (kept)
            *kept = {};
        return false;
    }
    return readEntry(voyage, date, time, place, kept);
}

bool isLegDepartureEntry(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    const db::KeptFile kept(Access::VIAJESTRA);
    // LegKey takes the place second while the arguments bring it last; all four are qint32, so a
    // wrong order would still compile.
    putLegKey({voyage, place, date, time});
    return Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign;
}

bool isLegArrivalEntry(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    // Legs that have not arrived hold arrival date 0, so an undated entry at such a leg's
    // destination could pass for its arrival.
    if (date == 0)
        return false;
    const db::KeptFile kept(Access::VIAJESTRA);
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHALLEGADA = date;
    VIA::HORALLEGADA = time;
    VIA::CODLUGDESTINO = place;
    return Access::VIAJESTRA.TryFetch(VIA::PORLLEGADA) == sys::Benign;
}

// Departure is asked first, so an entry that ends one leg and starts another is refused as a
// departure.
QString legEntryDeleteRefusal(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    if (isLegDepartureEntry(voyage, date, time, place))
        return QStringLiteral("Esta anotación es la partida de un tramo de la travesía|Se elimina junto con el tramo!");
    if (isLegArrivalEntry(voyage, date, time, place))
        return QStringLiteral("Esta anotación es el arribo de un tramo de la travesía|Se elimina junto con el tramo!");
    return {};
}

QString legNamed(const LegKey& leg, qint32 destination)
{
    // All four values go in with one arg() call, so a "%1" inside a place name is not taken for a
    // marker.
    return QStringLiteral("%1 - %2, partida prevista %3 %4")
        .arg(placeName(leg.place).trimmed(), placeName(destination).trimmed(),
             ui::Picture(QStringLiteral("@d06")).formatDate(leg.date).trimmed(),
             ui::Picture(QStringLiteral("@t1")).formatTime(leg.time).trimmed());
}

// Overwrites five fields of the header and leaves them as they are when the boat is not found.
// Call it after the header buffer is cleared or primed, or that would wipe them.
void presetEquipmentOfBoat(qint32 boat)
{
    const db::KeptFile kept(Access::BARCOS);
    BARCOS.clear();
    BAR::CODIDENT = boat;
    if (boat <= 0 || Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return;
    VCB::VHF = BAR::VHF.get();
    VCB::GPS = BAR::GPS.get();
    VCB::RADAR = BAR::RADAR.get();
    VCB::ELEMSEGU = BAR::ELEMSEGU.get();
    VCB::VTOELESEG = BAR::VTOELESEG.get();
}

// Legs without an arrival carry 0, 0 and sort lowest, so reading backwards meets them last: with
// 0, 5 January and 7 January, the first row met is 7 January.
Moment latestArrival(qint32 voyage)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    legs.ClearKey(VIA::PORLLEGADA, 2, -1, true);
    legs.SetKeyFrom(VIA::PORLLEGADA);
    // Read backwards from past the voyage's last arrival: the first leg of the
    // voyage met is the latest to arrive.
    if (legs.TryPrevious() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
        return {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
    return {};
}

std::optional<Moment> departureNotArrived(qint32 voyage)
{
    std::optional<Moment> first;
    forEachLeg(voyage, [&first] {
        // The walk cannot be stopped, so `!first` keeps later legs from replacing the first one
        // found. The moment is the key's, not the real departure.
        if (!first && !legHasArrived())
            first = Moment{qint32(VIA::FECHAPARTIDA.get()), qint32(VIA::HORAPARTIDA.get())};
    });
    return first;
}

// The place is left cleared, so the search starts ahead of the legs leaving at that moment and
// walks through them. If `except` leaves place 3 at 10:00, a leg from place 8 at 10:00 gives true.
bool anotherLegDepartsAt(qint32 voyage, const Moment& departure, const LegKey& except)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = departure.date;
    VIA::HORAPARTIDA = departure.time;
    legs.SetKeyFrom(VIA::PORVIAJE);
    while (legs.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage &&
           VIA::FECHAPARTIDA.get() == departure.date && VIA::HORAPARTIDA.get() == departure.time) {
        if (keyOfLeg() != except)
            return true;
    }
    return false;
}

bool legKeyTaken(const LegKey& key, qint64 exceptRow)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    putLegKey(key);
    legs.SetKeyFrom(VIA::PORVIAJE);
    while (legs.TryNext() == sys::Benign && keyOfLeg() == key) {
        // The row being edited does not clash with itself; the loop goes on past it in case
        // another row has the same key.
        if (legs.currentRowid() != exceptRow)
            return true;
    }
    return false;
}

bool readEmbarkationConditions(qint32 voyage, qint32 date)
{
    db::FileManager& entries = Access::VIAJESDET;
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = date;
    entries.SetKeyFrom(VDT::PORVIAJE);
    // Only the voyage is checked, not the date: with embarkation on the 6th and a first entry on
    // the 8th, the entry of the 8th is taken.
    if (entries.TryNext() == sys::Benign && VDT::CODIDENTVIAJE.get() == voyage)
        return true;
    VIAJESDET.clear();
    return false;
}

bool hasRoutePoints(const LegKey& leg)
{
    const db::KeptFile kept(Access::VIAJESDT);
    VIAJESDT.clear();
    putRoutePointKey(leg);
    Access::VIAJESDT.SetKeyFrom(VDD::PORVIAJEYTRAMO);
    // One step is enough: if the first row from the key on is not this leg's, the leg has no
    // points.
    return Access::VIAJESDT.TryNext() == sys::Benign && routePointKey() == leg;
}

QString routeWindowOf(const LegKey& leg)
{
    {
        // The inner block puts VIAJESMP back before the route points are looked up. Its key has no
        // departure place, so legs of a voyage leaving at the same moment share their map files.
        const db::KeptFile kept(Access::VIAJESMP);
        VIAJESMP.clear();
        VPM::CODIDENTVIAJE = leg.voyage;
        VPM::FECHA = leg.date;
        VPM::HORA = leg.time;
        Access::VIAJESMP.SetKeyFrom(VPM::PORVIAJEYLUGAR);
        if (Access::VIAJESMP.TryNext() == sys::Benign && VPM::CODIDENTVIAJE.get() == leg.voyage &&
            VPM::FECHA.get() == leg.date && VPM::HORA.get() == leg.time)
            return QStringLiteral("BrowseViajesMpxTramo");
    }
    if (hasRoutePoints(leg))
        return QStringLiteral("BrowseViajesDtxTramo");
    return QStringLiteral("TramoDerrota:Ventana");
}

// Walks the boat's voyages from the latest back, and for each looks up its last leg in departure
// order. If the newest voyage is planned, the next has no legs and the third has legs at 950 and
// then 980, the answer is 980. A price of 0 on the leg found is returned as it is, without looking
// further back.
db::Dec latestFuelPrice(qint32 boat)
{
    db::FileManager& voyages = Access::VIAJESCAB;
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile keptVoyages(voyages);
    const db::KeptFile keptLegs(legs);
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    voyages.ClearKey(VCB::PORBARCOFECHAVIAJE, 2, -1, true);
    voyages.SetKeyFrom(VCB::PORBARCOFECHAVIAJE);
    while (voyages.TryPrevious() == sys::Benign && VCB::CODIDENT.get() == boat) {
        if (VCB::MARACTU == kPlanned)
            continue;
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage;
        legs.ClearKey(VIA::PORVIAJE, 2, -1, true);
        legs.SetKeyFrom(VIA::PORVIAJE);
        if (legs.TryPrevious() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
            return VIA::PRECOMB.get();
    }
    return db::Dec(0);
}

} // namespace voyages
