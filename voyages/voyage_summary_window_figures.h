#pragma once

#include "stats/voyage_measure.h"

#include "platform/db/dec.h"

#include <QString>
#include <functional>

// What the voyage summaries window shows beyond the measure of each voyage: which
// voyages its place and waterway filter keeps, and the period's totals as its
// panel shows them. Plain functions, so that the window and its tests agree.
namespace voyages {

// A voyage passes the filter when neither a place nor a waterway is chosen (0);
// with a place, when one of its legs (from the voyage's own moment on, as the
// records hold them) departs from it or arrives at it; with a waterway (which
// wins over a place), when the departure or the destination of one of its legs
// is a place on that waterway. `waterwayOf` answers a place's waterway, or
// nothing for a place that no longer exists (skipped).
bool passesPlaceFilter(const stats::VoyageRecords& voyage, qint32 place, qint32 waterway,
                       const std::function<std::optional<qint32>(qint32 place)>& waterwayOf);

// The period's figures under the list. The fuel total is cut to whole units, and
// the period's distance per unit of fuel and fuel per engine hour use that whole
// total; every quotient is rounded to two decimals (0 over a zero divisor).
struct SummaryTotals {
    // Whether a leg of a voyage listed has arrived: until one has, the period has no
    // duration, distance, engine time or fuel to show (blank, as the printouts
    // leave them), never zeros that read as a voyage sailed.
    bool sailed = false;
    qint64 voyages = 0;
    qint64 averageCrew = 0;
    stats::DaysHoursMinutes duration;
    db::Dec distance;
    db::Dec engineHours;        // h.mm
    db::Dec speed;
    qint64 fuel = 0;            // whole units
    db::Dec distancePerFuel;
    db::Dec fuelPerHour;
    db::Dec cost;
    db::Dec costPerVoyage;
    db::Dec costPerEngineHour;
};
SummaryTotals summaryTotals(const stats::MeasureTotals& totals);

// The caption of the distance per fuel figure: the distance unit, "x ", the
// volume unit and ":" ("kms.x lts:").
QString distancePerFuelCaption(const QString& distanceUnit, const QString& volumeUnit);

} // namespace voyages
