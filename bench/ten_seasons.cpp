/*
 * Fills the open data folder with one boat's ten seasons and returns the boat's number, the date
 * range and the row totals. Parents go in before their children, since each insert yields the
 * number that later rows carry: boat, places and people first, then each voyage with its legs,
 * entries, crew and expenses, and last the costs that belong to no voyage. All of it shares one
 * transaction, and a refused row that is checked with mustHold ends the process before the commit.
 * Rows are built in the tables' shared record fields, so each is cleared, filled and inserted
 * before the next one of its table.
 */
#include "ten_seasons.h"
#include "testsupport/version_now.h"

#include "stop_on_message.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"

namespace bench {
namespace {

constexpr int kVoyages = 2000;
constexpr int kLegsPerVoyage = 10;
constexpr int kNotesPerVoyage = 5;   // besides the legs' own twenty entries
constexpr int kCrewPerVoyage = 4;
constexpr int kPlaces = 40;
constexpr int kDays = 3650;          // ten seasons up to yesterday
constexpr int kWorks = 5000;
constexpr int kExpenses = 10000;
constexpr int kTypes = 5;
constexpr int kTasks = 20;
constexpr int kConcepts = 5;

// Inserts the current record and returns the number it received. `id` is a reference to the
// record's field, so it is read after the insert has filled it in. A refusal gives 0 instead of
// stopping, and rows built from the result then carry 0.
qint32 insertOrZero(db::FileManager& access, const db::Long& id)
{
    return access.Insert() == sys::Benign ? qint32(id.get()) : 0;
}

// Writes one logbook entry and stops the run if it is refused. It replaces whatever the VIAJESDET
// record held, but leaves the leg's own record untouched.
void entry(qint32 voyage, qint32 boat, qint32 date, qint32 time, qint32 place)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::CODIDENT = boat;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    VDT::CUADVTO = "S";
    VDT::CONDTIEMPO = "Bueno";
    bench::mustHold(Access::VIAJESDET.Insert());
}

// What the boat cost besides its voyages: the purchase of the boat and its
// components, works and sundry expenses spread over the seasons.
void addCosts(const TenSeasons& s)
{
    BAR::CODIDENT = s.boat;
    // The boat's row is read first, so that the update changes only the purchase fields and keeps
    // the rest as stored.
    if (Access::BARCOS.Fetch(BAR::PORCODINTERNO) == sys::Benign) {
        BAR::FECCOMPRA = s.firstDay;
        BAR::PRECIOCPRA = db::Dec(180000);
        bench::mustHold(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    }
    MOTORES.clear();
    MOT::CODIDENT = s.boat;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::MARCA = "Yanmar";
    MOT::FECINSTALA = s.firstDay + 30;
    MOT::PRECIO = db::Dec(18000);
    const qint32 engine = insertOrZero(Access::MOTORES, MOT::CODIDENTMOT);
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    PAT::FECINSTALA = s.firstDay + 31;
    PAT::PRECIO = db::Dec(3500);
    const qint32 leg = insertOrZero(Access::PATAS, PAT::CODIDENTPAT);
    for (int i = 0; i < 30; ++i) {
        PARTES.clear();
        PAR::CODIDENTMOT = engine;
        // Every third part (0, 3, ... 27), ten in all, belongs to the leg; the others carry 0
        // there and hang from the engine alone.
        PAR::CODIDENTPAT = i % 3 ? 0 : leg;
        PAR::MARCA = "Repuesto";
        // The thirtieth part is dated day 60 + 29 * 120 = 3540, inside the 3650 days of the
        // seasons.
        PAR::FECINSTALA = s.firstDay + 60 + i * 120;
        PAR::PRECIO = db::Dec(80 + i);
        bench::mustHold(Access::PARTES.Insert());
    }
    QList<qint32> tasks;
    for (int t = 0; t < kTypes; ++t) {
        TIPOMANT.clear();
        TPM::DESCRIPCION = QStringLiteral("Tipo %1").arg(t + 1);
        const qint32 type = insertOrZero(Access::TIPOMANT, TPM::NROINTTIMAN);
        // Four tasks for each type. The division drops a remainder, so kTasks has to stay a
        // multiple of kTypes for the total to hold.
        for (int k = 0; k < kTasks / kTypes; ++k) {
            TAREMANT.clear();
            TAR::DESCRIPCION = QStringLiteral("Tarea %1.%2").arg(t + 1).arg(k + 1);
            TAR::NROINTTIMAN = type;
            tasks << insertOrZero(Access::TAREMANT, TAR::CODIDENTTAM);
        }
    }
    QList<qint32> concepts;
    for (int c = 0; c < kConcepts; ++c) {
        CENTINFO.clear();
        CEN::DESCRIPCION = QStringLiteral("Concepto %1").arg(c + 1);
        // Only accepted concepts join the list, so a refusal shortens the rotation of the expenses
        // below; with none at all they fall back to type 1.
        if (Access::CENTINFO.Insert() == sys::Benign)
            concepts << qint32(CEN::TIPO.get());
    }
    const qint32 span = s.lastDay - s.firstDay;
    // a work names its contractor by a name the suppliers have
    for (int i = 0; i < 10; ++i) {
        PROVEEDOR.clear();
        PRV::RAZSOC = QStringLiteral("Proveedor %1").arg(i);
        (void)Access::PROVEEDOR.Insert();
    }
    for (int i = 0; i < kWorks; ++i) {
        TRABAJOS.clear();
        TRA::CODIDENT = s.boat;
        // Spreads the works evenly in date order: work 2500 falls on day 1825 and the last one on
        // day 3649. The expenses below are spread the same way.
        TRA::FECHA = s.firstDay + qint32(qint64(i) * span / kWorks);
        TRA::DESCRIPCION = QStringLiteral("Trabajo %1").arg(i + 1);
        TRA::PRECIO = db::Dec::fromUnits(2000 + (i * 37) % 50000, 2);
        // Works 0, 11, 22 and so on have no task; the rest take turns through the twenty.
        TRA::CODIDENTTAM = i % 11 ? tasks[i % tasks.size()] : 0;
        TRA::PROVEEDOR = QStringLiteral("Proveedor %1").arg(i % 10);
        TRA::PUNTAJE = i % 6;
        TRA::DURDIAS = i % 3;
        TRA::DURHRS = i % 24;
        TRA::DURMIN = i % 60;
        if (i % 4 == 0)
            TRA::CODIDENTMOT = engine;
        bench::mustHold(Access::TRABAJOS.Insert());
    }
    for (int i = 0; i < kExpenses; ++i) {
        GASTOS.clear();
        GSA::CODIDENT = s.boat;
        GSA::FECHA = s.firstDay + qint32(qint64(i) * span / kExpenses);
        GSA::DESCRIPCION = QStringLiteral("Gasto %1").arg(i + 1);
        GSA::PRECIO = db::Dec::fromUnits(500 + (i * 53) % 30000, 2);
        GSA::TIPOGASTO = concepts.isEmpty() ? 1 : concepts[i % concepts.size()];
        bench::mustHold(Access::GASTOS.Insert());
    }
}

} // namespace

TenSeasons buildTenSeasons()
{
    TenSeasons s;
    s.lastDay = db::today() - 1;
    s.firstDay = s.lastDay - kDays;
    // The totals come from the constants and not from the tables, so a folder that is kept reports
    // the same figures as a new one: 2000 * (2 * 10 + 5) = 50,000 entries.
    s.voyages = kVoyages;
    s.legs = kVoyages * kLegsPerVoyage;
    s.entries = kVoyages * (2 * kLegsPerVoyage + kNotesPerVoyage);
    s.works = kWorks;
    s.expenses = kExpenses;
    Access::BARCOS.Open();
    // Enough voyage headers stand for the whole set, because everything is committed together or
    // not at all. The boat is then taken to be the first row in record order, so these rows expect
    // a folder of their own.
    if (Access::VIAJESCAB.Records() >= kVoyages) {
        Access::BARCOS.SetRecordOrder();
        Access::BARCOS.Next();
        s.boat = qint32(BAR::CODIDENT.get());
        return s;
    }
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = "Diez temporadas";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    s.boat = insertOrZero(Access::BARCOS, BAR::CODIDENT);
    QList<qint32> places;
    for (int p = 0; p < kPlaces; ++p) {
        LUGARES.clear();
        LUG::NOMBRE = QStringLiteral("Puerto %1").arg(p, 2, 10, QLatin1Char('0'));
        LUG::TIPOLUGAR = "P";
        LUG::LONGLETRA = "O";
        LUG::LATLETRA = "S";
        places << insertOrZero(Access::LUGARES, LUG::CODINTLUG);
    }
    QList<qint32> people;
    for (int p = 0; p < 30; ++p) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = QStringLiteral("Tripulante %1").arg(p, 2, 10, QLatin1Char('0'));
        TRI::SEXO = p % 2 ? "F" : "M";
        people << insertOrZero(Access::TRIPULANTES, TRI::CODIDENTTRIPU);
    }
    const qint32 hour = db::kHundredthsPerHour;
    for (int v = 0; v < kVoyages; ++v) {
        // Dividing by kVoyages - 1 puts voyage 0 on the first day and voyage 1999 exactly on the
        // last. The step is about 1.8 days, so no two voyages share a date.
        const qint32 date = s.firstDay + qint32(qint64(v) * (s.lastDay - s.firstDay) / (kVoyages - 1));
        VIAJESCAB.clear();
        VCB::CODIDENT = s.boat;
        VCB::FECHA = date;
        VCB::HORA = 8 * hour + 1;
        VCB::DESCRIPCION = QStringLiteral("Travesía %1").arg(v + 1);
        const qint32 voyage = insertOrZero(Access::VIAJESCAB, VCB::CODIDENTVIAJE);
        for (int l = 0; l < kLegsPerVoyage; ++l) {
            // Each leg leaves from the place where the one before it arrived; the modulo closes
            // the circle, so place 39 is followed by place 0.
            const qint32 from = places[(v + l) % kPlaces], to = places[(v + l + 1) % kPlaces];
            // Legs leave on the hour from 08:00 to 17:00 and arrive half an hour later. With the
            // notes at 19:00 to 23:00, no two entries of a voyage share a time and none passes
            // midnight.
            const qint32 departure = (8 + l) * hour + 1;
            VIAJESTRA.clear();
            VIA::CODIDENTVIAJE = voyage;
            VIA::CODLUGPARTIDA = from;
            VIA::FECHAPARTIDA = date;
            VIA::HORAPARTIDA = departure;
            VIA::CODLUGDESTINO = to;
            VIA::FECHALLEGADA = date;
            VIA::HORALLEGADA = departure + hour / 2;
            // The figures run on without a gap: the last leg of voyage 0 goes from 1090 to 1099
            // and voyage 1 begins at 1100.
            VIA::KMINICIAL = 1000 + v * 100 + l * 10;
            VIA::KMSUSO = 1000 + v * 100 + l * 10 + 9;
            VIA::LTSCOMBINI = 300;
            VIA::LTSCOMBFIN = 290;
            VIA::COMBCONSUMO = 10;
            bench::mustHold(Access::VIAJESTRA.Insert());
            entry(voyage, s.boat, date, departure, from);
            entry(voyage, s.boat, date, departure + hour / 2, to);
            VIAJESROL.clear();
            VIR::CODIDENTVIAJE = voyage;
            VIR::CODLUGPARTIDA = from;
            VIR::FECHAPARTIDA = date;
            VIR::HORAPARTIDA = departure;
            VIR::CODIDENT = s.boat;
            bench::mustHold(Access::VIAJESROL.Insert());
        }
        for (int n = 0; n < kNotesPerVoyage; ++n)
            entry(voyage, s.boat, date, (19 + n) * hour + 1, places[v % kPlaces]);
        for (int c = 0; c < kCrewPerVoyage; ++c) {
            VIAJESPASA.clear();
            PAS::CODIDENTVIAJE = voyage;
            // Neighbours in the list of thirty, so the four people of a voyage are four different
            // list positions.
            PAS::CODIDENTTRIPU = people[(v + c) % people.size()];
            PAS::NIVEL = c + 1;
            PAS::DESCCARGO = c == 0 ? "Patrón" : "Marinero";
            bench::mustHold(Access::VIAJESPASA.Insert());
        }
        for (int g = 0; g < 2; ++g) {
            GASTOS.clear();
            GSA::CODIDENT = s.boat;
            GSA::CODIDENTVIAJE = voyage;
            GSA::TIPOGASTO = 1;
            GSA::FECHA = date;
            GSA::DESCRIPCION = g ? "Víveres" : "Combustible";
            GSA::PRECIO = 100 + g;
            bench::mustHold(Access::GASTOS.Insert());
        }
    }
    // Runs while the transaction is still open and needs the boat and both dates already set in
    // `s`.
    addCosts(s);
    bench::mustHold(t.commit());
    return s;
}

} // namespace bench
