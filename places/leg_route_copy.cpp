#include "leg_route_copy.h"

#include "data/dictionary.h"
#include "voyages/route_point_key.h"
#include "platform/db/file_manager.h"

namespace places {

bool copyStoredRoute(qint32 route, const voyages::LegKey& leg, qint64* copied)
{
    // The waypoints are read whole first and written after: a read along a key
    // between writes starts again from the key after every write, which made a
    // long route copy slow.
    QList<db::Record> points;
    {
        db::FileManager& waypoints = Access::DETDERROTEROS;
        const db::KeptFile kept(waypoints);
        DRT::NROREGISTRO = route;
        waypoints.ClearKey(DRT::PORORDENDESDE, 2);
        waypoints.SetKeyFrom(DRT::PORORDENDESDE);
        while (waypoints.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
            points << DETDERROTEROS.save();
    }
    const db::Record asBefore = DETDERROTEROS.save();
    db::Dec total;   // the distance covered before the waypoint being copied
    qint64 written = 0;
    for (const db::Record& point : points) {
        DETDERROTEROS.restore(point);
        VIAJESDT.clear();
        voyages::putRoutePointKey(leg);
        VDD::NROORDEN = DRT::NROORDEN.get();
        VDD::FECHMOV = leg.date;
        VDD::HORAMOV = leg.time;
        VDD::CODINTLUG = DRT::CODLUGA.get();
        VDD::CODIGOGPS = DRT::CODIGOGPS.get();
        VDD::LONGGR = DRT::LONGGR.get();
        VDD::LONGMIN = DRT::LONGMIN.get();
        VDD::LONGSEG = DRT::LONGSEG.get();
        VDD::LONGLETRA = DRT::LONGLETRA.get();
        VDD::LATGR = DRT::LATGR.get();
        VDD::LATMIN = DRT::LATMIN.get();
        VDD::LATSEG = DRT::LATSEG.get();
        VDD::LATLETRA = DRT::LATLETRA.get();
        VDD::RUMBOASEGUIR = DRT::RUMBOASEGUIR.get();
        VDD::DISTPXPTO = DRT::DISTPXPTO.get();
        VDD::DISTTOTAL = total;
        total += DRT::DISTPXPTO.get();
        if (Access::VIAJESDT.Insert() != sys::Benign) {
            DETDERROTEROS.restore(asBefore);
            return false;
        }
        ++written;
    }
    DETDERROTEROS.restore(asBefore);
    if (copied)
        *copied = written;
    return true;
}

} // namespace places
