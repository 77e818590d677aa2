// Loaded into a program started by bench_startup (LD_PRELOAD), it tells the
// benchmark when the program's main window first painted and when, after that,
// the program first had nothing left to do (its first windows open and painted:
// usable), then ends the program. The times are of the monotonic clock the
// benchmark reads too.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            painted_ = true;
            std::printf("probe painted %lld\n", now());
            std::fflush(stdout);
            // Once the loop runs dry, whatever the start opened has been shown.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (idle_)
                    return;
                idle_ = true;
                std::printf("probe usable %lld\n", now());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool painted_ = false;
    bool idle_ = false;
};

void install()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
