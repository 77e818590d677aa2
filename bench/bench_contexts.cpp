// What the windows' record contexts cost an event: five windows of three
// procedures open in the frame (two voyages windows, two read-only voyages windows
// and the boat's sheet), each keeping its own state of the tables it has read;
// mouse moves over a button of the window in front, straight from the event loop
// as the user makes them, the buffers left by a window behind before each batch.
// Our application against Qt's own delivery of the same events.
// Target: ratio <= 1.1.

#include "figure.h"
#include "measure.h"
#include "stop_on_message.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kRuns = 9;
constexpr int kEvents = 20000;

// Qt's own delivery of the events, for the floor.
class BenchApplication : public ui::Application {
public:
    using ui::Application::Application;
    bool plain = false;
    bool notify(QObject* receiver, QEvent* event) override
    {
        return plain ? QApplication::notify(receiver, event) : ui::Application::notify(receiver, event);
    }
};

qint32 addBoat()
{
    BARCOS.clear();
    BAR::NOMBRE = "Albatros";
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "V";
    return BARCOS.access().Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

void addVoyages(qint32 boat)
{
    for (int i = 0; i < 20; ++i) {
        VIAJESCAB.clear();
        VCB::CODIDENT = boat;
        VCB::FECHA = db::today() - i * 7;
        VCB::DESCRIPCION = QStringLiteral("Travesía %1").arg(i);
        (void)VIAJESCAB.access().Insert();
    }
}

QPushButton* someButton(QWidget* w)
{
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    return buttons.isEmpty() ? nullptr : buttons.last();
}

// Delivers the events from an event loop of their own, as the program's loop does.
void deliver(QObject* receiver, int count)
{
    QEventLoop loop;
    for (int i = 0; i < count; ++i)
        QCoreApplication::postEvent(receiver, new QMouseEvent(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4),
                                                              Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    const qint32 boat = addBoat();
    addVoyages(boat);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Albatros";

    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    for (const char* procedure : {"BrowseViajesCab", "VerViajesCab", "MiBarco", "BrowseViajesCab", "VerViajesCab"})
        ui::startProcedure(QString::fromLatin1(procedure), &area);
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    if (windows.size() != 5) {
        std::printf("%d windows opened, not five\n", int(windows.size()));
        return 1;
    }
    QWidget* front = someButton(windows.last()->widget());
    QWidget* behind = someButton(windows.first()->widget());
    area.setActiveSubWindow(windows.last());
    if (!front || !behind)
        return 1;

    // before each batch an event reaches a window behind, whose records then fill
    // the buffers
    const bench::Sides sides = bench::alternate(
        kRuns, [&] { deliver(front, kEvents); }, [&] { deliver(front, kEvents); },
        [&](bool ours) {
            app.plain = false;
            deliver(behind, 1);
            app.plain = !ours;
        });
    app.plain = false;
    const double perEvent = sides.oursMedian() * 1000.0 / kEvents;
    const double floorPerEvent = sides.floorMedian() * 1000.0 / kEvents;
    std::printf("mouse moves over the window in front, five windows of three procedures open (medians of %d)\n",
                kRuns);
    std::printf("  with the record contexts   %7.3f us an event\n", perEvent);
    std::printf("  Qt's own delivery          %7.3f us an event\n", floorPerEvent);
    const double ratio = sides.ratio();
    std::printf("  ratio %.2f%s\n", ratio, bench::overTarget(ratio > 1.1));
    area.closeAllSubWindows();
    bench::figure(bench::overTarget(ratio > 1.1), "ratio %.2f (%.3f us an event against %.3f)", ratio, perEvent,
                  floorPerEvent);
    return 0;
}
