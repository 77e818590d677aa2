/*
 * Adds to the ten seasons what a voyage under way reads: stops, route points, crew moves, planned
 * voyages and the boat's default crew. It first loads every leg into memory, then walks that list
 * to write the rows that hang from it, copying the leg's voyage, place, date and time into each.
 * The seasons must be in the folder already, because both the legs and the crew are read from it.
 */
#include "ten_seasons_live.h"

#include "stop_on_message.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"

namespace bench {
namespace {

constexpr int kPlans = 200;
constexpr int kMovesPerVoyage = 5;
constexpr int kPointsPerLeg = 5;

} // namespace

LiveExtras addLiveVoyageRows(const TenSeasons& s)
{
    LiveExtras extras{s.legs, s.voyages * kMovesPerVoyage, s.legs * kPointsPerLeg, kPlans};
    // One stop is written for each leg and everything is committed together, so a full set of
    // stops shows that the other rows are there too.
    if (Access::VIAJESST.Records() >= s.legs)
        return extras;
    db::Transaction t;
    const qint32 hour = db::kHundredthsPerHour;
    // Every leg of the ten seasons, read first: the writes below go to other tables.
    struct Leg {
        qint32 voyage, place, date, time;
    };
    QList<Leg> legs;
    legs.reserve(s.legs);
    // This order keeps the legs of a voyage next to each other, which the test for a new voyage
    // below relies on.
    Access::VIAJESTRA.SetKey(VIA::PORVIAJE);
    while (Access::VIAJESTRA.TryNext() == sys::Benign)
        legs << Leg{qint32(VIA::CODIDENTVIAJE.get()), qint32(VIA::CODLUGPARTIDA.get()),
                    qint32(VIA::FECHAPARTIDA.get()), qint32(VIA::HORAPARTIDA.get())};
    qint32 lastVoyage = 0;
    for (const Leg& l : legs) {
        VIAJESST.clear();
        VPA::CODIDENTVIAJE = l.voyage;
        VPA::CODLUGPARTIDA = l.place;
        VPA::FECHAPARTIDA = l.date;
        VPA::HORAPARTIDA = l.time;
        VPA::FECSTOP = l.date;
        // The stop lasts from 15 to 20 minutes after departure, which agrees with the 5 set below
        // and ends before the leg's arrival at 30 minutes.
        VPA::HORSTOP = l.time + hour / 4;
        VPA::FECARR = l.date;
        VPA::HORARR = l.time + hour / 3;
        VPA::TIEDETE = 5;
        bench::mustHold(Access::VIAJESST.Insert());
        for (int p = 1; p <= kPointsPerLeg; ++p) {
            VIAJESDT.clear();
            VDD::CODIDENTVIAJE = l.voyage;
            VDD::CODLUGPARTIDA = l.place;
            VDD::FECHAPARTIDA = l.date;
            VDD::HORAPARTIDA = l.time;
            VDD::NROORDEN = p;
            VDD::LONGLETRA = "O";
            VDD::LATLETRA = "S";
            bench::mustHold(Access::VIAJESDT.Insert());
        }
        // True only at the first leg of each voyage, so the crew moves are written once per voyage
        // and all on that leg.
        if (l.voyage != lastVoyage) {
            lastVoyage = l.voyage;
            for (int m = 0; m < kMovesPerVoyage; ++m) {
                VIAMOVPA.clear();
                VMP::CODIDENTVIAJE = l.voyage;
                VMP::CODLUGPARTIDA = l.place;
                VMP::FECHAPARTIDA = l.date;
                VMP::HORAPARTIDA = l.time;
                VMP::CODMOV = m % 2 ? "D" : "E";
                VMP::FECHMOV = l.date;
                // Moves are ten seconds apart and alternate E, D, E, D, E.
                VMP::HORAMOV = l.time + m * 1000;
                bench::mustHold(Access::VIAMOVPA.Insert());
            }
        }
    }
    for (int p = 0; p < kPlans; ++p) {
        VIAJESCAB.clear();
        VCB::CODIDENT = s.boat;
        // Plans start 30 days after the last voyage, one a day, so they all lie ahead of today.
        VCB::FECHA = s.lastDay + 30 + p;
        VCB::HORA = 8 * hour + 1;
        VCB::DESCRIPCION = QStringLiteral("Plan %1").arg(p + 1);
        VCB::MARACTU = "P";
        bench::mustHold(Access::VIAJESCAB.Insert());
    }
    Access::TRIPULANTES.SetRecordOrder();
    // Takes up to three people, fewer if the table runs out. The number is copied before the
    // insert, and `kept` lives until the end of each pass, covering the write made between two
    // steps of the walk.
    for (int c = 0; c < 3 && Access::TRIPULANTES.TryNext() == sys::Benign; ++c) {
        const qint64 person = TRI::CODIDENTTRIPU.get();
        const db::KeptFile kept(Access::TRIPULANTES);
        TRIPXDEF.clear();
        TPF::CODIDENT = s.boat;
        TPF::CODIDENTTRIPU = person;
        TPF::NIVEL = c + 1;
        bench::mustHold(Access::TRIPXDEF.Insert());
    }
    bench::mustHold(t.commit());
    return extras;
}

} // namespace bench
