// Deleting a boat whose logbook holds 220,001 entries (200 voyages of ten legs and
// 1,100 entries each, and one voyage of one entry), with the crew of each voyage:
// counting what goes, as the question before the last yes does, the first time after
// the data is opened, once more, and with a photo on one entry (each entry then
// looks for its photos); and the delete itself. Target: no count takes longer than
// the delete.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/delete_plan.h"
#include "platform/db/one_transaction.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kVoyages = 200;
constexpr int kLegs = 10;
constexpr int kEntries = 1100;   // of each voyage, a tenth of them at a leg's departure
constexpr qint32 kFirstDay = 80000;

qint32 insertPlace(const QString& name)
{
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = "P";
    LUG::LONGLETRA = "O";
    LUG::LATLETRA = "S";
    bench::mustHold(LUGARES.access().Insert());
    return qint32(LUG::CODINTLUG.get());
}

void addEntry(qint32 boat, qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    VIAJESDET.clear();
    VDT::CODIDENT = boat;
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    bench::mustHold(VIAJESDET.access().Insert());
}

qint32 addVoyage(qint32 boat, qint32 date)
{
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::DESCRIPCION = QStringLiteral("Travesía");
    bench::mustHold(VIAJESCAB.access().Insert());
    return qint32(VCB::CODIDENTVIAJE.get());
}

// The boat, its voyages, their legs, entries and crew; answers the boat.
qint32 build()
{
    BARCOS.access().Open();
    if (BARCOS.access().Records() > 0) {
        BARCOS.access().SetRecordOrder();
        bench::mustHold(BARCOS.access().TryNext());
        return qint32(BAR::CODIDENT.get());
    }
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = QStringLiteral("Alondra");
    BAR::TIPOMOTOR = "I";
    BAR::ESTADOCPRA = "U";
    bench::mustHold(BARCOS.access().Insert());
    const qint32 boat = qint32(BAR::CODIDENT.get());
    const qint32 from = insertPlace(QStringLiteral("Puerto Uno"));
    const qint32 to = insertPlace(QStringLiteral("Puerto Dos"));
    CARGOS.clear();
    CTP::DESCARGO = "Marinero";
    bench::mustHold(CARGOS.access().Insert());
    const qint32 sailor = qint32(CTP::CARGO.get());
    QList<qint32> crew;
    for (int c = 0; c < 3; ++c) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = QStringLiteral("Tripulante %1").arg(c);
        TRI::SEXO = "F";
        bench::mustHold(TRIPULANTES.access().Insert());
        crew << qint32(TRI::CODIDENTTRIPU.get());
    }
    for (int v = 0; v < kVoyages; ++v) {
        const qint32 day = kFirstDay + v * kLegs;
        const qint32 voyage = addVoyage(boat, day);
        for (int l = 0; l < kLegs; ++l) {
            VIAJESTRA.clear();
            VIA::CODIDENTVIAJE = voyage;
            VIA::CODLUGPARTIDA = l % 2 ? to : from;
            VIA::CODLUGDESTINO = l % 2 ? from : to;
            VIA::FECHAPARTIDA = day + l;
            VIA::HORAPARTIDA = 360000 * 8 + 1;
            bench::mustHold(VIAJESTRA.access().Insert());
        }
        for (int e = 0; e < kEntries; ++e) {
            const int leg = e / (kEntries / kLegs);
            const bool departure = e % (kEntries / kLegs) == 0;
            addEntry(boat, voyage, day + leg, departure ? 360000 * 8 + 1 : 360000 * 8 + 1 + e * 100,
                     leg % 2 ? to : from);
        }
        for (const qint32 member : std::as_const(crew)) {
            VIAJESPASA.clear();
            PAS::CODIDENTVIAJE = voyage;
            PAS::CODIDENTTRIPU = member;
            PAS::CARGO = sailor;
            bench::mustHold(VIAJESPASA.access().Insert());
        }
    }
    addEntry(boat, addVoyage(boat, kFirstDay + kVoyages * kLegs), kFirstDay + kVoyages * kLegs, 1, from);
    bench::mustHold(t.commit());
    return boat;
}

void readBoat(qint32 boat)
{
    BAR::CODIDENT = boat;
    bench::mustHold(BARCOS.access().Fetch(BAR::PORCODINTERNO));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the logbook between runs (the delete is then rolled back).
    const bool kept = qEnvironmentVariableIsSet("BENCH_DATA");
    sys::setDataFolder(kept ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building a boat of %d voyages, %d entries...\n", kVoyages + 1, kVoyages * kEntries + 1);
    const qint32 boat = build();
    // as at a start: the data opened afresh, nothing read yet
    db::Store::instance().close();

    qint64 counted = 0;
    const auto count = [&] {
        readBoat(boat);
        const db::DeletePlan plan(BARCOS.access());
        bench::mustHold(!plan.failed() && !plan.refusedBy());
        counted = plan.count(VIAJESDET);
    };
    const bench::Cost first = bench::costOf(count);
    const bench::Cost again = bench::costOf(count);
    db::Transaction t;
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = 1;
    VFT::FECHA = kFirstDay;
    VFT::HORA = 360000 * 8 + 1;
    VFT::CODLUGAR = 1;
    VFT::FOTO = "foto.jpg";
    bench::mustHold(VIAJESFOT.access().Insert());
    const bench::Cost photo = bench::costOf(count);
    readBoat(boat);
    const bench::Cost removal = bench::costOf([] { bench::mustHold(Relate::BARCOS.Delete(false)); });
    if (kept)
        t.rollback();
    else
        bench::mustHold(t.commit());

    const char* mark = bench::overTarget(qMax(first.wall, photo.wall) > removal.wall);
    std::printf("counting what goes, the first time after the start: %s  (%lld entries)%s\n",
                bench::text(first).c_str(), static_cast<long long>(counted), mark);
    std::printf("counting what goes, once more:                      %s\n", bench::text(again).c_str());
    std::printf("counting what goes, with a photo on an entry:       %s\n", bench::text(photo).c_str());
    std::printf("the delete itself:                                  %s\n", bench::text(removal).c_str());
    bench::figure(mark, "counting %.0f ms the first time, %.0f ms again, %.0f ms with a photo; the delete %.0f ms",
                  first.wall, again.wall, photo.wall, removal.wall);
    db::Store::instance().close();
    return 0;
}
