// The official crew list ("rol") of the leg under way: its data (the crew-list
// number, the itineraries, the person in charge) and its print, which is the
// voyages' crew list of that leg headed by the leg's own departure.
#include "live_crew_list.h"

#include "departure.h"
#include "keln7.h"
#include "leg_stops.h"
#include "leg_window_parts.h"
#include "rol_fields.h"

#include "data/dictionary.h"
#include "stats/voyage_measure.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/db/version_read.h"
#include "voyages/crew_fields.h"
#include "voyages/official_crew_list.h"
#include "voyages/voyage_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace underway {
namespace {

bool legExists(const voyages::LegKey& leg)
{
    const db::KeptFile kept(Access::VIAJESTRA);
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    // Every answer other than Benign counts as no leg, a failed read as well as a missing row.
    return Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign;
}

} // namespace

voyages::LegKey liveCrewListLeg()
{
    const voyages::LegKey module = moduleLeg();
    if (legExists(module))
        return module;
    const db::KeptFile headers(Access::VIAJESCAB), legs(Access::VIAJESTRA);
    // The header is read first, and the leg being prepared is looked for only when that succeeds.
    // The key is built before the two guards are destroyed.
    if (readHeader(module.voyage) && readLegBeingPrepared())
        return voyages::keyOfLeg();
    // With neither leg found the module's key is returned all the same, so the caller gets a key
    // but no promise that its row exists.
    return module;
}

int printLiveCrewList(const voyages::LegKey& leg, std::optional<voyages::Moment> headAt)
{
    voyages::CrewListPrint how;
    how.procedure = QStringLiteral("PlanilladeRolOficialTramoActual");
    // An empty moment is passed on as empty; the heading is then left to printOfficialCrewList().
    how.headAt = headAt;
    return voyages::printOfficialCrewList(leg, how);
}

bool openLiveRol(const voyages::LegKey& leg, qint32 boat, PersonInCharge* who)
{
    // If the crew-list row can be had but the person cannot, the false answer drops the new row
    // too; if the row fails, the person is not tried.
    return db::writeTogether({&Access::VIAJESROL, &Access::VIAJESPASA},
                         [&] { return ensureCrewList(leg, boat) && ensurePersonInCharge(leg.voyage, boat, who); });
}

RolRecordsRead readLiveRolRecords(const voyages::LegKey& leg)
{
    // Three reads, one pattern: fill the buffer, keep the version read, and note the fields the
    // window edits. writeLiveRol() later compares against these notes and updates over these
    // versions. A record that is not found notes nothing.
    RolRecordsRead read;
    const bool personFound = readPersonInCharge(leg.voyage, &read.person);
    if (personFound)
        read.shown.note({&PAS::CODIDENTTRIPU, &PAS::HABINAU});
    // Cleared first so that nothing of the previous leg stays in the buffer beside the new key.
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    const bool legFound = Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, read.leg) == sys::Benign;
    if (legFound)
        read.shown.note({&VIA::NROROL});
    const bool crewListFound = readCrewList(leg, &read.crewList);
    if (crewListFound)
        read.shown.note({&VIR::ITIIDA, &VIR::ITIVTA});
    return read;
}

bool writeLiveRol(const voyages::LegKey& leg, qint32 boat, const RolData& d, const RolRecordsRead& read)
{
    // The three steps stand or fall together: the first that answers false ends the work, and what
    // was written before it is not kept.
    return db::writeTogether({&Access::VIAJESPASA, &Access::VIAJESTRA, &Access::VIAJESROL}, [&] {
        if (!writePersonInCharge(leg.voyage, boat, d.person, d.licence, read.person, read.shown))
            return false;
        // Reads the stored leg over what was typed in the buffer, which is why the typed values
        // arrive separately in `d`. The only field then set here is the crew-list number.
        if (!fetchLeg(leg))
            return false;
        VIA::NROROL = d.rolNumber;
        // The leg is updated only if the number differs from the one shown. If 120 was shown and
        // is still 120, no update is tried, so another station's change to the leg does not make
        // this OK fail; with 121 the update is held to the version read.
        if (read.shown.changed({&VIA::NROROL}) && Access::VIAJESTRA.Update(read.leg) != sys::Benign)
            return false;
        // Must come before the itineraries are assigned: it brings the row into the VIAJESROL
        // buffer and would overwrite them.
        if (!ensureCrewList(leg, boat))
            return false;
        VIR::ITIIDA = d.outward;
        VIR::ITIVTA = d.homeward;
        // Unchanged itineraries count as success without touching the row.
        return !read.shown.changed({&VIR::ITIIDA, &VIR::ITIVTA}) ||
               Access::VIAJESROL.Update(read.crewList) == sys::Benign;
    });
}

} // namespace underway

namespace {

using namespace KELN7;

// "Datos de Rol" of the current leg. What it shows of the voyage's header and of
// its boat is only shown: those are edited where they belong.
class LiveRol : public ui::FormWindow {
public:
    // Expects the header, the leg and the crew-list row in their buffers already, since the
    // entries are bound to those fields. `read` is copied because the window renews it while open.
    LiveRol(const voyages::LegKey& leg, const underway::PersonInCharge& who, const underway::RolRecordsRead& read)
        : FormWindow(QStringLiteral("TramoTravesiaActualRol"), VIAJESROL), leg_(leg), read_(read)
    {
        setWindowTitle(QStringLiteral("Datos de Rol"));
        keepPositionIn(&KELN7::frame().ini());
        // Copied now, so that write() does not depend on what the header buffer holds later.
        boat_ = qint32(VCB::CODIDENT.get());
        person_ = who.person;
        licence_ = who.licence;
        {
            // The guard lasts only for this block, and the boat's texts are copied out within it.
            // If the boat cannot be read they stay empty and the notes show blanks.
            const db::KeptFile boats(Access::BARCOS);
            if (underway::readBoat(boat_)) {
                boatName_ = BAR::NOMBRE.get().trimmed();
                registration_ = BAR::REGISTRO.get().trimmed();
                registrationNumber_ = BAR::NROREGISTRO.get().trimmed();
            }
        }
        namePlaces();

        // Kept to return to after each group; without that the next group would be placed inside
        // the previous one.
        QFormLayout* outer = currentPage();
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Datos de la embarcación")));
        addNote(QStringLiteral("Nombre:"), [this] { return boatName_; });
        addNote(QStringLiteral("Matrícula:"), [this] { return registration_ + QLatin1Char(' ') + registrationNumber_; });
        setCurrentPage(outer);
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Fecha y hora del rol de salida inicial")));
        // the voyage's departure: its first leg's
        const stats::VoyageDeparture start = stats::readVoyageDeparture(
            qint32(VCB::CODIDENTVIAJE.get()), {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
        // The departure is captured by value, because the note's function outlives this
        // constructor.
        addNote(QString(), [start] { return underway::departureText(start.at, start.departed); });
        setCurrentPage(outer);
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        // Bound straight to the leg's buffer, so what is typed lives in VIAJESTRA until write()
        // takes it out.
        addEntry(VIA::NROROL, QStringLiteral("Nro. de rol, (si corresponde)"), QStringLiteral("@n8b"),
                 QStringLiteral("Nro. de Rol de Salida"))
            .keepsHistory = false;
        underway::addItineraries(*this);
        underway::addPersonInCharge(*this, leg_.voyage, person_, licence_,
                                    [this](const underway::PersonInChargeRow& before, int ownWrites) {
                                        // Works on the window's own members, with the kept version
                                        // and the notes passed by address, so that what it changes
                                        // there is what the next write() uses.
                                        underway::followPersonInCharge(leg_.voyage, person_, licence_, before, ownWrites,
                                                                       &read_.person, &read_.shown);
                                    });

        setCurrentPage(underway::openGroup(*this, QStringLiteral("Detalle del tramo ")));
        // A function rather than a fixed text, so that the name set by a later namePlaces() can be
        // shown.
        addNote(QStringLiteral("Embarque:"), [this] { return placeName_; });
        addNote(QStringLiteral("Destino:"), [this] { return destinationName_; });
        setCurrentPage(outer);

        // Bound to the voyage's header but read-only; writeLiveRol() does not include the header
        // among the files it writes.
        shownOnly(addEntry(VCB::ELEMSEGU, QStringLiteral("Elementos de seguridad:"), QStringLiteral("@s30")));
        putNextBeside();
        shownOnly(addEntry(VCB::VTOELESEG, QStringLiteral("Vencimiento:"), QStringLiteral("@d06b")));
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Electrónica de a bordo: ")));
        shownOnly(addCheck(VCB::VHF, QStringLiteral("VHF"), QStringLiteral("X")));
        putNextBeside();
        shownOnly(addCheck(VCB::GPS, QStringLiteral("GPS"), QStringLiteral("X")));
        putNextBeside();
        shownOnly(addCheck(VCB::RADAR, QStringLiteral("Radar"), QStringLiteral("X")));
        setCurrentPage(outer);
        okButton()->setText(QStringLiteral("Grabar datos"));
    }

protected:
    bool validateForm() override
    {
        // Only the person is checked here; the licence, the number and the itineraries are
        // accepted as typed.
        if (voyages::readPerson(person_.get()))
            return true;
        sys::notify(QStringLiteral("Persona a cargo de la embarcación inválida!"));
        return false;
    }

    bool write() override
    {
        // Taken out of the buffers before writeLiveRol(), which reads the stored records over
        // them.
        const underway::RolData data{qint32(person_.get()), licence_.get(), VIA::NROROL.get(), VIR::ITIIDA.get(),
                                     VIR::ITIVTA.get()};
        const db::Record typedLeg = VIAJESTRA.save();
        const db::Record typedCrewList = VIAJESROL.save();
        if (underway::writeLiveRol(leg_, boat_, data, read_))
            return true;
        // After a failure the buffers may hold the stored records, so the typed ones are put back
        // and the user can try again without retyping.
        VIAJESTRA.restore(typedLeg);
        VIAJESROL.restore(typedCrewList);
        return false;
    }

    // Another station changed the leg or its crew-list row meanwhile: the window
    // shows them as stored now, and its next OK writes over them.
    void readRecordsAgain() override
    {
        // Has to come first: the person and the place names below are taken from the buffers it
        // fills.
        read_ = underway::readLiveRolRecords(leg_);
        takePersonAsStored();
        namePlaces();
    }

private:
    // the person in charge as the VIAJESPASA buffer holds the row read
    void takePersonAsStored()
    {
        // With no stored row the VIAJESPASA buffer has nothing to offer, so the person and licence
        // in the window stay.
        if (!read_.person.found())
            return;
        person_ = PAS::CODIDENTTRIPU.get();
        licence_ = PAS::HABINAU.get();
    }

    // a place that can no longer be read shows no name; the leg keeps its code
    void namePlaces()
    {
        placeName_ = placeOf(VIA::CODLUGPARTIDA.get());
        destinationName_ = placeOf(VIA::CODLUGDESTINO.get());
    }

    // A code of 0 or less means no place and gives an empty name without a lookup.
    static QString placeOf(qint64 place) { return place > 0 ? voyages::placeName(place).trimmed() : QString(); }

    static void shownOnly(ui::FieldControl& control)
    {
        control.keepsHistory = false;
        control.readOnly = true;
    }

    voyages::LegKey leg_;
    underway::RolRecordsRead read_;
    qint32 boat_ = 0;
    // The person and licence are edited in variables of the window, not in the VIAJESPASA buffer,
    // so reading that file does not overwrite what was typed.
    db::Long person_{0};        // LOC:CODIDTRIPU
    db::String licence_{50};    // LOC:HABNAU
    QString boatName_, registration_, registrationNumber_;
    QString placeName_;         // LOC:NOMLUGPAR
    QString destinationName_;   // LOC:NOMLUGDES
};

// The crew list's names of the places chosen here (departure.h).
[[maybe_unused]] const bool legCrewListDerives =
    db::derivesIn({"TramoTravesiaActualRol"}, underway::crewListPlaceNames());

} // namespace

// The crew-list row and the person in charge are added as the window opens, and
// stay when it is cancelled: the row exists once the leg's rol was looked at.
void TramoTravesiaActualRol()
{
    const voyages::LegKey leg = underway::moduleLeg();
    underway::readHeader(leg.voyage);
    underway::PersonInCharge who;
    // The first read makes sure the leg exists before rows are added for it; the second fetches it
    // again after those writes. A failure at any step opens no window.
    if (!underway::readModuleLeg() || !underway::openLiveRol(leg, qint32(VCB::CODIDENT.get()), &who) ||
        !underway::readModuleLeg()) {
        // The caller sees the same response as for a cancelled window, and no request is left
        // pending.
        sys::clearRequests();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    GLOBALREQUEST = 0;
    // The records are read before the window is built, so its entries start on filled buffers and
    // `read` matches what they show.
    ui::run<LiveRol>(leg, who, underway::readLiveRolRecords(leg));
}

void PlanilladeRolOficialTramoActual()
{
    // The leg is chosen at the moment of printing, and the report's answer becomes the response
    // the caller sees.
    GLOBALRESPONSE = underway::printLiveCrewList(underway::liveCrewListLeg());
}

KELN_PROCEDURE(TramoTravesiaActualRol)
KELN_PROCEDURE(PlanilladeRolOficialTramoActual)
