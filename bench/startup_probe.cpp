// Loaded into a program started by bench_startup (LD_PRELOAD), it tells the
// benchmark when the program's main window first painted and when, after that,
// the program first had nothing left to do (its first windows open and painted:
// usable), then ends the program. The times are of the monotonic clock the
// benchmark reads too.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long the loop must have waited, with nothing to do, for the program to count
// as usable: the frame's own clock ticks once a second.
constexpr long long kIdleNs = 50'000'000;

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            painted_ = true;
            std::printf("probe painted %lld\n", now());
            std::fflush(stdout);
            watchForIdle();
        }
        return false;
    }

private:
    // Usable: the last time the loop went to wait before a wait of kIdleNs or more,
    // so that what the start queued after its first paint (its first windows) is
    // open and painted. A loop about to wait may still find work queued at once.
    void watchForIdle()
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { waitingSince_ = now(); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (done_ || waitingSince_ == 0 || now() - waitingSince_ < kIdleNs)
                return;
            done_ = true;
            std::printf("probe usable %lld\n", waitingSince_);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        // Something to wake the loop when nothing else would.
        auto* tick = new QTimer(this);
        tick->start(int(kIdleNs / 1'000'000) * 2);
    }

    bool painted_ = false;
    bool done_ = false;
    long long waitingSince_ = 0;
};

void install()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
