// The live logbook of the leg under way: how long it has lasted, been stopped and
// been moving, refreshed every second from the data (so a change made in another
// window shows at once), the events of the leg and the three steps of its
// arrival. Started from the menu it stays open beside the rest of the program
// for the hours of a leg; the windows it calls are modal.
#include "close_voyage.h"
#include "departure.h"
#include "keln7.h"
#include "leg_arrival.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN7;

// Step 1 is done: the leg's arrival was marked, with its date and time.
bool arrivalMarked()
{
    // Read from the module fields, not the VIAJESTRA buffer, so it can be asked without reading
    // the leg first.
    return voyages::hasArrived(qint32(MOD::FECLLEGADA.get()), qint32(MOD::HORLLEGADA.get()));
}

// The window keeps little state of its own: refresh() takes the leg and its stops from the data,
// while the step marks come from the module fields that the called windows share. Each button runs
// another procedure and then redraws what that may have changed.
class LegWindow : public underway::LiveLegWindow {
    Q_OBJECT
public:
    LegWindow() : LiveLegWindow(QStringLiteral("VentanaTramoTravesiaActual"))
    {
        // The order matters: open() fills labels that build() creates, and the periodic refresh
        // starts only when both are done.
        build();
        open();
        startRefreshing();
    }

private:
    void build()
    {
        auto* column = new QVBoxLayout(this);

        heading_ = underway::addLegHeading(this, column);

        // Made without a parent; adding it to the column below hands it to the window's layout,
        // which frees it.
        auto* middle = new QHBoxLayout;
        times_ = new underway::LegTimesGrid(this);
        middle->addWidget(times_, 1);
        const StateBox stateBox = addStateBox();
        clock_ = stateBox.clock;
        state_ = addStateText(stateBox);
        // Shown only while the leg is stopped and has not arrived; refresh() decides that.
        details_ = button(QStringLiteral("Ver detalles"), &LegWindow::details, stateBox.box);
        stateBox.column->addWidget(details_);
        stateBox.column->addStretch();
        middle->addWidget(stateBox.box);
        column->addLayout(middle);

        auto* options = new QGroupBox(QStringLiteral("Ociones disponibles durante la travesía"), this);
        auto* optionGrid = new QGridLayout(options);
        optionGrid->addWidget(button(QStringLiteral("Agregar combustible"), &LegWindow::refuel, options), 0, 0);
        optionGrid->addWidget(button(QStringLiteral("Registros de bitácora"), &LegWindow::logbook, options), 0, 1);
        optionGrid->addWidget(button(QStringLiteral("Ver derrotero"), &LegWindow::route, options), 0, 2);
        optionGrid->addWidget(button(QStringLiteral("Datos del rol"), &LegWindow::rolData, options), 1, 0);
        // One button for both actions. refresh() sets its caption and icon, and stopOrResume()
        // picks the action from the state stored at the click.
        stopButton_ = button(QStringLiteral("Detener navegación"), &LegWindow::stopOrResume, options);
        stopButton_->setIconSize(QSize(24, 24));
        // As wide as its longer caption, so that the row stays put as it changes.
        stopButton_->setText(QStringLiteral("Reanudar navegación"));
        stopButton_->setIcon(underway::resumeIcon());
        // Measured after the caption and icon are set, since both count towards the size hint.
        stopButton_->setMinimumWidth(stopButton_->sizeHint().width());
        optionGrid->addWidget(stopButton_, 1, 1);
        optionGrid->addWidget(button(QStringLiteral("Cambio de tripulantes"), &LegWindow::crewChange, options), 1, 2);
        column->addWidget(options);

        auto* arrival = new QGroupBox(QStringLiteral("Al llegar a destino"), this);
        auto* stepGrid = new QGridLayout(arrival);
        const QStringList ordinals{QStringLiteral("1er. paso"), QStringLiteral("2do. paso"), QStringLiteral("3er. paso")};
        // Runs parallel to `ordinals` and `captions`: the same index must mean the same step in
        // the three lists.
        void (LegWindow::*steps[])() = {&LegWindow::markArrival, &LegWindow::consumption, &LegWindow::closeLeg};
        const QStringList captions{QStringLiteral("Marcar arribo a destino"), QStringLiteral("Cargar consumos"),
                                   QStringLiteral("Cerrar tramo")};
        for (int i = 0; i < 3; ++i) {
            stepGrid->addWidget(new QLabel(ordinals[i], arrival), i, 0);
            stepGrid->addWidget(button(captions[i], steps[i], arrival), i, 1);
            // Only the first two steps have a mark, as marks_ has two places; the third step ends
            // by closing this window.
            if (i < 2) {
                marks_[i] = new QLabel(arrival);
                // Wide enough for the longer of the two texts and a fifth more, so 60 pixels
                // become 72 and the column keeps its width when a mark changes.
                marks_[i]->setMinimumWidth(marks_[i]->fontMetrics().horizontalAdvance(QStringLiteral("Pendiente")) * 6 / 5);
                stepGrid->addWidget(marks_[i], i, 2);
            }
        }
        stepGrid->setColumnStretch(1, 1);
        column->addWidget(arrival);

        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(button(QStringLiteral("Cerrar"), &LegWindow::leave, this));
        column->addLayout(bottom);
    }

    // As the window opens: the header, the leg and its arrival, the place names,
    // whether the consumption was saved, the step marks.
    void open()
    {
        openModuleLeg(QStringLiteral("Travesía actual del "));
        showMarks();
        refresh();
    }

    void showMarks()
    {
        // Step 2 counts as done only with step 1: a MARCONSU of 1 without an arrival still shows
        // as pending.
        const bool done[2] = {arrivalMarked(), arrivalMarked() && MOD::MARCONSU.get() == 1};
        for (int i = 0; i < 2; ++i) {
            marks_[i]->setText(done[i] ? QStringLiteral("Hecho") : QStringLiteral("Pendiente"));
            marks_[i]->setStyleSheet(done[i] ? QStringLiteral("color: #1a7f37; font-weight: bold;")
                                             : QStringLiteral("color: #b42318;"));
        }
    }

public:
    // The leg and its stops read again: the times, the state, the stop button.
    Q_INVOKABLE void refresh() override
    {
        // Read once, so that the clock shown and the times worked out below belong to the same
        // instant.
        const db::Instant now = db::now();
        const ui::Picture date(QStringLiteral("@d06")), time(QStringLiteral("@T04"));
        clock_->setText(date.formatDate(now.date) + QStringLiteral("  ") + time.formatTime(now.time));
        const QList<voyages::StopSpan> stops = underway::legStops(leg_);
        // This runs on a timer, also while a called window is open, so the leg buffer that window
        // may be using has to be kept across the read below.
        const db::KeptFile legs(Access::VIAJESTRA);
        // When the leg cannot be read only the clock has moved on; the other labels and stopped_
        // keep their last values.
        if (!underway::readModuleLeg())
            return;
        showPlaceNames();
        heading_.departure->setText(underway::legDepartureText());
        const bool arrived = voyages::legHasArrived();
        heading_.arrival->setText(arrived ? date.formatDate(qint32(VIA::FECHALLEGADA.get())) + QStringLiteral("  ") +
                                                time.formatTime(qint32(VIA::HORALLEGADA.get()))
                                          : QString());
        // legTimes() takes the leg from the VIAJESTRA buffer, so it has to follow readModuleLeg().
        times_->showTimes(underway::legTimes(stops, now));
        const bool stopped = VIA::MARDETE == "X";
        // Arrival is tested first and wins over the stop mark: a leg that arrived with the mark
        // still set shows as finished, not stopped.
        if (arrived) {
            state_->setText(QStringLiteral("FINALIZADO"));
            state_->setStyleSheet(QStringLiteral("color: #1f4e99;"));
        } else if (stopped) {
            state_->setText(QStringLiteral("DETENIDO"));
            state_->setStyleSheet(QStringLiteral("color: #b42318;"));
        } else {
            state_->setText(QStringLiteral("NAVEGANDO"));
            state_->setStyleSheet(QStringLiteral("color: #1a7f37;"));
        }
        stopButton_->setText(stopped && !arrived ? QStringLiteral("Reanudar navegación")
                                                 : QStringLiteral("Detener navegación"));
        stopButton_->setIcon(stopped && !arrived ? underway::resumeIcon() : underway::stopIcon());
        // After arrival the leg can be neither stopped nor resumed.
        stopButton_->setEnabled(!arrived);
        details_->setVisible(stopped && !arrived);
        // Holds the mark alone, without regard to arrival; stopOrResume() leaves before using it
        // once the arrival is marked.
        stopped_ = stopped;
    }

private:
    // The refuelling window adds what was typed to the leg as it showed it.
    void refuel()
    {
        // Zeroed on both sides of the call, so that no value from one refuelling is carried into
        // the next.
        MOD::NAFTA = 0;
        call(QStringLiteral("TravesiaActualAgNafta"));
        MOD::NAFTA = 0;
    }

    void logbook() { call(QStringLiteral("VentanaSelecNotasTravesiaActual")); }

    void route()
    {
        call(QStringLiteral("BrowseViajesMpxTramoTravActual"));
        refresh();
    }

    void rolData()
    {
        // The choice is made in askRolData(), which hands back the name of a procedure for this
        // window to call.
        underway::askRolData([this](const QString& procedure) { call(procedure); });
        // A full reopening rather than a refresh, so that the heading and the step marks are taken
        // afresh as well.
        open();
    }

    void stopOrResume()
    {
        // The button is disabled by refresh(), but the arrival is checked here too, from the
        // module fields.
        if (arrivalMarked())
            return;
        refresh();   // the leg as stored now decides
        if (stopped_) {
            // Set to the state before the call. saveResume() and saveStop() change MARDETE only
            // after a successful write, so leaving the called window without saving keeps this
            // value.
            MOD::MARDETE = "X";
            MOD::TIEDETE = 0;
            call(QStringLiteral("TravesiaActualReanudarNaveg"));
        } else {
            MOD::MARDETE = "";
            call(QStringLiteral("TravesiaActualDetNaveg"));
        }
        // The outcome is read from the data rather than from MOD::MARDETE, so a cancelled or
        // refused write shows the true state.
        refresh();
    }

    void details()
    {
        // The same window as for a new stop: it finds the leg's open stop and edits that one
        // instead of stamping another.
        call(QStringLiteral("TravesiaActualDetNaveg"));
        refresh();
    }

    void crewChange() { call(QStringLiteral("TravesiaActualCambioPasa")); }

    void markArrival()
    {
        call(QStringLiteral("TramoTravesiaActualArribo"));
        // Marks and times are separate: refresh() does not redraw the step marks, so both calls
        // are needed after an arrival.
        showMarks();
        refresh();
    }

    void consumption()
    {
        // Consumption waits for the arrival; without it the user is told and nothing is opened.
        if (!arrivalMarked()) {
            sys::notify(QStringLiteral("Se debe realizar previamente el paso 1!"));
            return;
        }
        call(QStringLiteral("TramoTravesiaActualConsumos"));
        showMarks();
    }

    void closeLeg()
    {
        if (MOD::MARCONSU.get() != 1) {
            sys::notify(QStringLiteral("Se debe realizar previamente el paso 2!"));
            return;
        }
        // The qualified name is needed, as this method hides the function of the same name. When
        // it returns false the window stays open and the next one is not called.
        if (!underway::closeLeg(leg_))
            return;
        call(QStringLiteral("VentanaCerrarTravesiaActual"));
        // Reached only after the leg was closed and the voyage window has returned; this window
        // has no leg under way left to show.
        finish(sys::RequestCompleted);
    }

    void leave() { finish(sys::RequestCompleted); }

    // The stop mark as of the last refresh that could read the leg.
    bool stopped_ = false;
    underway::LegTimesGrid* times_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    // Step 1 and step 2, in that order; created in build() and owned by the arrival box.
    QLabel* marks_[2] = {};
};

} // namespace

void VentanaTramoTravesiaActual() { ui::run<LegWindow>(); }

KELN_PROCEDURE(VentanaTramoTravesiaActual)

#include "leg_window.moc"
