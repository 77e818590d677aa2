/*
 * Puts rows into the tables by filling the global record buffers field by field and inserting
 * them, and hands back what identifies the new row, or 0 when the insert is refused. Codes tie the
 * rows together, so callers build from the top: a country before its province, a waterway before
 * its places, a place before the route points and legs that name it. The buffers are shared with
 * whatever runs next: each helper clears those it fills, and its last row stays in them after it
 * returns. addCatalogue builds a whole set this way and answers its codes.
 */
#pragma once

// Places, waterways, provinces, stored routes and voyages for the tests of the
// places windows and listings.
#include "data/dictionary.h"
#include "testsupport/records.h"

#include <QString>

namespace placetest {

// addCatalogue fills this by position, longitude before latitude, so the order of the fields is
// part of its use: with the two swapped the catalogue would still compile, with its places
// elsewhere.
struct Place {
    QString name;
    QString type;
    int longitude[3] = {0, 0, 0};   // degrees, minutes, seconds
    QString longitudeLetter = QStringLiteral("O");
    int latitude[3] = {0, 0, 0};
    QString latitudeLetter = QStringLiteral("S");
    // 0 stands for no waterway, as Banco Ortiz has in the catalogue.
    qint32 river = 0;
    QString gps = {};
    qint32 province = 0;
};

// Into the LUGARES buffer (cleared first).
inline void put(const Place& p)
{
    LUGARES.clear();
    LUG::NOMBRE = p.name;
    LUG::TIPOLUGAR = p.type;
    LUG::LONGGR = p.longitude[0];
    LUG::LONGMIN = p.longitude[1];
    LUG::LONGSEG = p.longitude[2];
    LUG::LONGLETRA = p.longitudeLetter;
    LUG::LATGR = p.latitude[0];
    LUG::LATMIN = p.latitude[1];
    LUG::LATSEG = p.latitude[2];
    LUG::LATLETRA = p.latitudeLetter;
    LUG::CODIDENTRIO = p.river;
    LUG::CODIGOGPS = p.gps;
    LUG::CODIDPROVIN = p.province;
}

// Added; answers its code (0 when refused).
inline qint32 addPlace(const Place& p)
{
    put(p);
    return Access::LUGARES.Insert() == sys::Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

// The place found stays in the LUGARES buffer, where the caller reads it through LUG. Only the
// code is set before the fetch, as PORCODIGO is the key used.
inline bool readPlace(qint32 code)
{
    LUGARES.clear();
    LUG::CODINTLUG = code;
    return Access::LUGARES.Fetch(LUG::PORCODIGO) == sys::Benign;
}

inline qint32 addRiver(const QString& name, const QString& type = QStringLiteral("R"))
{
    RIOS.clear();
    RIO::NOMBRE = name;
    RIO::TIPO = type;
    return Access::RIOS.Insert() == sys::Benign ? qint32(RIO::CODIDENTRIO.get()) : 0;
}

inline qint32 addCountry(const QString& name)
{
    PAISES.clear();
    PAI::NOMBRE = name;
    return Access::PAISES.Insert() == sys::Benign ? qint32(PAI::CODIDPAIS.get()) : 0;
}

inline qint32 addProvince(const QString& name, qint32 country)
{
    PROVINCIAS.clear();
    EST::NOMBRE = name;
    EST::CODIDPAIS = country;
    return Access::PROVINCIAS.Insert() == sys::Benign ? qint32(EST::CODIDPROVIN.get()) : 0;
}

inline qint32 addRoute(const QString& description)
{
    CABDERROTEROS.clear();
    CDT::DESCRISINTETICA = description;
    return Access::CABDERROTEROS.Insert() == sys::Benign ? qint32(CDT::NROREGISTRO.get()) : 0;
}

// A point of a stored route at a place, carrying its own (old) copy of the place.
inline qint64 addRoutePoint(qint32 route, qint32 place, const QString& description)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::CODLUGA = place;
    DRT::DESCRISINTETICA = description;
    DRT::LONGLETRA = "O";
    DRT::LATLETRA = "S";
    DRT::RUMBOASEGUIR = 45;
    // Answers the row's id, where the other helpers answer a code.
    return Access::DETDERROTEROS.Insert() == sys::Benign ? Access::DETDERROTEROS.currentRowid() : 0;
}

// A voyage of boat 1 with one leg departing from the place.
inline qint32 addLegFrom(qint32 place)
{
    if (!test::boatNumbered(1))
        return 0;
    VIAJESCAB.clear();
    VCB::CODIDENT = 1;
    VCB::FECHA = 80000;
    if (Access::VIAJESCAB.Insert() != sys::Benign)
        return 0;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
    VIA::FECHAPARTIDA = 80000;
    VIA::HORAPARTIDA = 360001;
    VIA::CODLUGPARTIDA = place;
    // Answers the voyage's code, not the leg's: it is still in the VIAJESCAB buffer, since the leg
    // has a buffer of its own.
    return Access::VIAJESTRA.Insert() == sys::Benign ? qint32(VCB::CODIDENTVIAJE.get()) : 0;
}

// Ten places on two waterways and none, north and south, east and west, of
// several types.
struct Catalogue {
    qint32 plata = 0;
    qint32 parana = 0;
    qint32 nutria = 0;
    qint32 nandu = 0;
    qint32 isla = 0;
    qint32 olivos = 0;
    qint32 rosario = 0;
    qint32 banco = 0;
    qint32 playa = 0;
    qint32 cabo = 0;
    qint32 ancla = 0;
    qint32 zarate = 0;
};

// The waterways go in first, because the places carry their codes. A row that is refused leaves 0
// in its member.
inline Catalogue addCatalogue()
{
    Catalogue c;
    c.plata = addRiver(QStringLiteral("Río de la Plata"));
    c.parana = addRiver(QStringLiteral("Paraná"));
    const QString east = QStringLiteral("E");
    const QString north = QStringLiteral("N");
    c.nutria = addPlace({"Nutria", "P", {58, 22, 15}, "O", {34, 35, 12}, "S", c.plata, "NUT"});
    c.nandu = addPlace({"Ñandú", "C", {58, 30, 0}, "O", {34, 20, 0}, "S", c.plata, "NAN"});
    c.isla = addPlace({"Isla Martín García", "I", {58, 15, 0}, "O", {34, 11, 0}, "S", c.plata, "IMG"});
    c.olivos = addPlace({"Olivos", "C", {58, 29, 0}, "O", {34, 30, 0}, "S", c.plata});
    c.rosario = addPlace({"Rosario", "P", {60, 38, 0}, "O", {32, 57, 0}, "S", c.parana, "ROS"});
    c.banco = addPlace({"Banco Ortiz", "B", {57, 50, 0}, "O", {34, 40, 0}, "S"});
    c.playa = addPlace({"Playa Norte", "Y", {10, 0, 0}, east, {10, 0, 0}, north});
    c.cabo = addPlace({"Cabo Este", "X", {5, 0, 0}, east, {5, 0, 0}, "S"});
    // One second of latitude from Nutria: 34 35 11 against 34 35 12, so only the seconds tell the
    // two latitudes apart.
    c.ancla = addPlace({"Ancla", "E", {58, 10, 0}, "O", {34, 35, 11}, "S", c.plata, "ANC"});
    c.zarate = addPlace({"Zárate", "E", {59, 1, 0}, "O", {34, 5, 0}, "S", c.parana});
    return c;
}

} // namespace placetest
