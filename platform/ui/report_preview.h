#pragma once

#include "report_document.h"

#include <QAbstractScrollArea>
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace ui {

// The pages of a report one under the other on a grey desk, each drawn only while
// it is in sight: a report of thousands of pages shows its first page as soon as
// it is laid out, and the view holds no more than the pages it shows.
class PageView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // How the zoom follows the window: a page as wide as the view, a page seen
    // whole, or as the user set it.
    enum class Fit { Width, Page, None };

    explicit PageView(const ReportDocument& document, QWidget* parent = nullptr);

    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // 1 is the paper's own size on the screen.
    qreal zoom() const { return zoom_; }
    // Zooms in (a factor above 1) or out; the view then keeps that zoom.
    void zoomBy(qreal factor);

    // The current page, from 0: the page at the top of the view, or the one last
    // gone to when the view cannot bring it to the top (the last pages, with
    // several in sight). Going to a page makes it the current one; scrolling makes
    // the page then at the top the current one.
    int currentPage() const;
    // Scrolls to the top of the page, which becomes the current one.
    void showPage(int page);
    // More pages were laid out: the scroll bars reach them.
    void pagesGrew();
    // The pages drawn since the view opened (one drawn again counts again).
    int pagesDrawn() const { return drawn_; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qreal pixelsPerMillimetre() const;
    QSizeF pageSize() const;        // on the screen
    qreal pageStep() const;         // from one page's top to the next's
    void setZoom(qreal zoom);
    void fitZoom();
    void updateScrollBars();
    // The page whose sheet (or the gap above it) is at the top of the view.
    int pageAtTop() const;
    void setCurrentPage(int page);
    // Scrolls to a place of the pages without taking the page then at the top for
    // the current one.
    void scrollTo(int value);
    const Page& page(int index);

    const ReportDocument& document_;
    Fit fit_ = Fit::Width;
    qreal zoom_ = 1;
    int current_ = 0;
    bool steering_ = false;   // the view scrolls itself: the current page stays
    int drawn_ = 0;
    // the pages last drawn, unpacked: a view scrolled a little draws them again
    QList<std::pair<int, Page>> unpacked_;
};

// The print preview: the page view with its tool bar (fit, zoom, go to a page,
// print), to which the caller adds its own commands.
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument& document, QWidget* parent = nullptr);

    PageView* view() const { return view_; }
    QToolBar* toolBar() const { return bar_; }
    // "Imprimir": the caller connects what printing does.
    QAction* printAction() const { return print_; }
    // A command after the preview's own, chosen also by its keys (its tip names
    // them): the tool bar takes no focus, and the keys are how a user without a
    // mouse reaches every command.
    QAction* addCommand(const QString& text, const QKeySequence& keys, const QString& toolTip = QString());
    // While the pages are still being laid out, printing and the commands wait for
    // the last page.
    void setLayingOut(bool on);
    // Takes in the pages laid out since the last call: the count, the scroll bars.
    void pagesGrew();

private:
    void showCurrentPage(int page);
    // Goes to a page from the tool bar or the page box: the box then names it,
    // whatever was typed in it.
    void goToPage(int page);
    // First and previous only past the first page, next and last only before the last.
    void enableMoves();

    const ReportDocument& document_;
    PageView* view_;
    QToolBar* bar_;
    QAction* print_;
    QAction* fitWidth_;
    QAction* fitPage_;
    QAction* first_;
    QAction* previous_;
    QAction* next_;
    QAction* last_;
    QLineEdit* pageNumber_;
    QLabel* pageCount_;
    QList<QAction*> commands_;
    int pagesShown_ = 0;
    bool commandsBegun_ = false;
};

} // namespace ui
