/*
 * Window that lists works with their total and shows the notes, labour lines and spare-part lines
 * of the highlighted one. The constructor builds it around the list and buttons of ListWindow.
 * From then on rowShown drives the lower half: showWork puts the work's id in `work_`, on which
 * both line lists are set up, and refreshes them. Tabs, forms, printing, rereading and coming back
 * in front all end in updateTotal, so the total follows the works listed.
 */
#include "works_browse.h"

#include "keln4.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace works {

ui::Column& addSupplierColumn(ui::BrowseList& list, const QString& header)
{
    // 30 characters of the list's font, with the margins a cell draws its text in
    return list.addColumn(TRA::PROVEEDOR, header, QStringLiteral("@s30"), 130);
}

WorksBrowse::WorksBrowse(const WorksBrowseTexts& texts) : ListWindow(QString::fromLatin1(texts.procedure), TRABAJOS)
{
    setWindowTitle(QString::fromUtf8(texts.title) + GLO::NOMBRE.get());
    boats::showsCurrentBoat(*this);
    setEnterMovesFocus(true);
    keepPositionIn(&KELN4::frame().ini());

    // The base class has already made this layout, and the code rests on its shape. After the
    // three insertions above_ is at 0, the period bar at 1, belowList_ at 3 and the button row at
    // 4; another item inserted before the row would break the itemAt(4) below.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    above_ = new QVBoxLayout;
    layout->insertLayout(0, above_);
    period_ = new PeriodBar(QString::fromUtf8(texts.periodCaption));
    layout->insertWidget(1, period_);
    belowList_ = new QVBoxLayout;
    layout->insertLayout(3, belowList_);

    setSelectButton(QStringLiteral("Seleccionar"));
    setFormButtons(QStringLiteral("UpdateTrabajos"), QString(), QStringLiteral("Cambiar"), QStringLiteral("Eliminar"));
    auto* buttons = static_cast<QHBoxLayout*>(layout->itemAt(4)->layout());
    buttons->addSpacing(16);
    auto* totalPrompt = new QLabel(QStringLiteral("Total:"));
    totalEntry_ = new QLineEdit;
    totalEntry_->setObjectName(QStringLiteral("total"));
    totalEntry_->setReadOnly(true);
    totalEntry_->setFocusPolicy(Qt::NoFocus);
    totalEntry_->setAlignment(Qt::AlignRight);
    totalEntry_->setFixedWidth(totalEntry_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000.00")) + 16);
    totalPrompt->setBuddy(totalEntry_);
    buttons->addWidget(totalPrompt);
    buttons->addWidget(totalEntry_);
    buttons->addSpacing(16);
    actions_ = new QHBoxLayout;
    buttons->addLayout(actions_);
    setCloseButton(QStringLiteral("Cerrar"));

    // The highlighted work: its notes, its labour lines and its spare-part lines.
    auto* details = new QHBoxLayout;
    auto* notesBox = new QGroupBox(QStringLiteral("Observaciones:"));
    auto* notesLayout = new QVBoxLayout(notesBox);
    notes_ = new QPlainTextEdit;
    notes_->setReadOnly(true);
    notes_->setObjectName(QStringLiteral("notes"));
    notesLayout->addWidget(notes_);
    details->addWidget(notesBox, 2);
    QWidget* linesHolder;
    // Without a group title the lists get a plain holder, whose layout margins are then zeroed so
    // that they are not inset as if framed.
    if (texts.linesGroup)
        linesHolder = new QGroupBox(QString::fromUtf8(texts.linesGroup));
    else
        linesHolder = new QWidget;
    auto* linesLayout = new QHBoxLayout(linesHolder);
    if (!texts.linesGroup)
        linesLayout->setContentsMargins(0, 0, 0, 0);
    labour_ = new ui::ListPanel(TRABADET);
    spare_ = new ui::ListPanel(DETATRAB);
    // Both lists take `work_` by reference, so it must live as long as the panels do; a change to
    // it shows once they are refreshed.
    setUpLabourLines(*labour_, work_, texts.labour);
    setUpSpareLines(*spare_, work_, texts.spare);
    for (ui::ListPanel* panel : {labour_, spare_}) {
        // a line form takes its work from the works' buffer
        panel->beforeCall = [this] { list().loadSelection(); };
        linesLayout->addWidget(panel, 1);
    }
    details->addWidget(linesHolder, 5);
    layout->addLayout(details);

    connect(period_, &PeriodBar::changed, this, [this] { periodChanged(); });
    connect(&list(), &ui::BrowseList::rowShown, this, [this] { showWork(); });
    // The list is read again only when beforeReading() answers true, while the total is summed in
    // either case.
    connect(&list(), &ui::BrowseList::tabApplied, this, [this] {
        if (beforeReading())
            list().refresh();
        updateTotal();
    });
    resize(1100, 700);
}

QPushButton* WorksBrowse::addActionButton(const QString& caption, std::function<void()> action)
{
    return ui::addRowButton(actions_, this, caption, std::move(action));
}

void WorksBrowse::aboutToShow()
{
    ListWindow::aboutToShow();
    period_->showPeriod();
}

void WorksBrowse::backInFront()
{
    period_->showPeriod();
    ListWindow::backInFront();
    // Comes last, so that the sum is taken over the view as the base class leaves it.
    updateTotal();
}

void WorksBrowse::reread()
{
    if (!list().isVisible())
        return;   // as it first shows, the list reads itself
    period_->showPeriod();
    // The answer is not used here, because the list is refreshed in any case.
    beforeReading();
    list().refresh();
    updateTotal();
}

void WorksBrowse::callForm(int request)
{
    // The total is summed again however the form ended, since an added, changed or deleted work
    // alters it.
    ListWindow::callForm(request);
    updateTotal();
}

void WorksBrowse::print(const QString& listing, bool whenEmptyToo)
{
    if (!whenEmptyToo && list().isEmpty())
        return;
    // The entries are taken over before the listing is called; when copyEntries() answers false
    // nothing is printed.
    if (!period_->copyEntries())
        return;
    ui::callProcedure(listing);
    period_->showPeriod();
    list().refresh();
    updateTotal();
}

// The sum over every work the view holds, not only those on show: one aggregate,
// exact on the stored amounts, however long the history.
void WorksBrowse::updateTotal()
{
    // The sum is computed within this call and can take a while. Override cursors stack in Qt, so
    // each one set needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    total_ = list().view().sum(TRA::PRECIO);
    QApplication::restoreOverrideCursor();
    // a sum of what could be read is no total: none is shown
    totalEntry_->setText(list().view().failed() ? QString() : ui::Picture(QStringLiteral("@n-17.2")).format(total_));
}

// `work_` has to be set before the panels are refreshed, or they would list the previous work's
// lines. With no works it becomes 0 and the TRA fields are not read, as no listed work stands
// behind them.
void WorksBrowse::showWork()
{
    const bool any = !list().isEmpty();
    work_ = any ? TRA::NROREGTRA.get() : 0;
    notes_->setPlainText(any ? TRA::OBSERVACION.get() : QString());
    for (ui::ListPanel* panel : {labour_, spare_}) {
        // no work, no lines to add
        panel->setReadOnly(!any);
        // the same work keeps the line highlighted, another shows its first
        if (panel->list().isVisible())
            panel->list().refresh();
    }
    // Forgetting the work makes the next one shown count as newly selected, even if it is the same
    // as before.
    if (!any) {
        selectedWork_ = 0;
        return;
    }
    // A row can be shown again for the same work, after a refresh for instance; workSelected()
    // runs only when the id differs. The id is noted first, so a nested showWork() for that work
    // would not call it again.
    if (work_.get() != selectedWork_) {
        selectedWork_ = work_.get();
        workSelected();
    }
}

} // namespace works
