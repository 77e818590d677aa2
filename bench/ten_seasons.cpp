#include "ten_seasons.h"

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

qint32 insertOrZero(db::FileManager& access, const db::Long& id)
{
    return access.Insert() == sys::Benign ? qint32(id.get()) : 0;
}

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
    Access::VIAJESDET.Insert();
}

} // namespace

TenSeasons buildTenSeasons()
{
    TenSeasons s;
    s.lastDay = db::today() - 1;
    s.firstDay = s.lastDay - kDays;
    s.voyages = kVoyages;
    s.legs = kVoyages * kLegsPerVoyage;
    s.entries = kVoyages * (2 * kLegsPerVoyage + kNotesPerVoyage);
    Access::BARCOS.Open();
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
        const qint32 date = s.firstDay + qint32(qint64(v) * (s.lastDay - s.firstDay) / (kVoyages - 1));
        VIAJESCAB.clear();
        VCB::CODIDENT = s.boat;
        VCB::FECHA = date;
        VCB::HORA = 8 * hour + 1;
        VCB::DESCRIPCION = QStringLiteral("Travesía %1").arg(v + 1);
        const qint32 voyage = insertOrZero(Access::VIAJESCAB, VCB::CODIDENTVIAJE);
        for (int l = 0; l < kLegsPerVoyage; ++l) {
            const qint32 from = places[(v + l) % kPlaces], to = places[(v + l + 1) % kPlaces];
            const qint32 departure = (8 + l) * hour + 1;
            VIAJESTRA.clear();
            VIA::CODIDENTVIAJE = voyage;
            VIA::CODLUGPARTIDA = from;
            VIA::FECHAPARTIDA = date;
            VIA::HORAPARTIDA = departure;
            VIA::CODLUGDESTINO = to;
            VIA::FECHALLEGADA = date;
            VIA::HORALLEGADA = departure + hour / 2;
            VIA::KMINICIAL = 1000 + v * 100 + l * 10;
            VIA::KMSUSO = 1000 + v * 100 + l * 10 + 9;
            VIA::LTSCOMBINI = 300;
            VIA::LTSCOMBFIN = 290;
            VIA::COMBCONSUMO = 10;
            Access::VIAJESTRA.Insert();
            entry(voyage, s.boat, date, departure, from);
            entry(voyage, s.boat, date, departure + hour / 2, to);
            VIAJESROL.clear();
            VIR::CODIDENTVIAJE = voyage;
            VIR::CODLUGPARTIDA = from;
            VIR::FECHAPARTIDA = date;
            VIR::HORAPARTIDA = departure;
            VIR::CODIDENT = s.boat;
            Access::VIAJESROL.Insert();
        }
        for (int n = 0; n < kNotesPerVoyage; ++n)
            entry(voyage, s.boat, date, (19 + n) * hour + 1, places[v % kPlaces]);
        for (int c = 0; c < kCrewPerVoyage; ++c) {
            VIAJESPASA.clear();
            PAS::CODIDENTVIAJE = voyage;
            PAS::CODIDENTTRIPU = people[(v + c) % people.size()];
            PAS::NIVEL = c + 1;
            PAS::DESCCARGO = c == 0 ? "Patrón" : "Marinero";
            Access::VIAJESPASA.Insert();
        }
        for (int g = 0; g < 2; ++g) {
            GASTOS.clear();
            GSA::CODIDENT = s.boat;
            GSA::CODIDENTVIAJE = voyage;
            GSA::TIPOGASTO = 1;
            GSA::FECHA = date;
            GSA::DESCRIPCION = g ? "Víveres" : "Combustible";
            GSA::PRECIO = 100 + g;
            Access::GASTOS.Insert();
        }
    }
    t.commit();
    return s;
}

} // namespace bench
