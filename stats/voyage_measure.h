#pragma once

#include "voyages/crew_on_board.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_records.h"

#include "platform/db/dec.h"

#include <QList>
#include <QString>
#include <optional>

// The measure of a voyage: what its legs, crew and expenses add up to (crew,
// start, end, duration, distance, engine time, fuel, cost). The voyage summaries
// window, the consumption and summary reports, the crew lists and the comparative
// table all print these same figures, so they are computed here once, as plain
// functions over the stored records; a leg's figures and their sums are the leg
// arithmetic's (exact, in whole minutes; a leg not arrived counts for nothing).
namespace stats {

// One leg as stored (VIAJESTRA).
struct LegRecord {
    voyages::LegKey key;               // voyage, departure place, planned date and time
    qint32 destination = 0;
    voyages::Moment realDeparture;     // FECREAPAR, HORREAPAR (date 0: not recorded)
    bool departed = false;             // voyages::legHasDeparted
    bool stillPlanned = false;         // voyages::legStillPlanned
    bool underWay = false;             // MARACTU 'A': the leg the live logbook is sailing
    bool sailedLive = false;           // voyages::legSailedLive: the live logbook took its departure
    voyages::Moment arrival;           // FECHALLEGADA, HORALLEGADA (time 0: not arrived)
    db::Dec counterAtDeparture;        // KMINICIAL
    db::Dec counterAtArrival;          // KMSUSO
    db::Dec hoursAtDeparture;          // HRSINICIAL, h.mm
    db::Dec hoursAtArrival;            // TOTALHRS, h.mm (0: not read)
    db::Dec fuel;                      // COMBCONSUMO
    db::Dec fuelPrice;                 // PRECOMB
    qint32 rolNumber = 0;              // NROROL
    qint64 fuelAtDeparture = 0;        // LTSCOMBINI
};
// The leg in the VIAJESTRA buffer, as stored. Every report that reads a voyage's
// legs reads them into this record here.
LegRecord legRecordOfBuffer();

// What a voyage's figures are computed from: its header's moment, its legs from
// that moment on in departure order, its crew count and its expenses.
struct VoyageRecords {
    qint32 voyage = 0;
    voyages::Moment header;            // VCB:FECHA, VCB:HORA
    int crew = 0;                      // the people of its crew (voyages::voyageCrew)
    QList<LegRecord> legs;
    db::Dec expenses;                  // the GSA:PRECIO of its GASTOS rows
};

// Figures that add up over legs and voyages: a leg's, as the leg arithmetic
// counts them.
using LegSums = voyages::LegFigures;

// One leg measured.
struct LegMeasure {
    voyages::Moment start;             // the real departure when recorded, else the planned one
    bool departed = false;             // its real departure is recorded, or it has arrived
    bool arrived = false;              // it has an arrival date and time
    LegSums figures;                   // all 0 until it has arrived
};

// A duration split for the summaries as the live logbook splits it.
using voyages::DaysHoursMinutes;
using voyages::splitMinutes;

// One voyage measured.
struct VoyageMeasure {
    qint32 voyage = 0;
    int crew = 0;
    // Its first leg's departure (voyageStart), and whether it was taken (else it
    // is the moment planned).
    voyages::Moment start;
    bool departed = false;
    // The arrival of its last leg in departure order (0, 0 without legs).
    voyages::Moment end;
    // Whole minutes from start to end, cut as a leg's are; none while the last leg has no
    // arrival time.
    std::optional<qint64> durationMinutes;
    LegSums all;                       // its legs (one not arrived adds nothing)
    db::Dec expenses;
    QList<LegMeasure> legs;

    db::Dec cost() const { return all.fuelCost + expenses; }
    db::Dec expensesPerMember() const; // expenses / crew
    DaysHoursMinutes duration() const { return splitMinutes(durationMinutes.value_or(0)); }
};

LegMeasure measureLeg(const LegRecord& leg);
VoyageMeasure measureVoyage(const VoyageRecords& records);

// What a leg not arrived is, in the words every printout puts beside what the leg
// has (its departure, where it is bound), never an arrival without a date nor a
// figure of 0.00: "(en navegación)" while the voyage under way sails it, else
// "(no navegada)"; empty once it has arrived, its figures then saying what it did.
QString legNotArrivedWords(const LegRecord& leg, const LegMeasure& measure);
// The readings a leg has at its departure: the hour meter, the distance counter
// and the fuel in the tanks. A leg that sailed (it arrived, or the live logbook
// took its departure: under way since "Partir", or sailed live) has them as they
// were read; one never sailed (the leg under way not yet departed among them)
// has only those typed for it, a 0 there being nothing anybody read, and no
// printout shows it. A departure recorded is no sailing: a leg recorded after the
// fact and a plan's leg carried out as done both hold their planned moment as
// their real departure, whether they sailed or not.
struct DepartureReadings {
    std::optional<db::Dec> hourMeter;
    std::optional<db::Dec> counter;
    std::optional<qint64> fuel;
    bool any() const { return hourMeter || counter || fuel; }
};
DepartureReadings departureReadings(const LegRecord& leg);
// Whether any leg of a voyage has arrived: until one has, the voyage has no figure
// to print, only what it is, in words: "Travesía en navegación" while a leg of it
// is under way, else "Travesía no navegada" (empty once it has sailed).
bool voyageSailed(const VoyageMeasure& measure);
QString voyageNotSailedWords(const VoyageRecords& records, const VoyageMeasure& measure);

// Where a voyage's duration counts from: its first leg's departure (the first in
// departure order from the voyage's own moment), the real one when recorded; the
// voyage's own moment while it has no leg. The live logbook and the statistics
// count one voyage's duration from here, never from the moment it was opened.
voyages::Moment voyageStart(const voyages::Moment& header, const QList<LegRecord>& legs);

// A voyage's departure as its stored legs give it (voyageStart), and whether it
// was taken (else it is the moment planned). The buffers are kept.
struct VoyageDeparture {
    voyages::Moment at;
    bool departed = false;
};
VoyageDeparture readVoyageDeparture(qint32 voyage, const voyages::Moment& header);

// The records of a voyage as stored, the record buffers and reading positions of
// the tables read kept as they were.
VoyageRecords readVoyageRecords(qint32 voyage, const voyages::Moment& header);
// Its legs alone, from the voyage's own moment on in departure order, as
// readVoyageRecords reads them. A voyage carried out leaves out the legs of its
// plan still ahead: no report prints a leg never sailed (a plan's own legs, all
// ahead, are all there).
QList<LegRecord> readVoyageLegs(qint32 voyage, const voyages::Moment& header);
// The spans of a voyage's legs as read, as its crew is counted over them
// (voyages::voyageCrew): a report that has read the legs counts its crew from them.
QList<voyages::LegSpan> crewSpans(const QList<LegRecord>& legs);
// The records of the voyage in the VIAJESCAB buffer, as readVoyageRecords reads them.
VoyageRecords readVoyageInBuffer();

// The sums of several voyages and their averages.
struct MeasureTotals {
    qint64 voyages = 0;
    qint64 crew = 0;
    qint64 durationMinutes = 0;        // voyages without a duration add nothing
    LegSums all;
    db::Dec expenses;
    db::Dec cost;
    bool sailed = false;               // a leg of a voyage added has arrived (voyageSailed)

    void add(const VoyageMeasure& voyage);
    DaysHoursMinutes duration() const { return splitMinutes(durationMinutes); }
    qint64 averageCrew() const;              // crew / voyages, rounded to a whole number
    db::Dec costPerVoyage() const;           // cost / voyages
    db::Dec costPerEngineHour() const;       // cost × 60 / engine minutes
    db::Dec expensesPerMember() const;       // expenses / crew
};

} // namespace stats
