/*
 * Times what a user does during a leg: opening its windows, laying out the crew list and copying a
 * stored route onto it. The windows come first, on the leg as it was given; only then is the leg
 * crowded with people and moves for the crew list, and a route of 1,000 points stored for the
 * copy. Figures go to the caller's `report`, and the caller's `opening` does the measuring of the
 * windows. Refused writes stop the run, so no figure stands for work left undone.
 */
#include "underway_live_windows.h"

#include "bench_timing.h"
#include "stop_on_message.h"

#include "data/dictionary.h"
#include "places/leg_route_copy.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/ui/print_port.h"
#include "underway/departure.h"
#include "underway/keln7.h"
#include "underway/leg_stops.h"
#include "underway/live_crew_list.h"

#include <QPrinter>

#include <cstdio>

namespace bench {
namespace {

constexpr int kRuns = 5;

// Keeps the pages it is given instead of showing them.
class KeepingPort final : public ui::PrintPort {
public:
    // Both ways out keep a copy of the document and show nothing, so the last one laid out can be
    // examined after the call.
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override { kept = document; }
    void print(const ui::ReportDocument& document) override { kept = document; }
    bool setupPrinter(QPrinter&) override { return false; }
    ui::ReportDocument kept;
};

// 30 people on the voyage's crew and 100 crew moves on the leg, in one transaction.
void crowdTheLeg(const voyages::LegKey& leg)
{
    db::Transaction t;
    // Sixty people in insertion order: the first thirty become the voyage's crew and the other
    // thirty appear only in the moves.
    QList<qint32> people;
    for (int i = 0; i < 60; ++i) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = QStringLiteral("Tripulante %1").arg(i);
        TRI::NRODNI = 20000000 + i;
        TRI::SEXO = i % 2 ? "F" : "M";
        bench::mustHold(Access::TRIPULANTES.Insert());
        people << qint32(TRI::CODIDENTTRIPU.get());
    }
    for (int i = 0; i < 30; ++i) {
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = leg.voyage;
        PAS::CODIDENTTRIPU = people[i];
        PAS::NIVEL = 2 + i % 5;
        PAS::CARGO = 10 + i;
        PAS::DESCCARGO = QStringLiteral("Marinero");
        bench::mustHold(Access::VIAJESPASA.Insert());
    }
    // the other 30 come aboard and leave again before the leg's departure, and 40
    // of them a minute apart
    for (int i = 0; i < 100; ++i) {
        VIAMOVPA.clear();
        VMP::CODIDENTVIAJE = leg.voyage;
        VMP::CODLUGPARTIDA = leg.place;
        VMP::FECHAPARTIDA = leg.date;
        VMP::HORAPARTIDA = leg.time;
        VMP::CODIDENTTRIPU = people[30 + i % 30];
        // The code changes with each round of thirty moves: 0 to 29 are E, 30 to 59 D, 60 to 89 E
        // and 90 to 99 D. Person 30 therefore has E, D, E, D, while person 40 has E, D, E.
        VMP::CODMOV = (i / 30) % 2 == 0 ? "E" : "D";
        VMP::FECHMOV = leg.date - 1;
        // All on the day before the leg, one minute apart from 00:00 to 01:39, so every move
        // precedes the departure whatever its time.
        VMP::HORAMOV = 1 + i * 6000;
        VMP::DESCCARGO = QStringLiteral("Invitado");
        bench::mustHold(Access::VIAMOVPA.Insert());
    }
    bench::mustHold(t.commit());
}

// Stores a route with `points` points numbered from 1 and returns its number, which is read after
// the header's insert because each point needs it.
qint32 storedRouteOf(int points)
{
    db::Transaction t;
    CABDERROTEROS.clear();
    CDT::DESCRISINTETICA = QStringLiteral("Mil puntos");
    bench::mustHold(Access::CABDERROTEROS.Insert());
    const qint32 route = qint32(CDT::NROREGISTRO.get());
    for (int i = 1; i <= points; ++i) {
        DETDERROTEROS.clear();
        DRT::NROREGISTRO = route;
        DRT::NROORDEN = i;
        DRT::LONGGR = 58;
        DRT::LONGLETRA = "O";
        DRT::LATGR = 34;
        DRT::LATLETRA = "S";
        DRT::DISTPXPTO = db::Dec(1);
        bench::mustHold(Access::DETDERROTEROS.Add());
    }
    bench::mustHold(t.commit());
    return route;
}

} // namespace

void duringTheLeg(const voyages::LegKey& leg, const std::function<double(const QString&)>& opening,
                  const std::function<void(const char*, double)>& report)
{
    using namespace KELN7;
    // Reads the voyage's header and then the module's leg before every opening, so each window
    // starts from the same state whatever the previous one left. Both reads happen outside the
    // call that yields the figure.
    const auto onTheLeg = [&](const QString& procedure) {
        underway::readHeader(leg.voyage);
        underway::readModuleLeg();
        return opening(procedure);
    };
    std::printf("\nduring the leg, shown (best of %d)\n", kRuns);
    report("VentanaSelecNotasTravesiaActual: the logbook's hub", onTheLeg(QStringLiteral("VentanaSelecNotasTravesiaActual")));
    report("TramoTravesiaActualNotas: a note", onTheLeg(QStringLiteral("TramoTravesiaActualNotas")));
    report("TramoTravesiaActualFotos: a file note", onTheLeg(QStringLiteral("TramoTravesiaActualFotos")));
    report("TravesiaActualCambioPasa: the leg's crew changes", onTheLeg(QStringLiteral("TravesiaActualCambioPasa")));
    report("TramoTravesiaActualRol: crew-list data", onTheLeg(QStringLiteral("TramoTravesiaActualRol")));
    report("BrowseViajesMpxTramoTravActual: the leg's files", onTheLeg(QStringLiteral("BrowseViajesMpxTramoTravActual")));
    report("TramoDerrotaTravActual:Ventana: the route window", onTheLeg(QStringLiteral("TramoDerrotaTravActual:Ventana")));

    // Has to stay after the window figures, which would otherwise include these extra rows.
    crowdTheLeg(leg);
    KeepingPort port;
    // The port is a local object registered by address, so it is taken out again below before it
    // goes out of scope.
    ui::setPrintPort(&port);
    int lines = 0;
    report("the crew list, 30 crew and 100 moves, laid out", bestOf(kRuns, [] {}, [&] {
        underway::printLiveCrewList(leg);
        lines = port.kept.pages.isEmpty() ? 0 : int(port.kept.pages.first().texts().size());
    }));
    ui::setPrintPort(nullptr);
    // A layout without pages, or with no text on the first, would still give a time, and a very
    // good one; this line says that such a figure means nothing.
    if (lines == 0)
        std::printf("the crew list printed nothing: the figure is not a crew list\n");

    const qint32 route = storedRouteOf(1000);
    report("a stored route of 1,000 points copied", bestOf(
        kRuns,
        [&] {
            // Preparation for each run: removes the leg's route points, so that every copy starts
            // from an empty leg. It has its own transaction, apart from the copy's.
            db::Transaction t;
            VIAJESDT.clear();
            VDD::CODIDENTVIAJE = leg.voyage;
            VDD::CODLUGPARTIDA = leg.place;
            VDD::FECHAPARTIDA = leg.date;
            VDD::HORAPARTIDA = leg.time;
            Access::VIAJESDT.ClearKey(VDD::PORVIAJEYTRAMO, 5);
            Access::VIAJESDT.SetKeyFrom(VDD::PORVIAJEYTRAMO);
            QList<db::Position> mine;
            // The key order keeps a leg's points together, so the walk can end at the first row of
            // another leg. Positions are collected first and the rows deleted afterwards, so that
            // no deletion disturbs the walk.
            while (Access::VIAJESDT.TryNext() == sys::Benign && VDD::CODIDENTVIAJE.get() == leg.voyage &&
                   VDD::FECHAPARTIDA.get() == leg.date && VDD::HORAPARTIDA.get() == leg.time &&
                   VDD::CODLUGPARTIDA.get() == leg.place)
                mine << Access::VIAJESDT.GetPosition();
            for (const db::Position& p : mine)
                if (Access::VIAJESDT.Reget(p) == sys::Benign)
                    bench::mustHold(Access::VIAJESDT.DeleteRecord());
            bench::mustHold(t.commit());
        },
        [&] {
            // The commit is inside the measured work, so the figure includes making the copied
            // points permanent.
            db::Transaction t;
            bench::mustHold(places::copyStoredRoute(route, leg));
            bench::mustHold(t.commit());
        }));
}

} // namespace bench
