#pragma once


#include "data/dictionary.h"

#include <QtTest>

// Records the shell's tests start from.
namespace shelltest {

inline qint32 addBoat(const QString& name, const char* hourMeter = "0", const char* distance = "0",
                      const QString& photo = {})
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::MARCA = "Beneteau";
    BAR::MODELO = "Oceanis 40";
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = "0123";
    BAR::FOTO = photo;
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "V";
    BAR::HSACTUAL.setText(QString::fromLatin1(hourMeter));
    BAR::KMACTUALES.setText(QString::fromLatin1(distance));
    return Access::BARCOS.Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

// The settings record as a user left it: a default boat, the scan on or off, the
// units blank unless given.
inline void addSettings(qint32 defaultBoat, bool scan, const QString& distanceUnit = {})
{
    INICIAL.clear();
    INI::NROINTERNO = defaultBoat;
    INI::NOMBRE = defaultBoat ? "Albatros" : "";
    INI::VERTARPRG = scan ? "S" : "";
    INI::UNIDISTAN = distanceUnit;
    QCOMPARE(Access::INICIAL.Insert(), sys::Benign);
}

inline bool readSettings()
{
    INICIAL.clear();
    Access::INICIAL.SetRecordOrder();
    return Access::INICIAL.Next() == sys::Benign;
}

struct PlanRow {
    qint32 boat = 0;
    qint32 nextDate = 0;   // day number
    int everyHours = 0;
    int nextHours = 0;
    int everyDistance = 0;
    int nextDistance = 0;
    QString state = {};
    qint32 task = 0;
};

inline qint64 addPlanRow(const PlanRow& r)
{
    PROGMANT.clear();
    PRO::CODIDENT = r.boat;
    PRO::PROXFECHA = r.nextDate;
    PRO::PORHSUSO = r.everyHours;
    PRO::PROXHSUSO = r.nextHours;
    PRO::PORKMUSO = r.everyDistance;
    PRO::PROXKMUSO = r.nextDistance;
    PRO::ESTADO = r.state;
    PRO::CODIDENTTAM = r.task;
    return Access::PROGMANT.Insert() == sys::Benign ? Access::PROGMANT.currentRowid() : 0;
}

inline QString planState(qint64 rowid)
{
    db::Position p;
    p.rowid = rowid;
    return Access::PROGMANT.TryReget(p) == sys::Benign ? PRO::ESTADO.get() : QStringLiteral("?");
}

} // namespace shelltest

Q_DECLARE_METATYPE(shelltest::PlanRow)
