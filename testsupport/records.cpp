/*
 * Puts boats, suppliers, provinces and plan rows into the system's tables through the tables'
 * shared record buffers. A record is looked up by filling the key fields and fetching by an index,
 * and added only when that fetch fails. The plan functions take no db::KeptFile, so what they put
 * or read stays in the PROGMANT buffer.
 */
#include "records.h"

#include "data/dictionary.h"
#include "platform/db/store.h"

#include <sqlite3.h>

namespace test {

bool boatNumbered(qint32 id)
{
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = id;
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign)
        return true;
    // The buffer is cleared after the failed fetch so that nothing else goes into the new record;
    // the number therefore has to be set again.
    BARCOS.clear();
    BAR::CODIDENT = id;
    BAR::NOMBRE = QStringLiteral("Barco %1").arg(id);
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Add() == sys::Benign;
}

bool supplierNamed(const QString& name)
{
    const db::KeptFile kept(Access::PROVEEDOR);
    PROVEEDOR.clear();
    PRV::RAZSOC = name;
    if (Access::PROVEEDOR.TryFetch(PRV::PORNOMBRE) == sys::Benign)
        return true;
    PROVEEDOR.clear();
    PRV::RAZSOC = name;
    return Access::PROVEEDOR.Insert() == sys::Benign;
}

bool provinceNamed(const QString& province, const QString& country)
{
    const db::KeptFile keptCountries(Access::PAISES);
    const db::KeptFile keptProvinces(Access::PROVINCIAS);
    qint32 countryId = 0;
    // Without a country the province is looked up and added under country 0.
    if (!country.isEmpty()) {
        PAISES.clear();
        PAI::NOMBRE = country;
        if (Access::PAISES.TryFetch(PAI::PORNOMBRE) != sys::Benign) {
            PAISES.clear();
            PAI::NOMBRE = country;
            if (Access::PAISES.Insert() != sys::Benign)
                return false;
        }
        // Reached after a fetch or an insert; either way the country's id is taken from the
        // buffer, so nothing may clear PAISES before this.
        countryId = qint32(PAI::CODIDPAIS.get());
    }
    PROVINCIAS.clear();
    EST::CODIDPAIS = countryId;
    EST::NOMBRE = province;
    if (Access::PROVINCIAS.TryFetch(EST::PORPAIS) == sys::Benign)
        return true;
    PROVINCIAS.clear();
    EST::CODIDPAIS = countryId;
    EST::NOMBRE = province;
    return Access::PROVINCIAS.Insert() == sys::Benign;
}

void removeBoatAlone(qint32 id)
{
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = id;
    // With no such boat nothing is done, and a refused removal is not reported.
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign)
        (void)Access::BARCOS.TryDeleteRecord();
}

void putPlanRow(const PlanRow& r)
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
    PRO::CODIDENTMOT = r.engine;
    PRO::CODIDENTPAT = r.leg;
    PRO::CODIDENTSEC = r.secondaryEngine;
    PRO::CODIDENTACC = r.accessory;
    PRO::CODIDENTPAR = r.part;
    // Every period field is written, ticked or not: periods "AM" puts X in ANUAL and MENSUAL and
    // empties the other three.
    const QList<std::pair<db::String*, char>> periods{{&PRO::ANUAL, 'A'}, {&PRO::SEMESTRAL, 'S'},
                                                      {&PRO::TRIMESTRAL, 'T'}, {&PRO::MENSUAL, 'M'},
                                                      {&PRO::SEMANAL, 'W'}};
    for (const auto& [field, letter] : periods)
        *field = r.periods.contains(QLatin1Char(letter)) ? "X" : "";
}

qint64 addPlanRow(const PlanRow& r)
{
    putPlanRow(r);
    return Access::PROGMANT.Insert() == sys::Benign ? Access::PROGMANT.currentRowid() : 0;
}

QString planState(qint64 rowid)
{
    db::Position p;
    p.rowid = rowid;
    return Access::PROGMANT.TryReget(p) == sys::Benign ? PRO::ESTADO.get() : QStringLiteral("?");
}

} // namespace test
