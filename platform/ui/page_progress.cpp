/*
 * Asked before each page, next() opens a progress window on the first call of a long drawing, then
 * refreshes it and handles waiting events at intervals.
 */
#include "page_progress.h"

#include "process.h"
#include "window_placement.h"

#include "platform/sys/termination.h"

#include <QCoreApplication>

namespace ui {
namespace {

constexpr int kLongDrawing = 50;      // pages: fewer are drawn before anyone could notice
constexpr qint64 kAnswerEvery = 50;   // milliseconds between two looks at the window's events

} // namespace

PageProgress::PageProgress(int pages, QWidget* over) : pages_(pages), over_(over)
{
    clock_.start();
}

// Defined here because unique_ptr needs the complete ProgressWindow to delete it.
PageProgress::~PageProgress() = default;

bool PageProgress::next(int page)
{
    if (cancelled_ || pages_ < kLongDrawing)
        return !cancelled_;
    const qint64 now = clock_.elapsed();
    if (window_ && now - answered_ < kAnswerEvery)
        return true;
    answered_ = now;
    if (!window_) {
        window_ = std::make_unique<ProgressWindow>(QStringLiteral("Progreso..."));
        QObject::connect(window_.get(), &ProgressWindow::cancelled, window_.get(), [this] { cancelled_ = true; });
        window_->adjustSize();
        placeOver(window_.get(), over_);
        window_->show();
    }
    window_->setUserText(QStringLiteral("Hoja %1 de %2").arg(page + 1).arg(pages_));
    // Counts pages finished: page 50 of 200 gives 25, beside "Hoja 51 de 200".
    window_->setPercent(page * 100 / pages_);
    // A cancel reaches cancelled_ while this runs, so the flag is read only afterwards.
    QCoreApplication::processEvents();
    if (sys::leaving())
        cancelled_ = true;
    return !cancelled_;
}

} // namespace ui
