// The crew of a voyage: the form of one person on board with the position held,
// the pick list of a voyage's crew, and the form of a crew position. A crew row
// keeps copies of its position's description and level and of the person's
// licence, so that a crew list prints what held on that voyage.
#include "crew_fields.h"

#include "data/dictionary.h"
#include "voyages/keln3.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

namespace {

class CrewRowForm : public ui::FormWindow {
public:
    CrewRowForm() : FormWindow(QStringLiteral("UpdateViajesPasa"), VIAJESPASA)
    {
        setTitles(QStringLiteral("Ingresar tripulación"), QStringLiteral("Cambiar tripulación"));
        keepPositionIn(&KELN3::frame().ini());
        // A person chosen brings the licence the pool records for them.
        person_ = &voyages::addPersonRow(*this, PAS::CODIDENTTRIPU, [] { PAS::HABINAU = TRI::HABINAU.get(); });
        position_ = &voyages::addPositionList(*this, PAS::CARGO, PAS::NIVEL);
        position_->keepsHistory = false;
        addEntry(PAS::HABINAU, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50"));
        voyages::keepShort(addText(PAS::TAREASIG, QStringLiteral("Tareas asignadas:"), 4), 4);
        addRadios(PAS::PUNTAJE, QStringLiteral("Desempeño "), voyages::ratingOptions());
    }

protected:
    void primeFields() override { PAS::CODIDENTVIAJE = VCB::CODIDENTVIAJE; }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // The row shows the licence the pool records now; OK keeps it.
        if (isChange() && voyages::readPerson(PAS::CODIDENTTRIPU.get()) && !TRI::HABINAU.isEmpty()) {
            PAS::HABINAU = TRI::HABINAU.get();
            loadControls();
        }
    }

    bool validateForm() override
    {
        if (!voyages::readPosition(PAS::CARGO.get())) {
            sys::notify(QStringLiteral("Debe especificar un cargo ó función!"));
            position_->widget()->setFocus();
            return false;
        }
        PAS::DESCCARGO = CTP::DESCARGO.get();
        PAS::NIVEL = CTP::NIVEL;
        if (PAS::HABINAU.isEmpty() && voyages::readPerson(PAS::CODIDENTTRIPU.get()))
            PAS::HABINAU = TRI::HABINAU.get();
        return true;
    }

private:
    ui::Lookup* person_;
    ui::FieldControl* position_;
};

// The crew of the voyage in the VIAJESCAB buffer, in hierarchy order, to pick one.
class VoyageCrewList : public ui::ListWindow {
public:
    VoyageCrewList() : ListWindow(QStringLiteral("BrowseViajesPasa"), VIAJESPASA)
    {
        setWindowTitle(QStringLiteral("Tripulantes de la travesía"));
        keepPositionIn(&KELN3::frame().ini());
        voyage_ = VCB::CODIDENTVIAJE.get();
        ui::BrowseList& l = list();
        l.setOrder(&PAS::PORVIAJEYCARGO);
        l.setConditions([this](db::View& v) { v.addEquals(PAS::CODIDENTVIAJE, voyage_); });
        l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&PAS::CODIDENTTRIPU});
        l.setStepLocator(PAS::NIVEL);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombre"), QStringLiteral("@s30"), 140);
        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    db::Long voyage_;
};

class PositionForm : public ui::FormWindow {
public:
    PositionForm() : FormWindow(QStringLiteral("Cargos:Ficha"), CARGOS)
    {
        setTitles(QStringLiteral("Agregando un Registro"), QStringLiteral("Cambiando un Registro"));
        keepPositionIn(&KELN3::frame().ini());
        addEntry(CTP::DESCARGO, QStringLiteral("Cargo:"), QStringLiteral("@s20"), QStringLiteral("Descripcion del cargo"));
        addEntry(CTP::NIVEL, QStringLiteral("Nivel:"), QStringLiteral("@n3b"), QStringLiteral("Nivel de jerarquia"));
        okButton()->setText(QStringLiteral("Aceptar"));
    }
};

} // namespace

void UpdateViajesPasa() { ui::run<CrewRowForm>(); }
void BrowseViajesPasa() { ui::run<VoyageCrewList>(); }
void CargosFicha() { ui::run<PositionForm>(); }

KELN_PROCEDURE(UpdateViajesPasa)
KELN_PROCEDURE(BrowseViajesPasa)
KELN_PROCEDURE_NAMED("Cargos:Ficha", CargosFicha)
