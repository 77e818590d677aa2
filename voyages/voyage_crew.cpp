// The crew of a voyage: the form of one person on board with the position held,
// the pick list of a voyage's crew, and the form of a crew position. A crew row
// keeps copies of its position's description and level and of the person's
// licence, so that a crew list prints what held on that voyage.
#include "crew_fields.h"
#include "crew_on_board.h"

#include "data/dictionary.h"
#include "voyages/keln3.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QPushButton>
#include <algorithm>

namespace {

// What a crew row records of its position and of the person, taken only when they
// are chosen anew (validateForm).
[[maybe_unused]] const bool crewRowCopies =
    db::derives({"UpdateViajesPasa"}, PAS::DESCCARGO, {&PAS::CARGO}, "the position's name, as the position is chosen") &&
    db::derives({"UpdateViajesPasa"}, PAS::NIVEL, {&PAS::CARGO}, "the position's level, as the position is chosen") &&
    db::derives({"UpdateViajesPasa"}, PAS::HABINAU, {&PAS::CODIDENTTRIPU}, "the pool's licence, as the person is chosen");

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
        voyages::addRecordedPositionNote(*this, PAS::CARGO, PAS::DESCCARGO,
                                         [this] { return PAS::CARGO.get() == positionAsRead_; });
        addEntry(PAS::HABINAU, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50"));
        voyages::keepShort(addText(PAS::TAREASIG, QStringLiteral("Tareas asignadas:"), 4), 4);
        addRadios(PAS::PUNTAJE, QStringLiteral("Desempeño "), voyages::ratingOptions());
    }

protected:
    void primeFields() override { PAS::CODIDENTVIAJE = VCB::CODIDENTVIAJE; }

    // The row shows the licence it holds: the one recorded for this voyage (by the
    // crew-list data, or typed here), which its printed crew list shows. The pool's
    // licence comes only with a person chosen.
    void aboutToShow() override
    {
        personAsRead_ = isChange() ? PAS::CODIDENTTRIPU.get() : 0;
        positionAsRead_ = isChange() ? PAS::CARGO.get() : -1;
        FormWindow::aboutToShow();
    }

    bool validateForm() override
    {
        if (!voyages::readPosition(PAS::CARGO.get())) {
            sys::notify(QStringLiteral("Debe especificar un cargo ó función!"));
            position_->widget()->setFocus();
            return false;
        }
        // The row keeps the position's name and level it recorded: they are taken
        // from the position only when one is chosen here (the position list).
        if (PAS::CARGO.get() != positionAsRead_) {
            PAS::DESCCARGO = CTP::DESCARGO.get();
            PAS::NIVEL = CTP::NIVEL;
        }
        // A person new to the row with no licence typed takes the pool's; a row
        // recorded without one keeps it so.
        if (PAS::HABINAU.isEmpty() && PAS::CODIDENTTRIPU.get() != personAsRead_ &&
            voyages::readPerson(PAS::CODIDENTTRIPU.get()))
            PAS::HABINAU = TRI::HABINAU.get();
        return true;
    }

private:
    ui::Lookup* person_;
    ui::FieldControl* position_;
    qint64 personAsRead_ = 0;
    qint64 positionAsRead_ = -1;   // none read: a new row
};

// The crew of the voyage in the VIAJESCAB buffer, to pick one: everyone who sailed
// it, those a crew change embarked on the way too. They come from the crew rows
// and from the crew changes, so the list is over the crew pool, by name. The
// person chosen is in the TRIPULANTES buffer, and in the VIAJESPASA buffer the
// crew row as the voyage's crew holds it (the voyage, the person, the position).
class VoyageCrewList : public ui::ListWindow {
public:
    VoyageCrewList() : ListWindow(QStringLiteral("BrowseViajesPasa"), TRIPULANTES)
    {
        setWindowTitle(QStringLiteral("Tripulantes de la travesía"));
        keepPositionIn(&KELN3::frame().ini());
        voyage_ = qint32(VCB::CODIDENTVIAJE.get());
        crew_ = voyages::voyageCrew(voyage_);
        ui::BrowseList& l = list();
        l.setOrder(&TRI::PORAPELLIDO);
        l.setConditions([this](db::View& v) { v.setFilter([this] { return memberOf(TRI::CODIDENTTRIPU.get()); }); });
        l.setStepLocator(TRI::APEYNOMBRE);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombre"), QStringLiteral("@s30"), 140);
        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

    // Selecting: the person chosen and the crew row made of them, for the caller.
    QList<db::Table*> recordsAnswered() const override
    {
        QList<db::Table*> tables = ListWindow::recordsAnswered();
        if (isSelecting())
            tables << &VIAJESPASA;
        return tables;
    }

    void selectRecord() override
    {
        const voyages::CrewMember* m = nullptr;
        if (!isSelecting() || !list().readSelection() || !(m = memberOf(TRI::CODIDENTTRIPU.get())))
            return;
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = voyage_;
        PAS::CODIDENTTRIPU = m->person;
        PAS::NIVEL = m->level;
        PAS::CARGO = m->position;
        PAS::DESCCARGO = m->positionName;
        PAS::HABINAU = m->licence;
        finish(sys::RequestCompleted);
    }

private:
    const voyages::CrewMember* memberOf(qint64 person) const
    {
        const auto found = std::find_if(crew_.cbegin(), crew_.cend(),
                                        [person](const voyages::CrewMember& m) { return m.person == person; });
        return found == crew_.cend() ? nullptr : &*found;
    }

    qint32 voyage_ = 0;
    QList<voyages::CrewMember> crew_;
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
