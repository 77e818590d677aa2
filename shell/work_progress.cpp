#include "work_progress.h"

#include "platform/sys/termination.h"
#include "platform/ui/process.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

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
    if (cancelled_ || now < showAfter_ || (window_ && now - answered_ < kAnswersEvery))
        return !cancelled_;
    answered_ = now;
    if (!window_) {
        window_ = std::make_unique<ui::ProgressWindow>(QStringLiteral("Progreso..."));
        QObject::connect(window_.get(), &ui::ProgressWindow::cancelled, window_.get(), [this] { cancelled_ = true; });
        window_->bar()->setRange(0, 0);   // how long it takes is what is not known
        window_->percentText()->clear();
        window_->setUserText(text_);
        window_->adjustSize();
        window_->show();
    }
    QApplication::processEvents();
    if (sys::leaving())
        cancelled_ = true;
    return !cancelled_;
}

} // namespace shell
