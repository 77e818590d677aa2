// Ten seasons of a busy logbook in the open data folder, about 100 MB: voyages with
// their legs, logbook entries, crew and GPS track points, the places they reached
// and their expenses, every row valid for the tables' rules.
#include "hundred_megabytes.h"

#include "stop_on_message.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace bench {
namespace {

// Row counts per table, keyed by the address of the table object. A table enters a map only when
// its first row is counted there, so an empty `refused` at the end means that no insert was turned
// down. Neither map is cleared, so a second build in the same process would add to the first one's
// counts.
std::map<db::Table*, qint64> added;
std::map<db::Table*, qint64> refused;


// Inserts the row the caller has just filled in and counts the outcome. A refusal does not end the
// run here; it surfaces in the result of buildHundredMegabytes.
void add(db::Table& table)
{
    (table.access().TryInsert() == sys::Benign ? added : refused)[&table]++;
}

// Returns exactly `length` characters: the start, the number in brackets, then filler repeated
// until it is long enough and cut. A start that is already too long is cut as well, number
// included. The start is decoded as UTF-8 because callers pass accented letters.
QString text(const char* start, int n, int length)
{
    QString s = QString::fromUtf8(start) + QStringLiteral(" (%1)").arg(n);
    while (s.size() < length)
        s += QStringLiteral(" Viento del sudeste, mar llana, cielo despejado; fondeamos al reparo de la isla.");
    return s.left(length);
}

void addPlace(int n)
{
    LUGARES.clear();
    // Multiplying by 7919 modulo 1000003 scatters the names, so that they do not reach the name's
    // index in rising order: place 1 becomes 0007919 and place 127 becomes 0005710. The two
    // numbers share no factor, so a name repeats only after 1,000,003 places. The 64-bit product
    // matters from about n = 271,000, where an int would overflow.
    LUG::NOMBRE = QStringLiteral("Puerto %1").arg((qint64(n) * 7919) % 1000003, 7, 10, QLatin1Char('0'));
    LUG::TIPOLUGAR = QString(QLatin1Char("CPIEYQXBOR"[n % 10]));
    LUG::LATGR = db::Dec(30 + n % 20);
    LUG::LATMIN = db::Dec(n % 60);
    LUG::LATSEG = db::Dec(n % 600);
    LUG::LATLETRA = "S";
    LUG::LONGGR = db::Dec(55 + n % 10);
    LUG::LONGMIN = db::Dec(n % 60);
    LUG::LONGSEG = db::Dec(n % 600);
    LUG::LONGLETRA = "O";
    LUG::CONTACTO = "Capitanía";
    LUG::CANALVHF = "16";
    LUG::CARACTERISTICAS = text("Amarras a muerto, agua y luz", n, 500);
    add(LUGARES);
}

// One voyage: its header, three legs with forty track points each, sixteen
// logbook entries, four crew members aboard and three expenses.
void addVoyage(int v, qint32 place)
{
    // Voyages lie two days apart, so no two share a date; all the legs, entries and expenses of a
    // voyage use this one day.
    const qint32 day = 80000 + v * 2;
    VIAJESCAB.clear();
    VCB::CODIDENT = 1 + v % 3;
    VCB::FECHA = day;
    // Times are hundredths of a second counted from 1: 360000 to the hour, so this is 08:00 and
    // midnight is 1.
    VCB::HORA = 1 + 8 * 360000;
    VCB::DESCRIPCION = QStringLiteral("Travesía %1").arg(v);
    VCB::VHF = "X";
    VCB::GPS = "X";
    VCB::NOTA = text("Salimos con la marea", v, 600);
    add(VIAJESCAB);
    // Read back straight after the header's insert; every row below is tied to the voyage by this
    // number.
    const qint32 voyage = VCB::CODIDENTVIAJE.get();
    for (int leg = 0; leg < 3; ++leg) {
        // Legs depart at 00:00, 04:00 and 08:00 and arrive three hours later, so they never
        // overlap. Place and date are the same for all three, which leaves the departure time to
        // tell them apart; the track points must repeat it exactly.
        const qint32 departure = 1 + leg * 4 * 360000;
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage;
        VIA::CODLUGPARTIDA = place;
        VIA::FECHAPARTIDA = day;
        VIA::HORAPARTIDA = departure;
        VIA::CODLUGDESTINO = place;
        VIA::FECHALLEGADA = day;
        VIA::HORALLEGADA = departure + 3 * 360000;
        VIA::KMSUSO = db::Dec(18);
        VIA::OBSERV = text("Tramo tranquilo", leg, 300);
        add(VIAJESTRA);
        for (int p = 0; p < 40; ++p) {
            VIAJESDT.clear();
            VDD::CODIDENTVIAJE = voyage;
            VDD::CODLUGPARTIDA = place;
            VDD::FECHAPARTIDA = day;
            VDD::HORAPARTIDA = departure;
            VDD::NROORDEN = db::Dec(p + 1);
            VDD::FECHMOV = day;
            // Points are 27000 hundredths (4.5 minutes) apart, so the fortieth falls 2 h 55 min 30
            // s after departure, still before the arrival.
            VDD::HORAMOV = departure + p * 27000;
            VDD::CODIGOGPS = QStringLiteral("TRK%1").arg(p);
            VDD::LATGR = db::Dec(34);
            VDD::LATMIN = db::Dec(p % 60);
            VDD::LATSEG = db::Dec((v + p) % 600);
            VDD::LATLETRA = "S";
            VDD::LONGGR = db::Dec(58);
            VDD::LONGMIN = db::Dec(p % 60);
            VDD::LONGSEG = db::Dec((v * 7 + p) % 600);
            VDD::LONGLETRA = "O";
            VDD::DISTPXPTO = db::Dec::fromUnits(45, 2);
            VDD::ITFGPSNOM = QStringLiteral("TRK%1").arg(p);
            VDD::ITFGPSPOS = QStringLiteral("S34 %1.%2 W058 %3.%4").arg(p % 60).arg(v % 1000).arg(p % 60).arg(p);
            VDD::ITFGPSFECYHOR = QStringLiteral("2024-06-%1 10:%2").arg(1 + v % 28).arg(p % 60);
            add(VIAJESDT);
        }
    }
    for (int e = 0; e < 16; ++e) {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        VDT::FECHA = day;
        VDT::HORA = 1 + e * 30 * 6000;
        VDT::CODLUGAR = place;
        VDT::CONDTIEMPO = "Bueno, despejado";
        VDT::CONDVIENTO = "Sudeste 12 nudos";
        VDT::NOTAS = text("Anotación de bitácora", e, 300);
        add(VIAJESDET);
    }
    for (int c = 0; c < 4; ++c) {
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = voyage;
        // Four consecutive numbers out of 1 to 30, wrapping round, so nobody is aboard twice:
        // voyage 28 takes 29, 30, 1 and 2.
        PAS::CODIDENTTRIPU = 1 + (v + c) % 30;
        PAS::CARGO = qint16(1 + c);
        PAS::DESCCARGO = c == 0 ? "Patrón" : "Tripulante";
        add(VIAJESPASA);
    }
    for (int g = 0; g < 3; ++g) {
        GASTOS.clear();
        GSA::TIPOGASTO = 1;
        GSA::FECHA = day;
        GSA::DESCRIPCION = QStringLiteral("Combustible y amarra %1").arg(g);
        GSA::PRECIO = db::Dec(120 + g);
        // The voyage header's record still holds its boat here, because nothing since its insert
        // has cleared VIAJESCAB.
        GSA::CODIDENT = VCB::CODIDENT.get();
        GSA::CODIDENTVIAJE = voyage;
        add(GASTOS);
    }
}

} // namespace

qint64 databaseBytes()
{
    return QFileInfo(sys::dataPath(QStringLiteral("dalmora.db"))).size();
}

bool buildHundredMegabytes()
{
    INICIAL.clear();
    INI::PROPIETARIO = "Banco de pruebas";
    add(INICIAL);
    for (int b = 1; b <= 3; ++b) {
        BARCOS.clear();
        BAR::NOMBRE = QStringLiteral("Barco %1").arg(b);
        BAR::ESTADOCPRA = "N";
        BAR::TIPOMOTOR = "V";
        add(BARCOS);
    }
    int voyage = 0;
    // The size is tested only between batches, so the last batch may carry the file past the
    // target, and a folder already that large gets no voyages. A full batch is 14,800 rows: 148
    // for each voyage, its place included.
    while (databaseBytes() < kTargetBytes) {
        db::Transaction t;
        for (int i = 0; i < 100; ++i, ++voyage) {
            addPlace(voyage);
            addVoyage(voyage, LUG::CODINTLUG.get());
        }
        mustHold(t.commit());
    }
    // What each table takes of the file, its indexes (named after it) included.
    std::map<QString, qint64> bytes;
    // SQLite's dbstat lists the pages of every table and index by name, so the sums are space
    // taken in the file, not the size of the values.
    db::Statement pages(db::Store::instance().handle(), QStringLiteral("SELECT name, sum(pgsize) FROM dbstat GROUP BY name"),
                        false);
    // The part before the first underscore is the key, which adds an index's pages to those of its
    // table.
    while (pages.step() == SQLITE_ROW)
        bytes[pages.text(0).section(QLatin1Char('_'), 0, 0)] += pages.int64(1);
    for (const auto& [table, n] : added)
        std::printf("  %-12s %9lld rows %7.1f MB\n", qPrintable(table->label()), static_cast<long long>(n),
                    double(bytes[table->label()]) / (1024 * 1024));
    for (const auto& [table, n] : refused)
        std::fprintf(stderr, "  %s: %lld rows refused\n", qPrintable(table->label()), static_cast<long long>(n));
    return refused.empty();
}

} // namespace bench
