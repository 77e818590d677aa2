// One leg of the voyage between legs: its times and state, refreshed every second
// from the data, and that leg's logbook, consumption, route, crew-list data and
// crew changes. Only texts change here: the events of a leg belong to the leg
// window.
#include "departure.h"
#include "keln7.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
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

class LegDetail : public underway::LiveLegWindow {
    Q_OBJECT
public:
    LegDetail() : LiveLegWindow(QStringLiteral("DetalleTramoTravesia"))
    {
        // The order counts: build() makes the labels, open() writes into them, and the timed
        // refreshing starts last, when there is something to refresh.
        build();
        open();
        startRefreshing();
    }

private:
    void build()
    {
        auto* column = new QVBoxLayout(this);
        heading_ = underway::addLegHeading(this, column);

        auto* middle = new QHBoxLayout;
        times_ = new underway::LegTimesGrid(this);
        middle->addWidget(times_, 1);
        const StateBox stateBox = addStateBox();
        clock_ = stateBox.clock;
        state_ = addStateText(stateBox);
        // A second text because a leg can be under way and stopped at once: "NAVEGANDO" stays and
        // "DETENIDO" is shown as well.
        state2_ = addStateText(stateBox);
        state2_->setStyleSheet(QStringLiteral("color: #b42318;"));
        stateBox.column->addStretch();
        middle->addWidget(stateBox.box);
        column->addLayout(middle);

        auto* options = new QGroupBox(QStringLiteral("Ociones disponibles "), this);
        auto* optionGrid = new QGridLayout(options);
        optionGrid->addWidget(button(QStringLiteral("Registros de bitácora"), &LegDetail::logbook, options), 0, 0);
        optionGrid->addWidget(button(QStringLiteral("Cargar consumos"), &LegDetail::consumption, options), 0, 1);
        optionGrid->addWidget(button(QStringLiteral("Ver derrotero"), &LegDetail::route, options), 0, 2);
        optionGrid->addWidget(button(QStringLiteral("Datos del rol"), &LegDetail::rolData, options), 1, 0);
        optionGrid->addWidget(button(QStringLiteral("Cambio de tripulantes"), &LegDetail::crewChange, options), 1, 1);
        column->addWidget(options);

        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(button(QStringLiteral("Listo"), &LegDetail::leave, this));
        bottom->addWidget(button(QStringLiteral("Cerrar"), &LegDetail::leave, this));
        column->addLayout(bottom);
    }

    void open()
    {
        openModuleLeg(QStringLiteral("Tramo de la travesía actual "));
        refresh();
    }

    // The leg and its stops read again: the times and the state texts.
    void refresh() override
    {
        // One moment for the whole pass, so the clock and the times worked out below agree with
        // each other.
        const db::Instant now = db::now();
        clock_->setText(underway::momentText(now.date, now.time));
        const QList<voyages::StopSpan> stops = underway::legStops(leg_);
        // The refreshing can come while other windows use the same leg buffer. The record found
        // there is put back on leaving, by the early return too.
        const db::KeptFile legs(Access::VIAJESTRA);
        // When the leg cannot be read, the texts stay as last shown and only the clock has moved
        // on.
        if (!underway::readModuleLeg())
            return;
        showPlaceNames();
        heading_.departure->setText(underway::legDepartureText());
        // Taken once from the leg in the buffer, so the state's text, its colour and the stopped
        // mark cannot disagree.
        const bool arrived = voyages::legHasArrived();
        heading_.arrival->setText(underway::momentText(VIA::FECHALLEGADA.get(), VIA::HORALLEGADA.get()));
        times_->showTimes(underway::legTimes(stops, now));
        state_->setText(arrived ? QStringLiteral("FINALIZADO") : QStringLiteral("NAVEGANDO"));
        state_->setStyleSheet(arrived ? QStringLiteral("color: #1f4e99;") : QStringLiteral("color: #1a7f37;"));
        // The mark "X" counts only while the leg has not arrived. In the other cases the empty
        // text wipes out a "DETENIDO" shown earlier.
        state2_->setText(!arrived && VIA::MARDETE == "X" ? QStringLiteral("DETENIDO") : QString());
    }

    void logbook() { call(QStringLiteral("VentanaSelecNotasTravesiaActual")); }

    void consumption()
    {
        call(QStringLiteral("TramoTravesiaActualConsumos"));
        // Shows at once what the consumption window may have changed, without waiting for the next
        // timed pass.
        refresh();
    }

    void route() { call(QStringLiteral("BrowseViajesMpxTramoTravActual")); }

    void rolData()
    {
        // The choice of what to see is made in askRolData(); it is handed this window's way of
        // calling a procedure, so the one chosen starts as the other buttons' do.
        underway::askRolData([this](const QString& procedure) { call(procedure); });
        // open() and not just refresh(), so that openModuleLeg() is gone through again after those
        // windows.
        open();
    }

    void crewChange() { call(QStringLiteral("TravesiaActualCambioPasa")); }

    // "Listo" and "Cerrar" both end here and do the same: this window holds no entry of its own to
    // save or drop.
    void leave() { finish(sys::RequestCompleted); }

    // Null until build() has run, which is why refresh() must not be called before it.
    underway::LegTimesGrid* times_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* state2_ = nullptr;
};

} // namespace

void DetalleTramoTravesia() { ui::run<LegDetail>(); }

// The voyage's window asks for this procedure by its name as text, so the name here has to stay
// equal to the one written there.
KELN_PROCEDURE(DetalleTramoTravesia)

#include "between_legs_detail.moc"
