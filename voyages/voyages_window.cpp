/*
 * Runs a window that lists the voyages of a period, or one single voyage, beside a panel for the
 * highlighted one. The list and the two counting views take their conditions from the same place,
 * so the total follows what is listed. Moving the cursor updates the panel through the VIAJESCAB
 * buffer, which the window's buttons and the procedures they call work on too. Changing the period
 * sets its first day, then rereads the list, the panel and the total in that order.
 */
#include "voyages_window.h"

#include "voyage_period.h"
#include "voyage_records.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/commands_follow.h"
#include "platform/ui/control_look.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace voyages {

namespace {
const ui::Picture kDatePicture(QStringLiteral("@d06b"));
}

QHBoxLayout* buttonRow(QLayout* into)
{
    auto* row = new QHBoxLayout;
    // A layout that is not a box layout, or a null one, leaves the new row unattached, and the
    // caller then has to place it.
    if (auto* box = qobject_cast<QBoxLayout*>(into))
        box->addLayout(row);
    return row;
}

VoyagesWindow::VoyagesWindow(const QString& procedureName, const PanelTexts& texts, VoyagesReach reach)
    : ListWindow(procedureName, VIAJESCAB), reach_(reach)
{
    // Taken before anything else, because the list uses the same VIAJESCAB buffer and an empty
    // list clears it.
    oneVoyage_ = VCB::CODIDENTVIAJE.get();
    if (reach_ == VoyagesReach::CurrentBoat)
        boats::showsCurrentBoat(*this);
    setEnterMovesFocus(true);
    // Read once: a window left open past midnight keeps the day it opened on as its upper bound.
    today_ = db::today();
    from_ = periodStart(qint32(today_.get()));
    plannedLetter_ = kPlanned;

    ui::BrowseList& l = list();
    // The current boat's list fixes the boat and then ranges over dates. The other reaches set no
    // condition on the boat, so they go by date.
    db::Key* order = reach_ == VoyagesReach::CurrentBoat ? &VCB::PORBARCOFECHAVIAJE : &VCB::PORFECHA;
    l.setOrder(order);
    l.setConditions([this](db::View& v) {
        inPeriod(v);
        // a voyage shown by itself is shown whatever its state
        if (reach_ != VoyagesReach::OneVoyage)
            v.setFilter([this] {
                // The list drops rows one by one with this test, while the total subtracts the
                // planned voyages. A change to which states are listed has to be made in both
                // places.
                return listedInPeriod(qint32(VCB::FECHA.get()), VCB::MARACTU, qint32(from_.get()),
                                      qint32(today_.get()));
            });
    });
    // These views get their conditions once, here, from the members. setPeriodFrom changes from_
    // and does not set them up again.
    for (db::View* v : {&period_, &planned_}) {
        v->setOrder(order);
        inPeriod(*v);
    }
    // One condition more than period_, so what it counts is part of what period_ counts.
    planned_.addEquals(VCB::MARACTU, plannedLetter_);
    l.setStepLocator(VCB::FECHA);
    l.addColumn(VCB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
    if (reach_ == VoyagesReach::AllBoats) {
        l.addJoin(BARCOS, BAR::PORCODINTERNO, {&VCB::CODIDENT});
        l.addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
    }
    l.addColumn(VCB::DESCRIPCION, QStringLiteral("Detalle"), QStringLiteral("@s50"), 150);
    l.addColumn(VCB::CODIDENTVIAJE, QString(), QStringLiteral("@n-14"), 0);

    panel_ = new VoyagePanel(texts, this);

    // The cast is unchecked and relies on the base window having a vertical layout. The list
    // leaves that layout first, since a widget can sit in one layout at a time.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(&l);
    left_ = new QVBoxLayout;
    QWidget* period = makePeriodBar();
    left_->addWidget(period);
    left_->addWidget(&l, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total de travesías:")));
    total_ = new QLineEdit;
    total_->setObjectName(QStringLiteral("total"));
    total_->setReadOnly(true);
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setAlignment(Qt::AlignRight);
    total_->setFixedWidth(total_->fontMetrics().averageCharWidth() * 7 + 12);
    ui::showReadOnly(total_, true);
    totalRow->addWidget(total_);
    left_->addLayout(totalRow);
    // Hidden rather than not built: aboutToShow and showCount write to the date entry and the
    // total whatever the reach.
    if (reach_ == VoyagesReach::OneVoyage) {
        period->hide();
        // The stretch at the start of the row is an item without a widget, hence the null test.
        for (int i = 0; i < totalRow->count(); ++i)
            if (QWidget* w = totalRow->itemAt(i)->widget())
                w->hide();
    }
    left_->addWidget(panel_->conditionsBox());
    left_->addWidget(panel_->notesBox());

    side_ = new QVBoxLayout;
    side_->addWidget(panel_->legsBox(), 1);
    side_->addWidget(panel_->crewBox(), 1);
    side_->addWidget(panel_->logbookBox(), 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left_, 1);
    columns->addLayout(side_, 1);
    layout->insertLayout(0, columns, 1);
    // the period chosen, the voyages it lists are the next stop
    QList<QWidget*> choosers;
    for (QWidget* c : period->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->focusPolicy() & Qt::TabFocus)
            choosers << c;
    ui::leadsToTheList(choosers, l.tableView());

    // Connected last, when the panel and the total that these handlers use already exist.
    connect(&l, &ui::BrowseList::rowShown, this, [this] { voyageChanged(); });
    connect(&l, &ui::BrowseList::tabApplied, this, [this] { showCount(); });
    resize(1180, 780);
}

QWidget* VoyagesWindow::makePeriodBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(QStringLiteral("A partir del:"));
    fromEntry_ = new QLineEdit;
    fromEntry_->setObjectName(QStringLiteral("from"));
    fromEntry_->setToolTip(QStringLiteral("Ingrese la fecha a partir de la cual se quieren ver las travesías"));
    fromEntry_->setFixedWidth(fromEntry_->fontMetrics().averageCharWidth() * 12 + 12);
    prompt->setBuddy(fromEntry_);
    connect(fromEntry_, &QLineEdit::editingFinished, this, [this] {
        db::Date typed;
        // Text that is no date changes nothing in the list: the reason is shown and the entry goes
        // back to the period in force.
        if (!kDatePicture.parse(fromEntry_->text(), typed)) {
            sys::notify(kDatePicture.refusal(fromEntry_->text()), kDatePicture.refusalCaption());
            fromEntry_->setText(kDatePicture.formatDate(periodFrom()));
            return;
        }
        // editingFinished also comes when the entry merely loses focus, so an unchanged date must
        // not reread everything.
        if (typed.get() != periodFrom())
            setPeriodFrom(qint32(typed.get()));
    });
    row->addWidget(prompt);
    row->addWidget(fromEntry_);
    const auto button = [&](const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption);
        // In a dialog, an auto-default button could be pressed by Return typed in the date entry.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(action));
        row->addWidget(b);
    };
    button(QStringLiteral("Ultimo año"), [this] { setPeriodFrom(lastYearStart(qint32(today_.get()))); });
    // Day 0 lies before any real date, so only the upper bound still limits the list.
    button(QStringLiteral("Todas"), [this] { setPeriodFrom(0); });
    row->addStretch(1);
    return bar;
}

void VoyagesWindow::setPeriodFrom(qint32 day)
{
    from_ = day;
    // Written back because the buttons change the period too, and a typed date is shown again in
    // the standard picture.
    fromEntry_->setText(kDatePicture.formatDate(day));
    list().refresh();
    reset();
}

void VoyagesWindow::aboutToShow()
{
    // The first day is settled before the base class prepares the list, so that the held voyage
    // can fall within it.
    if (isSelecting())
        startPeriodAtHeldVoyage();
    ListWindow::aboutToShow();
    // Set here and not in the constructor, where a virtual call would not reach a derived class's
    // title().
    setWindowTitle(title());
    fromEntry_->setText(kDatePicture.formatDate(periodFrom()));
    voyageChanged();
    showCount();
}

// Chosen again, the voyage the caller holds is listed and highlighted: an earlier
// one than the period's first day would leave the list on another voyage, or on
// none. The period only ever starts earlier for it.
void VoyagesWindow::startPeriodAtHeldVoyage()
{
    // Copied out before the buffer is cleared for the search; the kept file then gives the
    // caller's record back.
    const qint32 held = qint32(VCB::CODIDENTVIAJE.get());
    if (held <= 0)
        return;
    const db::KeptFile kept(Access::VIAJESCAB);
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = held;
    // With a period from 1 March, a held voyage of 10 January moves the start to 10 January, and
    // one of 5 April leaves it alone. An undated voyage is passed over, as its 0 would remove the
    // lower bound.
    if (Access::VIAJESCAB.TryFind(VCB::PORVIAJE) == db::Found::Yes && VCB::FECHA.get() > 0
        && VCB::FECHA.get() < from_.get())
        from_ = VCB::FECHA.get();
}

QString VoyagesWindow::title() const
{
    return QStringLiteral("Travesías del ") + GLO::NOMBRE.get().trimmed();
}

void VoyagesWindow::backInFront()
{
    // Records may have changed while another window was in front, so everything shown is read
    // again.
    reset();
}

void VoyagesWindow::reset()
{
    list().refresh();
    voyageChanged();
    showCount();
}

void VoyagesWindow::inPeriod(db::View& view)
{
    switch (reach_) {
    case VoyagesReach::CurrentBoat:
        view.addEquals(VCB::CODIDENT, GLO::NROINTERNO);
        view.addBetween(VCB::FECHA, from_, today_);
        break;
    case VoyagesReach::AllBoats:
        view.addBetween(VCB::FECHA, from_, today_);
        break;
    case VoyagesReach::OneVoyage:
        // No date condition here: the voyage is shown even when it lies outside the default
        // period.
        view.addEquals(VCB::CODIDENTVIAJE, oneVoyage_);
        break;
    }
}

// Counted, not read through: the voyages of the period less the planned ones.
qint64 VoyagesWindow::voyageCount()
{
    // Twelve voyages in the period, three of them planned, give 9.
    return period_.count() - planned_.count();
}

void VoyagesWindow::showCount()
{
    // Counted before failed() is asked, since it is the counting that can fail.
    const qint64 count = voyageCount();
    // a count of what could be read is no count: none is shown
    total_->setText(period_.failed() || planned_.failed() ? QString() : QString::number(count));
}

void VoyagesWindow::voyageChanged()
{
    const bool any = !list().isEmpty();
    // With no rows, the last voyage read would otherwise stay in the buffer and pass for the
    // current one.
    if (!any)
        VIAJESCAB.clear();
    panel_->showVoyage();
}

bool VoyagesWindow::haveVoyage()
{
    // The order matters: the selected row is read into the buffer first, and only then does its
    // code say whether a voyage is there.
    if (list().isEmpty() || !list().readSelection() || VCB::CODIDENTVIAJE.get() < 1) {
        sys::notify(QStringLiteral("No hay travesía seleccionada"));
        return false;
    }
    return true;
}

QPushButton* VoyagesWindow::addVoyageButton(QLayout* row, const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    b->setAutoDefault(false);
    // Checked at each press, although the button is already tied to the list having rows: the
    // check also loads the voyage that the action works on.
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (haveVoyage())
            action();
    });
    row->addWidget(b);
    enableWithVoyages(b);
    return b;
}

void VoyagesWindow::callOnVoyage(const QString& procedure)
{
    // The procedure receives just its name and finds the voyage in the buffer, so haveVoyage must
    // have succeeded before. It may change records, hence the rereading.
    ui::callProcedure(procedure);
    list().refresh();
    voyageChanged();
}

} // namespace voyages
