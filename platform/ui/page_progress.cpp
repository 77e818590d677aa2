#include "page_progress.h"

#include "process.h"
#include "window_placement.h"

#include "platform/sys/termination.h"

#include <QCoreApplication>

namespace ui {
namespace {

constexpr qint64 kNoticed = 300;      // milliseconds before the window shows
constexpr qint64 kAnswerEvery = 50;   // milliseconds between two looks at the window's events

} // namespace

PageProgress::PageProgress(int pages, QWidget* over) : pages_(pages), over_(over)
{
    clock_.start();
}

PageProgress::~PageProgress() = default;

bool PageProgress::next(int page)
{
    if (cancelled_)
        return false;
    const qint64 now = clock_.elapsed();
    if (now - answered_ < kAnswerEvery)
        return true;
    answered_ = now;
    if (!window_ && now >= kNoticed) {
        window_ = std::make_unique<ProgressWindow>(QStringLiteral("Progreso..."));
        QObject::connect(window_.get(), &ProgressWindow::cancelled, window_.get(), [this] { cancelled_ = true; });
        window_->adjustSize();
        placeOver(window_.get(), over_);
        window_->show();
    }
    if (window_) {
        window_->setUserText(QStringLiteral("Hoja %1 de %2").arg(page + 1).arg(pages_));
        window_->setPercent(pages_ > 0 ? page * 100 / pages_ : 0);
    }
    QCoreApplication::processEvents();
    if (sys::leaving())
        cancelled_ = true;
    return !cancelled_;
}

} // namespace ui
