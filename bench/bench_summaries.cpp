// The voyage summaries window over a boat with ten seasons of voyages: the period
// widened to every voyage (2,000), its list and totals computed again, every
// voyage's crew, legs and expenses read once. Target: under 1 s, with processor
// time at most half of it.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"
#include "ten_seasons.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

// Types a date into an entry of the window and leaves it, as the user does.
void typeDate(QLineEdit* entry, qint32 day)
{
    entry->setText(ui::Picture(QStringLiteral("@d06")).formatDate(day));
    entry->setModified(true);
    emit entry->editingFinished();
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
    std::printf("%d voyages, %d legs\n", seasons.voyages, seasons.legs);
    GLO::NROINTERNO = seasons.boat;
    GLO::NOMBRE = "Diez temporadas";
    GLO::UNIDISTAN = "kms.";
    GLO::UNIVELOC = "km/h";
    GLO::UNIVOL = "lts";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    ui::startProcedure(QStringLiteral("BrowseResuTravesias"), &area);
    auto* w = static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
    w->repaint();
    auto* from = w->findChild<QLineEdit*>(QStringLiteral("from"));
    const auto shown = [&](const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };

    std::printf("\nBrowseResuTravesias, painted (best of %d)\n", kRuns);
    const bench::Cost all = bench::bestCostOf(kRuns, [&] { typeDate(from, seasons.lastDay); }, [&] {
        typeDate(from, seasons.firstDay);
        w->repaint();
    });
    std::printf("%-52s %s  (%s voyages, %s %s, cost %s)%s\n", "every voyage: list and totals computed again",
                bench::text(all).c_str(), qPrintable(shown("voyages").trimmed()),
                qPrintable(shown("distance").trimmed()), "kms.", qPrintable(shown("cost").trimmed()),
                bench::verdict(all, 1000));
    bench::figure(bench::verdict(all, 1000), "%.1f ms (processor %.1f ms)", all.wall, all.processor);

    for (QMdiSubWindow* s : area.subWindowList())
        s->widget()->close();
    QApplication::processEvents();
    db::Store::instance().close();
    return 0;
}
