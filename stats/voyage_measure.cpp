/*
 * Turns stored voyage rows into figures for the reports. Legs and expenses are read from the
 * tables into plain records, the records are measured one voyage at a time, and measured voyages
 * can be added into totals. Reading goes through the shared record buffers, so each table read
 * here is held by a KeptFile first; measuring works on the records alone. Averages are divided out
 * of the sums when asked for and are not stored.
 */
#include "voyage_measure.h"

#include "voyages/crew_on_board.h"
#include "voyages/leg_save.h"
#include "voyages/leg_arithmetic.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <algorithm>

namespace stats {

using voyages::Moment;

namespace {

// Whole minutes between two moments, cut as a leg's duration is; none while
// the later one has no date or time.
std::optional<qint64> minutesBetween(const Moment& from, const Moment& to)
{
    const auto hours = voyages::HorasDeSingladura(from.date, from.time, to.date, to.time);
    if (!hours)
        return std::nullopt;
    return voyages::MinutosDeHoras(*hours);
}

} // namespace

LegMeasure measureLeg(const LegRecord& leg)
{
    LegMeasure m;
    m.start = voyages::departureOf(leg.key, leg.realDeparture);
    m.departed = leg.departed;
    const std::optional<LegSums> figures = voyages::legFigures({.startDate = m.start.date,
                                                                .startTime = m.start.time,
                                                                .arrivalDate = leg.arrival.date,
                                                                .arrivalTime = leg.arrival.time,
                                                                .counterAtDeparture = leg.counterAtDeparture,
                                                                .counterAtArrival = leg.counterAtArrival,
                                                                .hoursAtDeparture = leg.hoursAtDeparture,
                                                                .hoursAtArrival = leg.hoursAtArrival,
                                                                .fuelUsed = leg.fuel,
                                                                .fuelPrice = leg.fuelPrice});
    // No result from legFigures is what marks the leg as not arrived. The zeros put in its place
    // let measureVoyage add each leg without testing it.
    m.arrived = figures.has_value();
    m.figures = figures.value_or(LegSums{});
    return m;
}

// Looks at the first leg alone, so the legs must come in departure order, as readVoyageLegs gives
// them.
voyages::Moment voyageStart(const Moment& header, const QList<LegRecord>& legs)
{
    // a real departure recorded on a later leg is that leg's affair
    return legs.isEmpty() ? header : measureLeg(legs.first()).start;
}

db::Dec VoyageMeasure::expensesPerMember() const
{
    return db::Dec::divide(expenses, db::Dec(crew), 2);
}

VoyageMeasure measureVoyage(const VoyageRecords& records)
{
    VoyageMeasure v;
    v.voyage = records.voyage;
    v.crew = records.crew;
    v.start = voyageStart(records.header, records.legs);
    v.departed = !records.legs.isEmpty() && records.legs.first().departed;
    v.expenses = records.expenses;
    for (const LegRecord& leg : records.legs) {
        const LegMeasure m = measureLeg(leg);
        // Overwritten on each pass, so the last leg's arrival stays, even an empty one. With a
        // first leg arrived and a second not, the end has time 0 and the voyage gets no duration,
        // while its sums still hold the first leg's figures.
        v.end = leg.arrival;
        v.all.add(m.figures);
        v.legs.append(m);
    }
    if (v.end.time > 0)
        v.durationMinutes = minutesBetween(v.start, v.end);
    return v;
}

QString legNotArrivedWords(const LegRecord& leg, const LegMeasure& measure)
{
    if (measure.arrived)
        return {};
    return leg.underWay ? QStringLiteral("(en navegación)") : QStringLiteral("(no navegada)");
}

DepartureReadings departureReadings(const LegRecord& leg)
{
    const bool read =
        voyages::hasArrived(leg.arrival.date, leg.arrival.time) || (leg.underWay && leg.departed) || leg.sailedLive;
    DepartureReadings r;
    // A zero is a reading only on a leg that sailed. With 350 typed as the counter and zeros
    // elsewhere, a leg never sailed gives the counter alone; the same values on a leg that arrived
    // give all three.
    if (read || leg.hoursAtDeparture != db::Dec(0))
        r.hourMeter = leg.hoursAtDeparture;
    if (read || leg.counterAtDeparture != db::Dec(0))
        r.counter = leg.counterAtDeparture;
    if (read || leg.fuelAtDeparture != 0)
        r.fuel = leg.fuelAtDeparture;
    return r;
}

bool voyageSailed(const VoyageMeasure& measure)
{
    return std::any_of(measure.legs.cbegin(), measure.legs.cend(), [](const LegMeasure& m) { return m.arrived; });
}

QString voyageNotSailedWords(const VoyageRecords& records, const VoyageMeasure& measure)
{
    // The measure must come from these same records: arrival is judged from the measure, being
    // under way from the records, since LegMeasure does not carry it.
    if (voyageSailed(measure))
        return {};
    const bool underWay =
        std::any_of(records.legs.cbegin(), records.legs.cend(), [](const LegRecord& l) { return l.underWay; });
    return underWay ? QStringLiteral("Travesía en navegación") : QStringLiteral("Travesía no navegada");
}

LegRecord legRecordOfBuffer()
{
    LegRecord leg;
    leg.key = voyages::keyOfLeg();
    leg.destination = qint32(VIA::CODLUGDESTINO.get());
    leg.realDeparture = {qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())};
    leg.departed = voyages::legHasDeparted();
    leg.stillPlanned = voyages::legStillPlanned();
    leg.underWay = VIA::MARACTU == voyages::kUnderWay;
    leg.sailedLive = voyages::legSailedLive();
    leg.arrival = {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
    leg.counterAtDeparture = VIA::KMINICIAL.get();
    leg.counterAtArrival = VIA::KMSUSO.get();
    leg.hoursAtDeparture = VIA::HRSINICIAL.get();
    leg.hoursAtArrival = VIA::TOTALHRS.get();
    leg.fuel = VIA::COMBCONSUMO.get();
    leg.fuelPrice = VIA::PRECOMB.get();
    leg.rolNumber = qint32(VIA::NROROL.get());
    leg.fuelAtDeparture = VIA::LTSCOMBINI.get();
    return leg;
}

VoyageDeparture readVoyageDeparture(qint32 voyage, const Moment& header)
{
    const QList<LegRecord> legs = readVoyageLegs(voyage, header);
    return {voyageStart(header, legs), !legs.isEmpty() && legs.first().departed};
}

QList<LegRecord> readVoyageLegs(qint32 voyage, const Moment& header)
{
    QList<LegRecord> out;
    db::FileManager& legs = Access::VIAJESTRA;
    // Taken before clear(), which would otherwise wipe the leg a caller is still working on.
    const db::KeptFile kept(legs);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = header.date;
    VIA::HORAPARTIDA = header.time;
    legs.SetKeyFrom(VIA::PORVIAJE);
    // The read is tested before the voyage, so the buffer is looked at only after a good read; the
    // first row of another voyage ends the loop.
    while (legs.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage)
        out.append(legRecordOfBuffer());
    // One leg no longer planned is enough to drop those that are: of three legs with the first
    // sailed and two ahead, one is returned; with all three ahead, all three are.
    const bool carriedOut = std::any_of(out.cbegin(), out.cend(), [](const LegRecord& l) { return !l.stillPlanned; });
    if (carriedOut)
        out.removeIf([](const LegRecord& l) { return l.stillPlanned; });
    return out;
}

QList<voyages::LegSpan> crewSpans(const QList<LegRecord>& legs)
{
    QList<voyages::LegSpan> spans;
    for (const LegRecord& leg : legs)
        spans.append({voyages::departureOf(leg.key, leg.realDeparture),
                      voyages::hasArrived(leg.arrival.date, leg.arrival.time) ? leg.arrival : Moment{}});
    return spans;
}

VoyageRecords readVoyageRecords(qint32 voyage, const Moment& header)
{
    VoyageRecords r;
    r.voyage = voyage;
    r.header = header;

    r.legs = readVoyageLegs(voyage, header);
    // Counted over the legs just read, so they must be read first; the legs left out there give
    // the crew no span either.
    r.crew = int(voyages::voyageCrew(voyage, crewSpans(r.legs)).size());
    {
        db::FileManager& expenses = Access::GASTOS;
        const db::KeptFile kept(expenses);
        GASTOS.clear();
        GSA::CODIDENTVIAJE = voyage;
        expenses.SetKeyFrom(GSA::PORVIAJEYFECHA);
        while (expenses.TryNext() == sys::Benign && GSA::CODIDENTVIAJE.get() == voyage)
            r.expenses += GSA::PRECIO.get();
    }
    return r;
}

VoyageRecords readVoyageInBuffer()
{
    return readVoyageRecords(qint32(VCB::CODIDENTVIAJE.get()), {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
}

void MeasureTotals::add(const VoyageMeasure& voyage)
{
    ++voyages;
    crew += voyage.crew;
    durationMinutes += voyage.durationMinutes.value_or(0);
    all.add(voyage.all);
    expenses += voyage.expenses;
    cost += voyage.cost();
    sailed = sailed || voyageSailed(voyage);
}

qint64 MeasureTotals::averageCrew() const
{
    // Divided to 0 decimals, so the units are whole people: 10 crew over 3 voyages give 3.
    return db::Dec::divide(db::Dec(crew), db::Dec(voyages), 0).units();
}

db::Dec MeasureTotals::costPerVoyage() const
{
    return db::Dec::divide(cost, db::Dec(voyages), 2);
}

db::Dec MeasureTotals::costPerEngineHour() const
{
    // Multiplied before dividing, so that only the final result is rounded: a cost of 300.00 over
    // 90 engine minutes is 18000 / 90, or 200.00 an hour.
    return db::Dec::divide(cost * db::Dec(60), db::Dec(all.engineMinutes), 2);
}

db::Dec MeasureTotals::expensesPerMember() const
{
    // The crew is the sum of each voyage's count, so a person aboard on two voyages counts twice:
    // 700.00 over crews of 4 and 3 is 100.00 each.
    return db::Dec::divide(expenses, db::Dec(crew), 2);
}

} // namespace stats
