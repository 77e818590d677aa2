#pragma once

#include "copy_progress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <utility>

namespace ui {
class ProgressWindow;
}

namespace shell {

// Long work a window waits for (the account of a copy over a large logbook), followed
// on the screen: the wait cursor from the start, and once it has taken longer than
// `showAfter` milliseconds, a progress window that says what is going on, with
// "Cancelar", while the program goes on answering. Work over before that shows
// nothing but the cursor.
class WorkProgress {
public:
    explicit WorkProgress(QString text, qint64 showAfter = 1000);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // To be asked often as the work goes: false once the user stopped it.
    bool goOn();
    // The same, saying what the work does now and how far it has gone in percent (-1:
    // not known).
    bool goOn(const QString& text, int percent);
    // From here on the work is not to be stopped: "Cancelar" is no longer offered.
    void cannotBeStopped();
    bool cancelled() const { return cancelled_; }
    ui::ProgressWindow* window() const { return window_.get(); }

private:
    QString text_;
    int percent_ = -1;
    bool stoppable_ = true;
    qint64 showAfter_;
    QElapsedTimer clock_;
    qint64 answered_ = -1;   // when the window last answered, in the clock's milliseconds
    std::unique_ptr<ui::ProgressWindow> window_;
    std::pair<QString, int> shown_;   // the text and percent the window shows
    bool cancelled_ = false;
};

// A backup, a restore or a copy from another PC followed in `progress`: each step
// said as it comes, with the file and how far it has gone; "Cancelar" withdrawn
// once the files take their places.
CopyProgress followedIn(WorkProgress& progress);

} // namespace shell
