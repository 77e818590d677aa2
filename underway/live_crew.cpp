// Who comes aboard and who leaves during the voyage: the crew changes of one leg
// of the voyage under way, by the moment they happened, and the form of one
// change, which is the voyages' own form taking only the positions there are.
#include "keln7.h"

#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/sys/requests.h"
#include "voyages/crew_change_form.h"
#include "voyages/leg_crew_changes.h"
#include "voyages/voyage_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* shownValue(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The leg is the one in the VIAJESTRA buffer, of the voyage in VIAJESCAB.
class LiveCrewChanges : public ui::ListWindow {
public:
    LiveCrewChanges() : ListWindow(QStringLiteral("TravesiaActualCambioPasa"), VIAMOVPA)
    {
        setWindowTitle(QStringLiteral("Cambios de la tripulación en el tramo seleccionado"));
        keepPositionIn(&KELN7::frame().ini());
        voyage_ = VCB::CODIDENTVIAJE.get();
        place_ = VIA::CODLUGPARTIDA.get();
        date_ = VIA::FECHAPARTIDA.get();
        time_ = VIA::HORAPARTIDA.get();
        addHeading();

        voyages::listLegCrewChanges(list(), QStringLiteral("Apellido y Nombre"), voyage_, place_, date_, time_);
        setFormButtons(QStringLiteral("CambioPasaEnTramo"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Borrar"));
        setCloseButton(QStringLiteral("Cerrar"));
        resize(680, 360);
    }

    // A change is not deleted while the same person has a later one in the voyage:
    // the later one would then stand on nothing (as on the voyages' own legs).
    void callForm(int request) override
    {
        if (request == sys::DeleteRecord && !list().isEmpty() && list().readSelection() &&
            !voyages::crewChangeMayGo())
            return;
        ListWindow::callForm(request);
    }

private:
    void addHeading()
    {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("Travesía:"), box), 0, 0);
        grid->addWidget(shownValue(VCB::DESCRIPCION.get().trimmed(), box), 0, 1, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Tramo"), box), 1, 0);
        grid->addWidget(shownValue(voyages::placeName(place_.get()).trimmed(), box), 1, 1);   // LOC:LUGPARTIDA
        grid->addWidget(new QLabel(QStringLiteral("-"), box), 1, 2);
        grid->addWidget(shownValue(voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed(), box), 1, 3);   // LOC:LUGDESTINO
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, box);
    }

    db::Long voyage_;
    db::Long place_;
    db::Date date_;
    db::Time time_;
};

} // namespace

void TravesiaActualCambioPasa() { ui::run<LiveCrewChanges>(); }

// The voyages' crew change form, taking only the positions there are, a new
// change starting once the boat has left.
void CambioPasaEnTramo()
{
    voyages::runCrewChangeForm({QStringLiteral("CambioPasaEnTramo"), false, &KELN7::frame().ini(), true});
}

KELN_PROCEDURE(TravesiaActualCambioPasa)
KELN_PROCEDURE(CambioPasaEnTramo)
