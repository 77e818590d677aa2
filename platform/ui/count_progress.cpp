/*
 * Runs a progress window from inside a count: a call of reached may open it, refresh its figure
 * and let waiting events run, and the result tells the count whether to go on. Once set, the
 * cancel flag is never cleared.
 */
#include "count_progress.h"

#include "process.h"

#include "platform/sys/termination.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace ui {
namespace {

constexpr qint64 kCountAnswersEvery = 50;   // milliseconds between two looks at the window's events

} // namespace

CountWindow::CountWindow(qint64 showAfter) : showAfter_(showAfter)
{
    clock_.start();
}

CountWindow::~CountWindow() = default;

bool CountWindow::reached(qint64 records)
{
    const qint64 now = clock_.elapsed();
    // With the window last answered at 1200 ms, a call at 1230 returns at once and one at 1250
    // goes on.
    if (cancelled_ || now < showAfter_ || (window_ && now - answered_ < kCountAnswersEvery))
        return !cancelled_;
    answered_ = now;
    if (!window_) {
        window_ = std::make_unique<ProgressWindow>(QStringLiteral("Progreso..."));
        QObject::connect(window_.get(), &ProgressWindow::cancelled, window_.get(), [this] { cancelled_ = true; });
        window_->bar()->setRange(0, 0);   // how many go is what is being counted
        window_->percentText()->clear();
        window_->adjustSize();
        window_->show();
    }
    window_->setUserText(QStringLiteral("Contando lo que se eliminará: %1 registros").arg(records));
    QApplication::processEvents();
    // Read after the events have run, since they may change it.
    if (sys::leaving())
        cancelled_ = true;
    return !cancelled_;
}

void showLongCounts()
{
    db::setCountProgress([] { return std::make_unique<CountWindow>(); });
}

} // namespace ui
