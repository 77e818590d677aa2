// A stored route of 5,000 waypoints numbered 1..n again after one waypoint was
// slipped in near its start (every waypoint after it moves), and 1,000 waypoints
// of another route copied into it after its tenth waypoint, numbering included.
// Target: each under 0.5 s.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "routes/route_order.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kWaypoints = 5000;
constexpr int kCopied = 1000;
constexpr int kRuns = 5;

qint32 addRoute(const char* name)
{
    CABDERROTEROS.clear();
    CDT::DESCRISINTETICA = name;
    bench::mustHold(Access::CABDERROTEROS.Insert());
    return qint32(CDT::NROREGISTRO.get());
}

void addWaypoint(qint32 route, const db::Dec& order, int i)
{
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    DRT::NROORDEN = order;
    DRT::DESCRISINTETICA = QStringLiteral("Waypoint %1").arg(i);
    DRT::LONGGR = 58;
    DRT::LONGMIN = i % 60;
    DRT::LONGLETRA = "O";
    DRT::LATGR = 34;
    DRT::LATMIN = i % 60;
    DRT::LATLETRA = "S";
    DRT::RUMBOASEGUIR = i % 360;
    DRT::DISTPXPTO = 1;
    DRT::CODIGOGPS = QStringLiteral("W%1").arg(i);
    DRT::NOTAS = QStringLiteral("Notas del waypoint %1").arg(i);
    DRT::ITFGPSNOM = QStringLiteral("WPT%1").arg(i);
    bench::mustHold(Access::DETDERROTEROS.Add());
}

bench::Marks marks;

void report(const char* what, double ms)
{
    std::printf("%-60s %7.1f ms%s\n", what, ms, marks.add(ms >= 500));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    const qint32 route = addRoute("larga");
    const qint32 source = addRoute("origen");
    {
        db::Transaction t;
        for (int i = 1; i <= kWaypoints; ++i)
            addWaypoint(route, i, i);
        for (int i = 1; i <= kCopied; ++i)
            addWaypoint(source, i, i);
        bench::mustHold(t.commit());
    }
    std::printf("a route of %d waypoints (best of %d)\n", kWaypoints, kRuns);
    // Each run starts from 1..n with one waypoint slipped in at 1.5, so that the
    // 4,999 after it take new numbers.
    const auto slipIn = [&] {
        addWaypoint(route, *db::Dec::parse(u"1.5"), 0);
    };
    const double renumbered = bench::bestOf(kRuns, slipIn, [&] { bench::mustHold(routes::renumber(route)); });
    report("renumbered after a waypoint slipped in at 1.5", renumbered);

    // Each run copies into a fresh route of 5,000 waypoints.
    qint32 target = 0;
    const auto freshTarget = [&] {
        target = addRoute("destino");
        db::Transaction t;
        for (int i = 1; i <= kWaypoints; ++i)
            addWaypoint(target, i, i);
        bench::mustHold(t.commit());
    };
    const double copied = bench::bestOf(kRuns, freshTarget, [&] {
        bench::mustHold(routes::copyWaypoints(target, source, 1, kCopied, 10));
    });
    report("1,000 waypoints copied in after the tenth, and renumbered", copied);
    bench::figure(marks.worst(), "renumbered %.1f ms, copied %.1f ms", renumbered, copied);
    db::Store::instance().close();
    return 0;
}
