#pragma once

#include "window.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

// A form that enters new records one after another: it opens again at once after
// every record saved, until one is cancelled. A series runs once at a time: a
// second start (from a menu, a panel or a list's button) only brings its open form
// forward. Its forms are called modally, also when the series starts from the
// menu, so that the pick lists they call share their buffers with no other window.
class FormSeries {
public:
    explicit FormSeries(const QString& form) : form_(form) {}

    // The form of the series as it is made, to be brought forward by a second start.
    void formOpened(Window* form) { open_ = form; }

    // Runs the series as its procedure: `mayStart` says whether it can (and why not).
    // GLOBALRESPONSE is completed when at least one record was saved. A procedure
    // called for a selection runs its own series, nested.
    void run(const std::function<bool()>& mayStart);

private:
    QString form_;
    QPointer<Window> open_;
    bool running_ = false;
};

} // namespace ui
