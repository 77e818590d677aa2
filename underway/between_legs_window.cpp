// The voyage between two legs: the legs done so far with the voyage's totals,
// and from here the next leg or the end of the voyage, the logbook, the route,
// the crew-list data of the first leg and the crew. Started from the menu it
// stays open beside the rest of the program, as the leg window does.
#include "between_legs.h"
#include "departure.h"
#include "keln7.h"
#include "leg_window_parts.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "stats/voyage_measure.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "voyages/voyage_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN7;

// Two things say what the window works on: voyage_, fixed when it opens, and the module fields
// MOD::FECHA, MOD::HORA and MOD::LUGPARTIDA, which name one leg. An action on a leg leaves it in
// those fields, and call() turns them into a record in the buffer before the other window starts.
// After a window that may have changed legs, the list and the totals are read again.
class BetweenLegsWindow : public ui::Window {
    Q_OBJECT
public:
    BetweenLegsWindow() : Window(QStringLiteral("VentanaDetalleTravesiaActual"))
    {
        keepPositionIn(&KELN7::frame().ini());
        // Copied once, so the reads that follow do not depend on what the module field holds
        // later, while this window stays open.
        voyage_ = MOD::CODIDENTVIAJE.get();
        // The labels and the list have to exist before the two calls below write into them.
        build();
        showHeader();
        computeTotals();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Esc does not close the voyage under way.
        if (event->key() == Qt::Key_Escape)
            return;
        Window::keyPressEvent(event);
    }

    void backInFront() override
    {
        // Other windows may have added or changed legs while this one stood behind them.
        list_->refresh();
        computeTotals();
    }

private:
    QPushButton* button(const QString& caption, void (BetweenLegsWindow::*action)(), QWidget* parent)
    {
        auto* b = new QPushButton(caption, parent);
        // In a dialog Qt makes push buttons auto-default, and Enter could then press one of them
        // unasked.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    }

    void build()
    {
        auto* column = new QVBoxLayout(this);

        auto* voyage = new QGroupBox(QStringLiteral("Travesía"), this);
        auto* voyageGrid = new QGridLayout(voyage);
        description_ = underway::valueLabel(voyage);
        voyageGrid->addWidget(description_, 0, 0, 1, 4);
        voyageGrid->addWidget(new QLabel(QStringLiteral("Partida:"), voyage), 1, 0);
        departure_ = underway::valueLabel(voyage);
        voyageGrid->addWidget(departure_, 1, 1);
        voyageGrid->addWidget(new QLabel(QStringLiteral("Arribo a destino:"), voyage), 1, 2);
        arrival_ = underway::valueLabel(voyage);
        voyageGrid->addWidget(arrival_, 1, 3);
        voyageGrid->setColumnStretch(1, 1);
        voyageGrid->setColumnStretch(3, 1);
        column->addWidget(voyage);

        auto* legs = new QGroupBox(QStringLiteral("Detalle de tramos realizados"), this);
        auto* legsRow = new QHBoxLayout(legs);
        list_ = new ui::BrowseList(VIAJESTRA, legs);
        list_->setOrder(&VIA::PORVIAJE);
        // Keeps the list to the legs of this voyage. The function holds `this` and reads voyage_
        // when the list asks for its conditions.
        list_->setConditions([this](db::View& v) { v.addEquals(VIA::CODIDENTVIAJE, voyage_); });
        list_->setStepLocator(VIA::FECHAPARTIDA);
        // each leg's departure: the real one once taken, else the moment planned, said so
        list_->addComputed(QStringLiteral("Fecha"), QStringLiteral("@s10"), 54, [] {
            return ui::Picture(QStringLiteral("@d06")).formatDate(voyages::legDeparture().date);
        });
        list_->addComputed(QStringLiteral("Hora"), QStringLiteral("@s16"), 80, [] {
            return voyages::departureTimeShown(
                ui::Picture(QStringLiteral("@T01")).formatTime(voyages::legDeparture().time).trimmed(),
                voyages::legHasDeparted());
        });
        // A leg stores only the code of its place; the name is looked up for the row that is in
        // the buffer.
        list_->addComputed(QStringLiteral("Desde"), QStringLiteral("@s50"), 110,
                           [] { return voyages::placeName(VIA::CODLUGPARTIDA.get()).trimmed(); });
        list_->addColumn(VIA::FECHALLEGADA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 44);
        list_->addColumn(VIA::HORALLEGADA, QStringLiteral("Hora"), QStringLiteral("@T01b"), 26);
        list_->addComputed(QStringLiteral("Destino"), QStringLiteral("@s50"), 110,
                           [] { return voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed(); });
        // Columns 0 to 2 (date, time, from) stand under "Partida" and 3 to 5 (date, time,
        // destination) under "Destino". A column added or moved above means new numbers here.
        list_->addHeaderGroup(QStringLiteral("Partida"), 0, 2);
        list_->addHeaderGroup(QStringLiteral("Destino"), 3, 5);
        // Activating a row does the same as the button beside the list.
        connect(list_, &ui::BrowseList::activated, this, [this] { showSelectedLeg(); });
        legsRow->addWidget(list_, 1);
        legsRow->addWidget(button(QStringLiteral("Ver tramo seleccionado"), &BetweenLegsWindow::showSelectedLeg, legs),
                           0, Qt::AlignTop);
        column->addWidget(legs, 1);

        // The extra caption belongs to the fourth span that computeTotals() passes, the time of
        // the whole voyage.
        times_ = new underway::LegTimesGrid(this, {QStringLiteral("Tiempo total de la travesía")});
        column->addWidget(times_);

        auto* figures = new QGridLayout;
        figures->addWidget(new QLabel(QStringLiteral("Distancia recorrida:"), this), 0, 0);
        distance_ = underway::valueLabel(this, Qt::AlignRight);
        figures->addWidget(distance_, 0, 1);
        // The unit is read while the window is built, so one changed later shows only in a window
        // opened afterwards.
        figures->addWidget(new QLabel(GLO::UNIDISTAN.get().trimmed(), this), 0, 2);
        figures->addWidget(new QLabel(QStringLiteral("Combustible utilizado"), this), 1, 0);
        fuel_ = underway::valueLabel(this, Qt::AlignRight);
        figures->addWidget(fuel_, 1, 1);
        figures->addWidget(new QLabel(GLO::UNIVOL.get().trimmed(), this), 1, 2);
        figures->setColumnStretch(3, 1);
        column->addLayout(figures);

        auto* options = new QGroupBox(QStringLiteral("Ociones disponibles "), this);
        auto* optionRow = new QHBoxLayout(options);
        optionRow->addWidget(button(QStringLiteral("Registros de bitácora"), &BetweenLegsWindow::logbook, options));
        optionRow->addWidget(button(QStringLiteral("Ver derrotero"), &BetweenLegsWindow::route, options));
        optionRow->addWidget(button(QStringLiteral("Datos del rol original"), &BetweenLegsWindow::firstRol, options));
        column->addWidget(options);

        auto* bottom = new QHBoxLayout;
        bottom->addWidget(
            button(QStringLiteral("Agregar nuevo tramo / Finalizar travesía"), &BetweenLegsWindow::nextLeg, this));
        bottom->addStretch();
        bottom->addWidget(button(QStringLiteral("Tripulantes"), &BetweenLegsWindow::crew, this));
        bottom->addWidget(button(QStringLiteral("Cerrar"), &BetweenLegsWindow::leave, this));
        column->addLayout(bottom);
    }

    void showHeader()
    {
        // Lasts to the end of the function, so the title below still reads the boat's code from
        // this voyage's header, before the caller's record is put back.
        const db::KeptFile headers(Access::VIAJESCAB);
        if (underway::readHeader(qint32(voyage_.get()))) {
            description_->setText(VCB::DESCRIPCION.get().trimmed());
            // the voyage's departure: its first leg's, from which its whole time counts
            const stats::VoyageDeparture start = stats::readVoyageDeparture(
                qint32(voyage_.get()), {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
            // The text depends on whether the first leg has really departed, as the moment alone
            // may be a planned one.
            departure_->setText(underway::departureText(start.at, start.departed));
            showRecordsOf(BARCOS, VCB::CODIDENT.get());
        }
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Travesía actual del "), VCB::CODIDENT.get()));
    }

public:
    // The totals read again from the legs; the module leg names the last leg read.
    void computeTotals()
    {
        const underway::VoyageTotals t = underway::voyageTotals(qint32(voyage_.get()));
        arrival_->setText(underway::momentText(t.latestArrival.date, t.latestArrival.time));
        // The order is under way, stopped, moving, whole. With 300 minutes under way and 60 of
        // them stopped, the third is 240.
        times_->showSpans({t.underWay, t.stopped, t.moving(), t.whole});
        distance_->setText(ui::Picture(QStringLiteral("@n11.2")).formatNumber(t.distance).trimmed());
        fuel_->setText(ui::Picture(QStringLiteral("@n11.0")).formatNumber(t.fuel).trimmed());
        // Voyage 0 means that no leg has departed, and the module leg stays as it was.
        if (t.lastLeg.voyage != 0) {
            // Every new count moves the module leg to the last departed leg. An action meant for
            // another leg must therefore set these fields after computeTotals() and just before
            // its call.
            MOD::FECHA = t.lastLeg.date;
            MOD::HORA = t.lastLeg.time;
            MOD::LUGPARTIDA = t.lastLeg.place;
        }
    }

private:
    // A window of the voyage under way, called with the header and the module leg
    // in their buffers as those windows read them.
    void call(const QString& procedure)
    {
        // Read anew for each call: the buffers are shared, and another window may have left a
        // different voyage in them.
        underway::readHeader(qint32(voyage_.get()));
        VIAJESTRA.clear();
        // The key is given as voyage, place, date, time. The four are all cast to qint32, so two
        // of them swapped would still compile and look for the wrong leg.
        voyages::putLegKey({qint32(voyage_.get()), qint32(MOD::LUGPARTIDA.get()), qint32(MOD::FECHA.get()),
                            qint32(MOD::HORA.get())});
        Access::VIAJESTRA.TryFetch(VIA::PORVIAJE);
        // Cleared so that the window called does not start with a request left over from an
        // earlier one.
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
    }

    void showSelectedLeg()
    {
        if (list_->isEmpty())
            return;
        // Brings the selected row into the leg buffer, which the lines below read; without it they
        // would see whichever leg was read last.
        list_->loadSelection();
        if (VIA::CODLUGPARTIDA.get() == 0)
            return;
        // The key is copied to the module fields first because call() clears the leg buffer and
        // builds its key from them.
        MOD::LUGPARTIDA = VIA::CODLUGPARTIDA.get();
        MOD::FECHA = VIA::FECHAPARTIDA.get();
        MOD::HORA = VIA::HORAPARTIDA.get();
        call(QStringLiteral("DetalleTramoTravesia"));
        list_->refresh();
        // Also moves the module leg from the selected leg back to the last departed one.
        computeTotals();
    }

    void logbook()
    {
        voyages::LegKey leg;
        qint32 destination = 0;
        // The logbook opens on the leg that arrived last, whichever row is selected in the list.
        if (!underway::lastArrivedLeg(qint32(voyage_.get()), db::now(), &leg, &destination)) {
            sys::notify(QStringLiteral("No hay tramo de travesía ingresado!"));
            return;
        }
        MOD::FECHA = leg.date;
        MOD::HORA = leg.time;
        MOD::LUGPARTIDA = leg.place;
        MOD::LUGDESTINO = destination;
        call(QStringLiteral("VentanaSelecNotasTravesiaActual"));
    }

    void route()
    {
        // No leg is set here: call() takes the one in the module fields, which computeTotals()
        // leaves at the last departed leg.
        call(QStringLiteral("BrowseViajesMpxTramoTravActual"));
        list_->refresh();
        computeTotals();
    }

    // The crew-list row of the voyage's first leg: at or after the header's moment.
    bool readFirstCrewList()
    {
        const db::KeptFile headers(Access::VIAJESCAB);
        if (!underway::readHeader(qint32(voyage_.get())))
            return false;
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = voyage_.get();
        VIR::FECHAPARTIDA = VCB::FECHA.get();
        VIR::HORAPARTIDA = VCB::HORA.get();
        // The place is the last part set of the key; 0 keeps it ahead of a row that has the
        // header's very moment and a real place.
        VIR::CODLUGPARTIDA = 0;
        Access::VIAJESROL.SetKeyFrom(VIR::PORVIAJE);
        // The step forward can run past this voyage's rows: if voyage 12 has none, it may land on
        // a row of voyage 13. Hence the number is compared as well.
        return Access::VIAJESROL.TryNext() == sys::Benign && VIR::CODIDENTVIAJE.get() == voyage_.get();
    }

    void firstRol()
    {
        if (!readFirstCrewList()) {
            sys::notify(QStringLiteral("No hay rol ingresado!"));
            return;
        }
        // The row found names the first leg, and through the module fields call() reads that leg
        // for the windows that follow.
        MOD::FECHA = VIR::FECHAPARTIDA.get();
        MOD::HORA = VIR::HORAPARTIDA.get();
        MOD::LUGPARTIDA = VIR::CODLUGPARTIDA.get();
        underway::askRolData([this](const QString& procedure) { call(procedure); });
        // Those windows may have changed what the header shows, so it is read again.
        showHeader();
    }

    void nextLeg()
    {
        voyages::LegKey leg;
        qint32 destination = 0;
        // The next leg leaves from where the last one arrived.
        if (underway::lastArrivedLeg(qint32(voyage_.get()), db::now(), &leg, &destination))
            MOD::LUGPARTIDA = destination;
        // call() is not used here: it would look for a stored leg by the module fields, and the
        // place in them may now be where the next leg starts, which is no key of a leg that
        // exists.
        underway::readHeader(qint32(voyage_.get()));
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("VentanaNuevoTramoTravesiaActual"));
        // This window closes whatever the other one ended with, as no result of it is looked at.
        finish(sys::RequestCompleted);
    }

    void crew()
    {
        // The crew window gets the header only; the leg buffer is left as it is, so call() is not
        // used here either.
        underway::readHeader(qint32(voyage_.get()));
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("TravesiaActualPasa"));
    }

    // Closes the window and writes nothing: the voyage itself goes on.
    void leave() { finish(sys::RequestCompleted); }

    // Set in the constructor and not changed afterwards; the list's condition and the reads of
    // header, legs and crew list go by it.
    db::Long voyage_;
    QLabel* description_ = nullptr;
    QLabel* departure_ = nullptr;
    QLabel* arrival_ = nullptr;
    ui::BrowseList* list_ = nullptr;
    underway::LegTimesGrid* times_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* fuel_ = nullptr;
};

} // namespace

void VentanaDetalleTravesiaActual() { ui::run<BetweenLegsWindow>(); }

// The procedure is reached by this name, and it has to match the text with which other code calls
// it.
KELN_PROCEDURE(VentanaDetalleTravesiaActual)

#include "between_legs_window.moc"
