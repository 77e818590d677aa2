#include "leg_consumption.h"

#include "departure.h"
#include "keln7.h"
#include "leg_stops.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "platform/db/hours_minutes.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/leg_save.h"

namespace underway {

namespace {

voyages::Fuel fuelOfLeg()
{
    return {VIA::LTSCOMBINI.get(), VIA::LTSCOMBFIN.get(), VIA::LTSCOMBAG.get()};
}

const QString badFuel = QStringLiteral("Consumo de combustible inválido!");

// The fuel left from what the tanks had, were given and used; false when that is
// negative (the fuel left is then 0).
bool putFuelLeft()
{
    const qint64 left = voyages::finalFuelAfter(fuelOfLeg(), VIA::COMBCONSUMO.get());
    VIA::LTSCOMBFIN = left < 0 ? 0 : left;
    return left >= 0;
}

} // namespace

qint64 engineMinutesOfLeg()
{
    return voyages::engineRunningMinutes(qint32(VIA::FECREAMOT.get()), qint32(VIA::HORREAMOT.get()),
                                         qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get()),
                                         VIA::TIEDETE.get());
}

db::Dec proposeConsumption(qint64 engineMinutes, qint64* minutesOfUse)
{
    // saved before: its distance counter at the arrival says so
    const bool saved = VIA::KMSUSO.get() > db::Dec(0);
    db::Dec distance = voyages::distanceRun(VIA::KMINICIAL.get(), VIA::KMSUSO.get());
    if (distance <= db::Dec(0)) {
        distance = 0;
        VIA::KMSUSO = 0;
    }
    putFuelLeft();
    const db::Dec atDeparture = VIA::HRSINICIAL.get(), atArrival = VIA::TOTALHRS.get();
    if (saved && voyages::isValidHours(atDeparture) && voyages::isValidHours(atArrival) && atArrival >= atDeparture) {
        *minutesOfUse = voyages::MinutosDeHoras(atArrival) - voyages::MinutosDeHoras(atDeparture);
        return distance;
    }
    *minutesOfUse = engineMinutes;
    hoursAtArrivalRecomputed(engineMinutes);
    return distance;
}

QString fuelLeftRecomputed() { return putFuelLeft() ? QString() : badFuel; }

QString fuelUsedRecomputed()
{
    const db::Dec used = voyages::fuelUsed(fuelOfLeg());
    if (used.isNegative()) {
        VIA::COMBCONSUMO = 0;
        return badFuel;
    }
    VIA::COMBCONSUMO = used;
    return {};
}

void counterRecomputed(const db::Dec& distance)
{
    VIA::KMSUSO = voyages::counterAfter(VIA::KMINICIAL.get(), distance);
}

QString distanceRecomputed(db::Dec* distance)
{
    *distance = voyages::distanceRun(VIA::KMINICIAL.get(), VIA::KMSUSO.get());
    if (!distance->isNegative())
        return {};
    VIA::KMSUSO = 0;
    *distance = 0;
    return QString::fromUtf8(kBadDistance);
}

void hoursAtArrivalRecomputed(qint64 minutesOfUse)
{
    VIA::TOTALHRS = voyages::readingPlusMinutes(VIA::HRSINICIAL.get(), minutesOfUse);
}

QString hoursOfUseRecomputed(qint64* minutesOfUse)
{
    const qint64 used = voyages::MinutosDeHoras(VIA::TOTALHRS.get()) - voyages::MinutosDeHoras(VIA::HRSINICIAL.get());
    if (used < 0) {
        hoursAtArrivalRecomputed(*minutesOfUse);
        return QString::fromUtf8(kBadHoursAtArrival);
    }
    *minutesOfUse = used;
    return {};
}

QString badReading()
{
    const auto bad = [](const char* reading, const db::Dec& value) {
        return QString::fromUtf8(reading) + QStringLiteral(" inválidas!|")
               + db::notHoursAndMinutes(value.toString(), value);
    };
    if (!voyages::isValidHours(VIA::HRSINICIAL.get()))
        return bad("Hrs. al partir", VIA::HRSINICIAL.get());
    if (!voyages::isValidHours(VIA::TOTALHRS.get()))
        return bad("Hrs. al arribo", VIA::TOTALHRS.get());
    return {};
}

QString consumptionRefusal()
{
    if (!voyages::hasArrived(qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())))
        return QStringLiteral("Se debe realizar previamente el paso 1!");
    if (const QString bad = badReading(); !bad.isEmpty())
        return bad;
    if (VIA::KMSUSO.get() < VIA::KMINICIAL.get())
        return QString::fromUtf8(kBadDistance);
    if (VIA::TOTALHRS.get() < VIA::HRSINICIAL.get())
        return QStringLiteral("Hrs. iniciales/finales inválidas!");
    if (!putFuelLeft())
        return badFuel;
    if (VIA::COMBCONSUMO.get() > db::Dec(0) && VIA::PRECOMB.get() <= db::Dec(0))
        return QStringLiteral("Costo del combustible inválido!");
    return {};
}

namespace {

// Whether the leg in the VIAJESTRA buffer, of the voyage in the VIAJESCAB buffer,
// is its boat's latest closed leg: a leg done of the voyage under way that arrived
// last. The boat's readings are that leg's, as closing it left them.
bool isBoatsLatestClosedLeg(const voyages::LegKey& leg)
{
    if (VCB::MARACTU != voyages::kUnderWay || VIA::MARACTU != voyages::kDone)
        return false;
    const voyages::Moment arrival{qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
    return voyages::hasArrived(arrival.date, arrival.time) && voyages::latestArrival(leg.voyage) == arrival;
}

} // namespace

bool saveConsumption(const voyages::LegKey& leg, const db::VersionRead& read)
{
    const db::Record edited = VIAJESTRA.save();
    const db::Record headerAsBefore = VIAJESCAB.save();
    const db::Record boatAsBefore = BARCOS.save();
    const qint64 initial = VIA::LTSCOMBINI.get(), final = VIA::LTSCOMBFIN.get();
    const db::Dec added = VIA::LTSCOMBAG.get(), used = VIA::COMBCONSUMO.get(), price = VIA::PRECOMB.get();
    const db::Dec counterFrom = VIA::KMINICIAL.get(), counterTo = VIA::KMSUSO.get();
    const db::Dec hoursFrom = VIA::HRSINICIAL.get(), hoursTo = VIA::TOTALHRS.get();
    const QString notes = VIA::OBSERV.get();
    QString kept;
    const bool written = db::writeTogether(
        {&Access::VIAJESTRA, &Access::VIAJESCAB, &Access::BARCOS, &Access::MOTORES, &Access::PATAS}, [&] {
        // The window's figures over the leg as it showed it: a leg changed since
        // (its notes, its readings) is not written over with what was never touched.
        if (!fetchLeg(leg))
            return false;
        const voyages::LegReadings asLeft = voyages::readingsAtArrival();
        VIA::LTSCOMBINI = initial;
        VIA::LTSCOMBFIN = final;
        VIA::LTSCOMBAG = added;
        VIA::COMBCONSUMO = used;
        VIA::PRECOMB = price;
        VIA::KMINICIAL = counterFrom;
        VIA::KMSUSO = counterTo;
        VIA::HRSINICIAL = hoursFrom;
        VIA::TOTALHRS = hoursTo;
        VIA::OBSERV = notes;
        if (Access::VIAJESTRA.Update(read) != sys::Benign)
            return false;
        // A correction of the leg the boat last closed reaches the boat, lower
        // readings too: the next leg starts from the boat's readings, and so does
        // every maintenance due by them.
        if (!readHeader(leg.voyage) || !isBoatsLatestClosedLeg(leg))
            return true;
        BARCOS.clear();
        BAR::CODIDENT = VCB::CODIDENT.get();
        db::VersionRead boat;
        return Access::BARCOS.Fetch(BAR::PORCODINTERNO, boat) == sys::Benign &&
               voyages::carryCorrectedReadingsToBoat(boat, asLeft, &kept);
    });
    if (!written) {
        VIAJESTRA.restore(edited);
        VIAJESCAB.restore(headerAsBefore);
        BARCOS.restore(boatAsBefore);
        return false;
    }
    KELN7::MOD::MARCONSU = 1;
    if (!kept.isEmpty())
        sys::notify(kept);
    return true;
}

} // namespace underway
