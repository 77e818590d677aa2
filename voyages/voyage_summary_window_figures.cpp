/*
 * Decides whether a voyage's legs meet the place or waterway filter, and turns the accumulated
 * measures of a period into the rounded figures of the totals panel.
 */
#include "voyage_summary_window_figures.h"

namespace voyages {

bool passesPlaceFilter(const stats::VoyageRecords& voyage, qint32 place, qint32 waterway,
                       const std::function<std::optional<qint32>(qint32 place)>& waterwayOf)
{
    if (place == 0 && waterway == 0)
        return true;
    const auto onWaterway = [&](qint32 p) {
        // The value is tested first, so a deleted place matches no waterway.
        const std::optional<qint32> w = waterwayOf(p);
        return w && *w == waterway;
    };
    for (const stats::LegRecord& leg : voyage.legs) {
        if (waterway == 0 && (leg.key.place == place || leg.destination == place))
            return true;
        if (waterway != 0 && (onWaterway(leg.key.place) || onWaterway(leg.destination)))
            return true;
    }
    return false;
}

SummaryTotals summaryTotals(const stats::MeasureTotals& totals)
{
    SummaryTotals s;
    s.sailed = totals.sailed;
    s.voyages = totals.voyages;
    s.averageCrew = totals.averageCrew();
    s.duration = totals.duration();
    s.distance = totals.all.distance;
    s.engineHours = totals.all.engineHours();
    s.speed = totals.all.speed();
    s.fuel = totals.all.fuel.toInt();
    // The ratio uses plain minutes, because h.mm hours are no decimal number.
    const db::Dec minutes(totals.all.engineMinutes);
    s.distancePerFuel = db::Dec::divide(s.distance, db::Dec(s.fuel), 2);
    // Multiplying by 60 turns fuel per minute into fuel per hour: 100 units over 1200 minutes give
    // 6000 / 1200 = 5.00.
    s.fuelPerHour = db::Dec::divide(db::Dec(s.fuel) * db::Dec(60), minutes, 2);
    s.cost = totals.cost;
    s.costPerVoyage = totals.costPerVoyage();
    s.costPerEngineHour = totals.costPerEngineHour();
    return s;
}

QString distancePerFuelCaption(const QString& distanceUnit, const QString& volumeUnit)
{
    return distanceUnit.trimmed() + QStringLiteral("x ") + volumeUnit.trimmed() + QStringLiteral(":");
}

} // namespace voyages
