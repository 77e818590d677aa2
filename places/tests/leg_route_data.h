#pragma once

// A voyage's leg in the buffers, places with GPS texts, GPS route files and the
// leg's points as text, for the tests of a leg's route.
#include "places/gps_text.h"
#include "testsupport/version_now.h"

#include "data/dictionary.h"
#include "testsupport/fixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace legtest {

// The leg the windows and loads work on: voyage 7, from place `from` on day
// 80000 at 10:00, to place `to`.
inline void putLeg(qint32 from = 0, qint32 to = 0)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = 7;
    VCB::DESCRIPCION = QStringLiteral("Vuelta por el Delta");
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = 7;
    VIA::CODLUGPARTIDA = from;
    VIA::FECHAPARTIDA = 80000;
    VIA::HORAPARTIDA = 3600001;
    VIA::CODLUGDESTINO = to;
}

inline qint32 addPlace(const QString& name, const QString& gpsName = {}, const QString& gpsPosition = {},
                       const QString& gpsCode = {})
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "C";
    LUG::ITFGPSNOM = gpsName;
    LUG::ITFGPSPOS = gpsPosition;
    LUG::CODIGOGPS = gpsCode;
    LUG::LATLETRA = "S";
    LUG::LONGLETRA = "O";
    return Access::LUGARES.Insert() == sys::Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

inline QString writeFile(const test::Fixture& fixture, const QString& name, const QString& text)
{
    QDir(fixture.folder()).mkpath(QStringLiteral("bitacora"));
    const QString path = fixture.path(QStringLiteral("bitacora/") + name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

// The route half of the settings stored with a separator and the fields' orders
// (name, position, date and time, course, distance, cumulative, leg time, total
// time, speed; 0: not in the file), as the import window then opens with them.
inline void storeRouteLayout(const QString& separator, const QList<int>& orders)
{
    using namespace places::gps;
    Mode mode;
    QCOMPARE(openSettings(routeHalf(), &mode), sys::Benign);
    IWP::RUCARASEPA = separator;
    for (int i = 0; i < routeHalf().fields.size(); ++i)
        *routeHalf().fields[i].start = i < orders.size() ? orders[i] : 0;
    QCOMPARE(Access::GPSWPOIN.Update(test::versionNow(Access::GPSWPOIN)), sys::Benign);
}

// The leg's points in order: number, GPS code, place, cumulative distance,
// distance to the next and its text.
inline QStringList legPoints()
{
    QStringList rows;
    db::FileManager& points = Access::VIAJESDT;
    VDD::CODIDENTVIAJE = VIA::CODIDENTVIAJE.get();
    VDD::CODLUGPARTIDA = VIA::CODLUGPARTIDA.get();
    VDD::FECHAPARTIDA = VIA::FECHAPARTIDA.get();
    VDD::HORAPARTIDA = VIA::HORAPARTIDA.get();
    points.ClearKey(VDD::PORVIAJEYTRAMO, 5);
    points.SetKeyFrom(VDD::PORVIAJEYTRAMO);
    while (points.TryNext() == sys::Benign && VDD::CODIDENTVIAJE.get() == VIA::CODIDENTVIAJE.get())
        rows << QStringList{VDD::NROORDEN.get().toString(), VDD::CODIGOGPS.get(), VDD::CODINTLUG.text(),
                            VDD::DISTTOTAL.get().toString(), VDD::DISTPXPTO.get().toString(), VDD::ITFGPSDAPX.get()}
                    .join(QLatin1Char('|'));
    return rows;
}

inline qint64 mapRows()
{
    return Access::VIAJESMP.Records();
}

} // namespace legtest
