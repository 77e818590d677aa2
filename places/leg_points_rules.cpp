/*
 * Turns the leg and route point held in the record buffers into display text, and walks a leg's
 * points in key order. The functions that take no record read the buffers as they stand, so the
 * right one must be loaded first. forEachPoint loads each point before its callback, where
 * pointPosition() therefore describes the current one.
 */
#include "leg_points_rules.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/kept_paths.h"
#include "voyages/voyage_panel.h"
#include "voyages/route_point_key.h"
#include "voyages/voyage_records.h"

#include <QFileInfo>

namespace places {

QString legName()
{
    return voyages::placeName(VIA::CODLUGPARTIDA.get()).trimmed() + QStringLiteral(" - ") +
           voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed();
}

QString legTitle(int width)
{
    return (QStringLiteral("Singladura: ") + legName()).left(width);
}

namespace {

// Pads with zeros up to the width: 7 at width 3 gives 007. A longer number is not cut.
QString digits(const db::Dec& value, int width)
{
    return QStringLiteral("%1").arg(value.toInt(), width, 10, QLatin1Char('0'));
}

QString axisText(const Axis& a)
{
    return digits(a.degrees, 3) + QStringLiteral("° ") + digits(a.minutes, 2) + QStringLiteral(" ' ") +
           digits(a.seconds, 2) + QStringLiteral("\" ") + a.letter.trimmed();
}

} // namespace

QString pointPosition(const Axis& longitude, const Axis& latitude)
{
    return axisText(longitude) + QLatin1Char(' ') + axisText(latitude);
}

QString pointPosition()
{
    return pointPosition({VDD::LONGGR.get(), VDD::LONGMIN.get(), VDD::LONGSEG.get(), VDD::LONGLETRA.get()},
                         {VDD::LATGR.get(), VDD::LATMIN.get(), VDD::LATSEG.get(), VDD::LATLETRA.get()});
}

QString pointDescription(const QString& placeName, const QString& gpsCode, const QString& fileName)
{
    for (const QString& text : {placeName, gpsCode, fileName})
        if (!text.trimmed().isEmpty())
            return text.trimmed();
    return {};
}

// For distances 5, 3 and 4 the answers are 0, 5 and 8, because the sum is kept before the new
// distance joins it.
db::Dec LegDistance::next(const db::Dec& toNext)
{
    const db::Dec before = covered_;
    covered_ += toNext;
    return before;
}

void forEachPoint(const voyages::LegKey& leg, const std::function<void()>& point)
{
    db::FileManager& points = Access::VIAJESDT;
    VIAJESDT.clear();
    voyages::putRoutePointKey(leg);
    points.SetKeyFrom(VDD::PORVIAJEYTRAMO);
    // The read itself is not limited to the leg, so the key comparison ends the walk.
    while (points.TryNext() == sys::Benign && voyages::routePointKey() == leg)
        point();
}

bool linkedFileExists(const QString& path)
{
    const QString name = path.trimmed();
    return !name.isEmpty() && QFileInfo(sys::fileNamedBy(name)).isFile();
}

} // namespace places
