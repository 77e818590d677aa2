/*
 * Asks for a period and starts the statistics printed for the current boat. Typed text becomes a
 * stored date when an entry finishes editing, and the entries are rewritten from the stored dates.
 * Each print button first has the period checked, then copies it into the shared KELN3::MOD
 * variables, and after that calls the procedures or the cost chain. The analytic button also ends
 * with the percentage reports.
 */
#include "statistics_window.h"

#include "period_columns.h"
#include "statistics_chain.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "voyages/keln3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stats {
namespace {

const QString kDatePicture = QStringLiteral("@d06b");

} // namespace

// The entries are created before their dates have a value; the dates are set at the end, and
// showDates, which needs both entries, comes last.
StatisticsWindow::StatisticsWindow() : Window(QStringLiteral("VentanaDatosEstadisticos"))
{
    setWindowTitle(QStringLiteral("Impresión de informes estadísticos"));
    boat_ = qint32(boats::showsCurrentBoat(*this));
    setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    auto* fromLabel = new QLabel(QStringLiteral("Período:"));
    fromEntry_ = dateEntry(from_);
    fromLabel->setBuddy(fromEntry_);
    auto* toLabel = new QLabel(QStringLiteral("al"));
    toEntry_ = dateEntry(to_);
    toLabel->setBuddy(toEntry_);
    period->addWidget(fromLabel);
    period->addWidget(fromEntry_);
    period->addSpacing(6);
    period->addWidget(toLabel);
    period->addWidget(toEntry_);
    period->addStretch(1);
    layout->addLayout(period);

    const auto button = [](const QString& caption) {
        auto* b = new QPushButton(caption);
        // Keeps Qt from making a button the one that Enter presses in a dialog, as Enter moves the
        // focus here.
        b->setAutoDefault(false);
        return b;
    };
    summaries_ = button(QStringLiteral("Resúmen x travesía"));
    analytic_ = button(QStringLiteral("Cuadro analítico"));
    percentages_ = button(QStringLiteral("Cuadro porcentual"));
    auto* cancel = button(QStringLiteral("Cancelar"));
    for (QPushButton* b : {summaries_, analytic_, percentages_, cancel})
        layout->addWidget(b);
    connect(summaries_, &QPushButton::clicked, this, [this] { printSummaries(); });
    connect(analytic_, &QPushButton::clicked, this, [this] { printAnalytic(); });
    connect(percentages_, &QPushButton::clicked, this, [this] { printPercentages(); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });

    // this month so far
    const qint32 today = db::today();
    // Opened on 17 May, the window proposes 1 May to 17 May; on the first of a month both dates
    // are the same.
    from_ = db::dayNumber(db::yearOf(today), db::monthOf(today), 1);
    to_ = today;
    showDates();
}

// The connected function keeps a reference to the date, so the argument must live as long as the
// entry: a member of the window, not a local variable.
QLineEdit* StatisticsWindow::dateEntry(db::Date& date)
{
    auto* entry = new QLineEdit;
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    entry->setToolTip(QStringLiteral("Ingresar la fecha en formato ddmmaaaa"));
    connect(entry, &QLineEdit::editingFinished, this, [this, entry, &date] {
        // Qt also emits editingFinished when an entry merely loses the focus; text the user has
        // not touched needs no parsing.
        if (!entry->isModified())
            return;
        // Cleared before anything else, so that if the message below takes the focus and the
        // signal comes again, the same text is not parsed and refused twice.
        entry->setModified(false);
        const ui::Picture picture(kDatePicture);
        if (!picture.parse(entry->text(), date)) {
            // The reason is worked out before showDates, which overwrites the refused text in the
            // entry.
            const QString why = picture.refusal(entry->text());
            showDates();
            sys::notify(why, picture.refusalCaption());
            entry->setFocus();
            entry->selectAll();
            return;
        }
        showDates();
    });
    return entry;
}

// Rewrites both entries in the picture's form and marks them unmodified, which is how later checks
// tell typed text from text shown here.
void StatisticsWindow::showDates()
{
    const ui::Picture picture(kDatePicture);
    fromEntry_->setText(picture.format(from_));
    toEntry_->setText(picture.format(to_));
    fromEntry_->setModified(false);
    toEntry_->setModified(false);
}

void StatisticsWindow::aboutToShow()
{
    fromEntry_->setFocus();
}

// Returns false with the focus on the entry to correct, and shows no message of its own for a
// blank or reversed period.
bool StatisticsWindow::periodReady()
{
    // a date typed and not yet accepted counts as typed
    for (QLineEdit* e : {fromEntry_, toEntry_})
        if (e->isModified())
            emit e->editingFinished();
    // A stored 0 counts as no date. Equal dates pass all the checks, giving a period of one day.
    if (from_.get() == 0) {
        fromEntry_->setFocus();
        return false;
    }
    if (to_.get() == 0) {
        toEntry_->setFocus();
        return false;
    }
    if (from_.get() > to_.get()) {
        fromEntry_->setFocus();
        return false;
    }
    return true;
}

// Clears CODLUG and CODRIO along with setting the dates, so values left there by earlier work do
// not reach the procedures called next.
void StatisticsWindow::setPeriodVariables()
{
    KELN3::MOD::DESDE = from_.get();
    KELN3::MOD::HASTA = to_.get();
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
}

void StatisticsWindow::printSummaries()
{
    if (!periodReady())
        return;
    setPeriodVariables();
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesias"));
    // Set again so that the second procedure starts from the window's dates, whatever the first
    // one left in the shared variables.
    setPeriodVariables();
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesiasDeta"));
}

void StatisticsWindow::printAnalytic()
{
    if (!periodReady())
        return;
    // the comparative table has twelve month or year columns
    if (!periodColumns(qint32(from_.get()), qint32(to_.get())).accepted()) {
        // Stops before the shared variables are touched, so neither the comparative table nor the
        // percentage reports run.
        sys::notify(QStringLiteral("Período mayor a 12 años !!!"));
        fromEntry_->setFocus();
        return;
    }
    setPeriodVariables();
    ui::callProcedure(QStringLiteral("ResumenComparativoAnual"));
    // Checks the period and sets the shared variables afresh, so changes made by the procedure
    // above do not carry over.
    printPercentages();
}

void StatisticsWindow::printPercentages()
{
    if (!periodReady())
        return;
    setPeriodVariables();
    // the reports copy the period as they start: a run of its own
    runCostStatistics(qint32(KELN3::MOD::DESDE.get()), qint32(KELN3::MOD::HASTA.get()),
                      boat_);
}

} // namespace stats

void VentanaDatosEstadisticos()
{
    ui::run<stats::StatisticsWindow>();
}

KELN_PROCEDURE(VentanaDatosEstadisticos)
