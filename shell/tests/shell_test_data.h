#pragma once

#include "data/dictionary.h"
#include "testsupport/records.h"

#include <QTest>

// Records the shell's tests start from.
namespace shelltest {

using test::addPlanRow;
using test::planState;
using test::PlanRow;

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

} // namespace shelltest
