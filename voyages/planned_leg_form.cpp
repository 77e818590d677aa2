// A leg of a planned voyage: where and when the boat is to leave on it, where it
// is bound and the data of its official crew list. A planned leg departs after
// its voyage embarks; the first leg's departure is the header's, and only the
// header changes it. OK writes the leg with its departure entry and crew-list row
// through the legs' one way of saving.
#include "crew_fields.h"
#include "leg_form_parts.h"
#include "leg_save.h"
#include "voyage_panel.h"
#include "voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/db/version_read.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

class PlannedLegForm : public ui::FormWindow {
public:
    PlannedLegForm() : FormWindow(QStringLiteral("UpdateViajesTraProx"), VIAJESTRA)
    {
        setServes(true, true, false);
        setEnterMovesFocus(true);
        QFormLayout* page = currentPage();
        group(page, QStringLiteral("Datos del lugar de embarque"));
        departurePlace_ = &addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre ventana de lugares definidos"),
                                        placeLookup(VIA::CODLUGPARTIDA, crewList_.from));
        addEntry(crewList_.from, QStringLiteral("Embarque (rol oficial):"), QStringLiteral("@s50")).keepsHistory = false;
        date_ = &addEntry(VIA::FECHAPARTIDA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"),
                          QStringLiteral("Ingresar la fecha de embarque, en formato ddmmaaaa"));
        time_ = &addEntry(VIA::HORAPARTIDA, QStringLiteral("Hora:"), QStringLiteral("@T01b"),
                          QStringLiteral("Ingresar la hora de embarque, en formato hhmm"));
        group(page, QStringLiteral("Datos del lugar de destino"));
        addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre ventana de lugares definidos"),
                     placeLookup(VIA::CODLUGDESTINO, crewList_.to));
        addEntry(crewList_.to, QStringLiteral("Destino (rol oficial):"), QStringLiteral("@s60")).keepsHistory = false;
        itinerary(addText(crewList_.outbound, QStringLiteral("Itinerario Ida:"), 4));
        itinerary(addText(crewList_.inbound, QStringLiteral("Itinerario vuelta:"), 4));
        voyages::writesCrewList(*this, crewList_);
        setCurrentPage(page);
        // As the user leaves the date or the time, OK is offered only for a
        // departure after the voyage's own.
        date_->whenLeft = [this] { return offerOk(dateRefused() ? date_ : nullptr); };
        time_->whenLeft = [this] { return offerOk(timeRefused() ? time_ : dateBeforeVoyage() ? date_ : nullptr); };
    }

protected:
    void primeFields() override
    {
        VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
        VIA::FECHAPARTIDA = VCB::FECHA;
        VIA::HORAPARTIDA = db::timeOf(0, 0);
        VIA::MARACTU = voyages::kPlanned;
    }

    void aboutToShow() override
    {
        voyage_ = VIAJESCAB.save();
        voyageStart_ = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        firstLeg_ = !isInsert() && voyages::isFirstLegOfVoyage();
        asRead_ = voyages::keyOfLeg();
        loadRows();
        // the first leg departs when and where the voyage embarks
        date_->readOnly = firstLeg_;
        time_->readOnly = firstLeg_;
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Singladura en travesía: ") + VCB::DESCRIPCION.get().trimmed());
        departurePlace_->button->setEnabled(!isView() && !firstLeg_);
    }

    // The same rules once more on OK: a leg left untouched at its primed departure
    // has not been held to them yet.
    bool validateForm() override
    {
        if (firstLeg_)
            return true;
        if (dateBeforeVoyage() || VIA::FECHAPARTIDA.isEmpty())
            return refuse(*date_);
        if (timeRefused())
            return refuse(*time_);
        return true;
    }

    bool write() override
    {
        VIAJESCAB.restore(voyage_);
        VIA::FECREAPAR = 0;
        VIA::HORREAPAR = 0;
        VIA::FECREAMOT = 0;
        VIA::HORREAMOT = 0;
        VIA::MARDETE = "";
        VIA::TIEDETE = 0;
        VIA::MARACTU = voyages::kPlanned;
        voyages::LegSave s;
        s.isNew = isInsert();
        s.asRead = asRead_;
        s.legRead = versionAsRead();   // the leg as read: its OK writes over that version
        s.departure = &departure_;
        s.crewList = &crewList_;
        s.departureRead = departureRead_;
        s.crewListRead = crewListRead_;
        s.departureAsRead = &departureAsRead_;
        s.crewListAsRead = &crewListAsRead_;
        s.boat = qint32(VCB::CODIDENT.get());
        return voyages::saveLeg(s);
    }

    // Another station changed the leg meanwhile: the leg, its departure entry and
    // its crew-list row as stored now.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        if (isInsert())
            return;
        asRead_ = voyages::keyOfLeg();
        loadRows();
    }

private:
    // An itinerary of a few lines, the window kept to its fields' size.
    static void itinerary(ui::FieldControl& text)
    {
        text.keepsHistory = false;
        voyages::keepShort(text, 4);
    }

    void group(QFormLayout* page, const QString& title)
    {
        auto* box = new QGroupBox(title);
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        page->addRow(box);
        setCurrentPage(form);
    }

    // A place chosen names the crew list's place too (a typed one stays as typed).
    static ui::Lookup placeLookup(db::Field& code, db::String& crewListPlace)
    {
        return voyages::placeLookup(code, [&crewListPlace] { crewListPlace = LUG::NOMBRE.get(); });
    }

    // The departure entry's conditions, kept as they are, and the crew-list data: a
    // leg without a crew-list row names its places until OK writes one.
    void loadRows()
    {
        loadRowsShown();
        departureAsRead_.takeFrom(departure_);
        crewListAsRead_.takeFrom(crewList_);
    }

    void loadRowsShown()
    {
        departureRead_ = {};
        const bool entryFound = !isInsert() && voyages::readDepartureEntry(asRead_, &departureRead_);
        if (entryFound) {
            departure_.readFromEntry();
        } else {
            // a new leg's entry starts from the south; a stored leg that lacks one
            // gets it with no reading nobody took
            departure_.clear();
            if (isInsert())
                departure_.quadrant = "S";
        }
        crewListRead_ = {};
        const bool crewListFound = !isInsert() && voyages::readCrewListRow(asRead_, &crewListRead_);
        if (crewListFound) {
            crewList_.from = VIR::LUGEMBA.get();
            crewList_.to = VIR::LUGDEST.get();
            crewList_.outbound = VIR::ITIIDA.get();
            crewList_.inbound = VIR::ITIVTA.get();
            return;
        }
        crewList_.from = isInsert() ? QString() : voyages::placeName(VIA::CODLUGPARTIDA.get());
        crewList_.to = isInsert() ? QString() : voyages::placeName(VIA::CODLUGDESTINO.get());
        crewList_.outbound.clear();
        crewList_.inbound.clear();
    }

    bool dateBeforeVoyage() const { return VIA::FECHAPARTIDA.get() < voyageStart_.date; }
    bool atVoyageDate() const { return VIA::FECHAPARTIDA.get() == voyageStart_.date; }
    bool dateRefused() const
    {
        return dateBeforeVoyage() || (atVoyageDate() && VIA::HORAPARTIDA.get() == voyageStart_.time);
    }
    bool timeRefused() const { return atVoyageDate() && VIA::HORAPARTIDA.get() <= voyageStart_.time; }

    // OK is offered, or the user is sent to the field at fault and OK withheld.
    bool offerOk(ui::FieldControl* fault)
    {
        okButton()->setEnabled(!fault);
        return !fault || refuse(*fault);
    }

    // Refused: the user is told why and goes back to the field.
    bool refuse(ui::FieldControl& control)
    {
        sys::notify(&control == date_ && dateBeforeVoyage() ? voyages::departureBeforeVoyageMessage(voyageStart_)
                                                            : voyages::departureAtVoyageStartMessage(voyageStart_));
        focusControl(control);
        return false;
    }

    ui::Lookup* departurePlace_ = nullptr;
    ui::FieldControl* date_ = nullptr;
    ui::FieldControl* time_ = nullptr;
    voyages::EntryConditions departure_;
    voyages::CrewListValues crewList_;
    db::Record voyage_;
    voyages::Moment voyageStart_;
    voyages::LegKey asRead_;
    // the departure entry and the crew-list row as the form read them
    db::VersionRead departureRead_;
    db::VersionRead crewListRead_;
    // and what the form showed of them then
    voyages::EntryConditions departureAsRead_;
    voyages::CrewListValues crewListAsRead_;
    bool firstLeg_ = false;
};

// What a leg's OK keeps in step with it (leg_save.h).
[[maybe_unused]] const bool plannedLegFormDerives = db::derivesIn({"UpdateViajesTraProx"}, voyages::legSaveDerivations());

} // namespace

void UpdateViajesTraProx() { ui::run<PlannedLegForm>(); }

KELN_PROCEDURE(UpdateViajesTraProx)
