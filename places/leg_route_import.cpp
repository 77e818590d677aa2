// A GPS route or track file into a leg's route points, through the one import
// window with the route half of the settings.
#include "leg_route_import.h"

#include "gps_import_window.h"

#include "data/dictionary.h"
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
    db::Long voyage{leg.voyage};
    db::Long place{leg.place};
    db::Long date{leg.date};
    db::Long time{leg.time};
    db::View points(VIAJESDT);
    points.setOrder(&VDD::PORVIAJEYTRAMO);
    points.addEquals(VDD::CODIDENTVIAJE, voyage);
    points.addEquals(VDD::CODLUGPARTIDA, place);
    points.addEquals(VDD::FECHAPARTIDA, date);
    points.addEquals(VDD::HORAPARTIDA, time);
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

gps::LineResult LegRouteLoad::line(const QStringList& texts, qint64, bool* doubtful)
{
    return ProcesarLineaRuta(texts, doubtful);
}

bool LegRouteLoad::end(const gps::LoadCounts&)
{
    return (!pending_ || writePending(nullptr)) && CalcularDistanciaAlProximo();
}

// A point's distance to the next and its own cumulative distance, given the next
// point's cumulative distance as the final pass left it: a cumulative in metres
// among kilometres (larger than the next one) is divided by 1000.
LegRouteLoad::Distances LegRouteLoad::towards(const db::Dec& total, const db::Dec& next)
{
    const db::Dec own = total > next ? db::Dec::divide(total, 1000, 3) : total;
    return {own, next - own};
}

gps::LineResult LegRouteLoad::ProcesarLineaRuta(const QStringList& texts, bool* doubtful)
{
    using namespace gps;
    VIAJESDT.clear();
    VDD::CODIDENTVIAJE = leg_.voyage;
    VDD::CODLUGPARTIDA = leg_.place;
    VDD::FECHAPARTIDA = leg_.date;
    VDD::HORAPARTIDA = leg_.time;
    VDD::NROORDEN = firstOrder_ + db::Dec(converted_++);
    *doubtful = ConvertirDatosRuta(texts, format_);
    const QString& name = texts[RuName];
    const QString& position = texts[RuPosition];
    if (const KnownPlaces::Place* place = places_.find(name, position)) {
        VDD::CODINTLUG = place->code;
        VDD::CODIGOGPS = place->gpsCode;
    } else {
        VDD::CODINTLUG = 0;
        VDD::CODIGOGPS = name.left(10);
    }
    VDD::ITFGPSNOM = name;
    VDD::ITFGPSPOS = position;
    VDD::ITFGPSRBO = texts[RuCourse];
    VDD::ITFGPSLON = texts[RuDistance];
    VDD::ITFGPSLONAC = texts[RuCumulative];
    VDD::ITFGPSTITR = texts[RuLegTime];
    VDD::ITFGPSTIAC = texts[RuTotalTime];
    VDD::ITFGPSVELO = texts[RuSpeed];
    VDD::ITFGPSFECYHOR = texts[RuDateTime];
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
        const Distances d = towards(total, *nextTotal);
        VDD::DISTTOTAL = d.own;
        VDD::DISTPXPTO = d.toNext;
        VDD::ITFGPSDAPX = distanceText(d.toNext);
    } else {
        VDD::ITFGPSDAPX = distanceText(0);   // the last point keeps the distance its line gave
    }
    if (Access::VIAJESDT.Insert() != sys::Benign)
        return false;
    const db::FileManager::WriteState written = Access::VIAJESDT.writeState();
    points_.append({written.rowid, written.version, total, VDD::DISTTOTAL.get(), VDD::DISTPXPTO.get()});
    return true;
}

bool LegRouteLoad::CalcularDistanciaAlProximo()
{
    db::FileManager& file = Access::VIAJESDT;
    const db::FileManager::WriteState asLeft = file.writeState();
    db::Dec previous = points_.isEmpty() ? db::Dec() : points_.last().total;   // the next point's cumulative distance
    // The last point was written as it stays; each one before it was written for the
    // next point's cumulative as read, which the pass may have divided since.
    for (qsizetype i = points_.size() - 2; i >= 0; --i) {
        const Point& point = points_[i];
        const Distances d = towards(point.total, previous);
        previous = d.own;
        db::Field* changed[3];
        std::size_t count = 0;
        if (d.own != point.writtenTotal)
            changed[count++] = &VDD::DISTTOTAL;
        if (d.toNext != point.writtenToNext) {
            changed[count++] = &VDD::DISTPXPTO;
            changed[count++] = &VDD::ITFGPSDAPX;
        }
        if (count == 0)
            continue;
        VDD::DISTTOTAL = d.own;
        VDD::DISTPXPTO = d.toNext;
        VDD::ITFGPSDAPX = distanceText(d.toNext);
        // only the fields the pass changes, in one write: the row's keys and indexes stay as written
        file.restoreWriteState({point.rowid, point.version, 0});
        if (file.TryUpdateFields({changed, count}) != sys::Benign && !rewriteWhole(point))
            return false;
    }
    file.restoreWriteState(asLeft);
    return true;
}

// A row the quick change could not write is read and rewritten whole, so that the
// data layer says why it is refused.
bool LegRouteLoad::rewriteWhole(const Point& point)
{
    const db::Dec total = VDD::DISTTOTAL.get();
    const db::Dec toNext = VDD::DISTPXPTO.get();
    const QString text = VDD::ITFGPSDAPX.get();
    if (Access::VIAJESDT.Reget({point.rowid, {}}) != sys::Benign)
        return Access::VIAJESDT.Update() == sys::Benign;   // no record read: message 11
    VDD::DISTTOTAL = total;
    VDD::DISTPXPTO = toNext;
    VDD::ITFGPSDAPX = text;
    return Access::VIAJESDT.Update() == sys::Benign;
}

std::unique_ptr<gps::Load> legRouteLoad(const gps::CoordinateFormat& format)
{
    return std::make_unique<LegRouteLoad>(format);
}

} // namespace places

void VentanaIntFaseGPSTramo()
{
    places::runGpsImport(places::legRouteImport());
}

KELN_PROCEDURE(VentanaIntFaseGPSTramo)
