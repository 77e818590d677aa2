/*
 * Follows long work from inside the work's own loop, without a thread: the window answers only as
 * often as goOn is called. Each call returns at once or brings the window up to date and handles
 * the waiting events. A stop, from the button or from the program ending, sets cancelled_, and
 * goOn answers false from then on.
 */
#include "work_progress.h"

#include "platform/sys/termination.h"
#include "platform/ui/process.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace shell {
namespace {

constexpr qint64 kAnswersEvery = 50;   // milliseconds between two looks at the window's events

} // namespace

WorkProgress::WorkProgress(QString text, qint64 showAfter) : text_(std::move(text)), showAfter_(showAfter)
{
    clock_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WorkProgress::~WorkProgress()
{
    QApplication::restoreOverrideCursor();
}

bool WorkProgress::goOn()
{
    const qint64 now = clock_.elapsed();
    // With the default 1000, a call at 400 ms shows nothing, one at 1000 opens the window, one at
    // 1030 returns early and one at 1060 handles events again.
    if (cancelled_ || now < showAfter_ || (window_ && now - answered_ < kAnswersEvery))
        return !cancelled_;
    answered_ = now;
    if (!window_) {
        window_ = std::make_unique<ui::ProgressWindow>(QStringLiteral("Progreso..."));
        window_->setPercentWords(QStringLiteral("%1% completado"));
        QObject::connect(window_.get(), &ui::ProgressWindow::cancelled, window_.get(), [this] {
            if (stoppable_)
                cancelled_ = true;
        });
        window_->cancelButton()->setEnabled(stoppable_);
        // -2 differs from -1 and from a real percentage, so the first pass fills the window even
        // when the text is empty.
        shown_ = {QString(), -2};
    }
    if (shown_ != std::make_pair(text_, percent_)) {
        shown_ = {text_, percent_};
        if (percent_ < 0) {
            window_->bar()->setRange(0, 0);   // how long it takes is what is not known
            window_->percentText()->clear();
        } else {
            window_->bar()->setRange(0, 100);
            window_->setPercent(percent_);
        }
        window_->setUserText(text_);
        // once shown, it grows to the longest text it has shown, never jumping back
        if (window_->isVisible())
            window_->resize(window_->size().expandedTo(window_->sizeHint()));
        else
            window_->adjustSize();
    }
    if (!window_->isVisible())
        window_->show();
    // A click on the button is delivered here, so cancelled_ may change before the return below.
    QApplication::processEvents();
    if (sys::leaving() && stoppable_)
        cancelled_ = true;
    return !cancelled_;
}

bool WorkProgress::goOn(const QString& text, int percent)
{
    text_ = text;
    percent_ = percent;
    return goOn();
}

void WorkProgress::cannotBeStopped()
{
    // Kept as well as disabling the button: the window may open later, and a closing program must
    // not stop the work either.
    stoppable_ = false;
    if (window_)
        window_->cancelButton()->setEnabled(false);
}

CopyProgress followedIn(WorkProgress& progress)
{
    return [&progress](const CopyStep& step) {
        // Withdrawn before goOn handles events, so a click waiting there cannot stop the placing.
        // `progress` is held by reference and must outlive the returned function.
        if (step.stage == CopyStage::Placing)
            progress.cannotBeStopped();
        return progress.goOn(progressText(step), progressPercent(step));
    };
}

} // namespace shell
