// The form of one crew change on a leg: a person embarked or left at a moment,
// with the position held, the licence, the tasks, the cause and a rating. The
// change must make sense with the voyage's crew as it stood just before it: one
// cannot embark while on board, nor leave without having embarked.
#include "crew_change_form.h"
#include "crew_fields.h"
#include "crew_on_board.h"

#include "data/dictionary.h"
#include "voyages/keln3.h"
#include "platform/db/calendar.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

#include <algorithm>

namespace {

// What a crew change records of its position and of the person, taken only when
// they are chosen anew (validateForm).
[[maybe_unused]] const bool crewChangeCopies =
    db::derives({"CambioenTripu:Ficha", "CambioPasaEnTramo"}, VMP::DESCCARGO, {&VMP::CARGO},
                "the position's name, as the position is chosen") &&
    db::derives({"CambioenTripu:Ficha", "CambioPasaEnTramo"}, VMP::NIVEL, {&VMP::CARGO},
                "the position's level, as the position is chosen") &&
    db::derives({"CambioenTripu:Ficha", "CambioPasaEnTramo"}, VMP::HABINAU, {&VMP::CODIDENTTRIPU},
                "the pool's licence, as the person is chosen");

class CrewChangeForm : public ui::FormWindow {
public:
    explicit CrewChangeForm(const voyages::CrewChangeFormDeclared& declared)
        : FormWindow(declared.procedure, VIAMOVPA), underWay_(declared.underWay)
    {
        setTitles(QStringLiteral("Cambios en la tripulación"), QStringLiteral("Cambios en la tripulación"));
        keepPositionIn(declared.positions ? declared.positions : &KELN3::frame().ini());
        person_ = &voyages::addPersonRow(*this, VMP::CODIDENTTRIPU, [] { VMP::HABINAU = TRI::HABINAU.get(); });
        date_ = &addEntry(VMP::FECHMOV, QStringLiteral("Fecha del cambio:"), QStringLiteral("@d06b"));
        addEntry(VMP::HORAMOV, QStringLiteral("Hora:"), QStringLiteral("@t1"));
        addRadios(kind_, QString(), {{"Embarcó", "E"}, {"Desembarcó", "D"}}).keepsHistory = false;
        writesInto(kind_, {&VMP::CODMOV});
        voyages::keepShort(addText(VMP::CAUSA, QStringLiteral("Causa:"), 3), 3);
        position_ = &voyages::addPositionList(*this, VMP::CARGO, VMP::NIVEL, declared.addsPositions);
        position_->keepsHistory = false;
        voyages::addRecordedPositionNote(*this, VMP::CARGO, VMP::DESCCARGO,
                                         [this] { return VMP::CARGO.get() == positionAsRead_; });
        addEntry(VMP::HABINAU, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50"));
        voyages::keepShort(addText(VMP::TAREASIG, QStringLiteral("Tareas asignadas:"), 3), 3);
        addRadios(VMP::PUNTAJE, QStringLiteral("Desempeño"), voyages::ratingOptions());
    }

protected:
    // A new change starts at the leg's departure, as an embarkation; under way,
    // once the boat has left, at its real departure or now, when later.
    void primeFields() override
    {
        VMP::CODIDENTVIAJE = VIA::CODIDENTVIAJE;
        VMP::CODLUGPARTIDA = VIA::CODLUGPARTIDA;
        VMP::FECHAPARTIDA = VIA::FECHAPARTIDA;
        VMP::HORAPARTIDA = VIA::HORAPARTIDA;
        voyages::Moment starts{qint32(VIA::FECHAPARTIDA.get()), qint32(VIA::HORAPARTIDA.get())};
        if (underWay_ && VIA::FECREAPAR.get() > 0) {
            const db::Instant now = db::now();
            starts = std::max(voyages::legDeparture(), voyages::Moment{now.date, now.time});
        }
        VMP::FECHMOV = starts.date;
        VMP::HORAMOV = starts.time;
        VMP::CODMOV = "E";
    }

    void aboutToShow() override
    {
        // the stored row of a change being edited, left out of its own check
        ownRow_ = isChange() ? Access::VIAMOVPA.GetPosition().rowid : 0;
        // the leg as its form holds it, which may not be stored yet
        if (VIA::CODIDENTVIAJE.get() == VMP::CODIDENTVIAJE.get())
            typedLeg_ = voyages::LegSpan{voyages::legDeparture(),
                                         voyages::legHasArrived() ? voyages::Moment{qint32(VIA::FECHALLEGADA.get()),
                                                                                    qint32(VIA::HORALLEGADA.get())}
                                                                  : voyages::Moment{}};
        kind_ = VMP::CODMOV.get();
        // The change shows the licence and position it recorded: the pool's licence
        // and the position's name and level come only with a person or a position
        // chosen here.
        personAsRead_ = isChange() ? VMP::CODIDENTTRIPU.get() : 0;
        positionAsRead_ = isChange() ? VMP::CARGO.get() : -1;
        FormWindow::aboutToShow();
    }

    bool validateForm() override
    {
        if (VMP::CODIDENTTRIPU.isEmpty()) {
            person_->button->setFocus();
            return false;
        }
        // A person coming aboard takes a position; one leaving holds none from then
        // on, and is taken with the position chosen or with none.
        const bool hasPosition = voyages::readPosition(VMP::CARGO.get());
        if (!hasPosition && voyages::embarks(kind_.get())) {
            sys::notify(QStringLiteral("Debe especificar un cargo ó función!"));
            position_->widget()->setFocus();
            return false;
        }
        if (VMP::CARGO.get() != positionAsRead_) {
            if (!hasPosition)
                VMP::CARGO = 0;
            VMP::DESCCARGO = hasPosition ? CTP::DESCARGO.get() : QString();
            VMP::NIVEL = hasPosition ? CTP::NIVEL.get() : 0;
        }
        if (VMP::HABINAU.isEmpty() && VMP::CODIDENTTRIPU.get() != personAsRead_ &&
            voyages::readPerson(VMP::CODIDENTTRIPU.get()))
            VMP::HABINAU = TRI::HABINAU.get();
        VMP::CODMOV = kind_.get();
        const bool aboard = voyages::aboardJustBefore(
            qint32(VMP::CODIDENTVIAJE.get()), qint32(VMP::CODIDENTTRIPU.get()),
            {qint32(VMP::FECHMOV.get()), qint32(VMP::HORAMOV.get())}, ownRow_);
        const bool embarks = voyages::embarks(VMP::CODMOV.get());
        if (embarks == aboard) {
            sys::notify(embarks ? QStringLiteral("El tripulante ya estaba embarcado")
                                : QStringLiteral("El tripulante nunca ha embarcado"));
            person_->button->setFocus();
            return false;
        }
        return followedByALeg();
    }

private:
    // A change of a voyage no longer under way sails with a leg after it, or with
    // none: refused. While the voyage is under way a next leg may still follow;
    // closing it says so then.
    bool followedByALeg()
    {
        const qint32 voyage = qint32(VMP::CODIDENTVIAJE.get());
        {
            const db::KeptFile voyages(Access::VIAJESCAB);
            VIAJESCAB.clear();
            VCB::CODIDENTVIAJE = voyage;
            if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) != sys::Benign || VCB::MARACTU == voyages::kUnderWay)
                return true;
        }
        voyages::Moment last;
        if (!voyages::noLegFollows(voyage, {qint32(VMP::FECHMOV.get()), qint32(VMP::HORAMOV.get())},
                                   VMP::CODMOV.get(), typedLeg_, &last))
            return true;
        sys::notify(QStringLiteral("Ningún tramo de la travesía sigue a este cambio: su último arribo fue el %1 a las %2!")
                        .arg(ui::Picture(QStringLiteral("@d06")).formatDate(last.date).trimmed(),
                             ui::Picture(QStringLiteral("@t1")).formatTime(last.time).trimmed()));
        focusControl(*date_);
        return false;
    }

    const bool underWay_;
    ui::Lookup* person_;
    ui::FieldControl* position_;
    db::String kind_{1};   // LOC:TIPMOV, the kind of change while editing
    qint64 ownRow_ = 0;
    qint64 personAsRead_ = 0;
    qint64 positionAsRead_ = -1;   // none read: a new change
    ui::FieldControl* date_ = nullptr;
    std::optional<voyages::LegSpan> typedLeg_;
};

} // namespace

void voyages::runCrewChangeForm(const CrewChangeFormDeclared& declared) { ui::run<CrewChangeForm>(declared); }

void CambioenTripuFicha() { voyages::runCrewChangeForm({}); }

KELN_PROCEDURE_NAMED("CambioenTripu:Ficha", CambioenTripuFicha)
