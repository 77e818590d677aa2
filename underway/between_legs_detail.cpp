// One leg of the voyage between legs: its times and state, refreshed every second
// from the data, and that leg's logbook, consumption, route, crew-list data and
// crew changes. Only texts change here: the events of a leg belong to the leg
// window.
#include "departure.h"
#include "keln7.h"
#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN7;

class LegDetail : public underway::LiveLegWindow {
    Q_OBJECT
public:
    LegDetail() : LiveLegWindow(QStringLiteral("DetalleTramoTravesia"))
    {
        build();
        open();
        startRefreshing();
    }

private:
    void build()
    {
        auto* column = new QVBoxLayout(this);
        addLegTop(column)->addStretch();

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

    // The leg and its stops read again: only what the top shows changes here.
    void refresh() override { showLegTop(); }

    void logbook() { call(QStringLiteral("VentanaSelecNotasTravesiaActual")); }

    void consumption()
    {
        call(QStringLiteral("TramoTravesiaActualConsumos"));
        refresh();
    }

    void route() { call(QStringLiteral("BrowseViajesMpxTramoTravActual")); }

    void rolData()
    {
        underway::askRolData([this](const QString& procedure) { call(procedure); });
        open();
    }

    void crewChange() { call(QStringLiteral("TravesiaActualCambioPasa")); }

    void leave() { finish(sys::RequestCompleted); }
};

} // namespace

void DetalleTramoTravesia() { ui::run<LegDetail>(); }

KELN_PROCEDURE(DetalleTramoTravesia)

#include "between_legs_detail.moc"
