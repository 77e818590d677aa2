// A planned voyage: when and where it is to embark, where it is bound, its notes
// and the data of its official crew list. The plan's first leg, its embarkation
// entry and that leg's crew-list row follow the header: a new plan is written with
// them and with the boat's default crew, a change moves them along, each in one
// transaction.
#include "crew_fields.h"
#include "platform/db/derived_values.h"
#include "default_crew.h"
#include "leg_form_parts.h"
#include "leg_rekey.h"
#include "leg_save.h"
#include "voyage_header_form.h"
#include "voyage_panel.h"
#include "voyage_records.h"
#include "voyage_write.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/db/version_read.h"

namespace {

class PlannedVoyageForm : public voyages::VoyageHeaderForm {
public:
    PlannedVoyageForm() : VoyageHeaderForm(QStringLiteral("UpdateViajesProx"), voyages::kPlanned)
    {
        setEnterMovesFocus(true);
        date_ = &addEntry(VCB::FECHA, QStringLiteral("Fecha de embarque:"), QStringLiteral("@d06b"),
                          QStringLiteral("Ingrese la fecha de embarque, en formato ddmmaaaa"));
        addEntry(VCB::HORA, QStringLiteral("Hora de embarque:"), QStringLiteral("@T01b"),
                 QStringLiteral("Ingrese la hora de embarque, en formato hhmm"));
        addEntry(VCB::DESCRIPCION, QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese una breve descripción de la travesía"));
        addLookupRow(QStringLiteral("Lugar de embarque:"), QStringLiteral("Abre la ventana de lugares definidos"),
                     placeLookup(VDT::CODLUGAR, crewList_.from));
        addLookupRow(QStringLiteral("Destino:"), QStringLiteral("Abre la ventana de lugares definidos"),
                     placeLookup(destination_, crewList_.to));
        writesInto(destination_, {&VIA::CODLUGDESTINO});
        addTab(QStringLiteral("Notas"));
        addText(VCB::NOTA, QString(), 10, QStringLiteral("Ingrese cualquier texto explicativo"));
        addTab(QStringLiteral("Datos para rol oficial"));
        addEntry(crewList_.from, QStringLiteral("Lugar de embarque:"), QStringLiteral("@s50")).keepsHistory = false;
        addEntry(crewList_.to, QStringLiteral("Destino:"), QStringLiteral("@s60")).keepsHistory = false;
        itinerary(addText(crewList_.outbound, QStringLiteral("Itinerario Ida:"), 4));
        itinerary(addText(crewList_.inbound, QStringLiteral("Itinerario vuelta:"), 4));
        voyages::writesCrewList(*this, crewList_);
        // A plan lies ahead: a date gone by sends the user back to it, saying why.
        date_->whenLeft = [this] { return dateAhead(); };
    }

protected:
    void primeFields() override
    {
        VoyageHeaderForm::primeFields();
        destination_ = 0;
        for (db::Field* f : crewListFields())
            f->clear();
    }

    void aboutToShow() override
    {
        if (!isInsert())
            loadPlan();
        FormWindow::aboutToShow();
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Travesía planificada del "), VCB::CODIDENT.get()));
    }

    bool validateForm() override { return dateAhead(); }

    bool write() override
    {
        const db::Record entry = VIAJESDET.save();
        const bool ok = db::writeTogether(
            {&Access::VIAJESCAB, &Access::VIAJESTRA, &Access::VIAJESDET, &Access::VIAJESROL, &Access::VIAJESPASA},
            [this] { return isInsert() ? writeNew() : writeChange(); });
        if (!ok)
            VIAJESDET.restore(entry);   // the form stays open on what was typed
        return ok;
    }

    // Another station changed the plan meanwhile: its header, first leg, entry and
    // crew-list row as stored now.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        if (isChange())
            loadPlan();
    }

private:
    // An itinerary of a few lines, the window kept to its fields' size.
    static void itinerary(ui::FieldControl& text)
    {
        text.keepsHistory = false;
        voyages::keepShort(text, 4);
    }

    QList<db::Field*> crewListFields()
    {
        return {&crewList_.from, &crewList_.to, &crewList_.outbound, &crewList_.inbound};
    }

    // A place chosen names the crew list's place too (a typed one stays as typed).
    static ui::Lookup placeLookup(db::Field& code, db::String& crewListPlace)
    {
        return voyages::placeLookup(code, [&crewListPlace] { crewListPlace = LUG::NOMBRE.get(); });
    }

    bool dateAhead()
    {
        if (VCB::FECHA.get() >= db::today())
            return true;
        sys::notify(QStringLiteral("Una travesía planificada es de hoy en adelante: la fecha de embarque ya pasó!"));
        focusControl(*date_);
        return false;
    }

    // The plan's first leg, its embarkation entry, destination and crew-list data;
    // a plan without them shows them empty.
    void loadPlan()
    {
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        hasLeg_ = voyages::readFirstLeg(voyage, &legRead_);
        legAsRead_ = voyages::keyOfLeg();
        legPosition_ = Access::VIAJESTRA.GetPosition();
        hasEntry_ = hasLeg_ && voyages::readDepartureEntry(legAsRead_);
        if (!hasEntry_) {
            VIAJESDET.clear();
            VDT::CODLUGAR = legAsRead_.place;
        }
        destination_ = VIA::CODLUGDESTINO;
        destinationRead_ = destination_.get();
        crewListRead_ = {};
        const bool crewListFound = hasLeg_ && voyages::readCrewListRow(legAsRead_, &crewListRead_);
        if (crewListFound) {
            crewList_.from = VIR::LUGEMBA.get();
            crewList_.to = VIR::LUGDEST.get();
            crewList_.outbound = VIR::ITIIDA.get();
            crewList_.inbound = VIR::ITIVTA.get();
            crewListAsRead_ = crewListTyped();
        } else {
            // written by OK, named after the places until then
            crewList_.from = voyages::placeName(legAsRead_.place);
            crewList_.to = voyages::placeName(destination_.get());
            crewList_.outbound.clear();
            crewList_.inbound.clear();
        }
    }

    QStringList crewListTyped() const
    {
        return {crewList_.from.get(), crewList_.to.get(), crewList_.outbound.get(), crewList_.inbound.get()};
    }

    voyages::LegKey newLegKey() const
    {
        return {qint32(VCB::CODIDENTVIAJE.get()), qint32(VDT::CODLUGAR.get()), qint32(VCB::FECHA.get()),
                qint32(VCB::HORA.get())};
    }

    bool insertEntry(const voyages::LegKey& leg)
    {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = leg.voyage;
        VDT::FECHA = leg.date;
        VDT::HORA = leg.time;
        VDT::CODLUGAR = leg.place;
        VDT::CODIDENT = VCB::CODIDENT;
        return Access::VIAJESDET.Insert() == sys::Benign;
    }

    // A new first leg starts from nothing: no readings, fuel or crew-list number
    // of whatever leg was last in the buffer.
    bool insertFirstLeg(const voyages::LegKey& leg)
    {
        VIAJESTRA.clear();
        voyages::putLegKey(leg);
        VIA::CODLUGDESTINO = destination_;
        VIA::MARACTU = voyages::kPlanned;
        return Access::VIAJESTRA.Insert() == sys::Benign;
    }

    // The crew-list row of a leg as the tab shows it: a place chosen put its name
    // there as it was chosen, and what the user typed over it stays.
    bool writeCrewList(const voyages::LegKey& leg)
    {
        db::VersionRead row;
        const bool found = voyages::readCrewListRow(leg, &row);
        // a row the user changed nothing of is not written: another station's
        // change of it since (its boat, its itineraries) stays, unsaid
        if (found && isChange() && crewListRead_.found() && crewListTyped() == crewListAsRead_)
            return true;
        const auto putValues = [this] { crewList_.putIntoRow(); };
        // a new plan's crew-list row found where its leg departs: no window showed it
        if (found && !isChange())
            return Access::VIAJESROL.RereadAndWrite(row, putValues) == sys::Benign;
        putValues();
        if (found)
            return Access::VIAJESROL.Update(crewListRead_) == sys::Benign;
        VIR::CODIDENT = VCB::CODIDENT;
        return Access::VIAJESROL.Insert() == sys::Benign;
    }

    bool writeNew()
    {
        const voyages::LegKey leg = newLegKey();
        return insertEntry(leg) && insertFirstLeg(leg) && writeCrewList(leg) &&
               voyages::copyDefaultCrew(leg.voyage, qint32(VCB::CODIDENT.get()), voyages::CrewRules::Planned) &&
               FormWindow::write();
    }

    // What stands against the first leg is written where the leg stands; moving
    // the leg to the header's embarkation carries it along.
    bool writeChange()
    {
        const voyages::LegKey leg = newLegKey();
        if (!hasLeg_) {
            return (hasEntry_ || insertEntry(leg)) && insertFirstLeg(leg) && writeCrewList(leg) &&
                   FormWindow::write();
        }
        if (!writeCrewList(legAsRead_))
            return false;
        // the leg holds only what the form takes from its header and destination:
        // neither changed here, it is not written (another station's change to it
        // stays, and is no reason to refuse this OK)
        if (leg == legAsRead_ && destination_.get() == destinationRead_)
            return (hasEntry_ || insertEntry(leg)) && FormWindow::write();
        if (Access::VIAJESTRA.TryReget(legPosition_) != sys::Benign)
            return false;
        // the leg read again takes what the form shows of it, over the version it showed
        voyages::putLegKey(leg);
        VIA::CODLUGDESTINO = destination_;
        VIA::MARDETE = "";
        VIA::TIEDETE = 0;
        VIA::MARACTU = voyages::kPlanned;
        if (!voyages::rekeyLeg(legAsRead_, legRead_))
            return false;
        return (hasEntry_ || insertEntry(leg)) && FormWindow::write();
    }

    ui::FieldControl* date_ = nullptr;
    db::Long destination_;   // the first leg's destination
    qint64 destinationRead_ = 0;
    voyages::CrewListValues crewList_;
    bool hasLeg_ = false;
    bool hasEntry_ = false;
    voyages::LegKey legAsRead_;
    db::Position legPosition_;
    // the first leg and its crew-list row as the form read them
    db::VersionRead legRead_;
    db::VersionRead crewListRead_;
    QStringList crewListAsRead_;
};

[[maybe_unused]] const bool plannedFirstLegFollowsHeader =
    db::derivesIn({"UpdateViajesProx"}, voyages::firstLegFollowsHeader());

} // namespace

void UpdateViajesProx() { ui::run<PlannedVoyageForm>(); }

KELN_PROCEDURE(UpdateViajesProx)
