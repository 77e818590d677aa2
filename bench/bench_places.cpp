// The places window over 100,000 places on 50 waterways and none, of every type:
// the first screen as the window opens, and after switching to each tab, with the
// count of the tab's places, for a dense waterway, a sparse one and none.
// Target: every one under 50 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Fills the database with waterways and places, then drives the BrowseLugares window off screen
// and times what a user waits for. main sets the data folder before build inserts the rows. Each
// time measured by best goes to report, which prints it and feeds slowest and marks; main reads
// those two at the end for the closing figure. The window left open by the last timed opening
// serves the later tab, waterway and type steps.
constexpr int kPlaces = 100000;
constexpr int kRivers = 50;
constexpr int kRuns = 5;
const char* const kTypes[] = {"C", "P", "I", "E", "Y", "Q", "X", "B", "O", "R"};

// Waterway 1 is sparse (three places), a tenth of the places lie on none, the rest
// spread over the other 49.
qint32 riverOf(int i)
{
    // Tested before the multiples of ten, or place 0 would fall on no waterway and waterway 1
    // would keep two places instead of three.
    if (i < 3)
        return 1;
    if (i % 10 == 0)
        return 0;
    // Gives 2 to 50: place 57 has 57 % 49 = 8 and so goes to waterway 10. build stores these
    // numbers as identifiers, counting on the waterways being numbered from 1 in the order they
    // are inserted.
    return 2 + i % (kRivers - 1);
}

void build()
{
    LUGARES.access().Open();
    if (LUGARES.access().Records() == kPlaces)
        return;
    db::Transaction t;
    for (int r = 1; r <= kRivers; ++r) {
        RIOS.clear();
        RIO::NOMBRE = QStringLiteral("Curso %1").arg(r, 2, 10, QLatin1Char('0'));
        RIO::TIPO = "R";
        bench::mustHold(RIOS.access().Insert());
    }
    for (int i = 0; i < kPlaces; ++i) {
        // 7919 shares no factor with 100,000, so each number from 0 to 99,999 comes up once but
        // out of order: place 13 gives 102,947, and so the name Lugar 002947.
        const qint64 mixed = (qint64(i) * 7919) % kPlaces;
        LUGARES.clear();
        LUG::NOMBRE = QStringLiteral("Lugar %1").arg(mixed, 6, 10, QLatin1Char('0'));
        LUG::TIPOLUGAR = kTypes[i % 10];
        LUG::CODIGOGPS = i % 3 ? QStringLiteral("G%1").arg(mixed) : QString();
        LUG::LONGGR = mixed % 180;
        LUG::LONGMIN = mixed % 60;
        LUG::LONGSEG = i % 60;
        LUG::LONGLETRA = i % 2 ? "O" : "E";
        LUG::LATGR = mixed % 90;
        LUG::LATMIN = (mixed / 7) % 60;
        LUG::LATSEG = i % 60;
        LUG::LATLETRA = i % 3 ? "S" : "N";
        LUG::CODIDENTRIO = riverOf(i);
        bench::mustHold(LUGARES.access().Insert());
    }
    bench::mustHold(t.commit());
}

ui::ListWindow* window(QMdiArea& area)
{
    // The last entry is the window created latest. The cast is unchecked, so call this only while
    // that window is a list window.
    return static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
}

QString total(ui::ListWindow* w)
{
    return w->findChild<QLineEdit*>(QStringLiteral("total"))->text();
}

// The best of a few runs, in milliseconds.
double best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bench::bestOf(kRuns, prepare, step);
}

bench::Slowest slowest;
bench::Marks marks;

void report(const char* what, double ms, const QString& count)
{
    slowest.add(what, ms);
    std::printf("%-58s %7.1f ms  (%s places)%s\n", what, ms, qPrintable(count.isEmpty() ? QStringLiteral("no") : count),
                marks.add(ms >= 50));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the places between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d places on %d waterways and none...\n", kPlaces, kRivers);
    build();

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    const auto open = [&] {
        ui::startProcedure(QStringLiteral("BrowseLugares"), &area);
        // repaint draws at once instead of queueing a paint event, so the drawing falls inside the
        // step.
        window(area)->repaint();
    };
    const auto close = [&] {
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    std::printf("\nthe first screen of BrowseLugares, painted, with its count (best of %d)\n", kRuns);
    const double opening = best(close, open);
    report("opening (by name)", opening, total(window(area)));

    ui::ListWindow* w = window(area);
    // Going back to tab 0 first makes each run a real switch; otherwise later runs would select
    // the tab already shown.
    const auto tab = [&](int index) {
        return best([&] { w->list().setCurrentTab(0); },
                    [&] {
                        w->list().setCurrentTab(index);
                        w->repaint();
                    });
    };
    const char* const tabs[] = {nullptr, "by GPS id", "by waterway and latitude (none)", "by waterway and longitude (none)",
                                "by latitude", "by longitude", "by type (none chosen)"};
    for (int i = 1; i <= 6; ++i) {
        const double ms = tab(i);
        report(tabs[i], ms, total(w));
    }

    // A waterway chosen through its pick list, which answers at once.
    QString chosen;
    // Plays the user in the pick list. chosen is captured by reference, so river can change the
    // name without setting the hook again; while it is set, any window reported here is taken for
    // a list window.
    ui::Window::setShownHook([&](ui::Window* shown) {
        auto* rivers = static_cast<ui::ListWindow*>(shown);
        rivers->list().locateText(chosen);
        rivers->selectRecord();
    });
    QPushButton* chooser = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("..."))
            chooser = b;
    const auto river = [&](const QString& name, const std::string& what) {
        chosen = name;
        w->list().setCurrentTab(2);
        const double picked = best([] {}, [&] {
            chooser->click();
            w->repaint();
        });
        report((what + ", pick list included").c_str(), picked, total(w));
        const double other = tab(3);
        report((what + ", other river tab").c_str(), other, total(w));
    };
    // Waterway 7 gets 1,837 places: 2,041 indexes leave 5 when divided by 49, less the 204 that
    // are multiples of ten.
    river(QStringLiteral("Curso 07"), "a dense waterway");
    river(QStringLiteral("Curso 01"), "a sparse waterway");
    // The hook refers to local variables and would try to pick a record in later windows too.
    ui::Window::setShownHook({});

    w->list().setCurrentTab(6);
    auto* filter = w->findChild<QGroupBox*>(QStringLiteral("typeFilter"));
    for (QRadioButton* r : filter->findChildren<QRadioButton*>())
        if (r->text() == QLatin1String("Puerto")) {
            const double ms = best([] {}, [&] {
                r->click();
                w->repaint();
            });
            report("by type, a type chosen", ms, total(w));
        }
    bench::figure(marks.worst(), "slowest %.1f ms (%s)", slowest.milliseconds(), slowest.what());
    close();
    // Closed before main returns, when dir removes the temporary folder that holds the data unless
    // BENCH_DATA is set.
    db::Store::instance().close();
    return 0;
}
