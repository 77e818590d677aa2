// The plan list of a boat with 5,000 plan rows (a fifth hull tasks, the rest on its
// engines, legs, secondary engines, accessories and parts, half overdue by date):
// the first screen as the window opens, the overdue marking of the whole plan
// included, and after switching to each tab. Target: every one under 50 ms, but
// the opening after a long time away, when half the plan is marked at once.
// Then the same plan with two labour steps and a spare on every row: the summary
// and the detailed listing laid out and written to a PDF. Target: under 2 s each,
// with processor time at most half of it.

#include "figure.h"
#include "testsupport/version_now.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "platform/sys/process_memory.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 5000;
constexpr int kTasks = 300;
constexpr int kRuns = 5;

qint32 build()
{
    BARCOS.access().Open();   // the database open, so that one transaction holds every row
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = "Alondra";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL = db::Dec(1500);
    bench::mustHold(Access::BARCOS.Insert());
    const qint32 boat = qint32(BAR::CODIDENT.get());
    for (int i = 1; i <= kTasks; ++i) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QStringLiteral("Tarea %1").arg((i * 7919) % kTasks, 4, 10, QLatin1Char('0'));
        bench::mustHold(Access::TAREMANT.Insert());
    }
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    bench::mustHold(Access::MOTORES.Insert());
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    const qint32 today = db::today();
    for (int i = 0; i < kRows; ++i) {
        PROGMANT.clear();
        PRO::CODIDENT = boat;
        PRO::CODIDENTTAM = 1 + i % kTasks;
        switch (i % 5) {   // a fifth on the hull
        case 1: PRO::CODIDENTMOT = engine; break;
        case 2: PRO::CODIDENTPAT = 1 + i % 7; break;
        case 3: PRO::CODIDENTSEC = 1 + i % 3; break;
        case 4: PRO::CODIDENTPAR = 1 + i % 11; break;
        default: break;
        }
        PRO::MENSUAL = "X";
        PRO::PORHSUSO = 100;
        PRO::PROXHSUSO = 1400 + i % 200;
        PRO::ULTFECHA = today - i % 400;
        PRO::PROXFECHA = today - 200 + i % 400;
        PRO::ESTADO = i % 97 == 0 ? "F" : "";
        bench::mustHold(Access::PROGMANT.Insert());
    }
    bench::mustHold(t.commit());
    return boat;
}

bench::Cost best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bench::bestCostOf(kRuns, prepare, step);
}

bench::Slowest slowestScreen;
bench::Marks marks;

void report(const char* what, const bench::Cost& cost)
{
    slowestScreen.add(what, cost.wall);
    std::printf("%-50s %s%s\n", what, bench::text(cost).c_str(), marks.add(cost.wall >= 50));
}

// Takes the mark off the overdue rows due since `from` (every one: 0), so that the
// list finds them to mark again as it opens: a day after (the rows due yesterday)
// or after a long time away (half the plan).
void unmark(qint32 from)
{
    db::Transaction t;
    Access::PROGMANT.SetRecordOrder();
    while (Access::PROGMANT.TryNext() == sys::Benign)
        if (PRO::ESTADO == "X" && PRO::PROXFECHA.get() >= from) {
            PRO::ESTADO = "";
            bench::mustHold(Access::PROGMANT.Update(test::versionNow(Access::PROGMANT)));
        }
    bench::mustHold(t.commit());
}

// Keeps the listing a report would preview, so that it can be written out.
class KeepingPort final : public ui::PrintPort {
public:
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override { kept = document; }
    void print(const ui::ReportDocument& document) override { kept = document; }
    bool setupPrinter(QPrinter&) override { return true; }
    ui::ReportDocument kept;
};

void addStepsAndSpares(qint32 boat)
{
    db::Transaction t;
    PROGMANT.clear();
    PRO::CODIDENT = boat;
    Access::PROGMANT.SetKeyFrom(PRO::PORBARCOHECHO);
    QList<qint32> rows;
    while (Access::PROGMANT.TryNext() == sys::Benign && PRO::CODIDENT.get() == boat)
        rows << qint32(PRO::CODINTMANTE.get());
    for (const qint32 row : rows)
        for (int i = 1; i <= 3; ++i) {
            PROGMADE.clear();
            DPM::CODINTMANTE = row;
            DPM::NROSECTAR = i;
            if (i < 3)
                DPM::DESCRITARE = QStringLiteral("Paso %1 de la tarea").arg(i);
            else
                DPM::DESCRIPAR = QStringLiteral("Repuesto de la tarea");
            bench::mustHold(Access::PROGMADE.Insert());
        }
    bench::mustHold(t.commit());
}

} // namespace

int main(int argc, char** argv)
{
    sys::keepLargeBuffers();   // as the program starts: its PDFs are written so
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    std::printf("building %d plan rows of one boat...\n", kRows);
    const qint32 boat = build();
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alondra";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    const auto window = [&] { return static_cast<ui::ListWindow*>(area.subWindowList().last()->widget()); };
    const auto open = [&] {
        ui::startProcedure(QStringLiteral("BrowseTareaMante"), &area);
        window()->repaint();
    };
    const auto close = [&] {
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    std::printf("\nthe first screen of BrowseTareaMante, painted (best of %d)\n", kRuns);
    report("opening, the marks up to date", best(close, open));
    report("opening a day later, the rows due yesterday marked", best([&] {
               close();
               unmark(db::today() - 1);
           }, open));
    const bench::Cost away = best([&] { close(); unmark(0); }, open);
    std::printf("%-50s %s  (no target: %s)\n", "opening after long away, half the plan marked",
                bench::text(away).c_str(), "its rows written in one transaction");
    ui::ListWindow* w = window();
    const char* const tabs[] = {nullptr, "Del motor", "De la pata", "De motores secundarios", "De accesorios",
                                "De partes", "Tareas que no se realizan más"};
    for (int i = 1; i <= 6; ++i)
        report(tabs[i], best([&] { w->list().setCurrentTab(0); }, [&] {
                   w->list().setCurrentTab(i);
                   w->repaint();
               }));
    close();

    std::printf("\nthe listings of the plan, each row with two steps and a spare, laid out and written to a PDF\n");
    addStepsAndSpares(boat);
    KeepingPort port;
    ui::setPrintPort(&port);
    const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
    QList<double> listings;
    for (const char* listing : {"PrintProgMante", "PrintProgManteDeta"}) {
        int pages = 0;
        const bench::Cost cost = bench::bestCostOf(3, [] {}, [&] {
            ui::callProcedure(QString::fromLatin1(listing));
            if (!ui::writePdf(port.kept, pdf))
                std::fprintf(stderr, "%s: the PDF was not written\n", listing);
            pages = port.kept.pageCount();
        });
        std::printf("%-50s %s  (%d pages)%s\n", listing, bench::text(cost).c_str(), pages,
                    marks.add(bench::verdict(cost, 2000)));
        listings << cost.wall;
    }
    bench::figure(marks.worst(), "slowest screen %.1f ms (%s); listings %.0f and %.0f ms", slowestScreen.milliseconds(),
                  slowestScreen.what(), listings.value(0), listings.value(1));
    ui::setPrintPort(nullptr);
    db::Store::instance().close();
    return 0;
}
