// A GPS route or track file into a leg's route points, through the one import
// window with the route half of the settings.
#include "leg_route_import.h"

#include "gps_import_window.h"
#include "gps_text.h"

#include "data/dictionary.h"
#include "voyages/route_point_key.h"
#include "platform/db/file_manager.h"
#include "platform/db/view.h"
#include "platform/ui/procedures.h"

namespace places {
namespace {

const GpsImport& legRouteImport()
{
    static const GpsImport import{
        QStringLiteral("VentanaIntFaseGPSTramo"),
        QStringLiteral("Lista de derroteros cargados"),
        QStringLiteral("Archivo de interface del GPS con el derrotero:"),
        QStringLiteral("Datos del archivo de interface a importar"),
        &gps::routeHalf(),
        gps::standardFormats(),
        [](const gps::CoordinateFormat& format) { return legRouteLoad(format); },
    };
    return import;
}

} // namespace

db::Dec highestOrderOfLeg(const voyages::LegKey& leg)
{
    voyages::RoutePointsOfLeg ofLeg(leg);
    db::View points(VIAJESDT);
    points.setOrder(&VDD::PORVIAJEYTRAMO);
    ofLeg.limit(points);
    const QList<db::View::Row> last = points.last(1);
    if (last.isEmpty())
        return 0;
    db::KeptFile kept(Access::VIAJESDT);
    points.load(last.first());
    return VDD::NROORDEN.get();
}

QString distanceText(const db::Dec& distance)
{
    QString text = distance.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

LegRouteLoad::LegRouteLoad(const gps::CoordinateFormat& format) : format_(format), leg_(voyages::keyOfLeg()) {}

db::Table& LegRouteLoad::table() const
{
    return VIAJESDT;
}

bool LegRouteLoad::begin()
{
    places_.read();
    points_.clear();
    converted_ = 0;
    pending_.reset();
    // whole numbers after the highest, whatever fraction it has
    firstOrder_ = db::Dec(highestOrderOfLeg(leg_).toInt() + 1);
    return true;
}

gps::LineResult LegRouteLoad::line(const QStringList& texts, qint64, gps::LineNotes* notes)
{
    return ProcesarLineaRuta(texts, notes);
}

bool LegRouteLoad::end(const gps::LoadCounts&)
{
    return (!pending_ || writePending(nullptr)) && CalcularDistanciaAlProximo();
}

gps::LineResult LegRouteLoad::ProcesarLineaRuta(const QStringList& texts, gps::LineNotes* notes)
{
    using namespace gps;
    VIAJESDT.clear();
    voyages::putRoutePointKey(leg_);
    VDD::NROORDEN = firstOrder_ + db::Dec(converted_++);
    notes->doubtful = ConvertirDatosRuta(texts, format_);
    linkAndKeepTexts(places_, texts,
                     {&VDD::CODINTLUG, &VDD::CODIGOGPS, &VDD::ITFGPSNOM, &VDD::ITFGPSPOS, &VDD::ITFGPSRBO,
                      &VDD::ITFGPSLON, &VDD::ITFGPSLONAC, &VDD::ITFGPSTITR, &VDD::ITFGPSTIAC, &VDD::ITFGPSVELO,
                      &VDD::ITFGPSFECYHOR},
                     notes);
    // The point before this one is written now that its distance to this one is
    // known, so that the final pass rewrites only the few points a later division
    // by 1000 changes. A refused write fails the whole load, so no count goes wrong.
    const db::Dec total = VDD::DISTTOTAL.get();
    db::Record current = VIAJESDT.save();
    if (pending_ && !writePending(&total))
        return LineResult::Failed;
    pending_ = std::move(current);
    return LineResult::Added;
}

// Writes the point held back, with its distance to the next point (none for the last).
bool LegRouteLoad::writePending(const db::Dec* nextTotal)
{
    VIAJESDT.restore(*pending_);
    pending_.reset();
    const db::Dec total = VDD::DISTTOTAL.get();
    if (nextTotal) {
        gps::DistancesToNext distances;
        distances.take(*nextTotal);
        const gps::DistancesToNext::Step step = distances.take(total);
        VDD::DISTTOTAL = step.cumulative;
        VDD::DISTPXPTO = step.toNext;
        VDD::ITFGPSDAPX = distanceText(step.toNext);
    } else {
        VDD::ITFGPSDAPX = distanceText(0);   // the last point keeps the distance its line gave
    }
    db::VersionRead written;
    if (Access::VIAJESDT.Insert(written) != sys::Benign)
        return false;
    points_.append({written, total, VDD::DISTTOTAL.get(), VDD::DISTPXPTO.get()});
    return true;
}

bool LegRouteLoad::CalcularDistanciaAlProximo()
{
    db::FileManager& file = Access::VIAJESDT;
    const db::KeptFile asLeft(file);
    // Each point was written for the next point's cumulative as read, which the
    // pass may have divided since; the last one was written as it stays.
    gps::DistancesToNext distances;
    for (qsizetype i = points_.size() - 1; i >= 0; --i) {
        const Point& point = points_[i];
        const gps::DistancesToNext::Step step = distances.take(point.total);
        db::Field* changed[3];
        std::size_t count = 0;
        if (step.cumulative != point.writtenTotal)
            changed[count++] = &VDD::DISTTOTAL;
        if (i < points_.size() - 1 && step.toNext != point.writtenToNext) {
            changed[count++] = &VDD::DISTPXPTO;
            changed[count++] = &VDD::ITFGPSDAPX;
        }
        if (count == 0)
            continue;
        VDD::DISTTOTAL = step.cumulative;
        VDD::DISTPXPTO = step.toNext;
        VDD::ITFGPSDAPX = distanceText(step.toNext);
        if (!gps::rewriteWritten(file, point.written, {changed, count}))
            return false;
    }
    return true;
}

std::unique_ptr<gps::Load> legRouteLoad(const gps::CoordinateFormat& format)
{
    return std::make_unique<LegRouteLoad>(format);
}

// The settings the import writes (gps_text.h).
[[maybe_unused]] const bool legRouteImportMarks = db::derivesIn({"VentanaIntFaseGPSTramo"}, gps::fixedPositionMarks());
} // namespace places

void VentanaIntFaseGPSTramo()
{
    places::runGpsImport(places::legRouteImport());
}

KELN_PROCEDURE(VentanaIntFaseGPSTramo)
