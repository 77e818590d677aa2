/*
 * Shows a laid-out report in a scrolling view of pages, inside a dialog with a tool bar for
 * fitting, zooming, moving between pages and printing. The view owns the zoom and the current page
 * and reports changes of them by signals, from which the dialog refreshes its page box and
 * buttons. Both classes keep a reference to the caller's document, which must outlive them; pages
 * may be appended to it while they are open, followed by a call to pagesGrew. Painting unpacks
 * just the pages in sight and keeps a few for the next paint.
 */
#include "report_preview.h"

#include "report_renderer.h"
#include "whole_numbers.h"

#include "platform/sys/message_port.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>


namespace ui {
namespace {

constexpr int kGap = 12;                 // pixels around and between the pages
// Zooming out multiplies by 1 / 1.25 = 0.8, so one step in and one step out cancel unless a limit
// was hit.
constexpr qreal kZoomStep = 1.25;
constexpr qreal kLeastZoom = 0.1;
constexpr qreal kMostZoom = 8;
constexpr qsizetype kPagesKept = 4;      // unpacked pages kept for the next paint
const QColor kDesk(128, 128, 128);

// The icons of Qt's own preview, from the desktop's theme where it has them.
QIcon previewIcon(const char* name)
{
    const QString file = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png");
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    icon.addFile(file.arg(QLatin1String(name)).arg(24), QSize(24, 24));
    icon.addFile(file.arg(QLatin1String(name)).arg(32), QSize(32, 32));
    return icon;
}

// Every command of the tool bar is chosen by its keys too (the bar takes no focus),
// and its tip says which.
void withKeys(QAction* action, const QKeySequence& keys, const QString& tip)
{
    action->setShortcut(keys);
    action->setToolTip(keys.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
}

} // namespace

PageView::PageView(const ReportDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document)
{
    setObjectName(QStringLiteral("pages"));
    // always there, so that fitting the width does not make it come and go
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before a paint, so paintEvent has to fill the whole exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the mode is set here; the zoom itself is worked out by fitZoom when the first resize
    // event arrives.
    fit_ = document.zoom == ReportDocument::Zoom::PageWidth ? Fit::Width : Fit::Page;
}

qreal PageView::pixelsPerMillimetre() const
{
    // The paper's size is in millimetres and the screen's resolution in dots per inch: at 96 dpi
    // and zoom 1 this is 96 / 25.4, about 3.78 pixels.
    return zoom_ * logicalDpiX() / 25.4;
}

QSizeF PageView::pageSize() const
{
    return document_.paperSize() * pixelsPerMillimetre();
}

qreal PageView::pageStep() const
{
    // The gap is part of the step, so the result stays above zero even for an empty paper size,
    // and setZoom and pageAtTop can divide by it.
    return pageSize().height() + kGap;
}

void PageView::setFit(Fit fit)
{
    fit_ = fit;
    fitZoom();
}

void PageView::zoomBy(qreal factor)
{
    // Set before setZoom, whose zoomChanged signal makes the dialog read fit() to update its two
    // fit buttons. It also stops later resizes from changing the user's zoom.
    fit_ = Fit::None;
    setZoom(qBound(kLeastZoom, zoom_ * factor, kMostZoom));
}

void PageView::fitZoom()
{
    // The paper in pixels at zoom 1, so that dividing the free space by it gives the zoom
    // directly. A 210 mm wide paper at 96 dpi is about 794 pixels; in a view 1000 pixels wide, 976
    // remain between the gaps and the zoom is about 1.23.
    const QSizeF paper = document_.paperSize() * (logicalDpiX() / 25.4);
    if (fit_ == Fit::None || paper.isEmpty())
        return;
    const qreal across = (viewport()->width() - 2 * kGap) / paper.width();
    const qreal down = (viewport()->height() - 2 * kGap) / paper.height();
    setZoom(qBound(kLeastZoom, fit_ == Fit::Width ? across : qMin(across, down), kMostZoom));
}

// Changes the zoom keeping the current page at the top of the view, as far into
// it as before: zooming out shows the pages after it, zooming in the same page
// larger.
void PageView::setZoom(qreal zoom)
{
    const qreal before = pageStep();
    // How far the view has scrolled past the current page's top, as a share of a page step. With a
    // step of 1012, page 2 current and the bar at 2530, it is (2530 - 2024) / 1012 = 0.5; if the
    // new step is 512, the view goes to 2.5 * 512 = 1280. It is 0 when the current page starts
    // below the top, as the last pages can.
    const qreal into = qMax(0.0, verticalScrollBar()->value() - current_ * before) / before;
    zoom_ = zoom;
    // The ranges must follow the new zoom before scrollTo, or the bar would clamp the new position
    // to the old range.
    updateScrollBars();
    scrollTo(qRound((current_ + into) * pageStep()));
    viewport()->update();
    // Emitted even when the zoom is unchanged: clicking a fit button that is already checked
    // unchecks it, and this signal is what makes the dialog check it again.
    emit zoomChanged(zoom_);
}

void PageView::updateScrollBars()
{
    const QSizeF page = pageSize();
    // One gap above each page and one more below the last: three pages 1000 pixels high need 3 *
    // 1012 + 12 = 3048.
    const qreal height = document_.pageCount() * pageStep() + kGap;
    const qreal width = page.width() + 2 * kGap;
    // what a fitted page exceeds the view by in the last fraction of a pixel is no
    // reason for a scroll bar; a range that moves the view is no scroll of the user's
    const bool wasSteering = steering_;
    // Setting a range can move a bar's value, which calls scrollContentsBy at once. The flag is
    // restored afterwards, not cleared, so a call made within another steering step does not end
    // that step early.
    steering_ = true;
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, qMax(0, qRound(height) - viewport()->height()));
    down->setPageStep(viewport()->height());
    down->setSingleStep(qMax(1, viewport()->height() / 20));
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, qMax(0, qRound(width) - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(qMax(1, viewport()->width() / 20));
    steering_ = wasSteering;
}

int PageView::currentPage() const
{
    return current_;
}

int PageView::pageAtTop() const
{
    if (document_.pageCount() == 0)
        return 0;
    // a page shown from its top is scrolled to within half a pixel of it
    const qreal top = verticalScrollBar()->value() + 0.5;
    return qBound(0, int(top / pageStep()), document_.pageCount() - 1);
}

void PageView::setCurrentPage(int page)
{
    if (page != current_) {
        // Stored before the signal goes out, because the dialog's slot reads currentPage() to
        // enable its buttons.
        current_ = page;
        emit currentPageChanged(page);
    }
}

void PageView::scrollTo(int value)
{
    const bool wasSteering = steering_;
    steering_ = true;
    verticalScrollBar()->setValue(value);
    steering_ = wasSteering;
}

void PageView::showPage(int page)
{
    // Callers may pass -1 or a number past the end and rely on this clamp; with no pages the
    // result is 0.
    page = qBound(0, page, qMax(0, document_.pageCount() - 1));
    scrollTo(qRound(page * pageStep()));
    viewport()->update();
    // The page is made current explicitly, since the scroll just done was steered and the bar may
    // have stopped short of the page's top.
    setCurrentPage(page);
}

// Looks the page up among those last used, the latest first, and unpacks it only if it is not
// there. The index must be one of the document's pages. The reference holds until the next call,
// which may move or drop entries. Pages are found by number alone, so a page already laid out must
// not change while the view is open.
const Page& PageView::page(int index)
{
    for (qsizetype i = 0; i < unpacked_.size(); ++i)
        if (unpacked_[i].first == index) {
            // Moved to the front so that the pages dropped from the back are the ones unused for
            // longest.
            unpacked_.move(i, 0);
            return unpacked_.first().second;
        }
    unpacked_.prepend({index, document_.pages.at(index)});
    while (unpacked_.size() > kPagesKept)
        unpacked_.removeLast();
    return unpacked_.first().second;
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kDesk);
    const int count = document_.pageCount();
    if (count == 0)
        return;
    const QSizeF size = pageSize();
    const qreal step = pageStep();
    // A page that fits is centred; a wider one starts at the gap and moves with the horizontal
    // bar.
    const qreal left = size.width() + 2 * kGap <= viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                                       : kGap - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    // Page items are drawn at 720 units to the inch; at 96 dpi and zoom 1 the scale is 96 / 720,
    // about 0.133.
    const qreal scale = pixelsPerMillimetre() / kUnitsPerMillimetre;
    // Starts at the first page that can reach into the view instead of walking from page 0. With a
    // step of 1012 and the bar at 2036, (2036 - 12) / 1012 = 2, whose sheet begins exactly at the
    // top edge. Above the first sheet the quotient is not positive and page 0 is taken.
    for (int i = qMax(0, int((top - kGap) / step)); i < count; ++i) {
        const QRectF sheet(left, kGap + i * step - top, size.width(), size.height());
        if (sheet.top() > viewport()->height())
            break;
        // Checked before page(i), so a sheet outside the exposed area costs no unpacking.
        if (!sheet.intersects(event->rect()))
            continue;
        painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // Keeps items that reach past the paper's edge off the desk and the neighbouring pages.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        drawPageItems(painter, page(i));
        painter.restore();
        ++drawn_;
    }
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Needed even though fitZoom updates the bars too: with a zoom set by the user, fitZoom
    // returns without doing anything.
    updateScrollBars();
    fitZoom();
}

void PageView::scrollContentsBy(int, int dy)
{
    // Repaints the whole viewport in place of shifting its pixels; paintEvent reads the bars' new
    // values.
    viewport()->update();
    // scrolled up or down by the user: the page now at the top is the current one
    if (!steering_ && dy != 0)
        setCurrentPage(pageAtTop());
}

void PageView::pagesGrew()
{
    // The zoom and the current page stay as they are: new pages only extend the range downwards.
    updateScrollBars();
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One event is one zoom step, however far the wheel turned; a purely sideways turn is
        // accepted without zooming.
        const int turn = event->angleDelta().y();
        if (turn != 0)
            zoomBy(turn > 0 ? kZoomStep : 1 / kZoomStep);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        // An empty document gives -1 here, which showPage brings back to 0.
        showPage(document_.pageCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

ReportPreview::ReportPreview(const ReportDocument& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    setObjectName(QStringLiteral("VistaPrevia"));
    const QString title = document.title.trimmed();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Vista previa") : title);
    view_ = new PageView(document, this);
    bar_ = new QToolBar(this);
    bar_->setIconSize(QSize(24, 24));

    const auto add = [this](const char* icon, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = bar_->addAction(previewIcon(icon), text);
        withKeys(action, keys, text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    fitWidth_ = add("zoom-fit-width", QStringLiteral("Ajustar al ancho"), QKeySequence(Qt::CTRL | Qt::Key_2),
                    [this] { view_->setFit(PageView::Fit::Width); });
    fitPage_ = add("zoom-fit-page", QStringLiteral("Página entera"), QKeySequence(Qt::CTRL | Qt::Key_0),
                   [this] { view_->setFit(PageView::Fit::Page); });
    fitWidth_->setCheckable(true);
    fitPage_->setCheckable(true);
    bar_->addSeparator();
    add("zoom-out", QStringLiteral("Alejar"), QKeySequence::ZoomOut, [this] { view_->zoomBy(1 / kZoomStep); });
    add("zoom-in", QStringLiteral("Acercar"), QKeySequence::ZoomIn, [this] { view_->zoomBy(kZoomStep); });
    bar_->addSeparator();
    first_ = add("go-first", QStringLiteral("Primera hoja"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(0); });
    previous_ = add("go-previous", QStringLiteral("Hoja anterior"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                    [this] { goToPage(view_->currentPage() - 1); });
    pageNumber_ = new QLineEdit(this);
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setAlignment(Qt::AlignRight);
    pageNumber_->setMaximumWidth(pageNumber_->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
    pageNumber_->setToolTip(QStringLiteral("Hoja a mostrar"));
    connect(pageNumber_, &QLineEdit::returnPressed, this, [this] {
        // a number beyond the pages goes to the last one
        QString why;
        // The box counts from 1 and the view from 0. Typing 0 asks for page -1, which showPage
        // clamps to the first page, just as it clamps a number that is too large.
        if (const std::optional<qint64> page = typedWholeNumber(pageNumber_->text(), QStringLiteral("@n9"), &why))
            goToPage(int(*page) - 1);
        else
            sys::notify(why, QStringLiteral("Número inválido"));
    });
    bar_->addWidget(pageNumber_);
    pagesShown_ = document.pageCount();
    pageCount_ = new QLabel(QStringLiteral(" de %1 ").arg(pagesShown_), this);
    bar_->addWidget(pageCount_);
    next_ = add("go-next", QStringLiteral("Hoja siguiente"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                [this] { goToPage(view_->currentPage() + 1); });
    last_ = add("go-last", QStringLiteral("Última hoja"), QKeySequence(Qt::CTRL | Qt::Key_End),
                [this] { goToPage(document_.pageCount() - 1); });
    bar_->addSeparator();
    print_ = bar_->addAction(previewIcon("printer"), QStringLiteral("Imprimir"));
    withKeys(print_, QKeySequence::Print, QStringLiteral("Imprime las hojas"));

    const auto showFit = [this] {
        fitWidth_->setChecked(view_->fit() == PageView::Fit::Width);
        fitPage_->setChecked(view_->fit() == PageView::Fit::Page);
    };
    // Connected once the actions exist, then called by hand below, because the view's starting
    // state sends no signal. showCurrentPage also needs the page box and all four move buttons
    // created before it runs.
    connect(view_, &PageView::zoomChanged, this, showFit);
    connect(view_, &PageView::currentPageChanged, this, &ReportPreview::showCurrentPage);
    showFit();
    showCurrentPage(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(view_, 1);
    view_->setFocus();
}

QAction* ReportPreview::addCommand(const QString& text, const QKeySequence& keys, const QString& toolTip)
{
    // The separator waits for the first added command, so a preview without any has no stray one
    // at the end of its bar.
    if (!commandsBegun_) {
        bar_->addSeparator();
        commandsBegun_ = true;
    }
    QAction* action = bar_->addAction(text);
    withKeys(action, keys, toolTip.isEmpty() ? text : toolTip);
    commands_.append(action);
    return action;
}

void ReportPreview::setLayingOut(bool on)
{
    print_->setEnabled(!on);
    // Only commands already added are switched, so add them before laying out begins.
    for (QAction* command : std::as_const(commands_))
        command->setEnabled(!on);
    // Takes in the pages that came since the last call, so the final count is shown when laying
    // out ends.
    pagesGrew();
}

void ReportPreview::pagesGrew()
{
    const int count = document_.pageCount();
    // Cheap to call often: nothing is redrawn while the count stands still.
    if (count == pagesShown_)
        return;
    pagesShown_ = count;
    pageCount_->setText(QStringLiteral(" de %1 ").arg(count));
    view_->pagesGrew();
    enableMoves();
}

void ReportPreview::goToPage(int page)
{
    view_->showPage(page);
    // showPage may have signalled already, but showCurrentPage leaves a box being edited alone,
    // and no signal comes when the page stays the same. Setting the text also clears the box's
    // modified mark, so later scrolling updates it again.
    pageNumber_->setText(QString::number(document_.pageCount() == 0 ? 0 : view_->currentPage() + 1));
}

// The box names the current page wherever the focus is, except while a page
// number is being typed into it.
void ReportPreview::showCurrentPage(int page)
{
    if (!(pageNumber_->hasFocus() && pageNumber_->isModified()))
        pageNumber_->setText(QString::number(document_.pageCount() == 0 ? 0 : page + 1));
    enableMoves();
}

void ReportPreview::enableMoves()
{
    const int page = view_->currentPage();
    // Without pages this is -1 and with a single page 0; in both cases page 0 is not before it and
    // all four buttons are disabled.
    const int last = document_.pageCount() - 1;
    first_->setEnabled(page > 0);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page < last);
    last_->setEnabled(page < last);
}

} // namespace ui
