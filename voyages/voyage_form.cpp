// A voyage recorded after the fact: its header, where and when it started, the
// first leg's destination, the counters and fuel at embarkation, the equipment
// aboard, the conditions at embarkation and the notes. A new voyage is written
// with its embarkation entry, its first leg and that leg's crew-list row, its
// crew at embarkation and, when asked, the boat's counters, all in one
// transaction; a change keeps the first leg and what hangs on it in step with
// the header.
#include "arrival_order.h"
#include "default_crew.h"
#include "leg_form_parts.h"
#include "leg_rekey.h"
#include "leg_save.h"
#include "voyage_header_form.h"
#include "voyage_panel.h"
#include "voyage_records.h"
#include "voyage_write.h"
#include "weather_block.h"

#include "boats/counters.h"
#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/one_transaction.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// What a voyage's form writes of its first leg, its embarkation entry and the boat
// from what the header shows; the first leg moved carries what is kept against it.
[[maybe_unused]] const bool firstLegFollowsHeader =
    db::derivesIn({"UpdateViajesCabNuevo"}, voyages::firstLegFollowsHeader()) &&
    db::derives({"UpdateViajesCabNuevo"}, VDT::NOTAS, {&VCB::NOTA},
                "the embarkation entry's notes, the voyage's typed there") &&
    db::derives({"UpdateViajesCabNuevo"}, BAR::HSACTUAL, {&VIA::HRSINICIAL},
                "the boat's hour meter, the voyage's at departure") &&
    db::derives({"UpdateViajesCabNuevo"}, BAR::KMACTUALES, {&VIA::KMINICIAL},
                "the boat's distance counter, the voyage's at departure") &&
    db::derives({"UpdateViajesCabNuevo"}, BAR::LTSCOMBACT, {&VIA::LTSCOMBINI}, "the fuel aboard, the voyage's at departure") &&
    db::derivesIn({"UpdateViajesCabNuevo"}, boats::counterCopyDerivations()) &&
    db::derivesIn({"UpdateViajesCabNuevo"}, voyages::doneLegDerivations());

using voyages::unitLabel;

class VoyageForm : public voyages::VoyageHeaderForm {
public:
    VoyageForm() : VoyageHeaderForm(QStringLiteral("UpdateViajesCabNuevo"), voyages::kDone)
    {
        setTitles(QStringLiteral("Nuevo viaje"), QStringLiteral("Cambiar datos del viaje"));
        setEnterMovesFocus(true);
        buildHeader();
        buildEmbarkationTab();
        addTab(QStringLiteral("Notas"));
        addText(VCB::NOTA, QString(), 10);
    }

protected:
    void primeFields() override
    {
        VoyageHeaderForm::primeFields();
        readBoat();
        VDT::CUADVTO = "S";
        VIAJESTRA.clear();
        VIA::KMINICIAL = BAR::KMACTUALES;
        VIA::HRSINICIAL = BAR::HSACTUAL;
        VIA::LTSCOMBINI = BAR::LTSCOMBACT;
        VIA::PRECOMB = voyages::latestFuelPrice(qint32(VCB::CODIDENT.get()));
        destination_ = 0;
    }

    void aboutToShow() override
    {
        keepBoat_ = "";
        if (isChange() || isView())
            loadVoyage();
        else
            showEmbarkation({qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
        FormWindow::aboutToShow();
        // the voyage's own boat, whichever is current
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Travesía del "), VCB::CODIDENT.get()));
    }

    // The first leg leaves as the voyage starts: a start moved past the leg's
    // arrival would have it arrive before it left, and another leg come first.
    bool validateForm() override
    {
        putEmbarkationTyped();
        if (!hasLeg_)
            return true;
        const voyages::MomentOrder order = voyages::arrivalOrder(embarkation(), firstLegArrival_);
        if (order == voyages::MomentOrder::NotBefore)
            return true;
        sys::notify(voyages::arrivalBeforeDepartureMessage());
        db::Field& moved = order == voyages::MomentOrder::DayBefore ? static_cast<db::Field&>(embarkDate_) : embarkTime_;
        focusControl(*control(moved));
        return false;
    }

    bool write() override
    {
        return db::writeTogether(
            {&Access::VIAJESCAB, &Access::VIAJESTRA, &Access::VIAJESDET, &Access::VIAJESROL, &Access::BARCOS},
            [this] { return isInsert() ? writeNew() : writeChange(); });
    }

    // Another station changed the header, its first leg or its embarkation entry
    // meanwhile: the form shows all of them as stored now.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        if (isChange())
            loadVoyage();
    }

private:
    void buildHeader()
    {
        addEntry(embarkDate_, QStringLiteral("Fecha de embarque:"), QStringLiteral("@d06b"));
        addEntry(embarkTime_, QStringLiteral("Hora de embarque:"), QStringLiteral("@T01b"));
        // the voyage departs when typed here, and its first leg with it
        writesInto(embarkDate_, {&VCB::FECHA});
        writesInto(embarkTime_, {&VCB::HORA});
        addEntry(VCB::DESCRIPCION, QStringLiteral("Breve reseña de la travesía:"), QStringLiteral("@s50"));
        addLookupRow(QStringLiteral("Lugar de embarque:"), QStringLiteral("Abre la ventana de lugares"),
                     placeLookup(VDT::CODLUGAR));
        addLookupRow(QStringLiteral("Destino:"), QStringLiteral("Abre la ventana de lugares"), placeLookup(destination_));
        writesInto(destination_, {&VIA::CODLUGDESTINO});
        keepNoHistory(addEntry(VIA::NROROL, QStringLiteral("Nro. de Rol:"), QStringLiteral("@n8b")));
        addCheck(VCB::VHF, QStringLiteral("VHF"), QStringLiteral("X"));
        putNextBeside();
        addCheck(VCB::GPS, QStringLiteral("GPS"), QStringLiteral("X"));
        putNextBeside();
        addCheck(VCB::RADAR, QStringLiteral("Radar"), QStringLiteral("X"));
        addEntry(VCB::ELEMSEGU, QStringLiteral("Elem. de seguridad:"), QStringLiteral("@s30"));
        putNextBeside();
        addEntry(VCB::VTOELESEG, QStringLiteral("Vto.:"), QStringLiteral("@d06b"));
    }

    static ui::Lookup placeLookup(db::Field& code) { return voyages::placeLookup(code, {}); }

    void buildEmbarkationTab()
    {
        addTab(QStringLiteral("Datos al momento del embarque"));
        voyages::addWeatherBlock(
            *this, voyages::WeatherFields::ofEntry(),
            {{{voyages::Condition::Water, QStringLiteral("Estado del agua:")},
              {voyages::Condition::Depth, QStringLiteral("Profundidad:"), GLO::UNIPROFUND.get()},
              {voyages::Condition::Weather, QStringLiteral("Breve descripción del tiempo:")},
              {voyages::Condition::Temperature, QStringLiteral("Temperatura:"), GLO::UNITEMP.get()},
              {voyages::Condition::Humidity, QStringLiteral("Humedad:"), QStringLiteral("%")},
              {voyages::Condition::Pressure, QStringLiteral("Presión:"), GLO::UNIPRE.get()},
              {voyages::Condition::Wind, QStringLiteral("Viento:")},
              {voyages::Condition::Quadrant, QStringLiteral("Cuadrante")},
              {voyages::Condition::WindSpeed, QStringLiteral("Velocidad:"), GLO::UNIVELOC.get()}},
             {{QStringLiteral("Norte"), QStringLiteral("N")},
              {QStringLiteral("Oeste"), QStringLiteral("O")},
              {QStringLiteral("Sureste"), QStringLiteral("SE")},
              {QStringLiteral("Noreste"), QStringLiteral("NE")},
              {QStringLiteral("Sur"), QStringLiteral("S")},
              {QStringLiteral("Suroeste"), QStringLiteral("SO")},
              {QStringLiteral("Este"), QStringLiteral("E")},
              {QStringLiteral("Noroeste"), QStringLiteral("NO")}},
             false});
        // The counter keeps every decimal it holds: a shorter picture would round it
        // on every save. The price shows two, and keeps a third it holds unless typed.
        keepNoHistory(addEntry(VIA::KMINICIAL,
                               QStringLiteral("Valor del cuenta %1 al embarcar:").arg(GLO::UNIDISTAN.get().trimmed()),
                               QStringLiteral("@n-12.2b")));
        keepNoHistory(
            addEntry(VIA::HRSINICIAL, QStringLiteral("Valor del cuenta horas al embarcar:"), QStringLiteral("@n10.2b")));
        keepNoHistory(addEntry(VIA::LTSCOMBINI, QStringLiteral("Combustible en tanques:"), QStringLiteral("@n8b")));
        addBeside(unitLabel(GLO::UNIVOL.get()));
        keepNoHistory(addEntry(VIA::PRECOMB, QStringLiteral("Precio combustible:"), QStringLiteral("@n11.2b")));
        keepNoHistory(addCheck(keepBoat_, QStringLiteral("Guardar estos valores como actuales"), QStringLiteral("X")));
    }

    static void keepNoHistory(ui::FieldControl& control) { control.keepsHistory = false; }

    bool readBoat()
    {
        BARCOS.clear();
        // the voyage's own boat: a new one is the current boat's from its priming
        BAR::CODIDENT = VCB::CODIDENT.get();
        return Access::BARCOS.Fetch(BAR::PORCODINTERNO, boatRead_) == sys::Benign;
    }

    // The voyage's first leg, its embarkation entry and destination; a voyage
    // without them shows them empty, and never takes another voyage's.
    void loadVoyage()
    {
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        readBoat();
        hasLeg_ = voyages::readFirstLeg(voyage, &legRead_);
        legAsRead_ = voyages::keyOfLeg();
        firstLegArrival_ = {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
        if (hasLeg_) {
            hasEntry_ = voyages::readDepartureEntry(legAsRead_, &entryRead_);
            if (!hasEntry_) {
                // A voyage sailed live without its weather step has no embarkation
                // entry: the place shown is where its first leg left from, so that OK
                // keeps the leg there. The entry OK adds holds no reading nobody took.
                VIAJESDET.clear();
                VDT::CODLUGAR = legAsRead_.place;
            }
        } else {
            VIAJESDET.clear();
            VDT::CODIDENTVIAJE = voyage;
            VDT::FECHA = VCB::FECHA;
            VDT::HORA = VCB::HORA;
            Access::VIAJESDET.SetKeyFrom(VDT::PORVIAJE);
            hasEntry_ = Access::VIAJESDET.TryNext(entryRead_) == sys::Benign && VDT::CODIDENTVIAJE.get() == voyage &&
                        VDT::FECHA.get() == VCB::FECHA.get() && VDT::HORA.get() == VCB::HORA.get();
            if (!hasEntry_)
                VIAJESDET.clear();
        }
        if (!hasEntry_)
            entryRead_ = {};
        destination_ = VIA::CODLUGDESTINO;
        entryShown_ = VIAJESDET.save();
        legShown_ = VIAJESTRA.save();
        destinationShown_ = destination_.get();
        sailedLive_ = hasLeg_ && (voyages::legSailedLive() || VIA::MARACTU == voyages::kUnderWay ||
                                  VCB::MARACTU == voyages::kUnderWay);
        notesAsRead_ = VCB::NOTA.get();
        headerAsRead_ = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        realAsRead_ = hasLeg_ ? voyages::Moment{qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())}
                              : voyages::Moment{};
        showEmbarkation(hasLeg_ ? voyages::legDeparture()
                                : voyages::Moment{qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
    }

    // When the voyage left: its first leg's departure, the real one once the live
    // logbook stamped it (the boat left at 04:13 the check list opened at 04:10), as
    // every printout and window gives it.
    void showEmbarkation(const voyages::Moment& at)
    {
        embarkShown_ = at;
        embarkDate_ = at.date;
        embarkTime_ = at.time;
    }

    voyages::Moment embarkation() const { return {qint32(embarkDate_.get()), qint32(embarkTime_.get())}; }

    // An embarkation typed in the form is when the voyage left: the header and its
    // first leg move there, and a real departure recorded becomes that moment. One
    // left as shown leaves them as read.
    bool embarkationTyped() const { return isInsert() || embarkation() != embarkShown_; }
    void putEmbarkationTyped()
    {
        const voyages::Moment at = embarkationTyped() ? embarkation() : headerAsRead_;
        VCB::FECHA = at.date;
        VCB::HORA = at.time;
    }

    // The embarkation entry's notes start as a copy of the header's, and follow
    // them when they are changed here, for a voyage recorded after the fact. A
    // voyage sailed live keeps two notes: the header's and those its departure's
    // weather step took in the entry.
    bool entryTakesHeaderNotes(bool newEntry) const
    {
        return !sailedLive_ && (newEntry || VCB::NOTA.get() != notesAsRead_);
    }

    // The first leg's fields as the header sets them; a leg under way or planned
    // keeps its real departure and state, a leg sailed live its real departure,
    // unless the embarkation was typed: its real departure is then that moment.
    void fillFirstLeg(bool live)
    {
        voyages::putLegKey({qint32(VCB::CODIDENTVIAJE.get()), qint32(VDT::CODLUGAR.get()), qint32(VCB::FECHA.get()),
                            qint32(VCB::HORA.get())});
        VIA::CODLUGDESTINO = destination_;
        if (!live) {
            VIA::MARACTU = voyages::kDone;
            voyages::resetLiveFields(hasLeg_ ? &legAsRead_ : nullptr);
        }
        if (hasLeg_ && embarkationTyped() && realAsRead_.date > 0) {
            VIA::FECREAPAR = embarkation().date;
            VIA::HORREAPAR = embarkation().time;
        }
    }

    void fillEntry(bool newEntry)
    {
        VDT::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
        VDT::CODIDENT = VCB::CODIDENT;
        VDT::FECHA = VCB::FECHA;
        VDT::HORA = VCB::HORA;
        if (entryTakesHeaderNotes(newEntry))
            VDT::NOTAS = VCB::NOTA;
        else if (newEntry)
            VDT::NOTAS = QString();
    }

    bool insertCrewList()
    {
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = VIA::CODIDENTVIAJE;
        VIR::CODLUGPARTIDA = VIA::CODLUGPARTIDA;
        VIR::FECHAPARTIDA = VIA::FECHAPARTIDA;
        VIR::HORAPARTIDA = VIA::HORAPARTIDA;
        VIR::CODIDENT = VCB::CODIDENT;
        VIR::LUGEMBA = voyages::placeName(VIA::CODLUGPARTIDA.get());
        VIR::LUGDEST = voyages::placeName(VIA::CODLUGDESTINO.get());
        return Access::VIAJESROL.Insert() == sys::Benign;
    }

    bool hasCrewList()
    {
        const db::KeptFile kept(Access::VIAJESROL);
        VIR::CODIDENTVIAJE = VIA::CODIDENTVIAJE;
        VIR::CODLUGPARTIDA = VIA::CODLUGPARTIDA;
        VIR::FECHAPARTIDA = VIA::FECHAPARTIDA;
        VIR::HORAPARTIDA = VIA::HORAPARTIDA;
        return Access::VIAJESROL.TryFetch(VIR::PORVIAJE) == sys::Benign;
    }

    bool insertFirstLeg()
    {
        const db::Record edited = VIAJESTRA.save();
        const db::Dec distance = VIA::KMINICIAL, hours = VIA::HRSINICIAL, price = VIA::PRECOMB;
        const qint64 fuel = VIA::LTSCOMBINI, crewListNumber = VIA::NROROL;
        VIAJESTRA.clear();
        VIA::KMINICIAL = distance;
        VIA::HRSINICIAL = hours;
        VIA::PRECOMB = price;
        VIA::LTSCOMBINI = fuel;
        VIA::NROROL = crewListNumber;
        fillFirstLeg(false);
        if (Access::VIAJESTRA.Insert() == sys::Benign)
            return true;
        VIAJESTRA.restore(edited);
        return false;
    }

    bool writeBoatReadings()
    {
        if (keepBoat_ != "X")
            return true;
        // over the boat as the form read it: readings another station wrote since
        // are refused (message 7), and read anew for the next OK
        const db::VersionRead asShown = boatRead_;
        if (!readBoat())
            return false;
        BAR::HSACTUAL = VIA::HRSINICIAL;
        BAR::KMACTUALES = VIA::KMINICIAL;
        BAR::LTSCOMBACT = VIA::LTSCOMBINI;
        return boats::saveBoatAndPropagateCounters(asShown) == sys::Benign;
    }

    bool writeNew()
    {
        fillEntry(true);
        return Access::VIAJESDET.Insert() == sys::Benign && insertFirstLeg() && insertCrewList() &&
               writeBoatReadings() &&
               voyages::copyDefaultCrew(qint32(VCB::CODIDENTVIAJE.get()), qint32(VCB::CODIDENT.get()),
                                        voyages::CrewRules::AfterTheFact) &&
               FormWindow::write();
    }

    // A voyage missing its first leg or its embarkation entry (one sailed live
    // without its weather step, rows lost) gets them from an OK that typed
    // something of them here: the leg's readings, places or moment, the entry's
    // conditions or place, notes it takes. An untouched OK adds no row.
    bool legTypedHere() const
    {
        return VIAJESTRA.save() != legShown_ || destination_.get() != destinationShown_ ||
               qint64(VDT::CODLUGAR.get()) != entryShown_.value(VIAJESDET.fields().indexOf(&VDT::CODLUGAR)).number ||
               embarkationTyped();
    }
    bool entryTypedHere() const
    {
        return VIAJESDET.save() != entryShown_ || entryTakesHeaderNotes(false);
    }

    bool writeChange()
    {
        const bool live = VCB::MARACTU == voyages::kUnderWay || VCB::MARACTU == voyages::kPlanned ||
                          VIA::MARACTU == voyages::kUnderWay || VIA::MARACTU == voyages::kPlanned;
        const bool addLeg = !hasLeg_ && legTypedHere();
        const bool addEntry = !hasEntry_ && (entryTypedHere() || addLeg);
        // The entry is written where it stands, with the leg's old departure: moving
        // the leg carries it along.
        if (hasEntry_) {
            const qint64 place = VDT::CODLUGAR.get();
            fillEntry(false);
            if (hasLeg_) {
                VDT::CODLUGAR = legAsRead_.place;
                VDT::FECHA = legAsRead_.date;
                VDT::HORA = legAsRead_.time;
            }
            const bool written = Access::VIAJESDET.Update(entryRead_) == sys::Benign;
            VDT::CODLUGAR = place;
            if (!written)
                return false;
        }
        if (hasLeg_) {
            fillFirstLeg(live);
            if (!voyages::rekeyLeg(legAsRead_, legRead_))
                return false;
        } else if (addLeg) {
            if (!insertFirstLeg())
                return false;
        } else {
            fillFirstLeg(live);   // where an entry added would stand
        }
        if (addEntry) {
            fillEntry(true);
            VDT::CODLUGAR = VIA::CODLUGPARTIDA;
            if (Access::VIAJESDET.Insert() != sys::Benign)
                return false;
        }
        // the crew-list row of a first leg added now; a leg kept keeps its own, or
        // none until its crew list is made
        if (addLeg && !hasCrewList() && !insertCrewList())
            return false;
        return FormWindow::write();
    }

    db::Long destination_;     // LOC:CODLUGAR, the first leg's destination
    db::String keepBoat_{1};   // LOC:ACTUBARCO: 'X' writes the readings into the boat
    db::VersionRead boatRead_;  // the boat whose readings the form primed or shows
    db::VersionRead legRead_;   // its first leg and embarkation entry, as it read them
    db::VersionRead entryRead_;
    bool hasLeg_ = false;
    bool hasEntry_ = false;
    // what the form showed of the first leg, its destination and the embarkation
    // entry as it read them (empty where there were none)
    db::Record legShown_;
    db::Record entryShown_;
    qint64 destinationShown_ = 0;
    bool sailedLive_ = false;   // the first leg as read was sailed by the live logbook
    QString notesAsRead_;       // the header's notes as the form read them
    voyages::LegKey legAsRead_;
    voyages::Moment firstLegArrival_;
    db::Date embarkDate_;              // when the voyage left (showEmbarkation)
    db::Time embarkTime_;
    voyages::Moment embarkShown_;      // that moment as the form showed it
    voyages::Moment headerAsRead_;     // the header's own moment stored
    voyages::Moment realAsRead_;       // its first leg's real departure stored (date 0: none)
};

} // namespace

void UpdateViajesCabNuevo() { ui::run<VoyageForm>(); }

KELN_PROCEDURE(UpdateViajesCabNuevo)
