#pragma once

// Stored routes and their waypoints for the tests of the route rules and windows.
#include "data/dictionary.h"

#include <QString>

namespace routetest {

inline qint32 addRoute(const QString& description, qint32 from = 0, qint32 to = 0)
{
    CABDERROTEROS.clear();
    CDT::DESCRISINTETICA = description;
    CDT::CODLUGARDESDE = from;
    CDT::CODLUGARHASTA = to;
    return Access::CABDERROTEROS.Insert() == sys::Benign ? qint32(CDT::NROREGISTRO.get()) : 0;
}

// A waypoint named after its order ("wp 2.01"), with a course and a distance.
inline bool addWaypoint(qint32 route, const db::Dec& order, const db::Dec& course = 0, const db::Dec& distance = 0)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = order;
    DRT::DESCRISINTETICA = QStringLiteral("wp ") + DRT::NROORDEN.get().toString();
    DRT::LONGGR = 58;
    DRT::LONGLETRA = "O";
    DRT::LATGR = 34;
    DRT::LATLETRA = "S";
    DRT::RUMBOASEGUIR = course;
    DRT::DISTPXPTO = distance;
    return Access::DETDERROTEROS.Add() == sys::Benign;
}

inline db::Dec dec(const char* text) { return *db::Dec::parse(QString::fromLatin1(text)); }

// The route's waypoints as "order:description", by order number.
inline QStringList waypoints(qint32 route)
{
    QStringList out;
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    Access::DETDERROTEROS.ClearKey(DRT::PORORDENDESDE, 2);
    Access::DETDERROTEROS.SetKeyFrom(DRT::PORORDENDESDE);
    while (Access::DETDERROTEROS.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
        out << DRT::NROORDEN.get().toString() + QLatin1Char(':') + DRT::DESCRISINTETICA.get();
    return out;
}

} // namespace routetest
