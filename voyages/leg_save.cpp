#include "leg_save.h"

#include "leg_arithmetic.h"
#include "leg_rekey.h"
#include "voyage_write.h"

#include "boats/counters.h"
#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"

namespace voyages {

const db::Derivations& doneLegDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        // the moments a leg really departed and its engines started are its
        // departure until it sails live (resetLiveFields)
        d.derives(VIA::FECREAPAR, {&VIA::FECHAPARTIDA}, "the day it really departed")
            .derives(VIA::HORREAPAR, {&VIA::HORAPARTIDA}, "the time it really departed")
            .derives(VIA::FECREAMOT, {&VIA::FECHAPARTIDA}, "the day its engines started")
            .derives(VIA::HORREAMOT, {&VIA::HORAPARTIDA}, "the time its engines started");
        return d;
    }();
    return all;
}

const db::Derivations& legSaveDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        // the distance its arrival entry keeps
        d.derives(VDT::DISTORIG, {&VIA::KMINICIAL, &VIA::KMSUSO}, "the distance run: counter at arrival less at departure")
            // its departure and arrival entries stand where the leg departs and arrives
            .derives(VDT::FECHA, {&VIA::FECHAPARTIDA, &VIA::FECHALLEGADA}, "an entry's day, its leg's departure or arrival")
            .derives(VDT::HORA, {&VIA::HORAPARTIDA, &VIA::HORALLEGADA}, "an entry's time, its leg's departure or arrival")
            .derives(VDT::CODLUGAR, {&VIA::CODLUGPARTIDA, &VIA::CODLUGDESTINO}, "an entry's place, its leg's")
            .take(doneLegDerivations())
            .take(legRekeyDerivations());
        return d;
    }();
    return all;
}

const db::Derivations& legReadingsToBoat()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(BAR::HSACTUAL, {&VIA::TOTALHRS}, "the boat's hour meter, the leg's at arrival when higher")
            .derives(BAR::KMACTUALES, {&VIA::KMSUSO}, "the boat's distance counter, the leg's at arrival when higher")
            .derives(BAR::LTSCOMBACT, {&VIA::LTSCOMBFIN}, "the fuel aboard: what the leg's tanks held at arrival")
            .take(boats::counterCopyDerivations());
        return d;
    }();
    return all;
}

void EntryConditions::clear()
{
    for (db::Field* f : std::initializer_list<db::Field*>{&water, &depth, &weather, &temperature, &humidity, &pressure,
                                                          &wind, &quadrant, &windSpeed})
        f->clear();
}

void EntryConditions::takeFrom(const EntryConditions& o)
{
    water = o.water.get();
    depth = o.depth.get();
    weather = o.weather.get();
    temperature = o.temperature.get();
    humidity = o.humidity.get();
    pressure = o.pressure.get();
    wind = o.wind.get();
    quadrant = o.quadrant.get();
    windSpeed = o.windSpeed.get();
}

bool EntryConditions::sameAs(const EntryConditions& o) const
{
    return water.get() == o.water.get() && depth.get() == o.depth.get() && weather.get() == o.weather.get() &&
           temperature.get() == o.temperature.get() && humidity.get() == o.humidity.get() &&
           pressure.get() == o.pressure.get() && wind.get() == o.wind.get() && quadrant.get() == o.quadrant.get() &&
           windSpeed.get() == o.windSpeed.get();
}

void CrewListValues::takeFrom(const CrewListValues& o)
{
    from = o.from.get();
    to = o.to.get();
    outbound = o.outbound.get();
    inbound = o.inbound.get();
}

bool CrewListValues::sameAs(const CrewListValues& o) const
{
    return from.get() == o.from.get() && to.get() == o.to.get() && outbound.get() == o.outbound.get() &&
           inbound.get() == o.inbound.get();
}

void CrewListValues::putIntoRow() const
{
    VIR::LUGEMBA = from.get();
    VIR::LUGDEST = to.get();
    VIR::ITIIDA = outbound.get();
    VIR::ITIVTA = inbound.get();
}

void EntryConditions::readFromEntry()
{
    water = VDT::CONDRIO.get();
    depth = VDT::ALTRIO.get();
    weather = VDT::CONDTIEMPO.get();
    temperature = VDT::TEMPERATURA.get();
    humidity = VDT::HUMEDAD.get();
    pressure = VDT::PRESION.get();
    wind = VDT::CONDVIENTO.get();
    quadrant = VDT::CUADVTO.get();
    windSpeed = VDT::VELVIENTO.get();
}

void EntryConditions::putIntoEntry() const
{
    VDT::CONDRIO = water.get();
    VDT::ALTRIO = depth.get();
    VDT::CONDTIEMPO = weather.get();
    VDT::TEMPERATURA = temperature.get();
    VDT::HUMEDAD = humidity.get();
    VDT::PRESION = pressure.get();
    VDT::CONDVIENTO = wind.get();
    VDT::CUADVTO = quadrant.get();
    VDT::VELVIENTO = windSpeed.get();
}

bool legSailedLive()
{
    return VIA::FECREAPAR.get() > 0 &&
           (VIA::FECREAPAR.get() != VIA::FECHAPARTIDA.get() || VIA::HORREAPAR != VIA::HORAPARTIDA ||
            VIA::FECREAMOT.get() != VIA::FECHAPARTIDA.get() || VIA::HORREAMOT != VIA::HORAPARTIDA ||
            VIA::TIEDETE.get() != 0);
}

void resetLiveFields(const LegKey* asStored)
{
    // A plan's leg given its arrival by hand was sailed: it becomes a leg done, as
    // one recorded after the fact, and the voyage under way no longer offers it.
    if (VIA::MARACTU == kUnderWay || (VIA::MARACTU == kPlanned && !legHasArrived()))
        return;
    // What the live logbook recorded of a leg it sailed is the only record of when
    // it really left and how long it lay stopped: a correction of anything else
    // keeps it. A departure moved by hand says anew when the leg left; the minutes
    // stopped still sum the leg's stops, which move with it.
    const bool sailedLive = legSailedLive();
    const bool departureKept = asStored && asStored->date == qint32(VIA::FECHAPARTIDA.get()) &&
                               asStored->time == qint32(VIA::HORAPARTIDA.get());
    VIA::MARDETE = "";
    VIA::MARACTU = kDone;
    if (sailedLive && departureKept)
        return;
    VIA::FECREAPAR.setNumber(VIA::FECHAPARTIDA.number());
    VIA::FECREAMOT.setNumber(VIA::FECHAPARTIDA.number());
    VIA::HORREAPAR = VIA::HORAPARTIDA;
    VIA::HORREAMOT = VIA::HORAPARTIDA;
    if (!sailedLive)
        VIA::TIEDETE = 0;
}

void dropArrivalReadings()
{
    if (hasArrived(qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())))
        return;
    for (db::Field* f : std::initializer_list<db::Field*>{&VIA::FECHALLEGADA, &VIA::HORALLEGADA, &VIA::KMSUSO,
                                                          &VIA::TOTALHRS, &VIA::LTSCOMBFIN, &VIA::COMBCONSUMO})
        f->clear();
}

namespace {

// The leg's readings at arrival into the boat in the BARCOS buffer: the engines and
// legs take only a reading of the boat's that moved, a copy left as it stands
// keeps whatever it holds.
void takeLegReadings(boats::CounterCopies& copies)
{
    copies.hours = VIA::TOTALHRS.get() > BAR::HSACTUAL.get();
    copies.distance = VIA::KMSUSO.get() > BAR::KMACTUALES.get();
    if (copies.hours)
        BAR::HSACTUAL = VIA::TOTALHRS.get();
    if (copies.distance)
        BAR::KMACTUALES = VIA::KMSUSO.get();
    BAR::LTSCOMBACT = VIA::LTSCOMBFIN.get();
}

} // namespace

bool carryLegReadingsToBoat(const db::VersionRead& boatRead)
{
    if (!legHasArrived())
        return true;
    boats::CounterCopies copies;
    takeLegReadings(copies);
    return boats::saveBoatAndPropagateCounters(boatRead, copies) == sys::Benign;
}

bool carryLegReadingsToBoatReadNow(const db::VersionRead& boat)
{
    if (!legHasArrived())
        return true;
    return boats::saveBoatReadNowAndPropagateCounters(boat, takeLegReadings) == sys::Benign;
}

LegReadings readingsAtArrival()
{
    return {VIA::KMSUSO.get(), VIA::TOTALHRS.get(), VIA::LTSCOMBFIN.get()};
}

bool carryCorrectedReadingsToBoat(const db::VersionRead& boat, const LegReadings& asLeft, QString* kept)
{
    const LegReadings corrected = readingsAtArrival();
    QStringList left;
    const auto take = [&left](db::Field& boat, const db::Dec& was, const db::Dec& now, const QString& name) {
        if (boat.number() == was)
            boat.setNumber(now);
        else if (now != was)
            left << QStringLiteral("%1 %2 (el tramo dejó %3)").arg(name, boat.text().trimmed(), was.toString());
    };
    // the boat read again in this transaction, each reading taken only while it
    // holds what the leg left
    const bool written = boats::saveBoatReadNowAndPropagateCounters(boat, [&](boats::CounterCopies&) {
                             left.clear();
                             take(BAR::KMACTUALES, asLeft.counter, corrected.counter, QStringLiteral("Cuenta kms.:"));
                             take(BAR::HSACTUAL, asLeft.hours, corrected.hours, QStringLiteral("Cuenta horas:"));
                             take(BAR::LTSCOMBACT, db::Dec(asLeft.fuel), db::Dec(corrected.fuel),
                                  QStringLiteral("Combustible en tanques:"));
                         }) == sys::Benign;
    *kept = left.isEmpty() ? QString()
                           : QStringLiteral("Los valores actuales de la embarcación cambiaron después del cierre del "
                                            "tramo y quedan como están:|") +
                                 left.join(QLatin1Char('|'));
    return written;
}

bool readCrewListRow(const LegKey& leg, db::VersionRead* kept)
{
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = leg.voyage;
    VIR::CODLUGPARTIDA = leg.place;
    VIR::FECHAPARTIDA = leg.date;
    VIR::HORAPARTIDA = leg.time;
    db::VersionRead read;
    const bool found = Access::VIAJESROL.TryFetch(VIR::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

namespace {

// A new logbook entry of the leg at a key, with these conditions and empty notes.
bool insertEntry(qint32 voyage, const Moment& at, qint32 place, const EntryConditions& conditions, qint32 boat,
                 const db::Dec& distance)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = at.date;
    VDT::HORA = at.time;
    VDT::CODLUGAR = place;
    conditions.putIntoEntry();
    VDT::CODIDENT = boat;
    VDT::DISTORIG = distance;
    return Access::VIAJESDET.Insert() == sys::Benign;
}

// The departure entry where the leg stood when the form opened (moving the leg
// carries it along), or a new one there.
bool writeDepartureEntry(const LegSave& s, const LegKey& at)
{
    db::VersionRead entry;
    if (readDepartureEntry(at, &entry)) {
        if (!s.isNew && s.departureRead.found() && s.departureAsRead && s.departure->sameAs(*s.departureAsRead))
            return true;
        // a new leg's departure entry, found where it departs: no window showed it
        if (s.isNew)
            return Access::VIAJESDET.RereadAndWrite(entry, [&] { s.departure->putIntoEntry(); }) == sys::Benign;
        s.departure->putIntoEntry();
        return Access::VIAJESDET.Update(s.departureRead) == sys::Benign;
    }
    return insertEntry(at.voyage, {at.date, at.time}, at.place, *s.departure, s.boat, 0);
}

bool writeCrewList(const LegSave& s, const LegKey& at)
{
    db::VersionRead row;
    const bool found = readCrewListRow(at, &row);
    if (found && !s.isNew && s.crewListRead.found() && s.crewListAsRead && s.crewList->sameAs(*s.crewListAsRead))
        return true;
    const auto putValues = [&s] { s.crewList->putIntoRow(); };
    // a new leg's crew-list row, found where it departs: no window showed it
    if (found && s.isNew)
        return Access::VIAJESROL.RereadAndWrite(row, putValues) == sys::Benign;
    putValues();
    if (found)
        return Access::VIAJESROL.Update(s.crewListRead) == sys::Benign;
    VIR::CODIDENT = s.boat;
    return Access::VIAJESROL.Insert() == sys::Benign;
}

bool writeArrivalEntry(const LegSave& s)
{
    if (!s.arrival)
        return true;
    const qint32 voyage = qint32(VIA::CODIDENTVIAJE.get());
    const Moment arrival{qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
    const qint32 destination = qint32(VIA::CODLUGDESTINO.get());
    if (!s.isNew && s.destinationAtOpen > 0 && hasArrived(s.arrivalAtOpen.date, s.arrivalAtOpen.time) &&
        readArrivalEntry(voyage, s.arrivalAtOpen.date, s.arrivalAtOpen.time, s.destinationAtOpen)) {
        const bool left = arrival.date == s.arrivalAtOpen.date && arrival.time == s.arrivalAtOpen.time &&
                          destination == s.destinationAtOpen && !s.distanceChanged;
        if (left && s.arrivalRead.found() && s.arrivalAsRead && s.arrival->sameAs(*s.arrivalAsRead))
            return true;
        VDT::FECHA = arrival.date;
        VDT::HORA = arrival.time;
        VDT::CODLUGAR = destination;
        s.arrival->putIntoEntry();
        if (s.distanceChanged)
            VDT::DISTORIG = s.distance;
        return Access::VIAJESDET.Update(s.arrivalRead) == sys::Benign;
    }
    if (destination <= 0 || !hasArrived(arrival.date, arrival.time))
        return true;
    return insertEntry(voyage, arrival, destination, *s.arrival, s.boat, s.distance);
}

} // namespace

bool saveLeg(const LegSave& s)
{
    const db::Record leg = VIAJESTRA.save();
    const LegKey now = keyOfLeg();
    // Whatever stands against the leg is written where the leg stands in the table;
    // the re-keying at the end carries it to the new departure.
    const LegKey at = s.isNew ? now : s.asRead;
    const bool ok = db::writeTogether({&Access::VIAJESTRA, &Access::VIAJESDET, &Access::VIAJESROL, &Access::BARCOS}, [&] {
        if (s.isNew && legKeyTaken(now, 0)) {
            sys::notify(QStringLiteral("Ya existe una singladura con esa partida"));
            return false;
        }
        if (!writeDepartureEntry(s, at) || !writeCrewList(s, at))
            return false;
        VIAJESTRA.restore(leg);
        if (!writeArrivalEntry(s))
            return false;
        VIAJESTRA.restore(leg);
        resetLiveFields(s.isNew ? nullptr : &s.asRead);
        dropArrivalReadings();
        if (s.carryToBoat && !carryLegReadingsToBoat(s.boatRead))
            return false;
        if (s.isNew)
            return Access::VIAJESTRA.Insert() == sys::Benign;
        return rekeyLeg(s.asRead, s.legRead);
    });
    if (!ok)
        VIAJESTRA.restore(leg);
    return ok;
}

} // namespace voyages
