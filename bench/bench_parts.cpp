// The parts list over 20,000 parts of 100 boats, each part a spare of an engine,
// of a leg and its engine, or of a secondary engine (a few of no owner, a few of a
// class no longer stored), in 60 classes: the first screen of BrowsePartes on
// "Todas" (in the order of the class descriptions) as the window opens, painted,
// and ten page-downs from there; the same on "Del Motor". Every row shown reads
// its owners and their classes. Target: first screen < 50 ms, ten page-downs
// < 300 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds the parts and their owners in one transaction, then drives the real list window inside an
// offscreen MDI area. The measurements share the window pointer w and depend on their order: the
// first leaves a window open on its first tab, the second pages through it, the third switches it
// to the engine tab and the fourth pages there. Each one pairs a preparing step, which puts the
// list back to a known state, with the step being measured. The report lambda prints every result
// and gathers the slowest ones and the marks for the closing figure line.
constexpr int kBoats = 100;
constexpr int kParts = 20000;
constexpr int kClasses = 60;
constexpr int kRuns = 5;

// Does nothing if the table already holds the full number of parts, as it may with a kept data
// folder. Otherwise it inserts classes, boats, engines, legs and secondary engines before the
// parts, which refer to them by number.
void build()
{
    PARTES.access().Open();
    if (PARTES.access().Records() == kParts)
        return;
    db::Transaction t;
    for (int c = 1; c <= kClasses; ++c) {
        TIPOSPAR.clear();
        // 37 and 60 share no factor, so the 60 descriptions are all different but not in the order
        // of the class numbers: class 1 gets 037, class 2 gets 014, class 60 gets 000. Zero
        // padding makes the text sort as the numbers do.
        TPA::DESCRIPCION = QStringLiteral("Clase %1").arg((c * 37) % kClasses, 3, 10, QLatin1Char('0'));
        bench::mustHold(TIPOSPAR.access().Insert());
    }
    TIPOSACC.clear();
    TIA::DESCRIPCION = "Generador";
    bench::mustHold(TIPOSACC.access().Insert());
    QList<qint32> engines, legs, legEngines, secondaries;
    for (int b = 1; b <= kBoats; ++b) {
        BARCOS.clear();
        BAR::NOMBRE = QStringLiteral("Barco %1").arg(b, 3, 10, QLatin1Char('0'));
        BAR::TIPOMOTOR = "P";
        BAR::ESTADOCPRA = "U";
        bench::mustHold(BARCOS.access().Insert());
        for (int e = 1; e <= 2; ++e) {
            MOTORES.clear();
            MOT::CODIDENT = BAR::CODIDENT.get();
            MOT::NROMOTOR = e;
            MOT::TIPOMOTOR = "P";
            MOT::TIPOCOMB = "D";
            MOT::MARCA = QStringLiteral("Marca %1").arg(e);
            MOT::MODELO = QStringLiteral("Modelo %1").arg(b);
            MOT::NROSERIE = QStringLiteral("S-%1-%2").arg(b).arg(e);
            bench::mustHold(MOTORES.access().Insert());
            engines << qint32(MOT::CODIDENTMOT.get());
            PATAS.clear();
            PAT::CODIDENTMOT = MOT::CODIDENTMOT.get();
            PAT::MARCA = "Pata";
            bench::mustHold(PATAS.access().Insert());
            legs << qint32(PAT::CODIDENTPAT.get());
            // Kept in step with legs: legEngines[k] is the engine that carries legs[k].
            legEngines << qint32(MOT::CODIDENTMOT.get());
        }
        MOTORSEC.clear();
        MTS::CODIDENT = BAR::CODIDENT.get();
        // Refers to the one accessory type inserted above, taking its number to be 1.
        MTS::NROINTTIPACC = 1;
        MTS::TIPOCOMB = "N";
        MTS::MARCA = "Onan";
        bench::mustHold(MOTORSEC.access().Insert());
        secondaries << qint32(MTS::CODIDENTSEC.get());
    }
    for (int i = 0; i < kParts; ++i) {
        // Empties the owner fields too, so a part doesn't inherit the owners of the one before it.
        PARTES.clear();
        switch (i % 4) {
        case 0: PAR::CODIDENTMOT = engines[i % engines.size()]; break;
        case 1:
            // A leg's part names both the leg and its engine, from the same index: part 5 takes
            // legs[5] and legEngines[5], the second engine of the third boat.
            PAR::CODIDENTPAT = legs[i % legs.size()];
            PAR::CODIDENTMOT = legEngines[i % legs.size()];
            break;
        case 2: PAR::CODIDENTSEC = secondaries[i % secondaries.size()]; break;
        default:
            // Splits the last quarter in two: parts 3, 11, 19 go to an engine, while 7, 15, 23
            // keep no owner. That leaves 2,500 of the 20,000 without one.
            if (i % 8 == 3)
                PAR::CODIDENTMOT = engines[i % engines.size()];
            break;   // otherwise of no owner
        }
        // Every 97th part, 207 in all, gets class 65, which isn't stored. The others cycle through
        // classes 1 to 60: part 1 gets 8, part 60 gets 1.
        PAR::NROTIPPARTE = i % 97 == 0 ? kClasses + 5 : 1 + (i * 7) % kClasses;
        PAR::MARCA = QStringLiteral("Parte %1").arg(i);
        PAR::MODELO = "M";
        bench::mustHold(PARTES.access().Insert());
    }
    bench::mustHold(t.commit());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the parts between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d parts of %d boats...\n", kParts, kBoats);
    build();
    GLO::NROINTERNO = 1;
    GLO::NOMBRE = "Barco 001";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    ui::ListWindow* w = nullptr;
    const auto open = [&] {
        ui::startProcedure(QStringLiteral("BrowsePartes"), &area);
        // The sub-window list is in creation order, so the last one is the window just started.
        // The pointer has to be taken again at each opening, since the previous window has been
        // closed.
        w = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
        // Paints at once instead of waiting for the event loop, so the painting falls within the
        // measured step.
        w->repaint();
    };
    const auto close = [&] {
        // The list is a copy, so closing windows doesn't disturb the loop; with none open it does
        // nothing.
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    const auto tenPageDowns = [&] {
        for (int i = 0; i < 10; ++i)
            w->list().pageDown();
        w->repaint();
    };
    bench::Slowest screens, pageDowns;
    bench::Marks marks;
    // A time equal to its target already counts as over. The target also sorts the result: 50 goes
    // to the first screens, 300 to the page-downs.
    const auto report = [&](const char* what, double ms, double target) {
        std::printf("%-52s %7.1f ms  (target %.0f)%s\n", what, ms, target, marks.add(ms >= target));
        (target < 100 ? screens : pageDowns).add(what, ms);
    };
    // Closing is the preparing step and opening the measured one, so the last run leaves a window
    // open for the measurements below.
    report("first screen of \"Todas\" (class order), painted", bench::bestOf(kRuns, close, open), 50);
    // Going back to the top before each run makes every run read the same ten pages.
    report("ten page-downs on \"Todas\"", bench::bestOf(kRuns, [&] { w->list().top(); }, tenPageDowns), 300);
    const auto engineTab = [&] {
        w->list().setCurrentTab(1);
        w->repaint();
    };
    // Returning to tab 0 first makes each measured step a real change of tab; the list stays on
    // tab 1 for the next measurement.
    report("first screen of \"Del Motor\", painted",
           bench::bestOf(kRuns, [&] { w->list().setCurrentTab(0); }, engineTab), 50);
    report("ten page-downs on \"Del Motor\"", bench::bestOf(kRuns, [&] { w->list().top(); }, tenPageDowns), 300);
    bench::figure(marks.worst(), "slowest first screen %.1f ms, slowest ten page-downs %.1f ms", screens.milliseconds(),
                  pageDowns.milliseconds());
    // The windows read from the store, so they are closed before it is.
    close();
    db::Store::instance().close();
    return 0;
}
