/*
 * Stores the records that a leg's route is made of, then brings them back as buffers or short
 * texts for a test to check. The functions that add a boat, place or voyage answer its new number,
 * or 0 when the insert fails, and later calls take those numbers. They all leave their record in
 * the global buffers, so a test fills the buffers it depends on after its last addition, as
 * showLeg does for the voyage and leg.
 */
#pragma once

// Boats, places, voyages, legs, route points and map files for the tests of the
// windows and the printout of a leg's route.
#include "places/leg_points_rules.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <QString>

namespace legtest {

inline qint32 addBoat(const QString& name, const QString& kind, const QString& number)
{
    // Clearing keeps an earlier boat's values, its number included, out of the new record;
    // CODIDENT is read only after the insert.
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::REGISTRO = kind;
    BAR::NROREGISTRO = number;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

// Only the degrees can be chosen. With the defaults the place lies exactly where a default Point
// does.
inline qint32 addPlace(const QString& name, const QString& gps = {}, int longitude = 58, int latitude = 34)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::CODIGOGPS = gps;
    LUG::LONGGR = longitude;
    LUG::LONGMIN = 22;
    LUG::LONGSEG = 33;
    LUG::LONGLETRA = "O";
    LUG::LATGR = latitude;
    LUG::LATMIN = 35;
    LUG::LATSEG = 12;
    LUG::LATLETRA = "S";
    return Access::LUGARES.Insert() == sys::Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

// Voyages added with the defaults share one date and time, so give different ones where their
// order matters.
inline qint32 addVoyage(qint32 boat, const QString& account, qint32 date = 80000, qint32 time = 1000)
{
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = time;
    VCB::DESCRIPCION = account;
    return Access::VIAJESCAB.Insert() == sys::Benign ? qint32(VCB::CODIDENTVIAJE.get()) : 0;
}

inline bool addLeg(const voyages::LegKey& key, qint32 destination)
{
    VIAJESTRA.clear();
    // Comes after the clearing, which would otherwise wipe the key.
    voyages::putLegKey(key);
    VIA::CODLUGDESTINO = destination;
    return Access::VIAJESTRA.Insert() == sys::Benign;
}

// The order and distance are texts so that a decimal value reaches its field without passing
// through floating point.
struct Point {
    const char* order = "1";
    const char* toNext = "0";
    qint32 place = 0;
    QString gps = {};
    QString fileName = {};
    int longitude[3] = {58, 22, 33};
    int latitude[3] = {34, 35, 12};
    QString notes = {};
};

inline bool addPoint(const voyages::LegKey& key, const Point& p)
{
    VIAJESDT.clear();
    VDD::CODIDENTVIAJE = key.voyage;
    VDD::CODLUGPARTIDA = key.place;
    VDD::FECHAPARTIDA = key.date;
    VDD::HORAPARTIDA = key.time;
    VDD::NROORDEN.setText(QString::fromLatin1(p.order));
    VDD::DISTPXPTO.setText(QString::fromLatin1(p.toNext));
    // The position is not taken from this place: a test that needs both to agree must give both.
    VDD::CODINTLUG = p.place;
    VDD::CODIGOGPS = p.gps;
    VDD::ITFGPSNOM = p.fileName;
    VDD::LONGGR = p.longitude[0];
    VDD::LONGMIN = p.longitude[1];
    VDD::LONGSEG = p.longitude[2];
    VDD::LONGLETRA = "O";
    VDD::LATGR = p.latitude[0];
    VDD::LATMIN = p.latitude[1];
    VDD::LATSEG = p.latitude[2];
    VDD::LATLETRA = "S";
    VDD::NOTAS = p.notes;
    return Access::VIAJESDT.Insert() == sys::Benign;
}

// The record carries a voyage, date and time but no departure place, so it takes no LegKey.
inline bool addMapFile(qint32 voyage, qint32 date, qint32 time, const QString& file, const QString& note = {})
{
    VIAJESMP.clear();
    VPM::CODIDENTVIAJE = voyage;
    VPM::FECHA = date;
    VPM::HORA = time;
    VPM::ARCHIVO = file;
    VPM::NOTA = note;
    return Access::VIAJESMP.Insert() == sys::Benign;
}

// The voyage into the VIAJESCAB buffer and the leg into the VIAJESTRA buffer, as
// the voyages window leaves them before it opens a leg's route.
inline bool showLeg(const voyages::LegKey& key)
{
    // Both records must be stored already. If the voyage is not found, the VIAJESTRA buffer is
    // left untouched.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = key.voyage;
    if (Access::VIAJESCAB.Fetch(VCB::PORVIAJE) != sys::Benign)
        return false;
    VIAJESTRA.clear();
    voyages::putLegKey(key);
    return Access::VIAJESTRA.Fetch(VIA::PORVIAJE) == sys::Benign;
}

// The points of a leg as "order:gps code", in their order.
inline QStringList pointsOf(const voyages::LegKey& key)
{
    // The walk goes through the VIAJESDT buffer; this puts it back, so points can be checked
    // midway through a test.
    const db::KeptFile kept(Access::VIAJESDT);
    QStringList out;
    places::forEachPoint(key, [&] {
        out << VDD::NROORDEN.get().toString() + QLatin1Char(':') + VDD::CODIGOGPS.get().trimmed();
    });
    // A point without a GPS code ends at its colon, and a leg without points gives an empty list.
    return out;
}

} // namespace legtest
