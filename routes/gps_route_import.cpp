// A GPS route file into a stored route's waypoints, through the one import window
// with the route half of the settings.
#include "gps_route_import.h"

#include "places/gps_import_window.h"
#include "places/gps_text.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/view.h"
#include "platform/sys/message_port.h"
#include "platform/ui/procedures.h"

namespace routes {

using namespace places::gps;

RouteWaypoints waypointsOfRoute(qint32 route)
{
    db::Long id{route};
    db::View waypoints(DETDERROTEROS);
    waypoints.setOrder(&DRT::PORORDENDESDE);
    waypoints.addEquals(DRT::NROREGISTRO, id);
    RouteWaypoints held;
    held.count = waypoints.count();
    const QList<db::View::Row> last = waypoints.last(1);
    if (!last.isEmpty()) {
        db::KeptFile kept(Access::DETDERROTEROS);
        waypoints.load(last.first());
        held.highest = DRT::NROORDEN.get();
    }
    return held;
}

const QList<CoordinateFormat>& gpsRouteFormats()
{
    static const QList<CoordinateFormat> formats = standardFormats() + QList<CoordinateFormat>{googleEarthFormat()};
    return formats;
}

GpsRouteLoad::GpsRouteLoad(qint32 route, const CoordinateFormat& format, WaypointsHeld held)
    : route_(route), format_(format), held_(held)
{
}

db::Table& GpsRouteLoad::table() const
{
    return DETDERROTEROS;
}

bool GpsRouteLoad::begin()
{
    places_.read();
    withCumulative_.clear();
    holding_ = false;
    if (held_ == WaypointsHeld::Replace) {
        if (!deleteWaypoints())
            return false;
        nextOrder_ = 1;
    } else {
        // whole numbers after the highest, whatever fraction it has
        nextOrder_ = db::Dec(waypointsOfRoute(route_).highest.toInt() + 1);
    }
    return true;
}

bool GpsRouteLoad::deleteWaypoints()
{
    db::FileManager& file = Access::DETDERROTEROS;
    QList<db::Position> held;
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route_;
    file.ClearKey(DRT::PORORDENDESDE, 2);
    file.SetKeyFrom(DRT::PORORDENDESDE);
    while (file.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route_)
        held.append(file.GetPosition());
    for (const db::Position& at : held)
        if (file.Reget(at) != sys::Benign || file.DeleteRecord() != sys::Benign)
            return false;
    return true;
}

LineResult GpsRouteLoad::line(const QStringList& texts, qint64 number, LineNotes* notes)
{
    return importLine(texts, number, notes);
}

bool GpsRouteLoad::end(const LoadCounts&)
{
    return postPass();
}

LineResult GpsRouteLoad::importLine(const QStringList& texts, qint64 number, LineNotes* notes)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route_;
    if (!DRT::NROORDEN.set(nextOrder_))
        return LineResult::BeyondLimit;   // the field holds no higher number
    const QString& name = texts[RuName];
    const QString& position = texts[RuPosition];
    DRT::DESCRISINTETICA = name.trimmed().isEmpty() ? QStringLiteral("Wp %1").arg(number) : name;

    bool clean = true;
    const Number course = readCourse(texts[RuCourse]);
    clean = putNumber(DRT::RUMBOASEGUIR, course) && clean;
    // the distance from the previous waypoint, replaced by the cumulative distance
    // when the file gives it: the post-pass makes distances to the next of it
    Measure distance = readDistance(texts[RuDistance]);
    const bool cumulative = !texts[RuCumulative].trimmed().isEmpty();
    if (cumulative) {
        const bool before = distance.doubtful;
        distance = readDistance(texts[RuCumulative]);
        distance.doubtful = distance.doubtful || before;
    }
    clean = putNumber(DRT::DISTPXPTO, {distance.value, distance.doubtful}) && clean;
    const Position p = format_.read(position);
    putPosition(p, {&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG, &DRT::LONGLETRA, &DRT::LATGR, &DRT::LATMIN,
                    &DRT::LATSEG, &DRT::LATLETRA});
    clean = clean && !p.doubtful;
    notes->doubtful = !clean;

    linkAndKeepTexts(places_, texts,
                     {&DRT::CODLUGA, &DRT::CODIGOGPS, &DRT::ITFGPSNOM, &DRT::ITFGPSPOS, &DRT::ITFGPSRBO,
                      &DRT::ITFGPSLON, &DRT::ITFGPSLONAC, &DRT::ITFGPSTITR, &DRT::ITFGPSTIAC, &DRT::ITFGPSVELO,
                      &DRT::ITFGPSFECYHOR},
                     notes);
    DRT::ITFGPSDAPX = texts[RuDistance];
    nextOrder_ += db::Dec(1);
    if (!cumulative)
        return Access::DETDERROTEROS.Add() == sys::Benign ? LineResult::Added : LineResult::Failed;
    // the course goes up to the waypoint before in whole degrees, its fraction dropped
    const Written here{{}, distance.value, db::Dec(DRT::RUMBOASEGUIR.get().toInt()), {}, {}};
    // this line is held back in its turn; the buffer then writes the one before it
    db::Record line = DETDERROTEROS.save();
    if (holding_) {
        // the one held back goes with what this line tells of the way to it
        DistancesToNext distances;
        distances.take(here.cumulative);
        if (!writeHeldBack(distances.take(withCumulative_.last().cumulative).toNext, here.course))
            return LineResult::Failed;
    }
    heldBack_ = std::move(line);
    holding_ = true;
    withCumulative_.append(here);
    return LineResult::Added;
}

bool GpsRouteLoad::writeHeldBack(const db::Dec& toNext, const db::Dec& course)
{
    DETDERROTEROS.restore(heldBack_);
    holding_ = false;
    DRT::DISTPXPTO = toNext;
    DRT::RUMBOASEGUIR = course;
    Written& w = withCumulative_.last();
    if (Access::DETDERROTEROS.Add(w.written) != sys::Benign)
        return false;
    w.distanceSet = DRT::DISTPXPTO.get();
    w.courseSet = DRT::RUMBOASEGUIR.get();
    return true;
}

bool GpsRouteLoad::postPass()
{
    if (holding_ && !writeHeldBack(0, 0))   // the last: nothing after it
        return false;
    db::FileManager& file = Access::DETDERROTEROS;
    const db::KeptFile asLeft(file);
    DistancesToNext distances;
    db::Dec nextCourse;   // read on the next waypoint's line; the last one has none
    for (qsizetype i = withCumulative_.size() - 1; i >= 0; --i) {
        const Written& w = withCumulative_[i];
        DRT::DISTPXPTO = distances.take(w.cumulative).toNext;
        DRT::RUMBOASEGUIR = nextCourse;
        nextCourse = w.course;
        // a cumulative in metres among kilometres further on changes what was written
        if (DRT::DISTPXPTO.get() == w.distanceSet && DRT::RUMBOASEGUIR.get() == w.courseSet)
            continue;
        db::Field* const changed[] = {&DRT::DISTPXPTO, &DRT::RUMBOASEGUIR};
        if (!rewriteWritten(file, w.written, changed))
            return false;
    }
    return true;
}

std::unique_ptr<places::gps::Load> gpsRouteLoad(qint32 route, const CoordinateFormat& format)
{
    WaypointsHeld held = WaypointsHeld::KeepAndAppend;
    if (const qint64 count = waypointsOfRoute(route).count; count > 0
        && sys::ask(QStringLiteral("El derrotero ya tiene %1 waypoints.|¿Reemplazarlos por los del archivo? "
                                   "(No: se agregan después del último)")
                        .arg(count)))
        held = WaypointsHeld::Replace;
    return std::make_unique<GpsRouteLoad>(route, format, held);
}

// The settings the import writes (gps_text.h).
[[maybe_unused]] const bool routeImportMarks =
    db::derivesIn({"VentanaIntFaseGPSRutas"}, places::gps::fixedPositionMarks());
} // namespace routes

void VentanaIntFaseGPSRutas()
{
    const qint32 route = qint32(CDT::NROREGISTRO.get());
    const places::GpsImport import{
        QStringLiteral("VentanaIntFaseGPSRutas"),
        QStringLiteral("Derrotero ") + CDT::DESCRISINTETICA.get().trimmed(),
        QStringLiteral("Archivo de interface del GPS con el derrotero:"),
        QStringLiteral("Datos del archivo de interface a importar"),
        &places::gps::routeHalf(),
        routes::gpsRouteFormats(),
        [route](const places::gps::CoordinateFormat& format) { return routes::gpsRouteLoad(route, format); },
    };
    places::runGpsImport(import);
}

KELN_PROCEDURE(VentanaIntFaseGPSRutas)
