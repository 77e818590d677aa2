#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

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
    bool cancelled() const { return cancelled_; }
    ui::ProgressWindow* window() const { return window_.get(); }

private:
    QString text_;
    qint64 showAfter_;
    QElapsedTimer clock_;
    qint64 answered_ = -1;   // when the window last answered, in the clock's milliseconds
    std::unique_ptr<ui::ProgressWindow> window_;
    bool cancelled_ = false;
};

} // namespace shell
