// The voyages window over a boat with ten seasons of voyages: the first screen of
// its four lists with the count after "Todas", and moving to another voyage; and
// the boat's logbook with its whole history ("Completa"): its first screen.
// Target: each under 50 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;

double best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bench::bestOf(kRuns, prepare, step);
}

// report() fills both and main() reads them once at the end for the figure line, so a timing that
// doesn't go through report() has no say in the figure.
bench::Slowest slowest;
bench::Marks marks;

// The mark goes by the unrounded time, and 50 itself misses: 49.96 prints as 50.0 ms without a
// mark, 50.00 with one. The caller reads the count after the timing, so it is that of the last
// run.
void report(const char* what, double ms, const QString& count, const char* listed = "voyages")
{
    slowest.add(what, ms);
    std::printf("%-52s %7.1f ms  (%s %s listed)%s\n", what, ms, qPrintable(count), listed,
                marks.add(ms >= 50));
}

// Searches the whole tree under w for an exact caption, accents included. Null when none matches,
// and main() clicks the answer as it comes, so the captions asked for must be the windows' own.
QPushButton* button(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the voyages between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building ten seasons of voyages...\n");
    const bench::TenSeasons seasons = bench::buildTenSeasons();
    std::printf("%d voyages, %d legs, %d logbook entries\n", seasons.voyages, seasons.legs, seasons.entries);
    GLO::NROINTERNO = seasons.boat;
    GLO::NOMBRE = "Diez temporadas";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    ui::startProcedure(QStringLiteral("BrowseViajesCab"), &area);
    // Subwindows are listed in order of creation, so the last is the one just opened. The cast is
    // unchecked and holds only for a procedure that opens a list window.
    auto* w = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
    w->repaint();
    QPushButton* all = button(w, QStringLiteral("Todas"));
    QPushButton* lastYear = button(w, QStringLiteral("Ultimo año"));
    const auto total = [&] { return w->findChild<QLineEdit*>(QStringLiteral("total"))->text(); };

    std::printf("\nBrowseViajesCab, painted (best of %d)\n", kRuns);
    // Each run first leaves "Todas" for the last year, so that the timed click has a change of
    // period to carry out. The last run ends on "Todas", which the two moves below start from.
    const double first = best([&] { lastYear->click(); }, [&] {
        all->click();
        w->repaint();
    });
    report("\"Todas\": first screen of the four lists, counted", first, total());
    // Nothing is put back between runs: each moves one line on from where the one before stopped.
    const double down = best([] {}, [&] {
        w->list().lineDown();
        w->repaint();
    });
    report("moving to the next voyage", down, total());
    // From the last line, so that the runs have lines above to climb to.
    w->list().bottom();
    const double up = best([] {}, [&] {
        w->list().lineUp();
        w->repaint();
    });
    report("moving to the voyage before, at the end", up, total());

    for (QMdiSubWindow* s : area.subWindowList())
        s->widget()->close();
    QApplication::processEvents();

    ui::startProcedure(QStringLiteral("BrowseBitacora"), &area);
    auto* logbook = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
    logbook->repaint();
    QPushButton* whole = button(logbook, QStringLiteral("Completa"));
    QPushButton* ninety = button(logbook, QStringLiteral("Ultimos 90 días"));
    std::printf("\nBrowseBitacora, painted (best of %d)\n", kRuns);
    const double complete = best([&] { ninety->click(); }, [&] {
        whole->click();
        logbook->repaint();
    });
    report("\"Completa\": first screen of the boat's logbook", complete,
           QString::number(logbook->list().view().count()), "entries");
    // After the last report(), so that the worst mark and the slowest step are taken over all four
    // timings.
    bench::figure(marks.worst(), "slowest %.1f ms (%s)", slowest.milliseconds(), slowest.what());
    for (QMdiSubWindow* s : area.subWindowList())
        s->widget()->close();
    QApplication::processEvents();
    db::Store::instance().close();
    return 0;
}
