// The plan list of a boat with 5,000 plan rows (a fifth hull tasks, the rest on its
// engines, legs, secondary engines, accessories and parts, half overdue by date):
// the first screen as the window opens, the overdue marking of the whole plan
// included, and after switching to each tab. Target: every one under 50 ms, but
// the opening after a long time away, when half the plan is marked at once.

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QElapsedTimer>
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
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = "Alondra";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL = db::Dec(1500);
    Access::BARCOS.Insert();
    const qint32 boat = qint32(BAR::CODIDENT.get());
    for (int i = 1; i <= kTasks; ++i) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QStringLiteral("Tarea %1").arg((i * 7919) % kTasks, 4, 10, QLatin1Char('0'));
        Access::TAREMANT.Insert();
    }
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    Access::MOTORES.Insert();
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
        Access::PROGMANT.Insert();
    }
    t.commit();
    return boat;
}

double best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    double out = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        out = qMin(out, double(timer.nsecsElapsed()) / 1e6);
    }
    return out;
}

void report(const char* what, double ms)
{
    std::printf("%-50s %7.1f ms%s\n", what, ms, ms < 50 ? "" : "  OVER TARGET");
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
            Access::PROGMANT.Update();
        }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    const double away = best([&] { close(); unmark(0); }, open);
    std::printf("%-50s %7.1f ms  (no target: %s)\n", "opening after long away, half the plan marked", away,
                "its rows written in one transaction");
    ui::ListWindow* w = window();
    const char* const tabs[] = {nullptr, "Del motor", "De la pata", "De motores secundarios", "De accesorios",
                                "De partes", "Tareas que no se realizan más"};
    for (int i = 1; i <= 6; ++i)
        report(tabs[i], best([&] { w->list().setCurrentTab(0); }, [&] {
                   w->list().setCurrentTab(i);
                   w->repaint();
               }));
    close();
    db::Store::instance().close();
    return 0;
}
