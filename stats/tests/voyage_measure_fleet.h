#pragma once

// Two boats, three places on two waterways, three people and five voyages of June
// 2005 for the tests of the voyage reports: every leg with its readings, crew in
// rank order, expenses and logbook entries.
#include "voyages/voyage_records.h"
#include "testsupport/version_now.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_document.h"
#include "voyages/keln3.h"
#include "testsupport/records.h"
#include "testsupport/written.h"

#include <QString>
#include <QTest>

namespace measurefleet {

inline qint32 june(int d) { return db::dayNumber(2005, 6, d); }
inline qint32 at(int h, int m) { return db::timeOf(h, m); }
inline db::Dec dec(const char* text) { return *db::Dec::parse(QString::fromLatin1(text)); }

inline qint32 addBoat(const char* name, const char* number, const char* club)
{
    BARCOS.clear();
    BAR::NOMBRE = QString::fromUtf8(name);
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = QString::fromLatin1(number);
    BAR::BANDERA = "Argentina";
    BAR::CLUB = QString::fromUtf8(club);
    BAR::VHF = "X";
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

inline qint32 addWaterway(const char* name)
{
    RIOS.clear();
    RIO::NOMBRE = QString::fromUtf8(name);
    RIO::TIPO = "R";
    return Access::RIOS.Insert() == sys::Benign ? qint32(RIO::CODIDENTRIO.get()) : 0;
}

inline qint32 addPlace(const char* name, qint32 waterway)
{
    LUGARES.clear();
    LUG::NOMBRE = QString::fromUtf8(name);
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    LUG::CODIDENTRIO = waterway;
    return Access::LUGARES.Insert() == sys::Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

inline qint32 addPerson(const char* name, qint32 born, qint64 identity, const char* passport)
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = QString::fromUtf8(name);
    TRI::FECNAC = born;
    TRI::NRODNI = identity;
    TRI::NROPASAPORTE = QString::fromLatin1(passport);
    TRI::NACIONALIDAD = "Argentina";
    TRI::SEXO = "F";
    TRI::HABINAU = "Patrón de yate";
    TRI::DOMICILIO = "Sarmiento 10";
    TRI::LOCALIDAD = "Tigre";
    TRI::PROVINCIA = "Buenos Aires";
    test::provinceNamed(QStringLiteral("Buenos Aires"));
    return Access::TRIPULANTES.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

inline qint32 addVoyage(qint32 boat, qint32 date, qint32 time, const char* account, const char* state = "")
{
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = time;
    VCB::DESCRIPCION = QString::fromUtf8(account);
    VCB::MARACTU = state;
    return Access::VIAJESCAB.Insert() == sys::Benign ? qint32(VCB::CODIDENTVIAJE.get()) : 0;
}

struct Leg {
    qint32 voyage;
    qint32 from;
    qint32 date;
    qint32 time;
    qint32 to;
    qint32 arrivalDate = 0;
    qint32 arrivalTime = 0;
    const char* counter = "0 0";
    const char* hours = "0 0";
    const char* fuel = "0";
    const char* price = "0";
    qint32 rol = 0;
    voyages::Moment real = {};
};

inline bool addLeg(const Leg& l)
{
    VIAJESTRA.clear();
    voyages::putLegKey({l.voyage, l.from, l.date, l.time});
    VIA::CODLUGDESTINO = l.to;
    VIA::FECHALLEGADA = l.arrivalDate;
    VIA::HORALLEGADA = l.arrivalTime;
    const QStringList counter = QString::fromLatin1(l.counter).split(QLatin1Char(' '));
    const QStringList hours = QString::fromLatin1(l.hours).split(QLatin1Char(' '));
    VIA::KMINICIAL = *db::Dec::parse(counter.at(0));
    VIA::KMSUSO = *db::Dec::parse(counter.at(1));
    VIA::HRSINICIAL = *db::Dec::parse(hours.at(0));
    VIA::TOTALHRS = *db::Dec::parse(hours.at(1));
    VIA::COMBCONSUMO = dec(l.fuel);
    VIA::PRECOMB = dec(l.price);
    VIA::NROROL = l.rol;
    VIA::FECREAPAR = l.real.date;
    VIA::HORREAPAR = l.real.time;
    return Access::VIAJESTRA.Insert() == sys::Benign;
}

inline bool addCrew(qint32 voyage, qint32 person, int level, int position, const char* positionName)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = person;
    PAS::NIVEL = level;
    PAS::CARGO = position;
    PAS::DESCCARGO = QString::fromUtf8(positionName);
    return Access::VIAJESPASA.Insert() == sys::Benign;
}

inline bool addExpense(qint32 voyage, qint32 person, const char* what, const char* price)
{
    GASTOS.clear();
    {
        const db::KeptFile kept(Access::VIAJESCAB);
        VCB::CODIDENTVIAJE = voyage;
        if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) == sys::Benign)
            GSA::CODIDENT = VCB::CODIDENT.get();   // the voyage's boat
    }
    GSA::CODIDENTVIAJE = voyage;
    GSA::CODIDENTTRIPU = person;
    GSA::DESCRIPCION = QString::fromUtf8(what);
    GSA::PRECIO = dec(price);
    return Access::GASTOS.Insert() == sys::Benign;
}

inline bool addEntry(qint32 voyage, qint32 date, qint32 time, qint32 place, const char* depth = "0",
                     const char* note = "")
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    VDT::ALTRIO = dec(depth);
    VDT::NOTAS = QString::fromUtf8(note);
    return Access::VIAJESDET.Insert() == sys::Benign;
}

// Alba (the current boat) and Brisa; Tigre on the Paraná de las Palmas, Colonia and
// Carmelo on the Río de la Plata.
//   crossing  Alba 19/06 22:00: Tigre → Colonia 22:00 → 02:30 next day, 100 → 130,
//             120.45 → 123.15, 10 of fuel at 2, rol 555; Colonia → Carmelo from
//             20/06 10:00, not arrived (its counter not read: 130 → 0), 3 of fuel
//             all the same. Crew Ana (level 1), Beto and Carla (level 3);
//             expenses 30 (Ana) and 10 (nobody); entries on the first leg at
//             22:00 (depth 3.5), 23:30, 01:00 and 02:30.
//   back      Alba 20/06 08:00: Carmelo → Carmelo, really leaving at 08:50, in at
//             18:00, 0 → 40, hour meter 10.00 → 0 (not read), 12.5 of fuel at 1;
//             no crew; an expense of 25.
//   planned   Alba 21/06, planned.
//   outing    Brisa 22/06 09:00: Tigre → Tigre by 10:00, 0 → 10, 5.00 → 6.00, 4 of
//             fuel; crew Ana.
struct Fleet {
    qint32 alba = 0, brisa = 0;
    qint32 palmas = 0, plata = 0;
    qint32 tigre = 0, colonia = 0, carmelo = 0;
    qint32 ana = 0, beto = 0, carla = 0;
    qint32 crossing = 0, back = 0, planned = 0, outing = 0;
};

inline Fleet addFleet()
{
    Fleet f;
    f.alba = addBoat("Alba", "1234", "Yacht Club Argentino");
    f.brisa = addBoat("Brisa", "999", "Club Náutico San Isidro");
    f.palmas = addWaterway("Paraná de las Palmas");
    f.plata = addWaterway("Río de la Plata");
    f.tigre = addPlace("Tigre", f.palmas);
    f.colonia = addPlace("Colonia", f.plata);
    f.carmelo = addPlace("Carmelo", f.plata);
    f.ana = addPerson("Ana Pérez", db::dayNumber(1980, 6, 20), 22333444, "X1");
    f.beto = addPerson("Beto Gómez", 0, 0, "0");
    f.carla = addPerson("Carla Ruiz", 0, 0, "AB123");

    f.crossing = addVoyage(f.alba, june(19), at(22, 0), "Cruce a Colonia");
    addLeg({f.crossing, f.tigre, june(19), at(22, 0), f.colonia, june(20), at(2, 30), "100 130", "120.45 123.15", "10",
            "2", 555});
    addLeg({f.crossing, f.colonia, june(20), at(10, 0), f.carmelo, 0, 0, "130 0", "0 0", "3"});
    addCrew(f.crossing, f.carla, 3, 2, "Marinero");
    addCrew(f.crossing, f.ana, 1, 1, "Patrón");
    addCrew(f.crossing, f.beto, 3, 1, "Marinero");
    addExpense(f.crossing, f.ana, "Amarre", "30");
    addExpense(f.crossing, 0, "Hielo", "10");
    addEntry(f.crossing, june(19), at(22, 0), f.tigre, "3.5");
    addEntry(f.crossing, june(19), at(23, 30), f.tigre, "0", "Viento norte");
    addEntry(f.crossing, june(20), at(1, 0), f.colonia);
    addEntry(f.crossing, june(20), at(2, 30), f.colonia, "2");

    f.back = addVoyage(f.alba, june(20), at(8, 0), "Vuelta");
    addLeg({f.back, f.carmelo, june(20), at(8, 0), f.carmelo, june(20), at(18, 0), "0 40", "10.00 0", "12.5", "1", 0,
            {june(20), at(8, 50)}});
    addExpense(f.back, 0, "Combustible extra", "25");

    f.planned = addVoyage(f.alba, june(21), at(9, 0), "Planeada", "P");
    addLeg({f.planned, f.tigre, june(21), at(9, 0), f.tigre, june(21), at(11, 0), "0 5", "0 0", "1"});

    f.outing = addVoyage(f.brisa, june(22), at(9, 0), "Paseo");
    addLeg({f.outing, f.tigre, june(22), at(9, 0), f.tigre, june(22), at(10, 0), "0 10", "5.00 6.00", "4"});
    addCrew(f.outing, f.ana, 1, 1, "Patrón");

    INICIAL.clear();   // the settings' one record, which the frame's start-up makes
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = f.alba;
    GLO::NOMBRE = "Alba";
    return f;
}

// Every text field the voyage reports print from the boat, Tigre and its waterway
// filled to its length, in wide letters: the reports' columns must hold them.
inline void fillToTheirLength(const Fleet& f)
{
    BARCOS.clear();
    BAR::CODIDENT = f.alba;
    QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
    BAR::REGISTRO = "MATRÍCULA";                     // 9, and a blank
    BAR::NROREGISTRO = "N-123456789012345678";       // 20
    BAR::BANDERA = "República Oriental del Uruguay";  // 30
    BAR::CLUB = "Club Náutico y de Pesca MMMMMM";    // 30
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), sys::Benign);
    LUGARES.clear();
    LUG::CODINTLUG = f.tigre;
    QCOMPARE(Access::LUGARES.TryFetch(LUG::PORCODIGO), sys::Benign);
    LUG::NOMBRE = "Puerto de Frutos del Delta y Marina MMMMMMMMMMMMMM";   // 50
    LUG::CODIGOGPS = "MMMMMMMMMM";
    LUG::LONGGR = 58;
    LUG::LATGR = 34;
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    RIOS.clear();
    RIO::CODIDENTRIO = f.palmas;
    QCOMPARE(Access::RIOS.TryFetch(RIO::PORCODIGO), sys::Benign);
    RIO::NOMBRE = "Paraná de las Palmas y Canal MMMMMMMMMMM";   // 40
    QCOMPARE(Access::RIOS.Update(test::versionNow(Access::RIOS)), sys::Benign);
}

// Every text of every page of a report.
inline QStringList allTexts(const ui::ReportDocument& d)
{
    QStringList out;
    for (const ui::Page& page : d.pages)
        out << page.texts();
    return out;
}

// The detail rows of a report that have `size` values.
inline QList<QStringList> rowsOfSize(const ui::ReportDocument& d, qsizetype size)
{
    QList<QStringList> out;
    for (const QStringList& row : d.rows)
        if (row.size() == size)
            out << row;
    return out;
}

// The voyage in the VIAJESCAB buffer, as a voyage window leaves it before a print.
inline void putVoyageInBuffer(qint32 voyage)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    Access::VIAJESCAB.Fetch(VCB::PORVIAJE);
}

inline void setJune()
{
    KELN3::MOD::DESDE = june(1);
    KELN3::MOD::HASTA = june(30);
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
}

} // namespace measurefleet
