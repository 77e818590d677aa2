// The works browses over a long history: 50,000 works of the current boat over
// five years (a third of them on its engine, suppliers of many names) and 50,000
// of another boat. The first screen with the total over the whole period as the
// browse by object opens, after switching to its engine tab, and as the supplier
// browse lists a typed beginning of a name. Target: every one under 50 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "works/keln4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kWorks = 50000;
constexpr int kRuns = 5;
// build() deals these out by (i / 2) % 10, so the divisor has to change with the number of names.
// Of the beginnings typed in main(), "jos" begins two names in different case, "peña" and
// "electricidad" one each, and "zz" none.
const char* const kSuppliers[] = {"", "José Pérez", "JOSEFA SRL", "ABC", "ABC Marine", "Peña Náutica", "Astillero Sur",
                                  "Motores del Delta", "Velas Tigre", "Electricidad Naval"};

qint32 addBoat(const char* name)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    bench::mustHold(BARCOS.access().Insert());
    return qint32(BAR::CODIDENT.get());
}

qint32 addEngine(qint32 boat)
{
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::MARCA = "Volvo";
    bench::mustHold(MOTORES.access().Insert());
    return qint32(MOT::CODIDENTMOT.get());
}

// Hands back the current boat's id through `boat`. A kept store with exactly 2 * kWorks = 100,000
// works is used as it is, and the current boat taken as id 1, the boat inserted first here; any
// other count builds the whole set.
void build(qint32& boat)
{
    TRABAJOS.access().Open();
    if (TRABAJOS.access().Records() == 2 * kWorks) {
        boat = 1;
        return;
    }
    db::Transaction t;
    boat = addBoat("Alondra");
    const qint32 other = addBoat("Gaviota");
    const qint32 engine = addEngine(boat);
    const qint32 otherEngine = addEngine(other);
    // five years up to today: the browses open on this year's works
    const qint32 first = db::today() - 1826;
    // a work names its contractor by a name the suppliers have
    for (const char* const name : kSuppliers) {
        PROVEEDOR.clear();
        PRV::RAZSOC = name;
        (void)Access::PROVEEDOR.Insert();
    }
    for (int i = 0; i < 2 * kWorks; ++i) {
        // Even rows go to the current boat, odd ones to the other, and i / 2 is the row's place
        // within its boat. Rows 6 and 7 are both place 3, so they share a date and a supplier
        // ("ABC"), and each goes on its own boat's engine.
        const bool mine = i % 2 == 0;
        // The engine id is set on only one place in three, so without clearing it would carry over
        // to the rows that have none.
        TRABAJOS.clear();
        TRA::CODIDENT = mine ? boat : other;
        // Integer division spreads 50,000 places over 1,826 days, some 27 a day: place 0 falls on
        // the first day, place 49,999 on 91,298,174 / 50,000 = 1825 days later, which is
        // yesterday. The product is well within an int.
        TRA::FECHA = first + (i / 2) * 1826 / kWorks;
        TRA::DESCRIPCION = QStringLiteral("Trabajo %1").arg(i);
        TRA::PROVEEDOR = kSuppliers[(i / 2) % 10];
        TRA::PRECIO = db::Dec::fromUnits(1000 + i % 977, 2);
        if ((i / 2) % 3 == 0)
            TRA::CODIDENTMOT = mine ? engine : otherEngine;
        TRA::OBSERVACION = "Notas del trabajo";
        bench::mustHold(TRABAJOS.access().Insert());
    }
    bench::mustHold(t.commit());
}

ui::ListWindow* window(QMdiArea& area)
{
    return static_cast<ui::ListWindow*>(area.subWindowList().last()->widget());
}

double best(const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bench::bestOf(kRuns, prepare, step);
}

bench::Slowest slowest;
bench::Marks marks;

void report(const char* what, double ms, ui::ListWindow* w)
{
    slowest.add(what, ms);
    const QString total = w->findChild<QLineEdit*>(QStringLiteral("total"))->text();
    std::printf("%-62s %7.1f ms  (total %s, %d rows on show)%s\n", what, ms, qPrintable(total), w->list().rowCount(),
                marks.add(ms >= 50));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the works between runs.
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d works of the current boat over five years and %d of another...\n", kWorks, kWorks);
    qint32 boat = 0;
    build(boat);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alondra";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    // As a `prepare` it makes each run open a new window, and leaves the last run's open for
    // report(). subWindowList() returns a copy, so closing windows doesn't disturb the loop.
    const auto closeAll = [&] {
        for (QMdiSubWindow* s : area.subWindowList())
            s->widget()->close();
        QApplication::processEvents();
    };
    // the whole history: the period from its first day
    const auto typeFirstDay = [](ui::ListWindow* w, const QString& day) {
        QLineEdit* from = nullptr;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->toolTip().startsWith(QStringLiteral("Ingresar la fecha de inicio"))) {
                from = e;
                break;
            }
        from->setText(day);
        // setText() clears the modified flag and doesn't emit editingFinished, so both are
        // supplied by hand to pass for typing.
        from->setModified(true);
        emit from->editingFinished();
    };

    std::printf("\nfirst screen with its total, painted (best of %d)\n", kRuns);
    double ms = best(closeAll, [&] {
        ui::startProcedure(QStringLiteral("BrowseTrabajosxFecha"), &area);
        window(area)->repaint();
    });
    report("BrowseTrabajosxFecha opening (this year so far)", ms, window(area));
    ui::ListWindow* w = window(area);
    // In a store built today the earliest work is 1826 days back, so a period from 1830 days back
    // takes in all five years.
    const QString fiveYearsBack = db::dateOf(db::today() - 1830).toString(QStringLiteral("ddMMyyyy"));
    const QString lastMonth = db::dateOf(db::today() - 30).toString(QStringLiteral("ddMMyyyy"));
    // Back to a month first, so that each timed entry widens the period again. The last run leaves
    // five years, which the tab timing below goes on with.
    ms = best([&] { typeFirstDay(w, lastMonth); }, [&] {
        typeFirstDay(w, fiveYearsBack);
        w->repaint();
    });
    report("BrowseTrabajosxFecha, the period made five years", ms, w);
    ms = best([&] { w->list().setCurrentTab(0); }, [&] {
        w->list().setCurrentTab(1);
        w->repaint();
    });
    report("BrowseTrabajosxFecha, engine tab over five years", ms, w);
    closeAll();

    ui::startProcedure(QStringLiteral("BrowseTrabajosxProveedor"), &area);
    w = window(area);
    typeFirstDay(w, fiveYearsBack);
    auto* supplier = w->findChild<QLineEdit*>(QStringLiteral("supplier"));
    for (const char* typed : {"jos", "peña", "electricidad", "zz"}) {
        // Emptying the field before each run gives the timed entry a change of text to act on.
        ms = best([&] {
            supplier->setText(QString());
            supplier->setModified(true);
            emit supplier->editingFinished();
        }, [&] {
            supplier->setText(QString::fromUtf8(typed));
            supplier->setModified(true);
            emit supplier->editingFinished();
            w->repaint();
        });
        // Slowest keeps its own copy of the label, so this string may go at the end of each turn.
        const std::string what = std::string("BrowseTrabajosxProveedor, typed \"") + typed + "\" over five years";
        report(what.c_str(), ms, w);
    }
    bench::figure(marks.worst(), "slowest %.1f ms (%s)", slowest.milliseconds(), slowest.what());
    closeAll();
    db::Store::instance().close();
    return 0;
}
