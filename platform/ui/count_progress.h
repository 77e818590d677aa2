#pragma once

#include "platform/db/delete_plan.h"

#include <QElapsedTimer>

#include <memory>

namespace ui {

class ProgressWindow;

// A count of what a delete takes, followed on the screen: once it has taken longer
// than `showAfter` milliseconds its progress window shows how many records it has
// reached, with "Cancelar", and the program answers meanwhile; a count over before
// that shows nothing.
class CountWindow : public db::CountProgress {
public:
    explicit CountWindow(qint64 showAfter = 1000);
    ~CountWindow() override;

    bool reached(qint64 records) override;
    ProgressWindow* window() const { return window_.get(); }

private:
    qint64 showAfter_;
    QElapsedTimer clock_;
    qint64 answered_ = -1;   // when the window last answered, in the clock's milliseconds
    std::unique_ptr<ProgressWindow> window_;
    bool cancelled_ = false;
};

// Every count of what a delete takes is followed so from now on.
void showLongCounts();

} // namespace ui
