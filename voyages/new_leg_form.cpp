// A new leg of a voyage: where and when the boat leaves on it, the conditions and
// readings at departure, where it is bound, the crew changes made at that
// departure and the data of its official crew list. Its arrival is recorded later
// on the leg form.
#include "leg_crew_changes.h"
#include "leg_form_parts.h"
#include "leg_rekey.h"
#include "leg_save.h"
#include "voyage_records.h"
#include "voyage_write.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/db/one_transaction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

const QString kKeyTaken = QStringLiteral("Ya existe una singladura con esa partida");

class NewLegForm : public ui::FormWindow {
public:
    NewLegForm() : FormWindow(QStringLiteral("UpdateViajesTraProxNuevo"), VIAJESTRA)
    {
        setServes(true, false, false);
        setEnterMovesFocus(true);
        buildLegTab();
        addTab(QStringLiteral("Cambios en la tripulación"));
        changes_ = new voyages::LegCrewChanges(*this);
        // a change is made under the leg's departure, which no other leg may have
        changes_->mayAdd = [this] {
            storeControls();
            followDeparture();
            if (changesKey_ != voyages::keyOfLeg() || voyages::legKeyTaken(changesKey_, 0)) {
                sys::notify(kKeyTaken);
                return false;
            }
            return true;
        };
        addTab(QStringLiteral("Datos para rol oficial"));
        addEntry(crewList_.from, QStringLiteral("Lugar de embarque:"), QStringLiteral("@s50")).keepsHistory = false;
        addEntry(crewList_.to, QStringLiteral("Destino:"), QStringLiteral("@s60")).keepsHistory = false;
        addText(crewList_.outbound, QStringLiteral("Itinerario Ida:"), 4).keepsHistory = false;
        addText(crewList_.inbound, QStringLiteral("Itinerario Vuelta:"), 4).keepsHistory = false;
        voyages::writesCrewList(*this, crewList_);
        setRules();
    }

protected:
    void primeFields() override
    {
        // the readings of the voyage's own boat, whichever boat is current
        BARCOS.clear();
        BAR::CODIDENT = VCB::CODIDENT.get();
        Access::BARCOS.TryFetch(BAR::PORCODINTERNO);
        VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
        VIA::FECHAPARTIDA = VCB::FECHA;
        VIA::HORAPARTIDA = 0;
        departure_.clear();
        VIA::LTSCOMBFIN = 0;
        VIA::COMBCONSUMO = 0;
        VIA::KMINICIAL = BAR::KMACTUALES.get();
        VIA::HRSINICIAL = BAR::HSACTUAL.get();
        VIA::LTSCOMBINI = BAR::LTSCOMBACT.get();
    }

    void aboutToShow() override
    {
        voyage_ = VIAJESCAB.save();
        voyageStart_ = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        changesKey_ = voyages::keyOfLeg();
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Singladura en travesía: ") + VCB::DESCRIPCION.get().trimmed());
        changes_->showLeg(changesKey_);
    }

    bool validateForm() override
    {
        if (VIA::FECHAPARTIDA.isEmpty() || VIA::FECHAPARTIDA.get() < voyageStart_.date)
            return refuse(VIA::FECHAPARTIDA, voyages::departureBeforeVoyageMessage(voyageStart_));
        if (VIA::FECHAPARTIDA.get() == voyageStart_.date && VIA::HORAPARTIDA.get() <= voyageStart_.time)
            return refuse(VIA::HORAPARTIDA, voyages::departureAtVoyageStartMessage(voyageStart_));
        return true;
    }

    bool write() override
    {
        const db::Record typed = VIAJESTRA.save();
        VIAJESCAB.restore(voyage_);
        VIAJESTRA.restore(typed);
        followDeparture();
        voyages::LegSave s;
        s.isNew = true;
        s.departure = &departure_;
        s.crewList = &crewList_;
        s.boat = qint32(VCB::CODIDENT.get());
        if (!voyages::saveLeg(s))
            return false;
        written_ = true;
        return true;
    }

    // Crew changes made for a leg that is not added go with it.
    bool canClose() override
    {
        // A refusal has been shown and the form closes all the same (a database that
        // cannot be written must not keep it open): the changes stay, as a program
        // that died leaves them.
        if (!written_ && response() != sys::RequestCompleted && !voyages::legKeyTaken(changesKey_, 0))
            (void)db::inOneTransaction(Access::VIAMOVPA, [this] { return voyages::deleteCrewChanges(changesKey_); });
        return FormWindow::canClose();
    }

private:
    void buildLegTab()
    {
        addTab(QStringLiteral("Nueva singladura"));
        QFormLayout* tab = currentPage();
        const auto group = [this, tab](const QString& title) {
            auto* box = new QGroupBox(title);
            auto* form = new QFormLayout(box);
            form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
            tab->addRow(box);
            setCurrentPage(form);
        };
        group(QStringLiteral("Datos del lugar de embarque"));
        addEntry(VIA::FECHAPARTIDA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
        addEntry(VIA::HORAPARTIDA, QStringLiteral("Hora:"), QStringLiteral("@T01b"));
        addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre la ventana de lugares"),
                     placeLookup(VIA::CODLUGPARTIDA, true));
        voyages::addConditions(*this, departure_);
        voyages::addDepartureReadings(*this);
        group(QStringLiteral("Datos del lugar de destino"));
        addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre la ventana de lugares"),
                     placeLookup(VIA::CODLUGDESTINO, false));
        setCurrentPage(tab);
    }

    ui::Lookup placeLookup(db::Field& code, bool departure)
    {
        return voyages::placeLookup(code, [this, departure] {
            (departure ? crewList_.from : crewList_.to) = LUG::NOMBRE.get();
            if (departure)
                followDeparture();
        });
    }

    void setRules()
    {
        control(VIA::FECHAPARTIDA)->whenLeft = [this] {
            if (VIA::FECHAPARTIDA.get() < voyageStart_.date)
                return refuse(VIA::FECHAPARTIDA, voyages::departureBeforeVoyageMessage(voyageStart_));
            followDeparture();
            return true;
        };
        control(VIA::HORAPARTIDA)->whenLeft = [this] {
            if (VIA::FECHAPARTIDA.get() == voyageStart_.date && VIA::HORAPARTIDA.get() <= voyageStart_.time)
                return refuse(VIA::HORAPARTIDA, voyages::departureAtVoyageStartMessage(voyageStart_));
            followDeparture();
            return true;
        };
    }

    // Refused: the user is told why and goes back to the field.
    bool refuse(const db::Field& field, const QString& why)
    {
        sys::notify(why);
        focusControl(*control(field));
        return false;
    }

    // The crew changes made so far follow the leg to its departure as typed, unless
    // another leg of the voyage departs there (OK refuses that departure).
    void followDeparture()
    {
        const voyages::LegKey now = voyages::keyOfLeg();
        if (now == changesKey_ || voyages::legKeyTaken(now, 0))
            return;
        const voyages::LegKey from = changesKey_;
        if (!db::inOneTransaction(Access::VIAMOVPA, [&] { return voyages::rekeyCrewChanges(from, now); }))
            return;
        changesKey_ = now;
        changes_->showLeg(changesKey_);
    }

    voyages::EntryConditions departure_;
    voyages::CrewListValues crewList_;
    voyages::LegCrewChanges* changes_ = nullptr;
    voyages::LegKey changesKey_;   // where the changes made on this form are kept
    db::Record voyage_;
    voyages::Moment voyageStart_;
    bool written_ = false;
};

// What a leg's OK keeps in step with it (leg_save.h).
[[maybe_unused]] const bool newLegFormDerives = db::derivesIn({"UpdateViajesTraProxNuevo"}, voyages::legSaveDerivations());

} // namespace

void UpdateViajesTraProxNuevo() { ui::run<NewLegForm>(); }

KELN_PROCEDURE(UpdateViajesTraProxNuevo)
