#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QWidget;

namespace ui {

class ProgressWindow;

// A long drawing of pages (a PDF of thousands of them, a print) followed page by
// page: the progress window shows the page being drawn and its "Cancelar", and the
// program answers meanwhile (a request to end it included). A drawing of a few
// pages, over before anyone could notice, shows nothing.
class PageProgress {
public:
    // Over a drawing of so many pages; the window shows over `over`.
    PageProgress(int pages, QWidget* over);
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    // Before the page (from 0): false once the user cancelled, or the program is
    // ending, and the drawing is to stop.
    bool next(int page);
    bool cancelled() const { return cancelled_; }

private:
    int pages_;
    QWidget* over_;
    QElapsedTimer clock_;
    qint64 answered_ = 0;   // when the window last answered, in the clock's milliseconds
    std::unique_ptr<ProgressWindow> window_;
    bool cancelled_ = false;
};

} // namespace ui
