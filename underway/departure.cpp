/*
 * Takes a voyage from its new header, through its first leg, person in charge, crew list and
 * departure logbook entry, to the moment it departs or is cancelled. The steps share the record
 * buffers, above all VIAJESCAB, whose number, date and time identify the leg being prepared, and
 * MOD::LUGPARTIDA, which supplies its place. prepareRolData makes the missing rows, readRolRecords
 * notes their versions and shown values, and writeRol stores the choices over them. depart needs
 * that step done first. Functions that borrow a buffer holding typed values save it and put it
 * back.
 */
#include "departure.h"

#include "keln7.h"

#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/sys/message_port.h"
#include "platform/db/version_read.h"
#include "voyages/leg_rekey.h"
#include "voyages/voyage_panel.h"
#include "voyages/shift_voyage_dates.h"

namespace underway {

using namespace KELN7;

// The names of the places the crew list prints follow the places chosen for the
// leg (writeRol, and a new row from the leg's places).
const db::Derivations& crewListPlaceNames()
{
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid
    // for later callers.
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(VIR::LUGEMBA, {&VIA::CODLUGPARTIDA}, "the embarkation's name, as the place is chosen")
            .derives(VIR::LUGDEST, {&VIA::CODLUGDESTINO}, "the destination's name, as the destination is chosen");
        return d;
    }();
    return all;
}

qint32 addVoyageUnderWay(qint32 boat)
{
    const db::Instant now = db::now();
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = now.date;
    VCB::HORA = now.time;
    VCB::MARACTU = voyages::kUnderWay;
    // The equipment is preset into the header buffer before the insert, so the new row is stored
    // with it.
    voyages::presetEquipmentOfBoat(boat);
    if (!db::writeTogether({&Access::VIAJESCAB}, [] { return Access::VIAJESCAB.Insert() == sys::Benign; }))
        return 0;
    // The number is taken from the buffer after the insert has succeeded; 0 tells the caller that
    // no voyage was added.
    return qint32(VCB::CODIDENTVIAJE.get());
}

// Replaces whatever the VIAJESCAB buffer held, even when nothing is found, so callers with typed
// values save them first. A voyage number of 0 or less gives false without touching the file, and
// `kept` then receives an empty version.
bool readHeader(qint32 voyage, db::VersionRead* kept)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    db::VersionRead read;
    const bool found = voyage > 0 && Access::VIAJESCAB.TryFetch(VCB::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

bool readBoat(qint32 boat)
{
    BARCOS.clear();
    BAR::CODIDENT = boat;
    return boat > 0 && Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign;
}

// Place 0 or less counts as missing without a lookup. The check runs under a KeptFile, as callers
// use it in the middle of other work on the buffers.
bool placeExists(qint64 place)
{
    const db::KeptFile kept(Access::LUGARES);
    LUGARES.clear();
    LUG::CODINTLUG = place;
    return place > 0 && Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign;
}

HeaderFields HeaderFields::ofBuffer()
{
    // The values are passed by position, so their order must match the order in which HeaderFields
    // takes them.
    return {VCB::VHF.get(),       VCB::GPS.get(),       VCB::RADAR.get(),    VCB::ELEMSEGU.get(),
            VCB::VTOELESEG.get(), VCB::FECREGEST.get(), VCB::HORREGEST.get()};
}

// Borrows the header buffer to learn the boat's equipment: the preset fills it, the fields are
// copied out and the caller's header is put back. The estimated return belongs to a voyage and not
// to a boat, so both halves are set to 0.
HeaderFields HeaderFields::ofBoat(qint32 boat)
{
    const db::Record header = VIAJESCAB.save();
    voyages::presetEquipmentOfBoat(boat);
    HeaderFields fields = ofBuffer();
    VIAJESCAB.restore(header);
    fields.returnDate = 0;
    fields.returnTime = 0;
    return fields;
}

HeaderFields HeaderFields::ofVoyage(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESCAB);
    // A voyage that cannot be read yields default fields instead of whatever the cleared buffer
    // holds.
    return readHeader(voyage) ? ofBuffer() : HeaderFields{};
}

void HeaderFields::putInBuffer() const
{
    VCB::VHF = vhf;
    VCB::GPS = gps;
    VCB::RADAR = radar;
    VCB::ELEMSEGU = safety;
    VCB::VTOELESEG = safetyExpiry;
    VCB::FECREGEST = returnDate;
    VCB::HORREGEST = returnTime;
}

namespace {

bool personExists(qint64 person)
{
    const db::KeptFile kept(Access::TRIPULANTES);
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = person;
    return person > 0 && Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign;
}

// The header's fields the check list's step 2 writes.
constexpr auto headerFieldsWritten = {static_cast<const db::Field*>(&VCB::VHF),
                                      static_cast<const db::Field*>(&VCB::GPS),
                                      static_cast<const db::Field*>(&VCB::RADAR),
                                      static_cast<const db::Field*>(&VCB::ELEMSEGU),
                                      static_cast<const db::Field*>(&VCB::VTOELESEG),
                                      static_cast<const db::Field*>(&VCB::FECREGEST),
                                      static_cast<const db::Field*>(&VCB::HORREGEST)};

// Writes the header's check-list fields over the stored header, over the version
// `asRead` (and, given what a window showed, only when they differ from it); the
// buffer keeps what was typed in the window (the description, the notes) with
// those fields.
bool writeHeaderFields(const HeaderFields& fields, const db::VersionRead& asRead,
                       const FieldsAsRead* shown = nullptr)
{
    // Saved before readHeader, which clears the buffer and would lose the description and notes
    // not yet stored.
    const db::Record typed = VIAJESCAB.save();
    if (!readHeader(qint32(VCB::CODIDENTVIAJE.get()))) {
        VIAJESCAB.restore(typed);
        return false;
    }
    fields.putInBuffer();
    // Asked after putInBuffer, because the comparison is between the buffer and what the window
    // showed. With no difference the update is skipped and the result is true, even if another
    // station has changed the header since.
    const bool unchanged = shown && !shown->changed(headerFieldsWritten);
    const bool written = unchanged || Access::VIAJESCAB.Update(asRead) == sys::Benign;
    VIAJESCAB.restore(typed);
    // The restore also brought back the old check-list fields, so the new ones are put in again;
    // this happens after a refused update too.
    fields.putInBuffer();
    return written;
}

} // namespace

// Reads the crew list by the leg's full key: voyage, place, date and time. When the leg moves to
// another place or moment, the list must be read again under the new key, as writeRol does.
bool readCrewList(const voyages::LegKey& leg, db::VersionRead* kept)
{
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = leg.voyage;
    VIR::CODLUGPARTIDA = leg.place;
    VIR::FECHAPARTIDA = leg.date;
    VIR::HORAPARTIDA = leg.time;
    db::VersionRead read;
    const bool found = Access::VIAJESROL.TryFetch(VIR::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

// Finds the leg's crew list or adds one, and on success leaves the stored row in the VIAJESROL
// buffer. It opens no transaction itself: prepareRolData and writeRol call it inside theirs.
bool ensureCrewList(const voyages::LegKey& leg, qint64 boat)
{
    if (readCrewList(leg))
        return true;
    if (Access::VIAJESROL.readFailed())
        return false;   // one that could not be read may be there: no second one
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = leg.voyage;
    VIR::CODLUGPARTIDA = leg.place;
    VIR::FECHAPARTIDA = leg.date;
    VIR::HORAPARTIDA = leg.time;
    VIR::CODIDENT = boat;
    // a row made now names the leg's places as they are named now
    qint64 destination = 0;
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        VIAJESTRA.clear();
        voyages::putLegKey(leg);
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign)
            destination = VIA::CODLUGDESTINO.get();
    }
    VIR::LUGEMBA = leg.place > 0 ? voyages::placeName(leg.place).trimmed() : QString();
    // With no leg row or no destination chosen yet, `destination` stays 0 and the name is left
    // empty; writeRol fills it when a destination is chosen.
    VIR::LUGDEST = destination > 0 ? voyages::placeName(destination).trimmed() : QString();
    // The row is read back after the insert so that the buffer holds it as stored.
    return Access::VIAJESROL.Insert() == sys::Benign && readCrewList(leg);
}

namespace {

// Adds the leg with the header's own date and time, which is how readLegBeingPrepared finds it
// again. The departure place is the boat's mooring, or 0 when that place no longer exists or the
// boat cannot be read.
bool addFirstLeg(qint32 boat)
{
    qint32 mooring = 0;
    HeaderFields presets = HeaderFields::ofBuffer();
    {
        const db::KeptFile boats(Access::BARCOS);
        if (readBoat(boat)) {
            mooring = placeExists(BAR::LUGAMARRA.get()) ? qint32(BAR::LUGAMARRA.get()) : 0;
            presets = HeaderFields::ofBoat(boat);
        } else {
            // Without a boat row the equipment already in the header buffer is used, again without
            // an estimated return.
            presets.returnDate = 0;
            presets.returnTime = 0;
        }
    }
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
    VIA::FECHAPARTIDA = VCB::FECHA.get();
    VIA::HORAPARTIDA = VCB::HORA.get();
    VIA::CODLUGPARTIDA = mooring;
    VIA::MARACTU = voyages::kUnderWay;
    // the boat's equipment primed into the header as its first leg is made, before
    // any window shows them: over the header as it stands in this transaction
    return Access::VIAJESTRA.Insert() == sys::Benign &&
           writeHeaderFields(presets, headerVersion(qint32(VCB::CODIDENTVIAJE.get())));
}

} // namespace

// Finds the leg without knowing its place: the key is set from voyage, date and time, and the next
// row counts if those three match. With a header at date 100 and time 500, a row at time 560 is
// refused as another leg. On a miss the VIAJESTRA buffer and `kept` are emptied, so no foreign row
// is left behind for a later write.
bool readLegBeingPrepared(db::VersionRead* kept)
{
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    const qint64 date = VCB::FECHA.get(), time = VCB::HORA.get();
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = voyage;
    VIA::FECHAPARTIDA = date;
    VIA::HORAPARTIDA = time;
    Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
    db::VersionRead read;
    if (Access::VIAJESTRA.TryNext(read) == sys::Benign && VIA::CODIDENTVIAJE.get() == voyage &&
        VIA::FECHAPARTIDA.get() == date && VIA::HORAPARTIDA.get() == time) {
        if (kept)
            *kept = read;
        return true;
    }
    if (kept)
        *kept = {};
    VIAJESTRA.clear();
    return false;
}

// The place comes from MOD::LUGPARTIDA and not from the stored leg, so the key is right once
// writeRol has set it. The header buffer must hold the voyage, for its date and time.
voyages::LegKey legBeingPrepared()
{
    return {qint32(VCB::CODIDENTVIAJE.get()), qint32(MOD::LUGPARTIDA.get()), qint32(VCB::FECHA.get()),
            qint32(VCB::HORA.get())};
}

// Makes sure that the leg, the person in charge and the crew list exist, in one transaction, so a
// failure leaves none of them half made. Rows already there are reused, which lets the step be
// opened again.
bool prepareRolData(PersonInCharge* who)
{
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    const qint32 boat = qint32(VCB::CODIDENT.get());
    const db::Record typed = VIAJESCAB.save();
    const bool written =
        db::writeTogether({&Access::VIAJESTRA, &Access::VIAJESCAB, &Access::VIAJESPASA, &Access::VIAJESROL}, [&] {
            // A leg just added is read back through the same search, so keyOfLeg below works on
            // the stored row in both cases.
            if (!readLegBeingPrepared() && !(addFirstLeg(boat) && readLegBeingPrepared()))
                return false;
            const voyages::LegKey leg = voyages::keyOfLeg();
            return ensurePersonInCharge(voyage, boat, who) && ensureCrewList(leg, boat);
        });
    if (!written) {
        VIAJESCAB.restore(typed);
        return false;
    }
    return true;
}

// Gives the first reason to refuse, or an empty string when the choices may be written. Places and
// person come from `c`, while the dates and times are read from the header buffer, which must hold
// the typed values.
QString rolRefusal(const RolChoices& c)
{
    if (!placeExists(c.place))
        return QStringLiteral("Lugar de partida inválido!");
    if (!placeExists(c.destination))
        return QStringLiteral("Lugar de destino inválido!");
    if (!personExists(c.person))
        return QStringLiteral("Persona a cargo de la embarcación inválida!");
    // No estimated return is no refusal: the crew list then expects the leg's
    // arrival, as for a voyage recorded after the fact. A time alone, or a date
    // alone, is half an estimate: the half missing is asked for.
    if (VCB::FECREGEST.get() == 0)
        return VCB::HORREGEST.get() == 0 ? QString() : QStringLiteral("Falta la fecha de retorno estimado!");
    if (VCB::HORREGEST.get() == 0)
        return QStringLiteral("Falta la hora de retorno estimado!");
    // For a departure at date 100 and time 500, a return at date 100 and time 400 is refused here
    // and one at date 99 below. Date 101 with time 400 passes, as does the very moment of
    // departure.
    if (VCB::FECREGEST.get() == VCB::FECHA.get() && VCB::HORREGEST.get() < VCB::HORA.get())
        return QStringLiteral("La hora de retorno estimado es anterior a la de salida!");
    if (VCB::FECREGEST.get() < VCB::FECHA.get())
        return QStringLiteral("La fecha de retorno estimado es anterior a la de salida!");
    return {};
}

// Collects the version of each record and the values shown, which writeRol later uses to detect
// changes made elsewhere and to skip writes that change nothing. `headerFields` decides whether
// the stored check-list fields replace those in the header buffer.
RolRecordsRead readRolRecords(bool headerFields)
{
    RolRecordsRead read;
    const db::Record typed = VIAJESCAB.save();
    const bool headerFound = readHeader(qint32(VCB::CODIDENTVIAJE.get()), &read.header);
    if (headerFound)
        read.shown.note(headerFieldsWritten);
    const HeaderFields stored = HeaderFields::ofBuffer();
    VIAJESCAB.restore(typed);
    if (headerFound && headerFields)
        stored.putInBuffer();
    const bool personFound = readPersonInCharge(qint32(VCB::CODIDENTVIAJE.get()), &read.person);
    if (personFound)
        read.shown.note({&PAS::CODIDENTTRIPU, &PAS::HABINAU});
    const bool legFound = readLegBeingPrepared(&read.leg);
    if (legFound) {
        read.shown.note({&VIA::NROROL, &VIA::MARVIRE, &VIA::CODLUGDESTINO, &VIA::CODLUGPARTIDA});
        read.place = VIA::CODLUGPARTIDA.get();
        read.destination = VIA::CODLUGDESTINO.get();
    }
    // The crew list is looked up only with a leg found, since its key is taken from the leg in the
    // buffer.
    const bool crewListFound = legFound && readCrewList(voyages::keyOfLeg(), &read.crewList);
    if (crewListFound)
        read.shown.note({&VIR::LUGEMBA, &VIR::LUGDEST, &VIR::ITIIDA, &VIR::ITIVTA});
    return read;
}

// Stores step 2 as one transaction: person, crew list, leg, then header. The typed values are
// copied out first because the reads inside refill the same buffers.
bool writeRol(const RolChoices& c, const RolRecordsRead& read)
{
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    const qint32 boat = qint32(VCB::CODIDENT.get());
    const HeaderFields header = HeaderFields::ofBuffer();
    const db::Record typedHeader = VIAJESCAB.save();
    const db::Record typedLeg = VIAJESTRA.save();
    const db::Record typedCrewList = VIAJESROL.save();
    const qint64 crewListNumber = VIA::NROROL.get();
    const QString roundTrip = VIA::MARVIRE.get();
    const QString outbound = VIR::ITIIDA.get(), inbound = VIR::ITIVTA.get();

    const bool written = db::writeTogether(
        {&Access::VIAJESPASA, &Access::VIAJESTRA, &Access::VIAJESROL, &Access::VIAJESCAB, &Access::VIAJESDET,
         &Access::VIAJESFOT, &Access::VIAJESST, &Access::VIAMOVPA, &Access::VIAJESDT, &Access::VIAJESMP},
        [&] {
            if (!writePersonInCharge(voyage, boat, c.person, c.licence, read.person, read.shown))
                return false;
            if (!readLegBeingPrepared())
                return false;
            // The key as stored is kept before the new place goes into the buffer: rekeyLeg needs
            // it to find what has to move.
            const voyages::LegKey from = voyages::keyOfLeg();
            // the crew-list row where the leg stands, over the version the window
            // showed: the leg's move then carries it along
            if (!ensureCrewList(from, boat))
                return false;
            // The names of the places the crew list prints follow the places
            // chosen here; a text typed for them in the leg's form stays while the
            // place it names is the one the leg keeps.
            const bool placeChosen = c.place != read.place, destinationChosen = c.destination != read.destination;
            if (placeChosen)
                VIR::LUGEMBA = c.placeName;
            if (destinationChosen)
                VIR::LUGDEST = c.destinationName;
            VIR::ITIIDA = outbound;
            VIR::ITIVTA = inbound;
            // The crew list is updated before the leg moves, while its row still stands under the
            // old key. If neither a place nor an itinerary changed, nothing is written.
            if ((placeChosen || destinationChosen || read.shown.changed({&VIR::ITIIDA, &VIR::ITIVTA})) &&
                Access::VIAJESROL.Update(read.crewList) != sys::Benign)
                return false;
            VIA::NROROL = crewListNumber;
            VIA::MARVIRE = roundTrip;
            VIA::CODLUGDESTINO = c.destination;
            VIA::CODLUGPARTIDA = c.place;
            // The place is part of the leg's key, so a change goes through rekeyLeg and not a
            // plain update. Going from place 5 to 7, `from` still says 5 and the buffer 7; the
            // crew list is then read again under 7.
            if (read.shown.changed({&VIA::NROROL, &VIA::MARVIRE, &VIA::CODLUGDESTINO, &VIA::CODLUGPARTIDA}) &&
                (!voyages::rekeyLeg(from, read.leg) || !readCrewList(voyages::keyOfLeg())))
                return false;
            return writeHeaderFields(header, read.header, &read.shown);
        });
    if (!written) {
        VIAJESCAB.restore(typedHeader);
        VIAJESTRA.restore(typedLeg);
        VIAJESROL.restore(typedCrewList);
        return false;
    }
    // Set after the transaction has succeeded, because legBeingPrepared, departureEntryKey and
    // rolDone take the place from here and would otherwise name a leg that was not stored.
    MOD::LUGPARTIDA = c.place;
    return true;
}

namespace {

// The clear leaves nothing but the key in the buffer, so openLogbookEntry can build a new row on
// it without values from an earlier entry.
void putEntryKey(const voyages::LegKey& at)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = at.voyage;
    VDT::FECHA = at.date;
    VDT::HORA = at.time;
    VDT::CODLUGAR = at.place;
}

voyages::LegKey departureEntryKey()
{
    return {qint32(VCB::CODIDENTVIAJE.get()), qint32(MOD::LUGPARTIDA.get()), qint32(VCB::FECHA.get()),
            qint32(VCB::HORA.get())};
}

} // namespace

// Step 2 counts as done once a departure place is set and the voyage names its person in charge;
// depart refuses to go on without it.
bool rolDone()
{
    return MOD::LUGPARTIDA.get() > 0 && namesItsPersonInCharge(qint32(MOD::CODIDENTVIAJE.get()));
}

bool hasDepartureEntry() { return hasLogbookEntry(departureEntryKey()); }

// An entry that cannot be read also gives false here; openLogbookEntry is the one that tells the
// two cases apart.
bool hasLogbookEntry(const voyages::LegKey& at)
{
    const db::KeptFile kept(Access::VIAJESDET);
    putEntryKey(at);
    return Access::VIAJESDET.TryFetch(VDT::PORVIAJE) == sys::Benign;
}

bool openDepartureEntry() { return openLogbookEntry(departureEntryKey(), qint32(VCB::CODIDENT.get())); }

// Finds the entry at that place and moment or adds one for the boat. An unreadable entry stops it,
// since adding could make a duplicate.
bool openLogbookEntry(const voyages::LegKey& at, qint32 boat)
{
    putEntryKey(at);
    switch (Access::VIAJESDET.TryFind(VDT::PORVIAJE)) {
    case db::Found::Yes: return true;
    case db::Found::Unreadable: return false;   // one that could not be read may be there
    case db::Found::No: break;
    }
    putEntryKey(at);
    VDT::CODIDENT = boat;
    if (!db::writeTogether({&Access::VIAJESDET}, [] { return Access::VIAJESDET.Insert() == sys::Benign; }))
        return false;
    // Read back, so that the weather window changes the row as stored.
    putEntryKey(at);
    return Access::VIAJESDET.TryFetch(VDT::PORVIAJE) == sys::Benign;
}

bool hasRouteFiles(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESMP);
    VIAJESMP.clear();
    VPM::CODIDENTVIAJE = voyage;
    Access::VIAJESMP.SetKeyFrom(VPM::PORCODIGO);
    // The search starts at the voyage's number and takes the next row, which may belong to another
    // voyage. If voyage 7 has no files and the next row is for voyage 9, the comparison gives
    // false.
    return Access::VIAJESMP.TryNext() == sys::Benign && VPM::CODIDENTVIAJE.get() == voyage;
}

bool writeTypedHeader(qint32 voyage, const Departure& d)
{
    if (!readHeader(voyage))
        return false;
    VCB::DESCRIPCION = d.description;
    VCB::NOTA = d.notes;
    // Written over the version the window read, so a header changed elsewhere since then is
    // refused. depart calls this first, before its own later steps change the header.
    return Access::VIAJESCAB.Update(d.header) == sys::Benign;
}

// Gives the version of the header as it stands now, for a write that has no window's version to go
// by, as in addFirstLeg.
db::VersionRead headerVersion(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESCAB);
    db::VersionRead read;
    (void)readHeader(voyage, &read);
    return read;
}

// Turns the prepared leg into one that has sailed. With `atDepartureMoment` the planned records
// move to the present moment; without it they keep their planned date and time, and just the real
// departure fields take the present.
bool depart(const Departure& d, bool atDepartureMoment)
{
    if (!rolDone()) {
        sys::notify(QStringLiteral("El paso 2 es obligatorio de completar!"));
        return false;
    }
    const qint32 voyage = qint32(MOD::CODIDENTVIAJE.get());
    const db::Record typed = VIAJESCAB.save();
    if (!readHeader(voyage)) {
        VIAJESCAB.restore(typed);
        sys::notify(QStringLiteral("Verifique el paso 2, hay un inconveniente con el tramo!"));
        return false;
    }
    // Needs the header read just above, whose date and time form the leg's key.
    const voyages::LegKey prepared = legBeingPrepared();
    VIAJESTRA.clear();
    voyages::putLegKey(prepared);
    db::VersionRead legRead;
    if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, legRead) != sys::Benign) {
        VIAJESCAB.restore(typed);
        sys::notify(QStringLiteral("Verifique el paso 2, hay un inconveniente con el tramo!"));
        return false;
    }
    db::Dec distance, hours;
    {
        // The voyage's own boat: the current boat may be another one by now.
        const db::KeptFile boats(Access::BARCOS);
        // The watch separates a boat that is not there, which leaves the counters at their
        // defaults, from a read that failed, which stops the departure.
        const db::ReadWatch reads;
        if (readBoat(qint32(VCB::CODIDENT.get()))) {
            distance = BAR::KMACTUALES.get();
            hours = BAR::HSACTUAL.get();
        }
        if (reads.failed()) {
            VIAJESCAB.restore(typed);
            return false;   // the leg never starts from counters that were not read
        }
    }
    // Taken once, so the moved key, the real departure and the default engine start share the same
    // moment.
    const db::Instant now = db::now();
    const bool written = db::writeTogether(
        {&Access::VIAJESTRA, &Access::VIAJESCAB, &Access::VIAJESDET, &Access::VIAJESFOT, &Access::VIAJESROL,
         &Access::VIAJESST, &Access::VIAMOVPA, &Access::VIAJESDT, &Access::VIAJESMP},
        [&] {
            if (!writeTypedHeader(voyage, d))
                return false;
            if (atDepartureMoment) {
                // The leg, the header and what stands at their moment move to the departure.
                if (!voyages::shiftVoyageDates(voyage, 0, voyages::Moment{now.date, now.time}))
                    return false;
                // The shift has given the leg a new key, so it is fetched again there and
                // `legRead` replaced; the version read before the move belongs to the old row. A
                // leg planned for time 500 and leaving at 530 is now found under 530.
                voyages::putLegKey({voyage, prepared.place, now.date, now.time});
                if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, legRead) != sys::Benign)
                    return false;
            }
            // the leg departs: read again in this transaction, it takes the moment,
            // the readings and the fuel of its departure
            const auto departs = [&] {
                VIA::FECREAPAR = now.date;
                VIA::HORREAPAR = now.time;
                VIA::LTSCOMBINI = d.fuel;
                VIA::KMINICIAL = distance;
                VIA::HRSINICIAL = hours;
                // The engine date decides for both fields: with date 0 a typed time of 480 is
                // ignored and the departure moment is used, while with a date given the time is
                // taken as typed, even 0.
                VIA::FECREAMOT = d.engineDate != 0 ? d.engineDate : now.date;
                VIA::HORREAMOT = d.engineDate != 0 ? d.engineTime : now.time;
            };
            if (Access::VIAJESTRA.RereadAndWrite(legRead, departs) != sys::Benign)
                return false;
            // Step 2 wrote the header meanwhile: it is read again, and the window's
            // own fields (written over the version it read, writeTypedHeader, in this
            // same transaction) go over it.
            db::VersionRead header;
            if (!readHeader(voyage, &header))
                return false;
            return Access::VIAJESCAB.RereadAndWrite(header, [&] {
                VCB::DESCRIPCION = d.description;
                VCB::NOTA = d.notes;
                VCB::MARACTU = voyages::kUnderWay;
            }) == sys::Benign;
        });
    // On success the buffer keeps the header as written; on failure it returns to what the caller
    // had typed.
    if (!written)
        VIAJESCAB.restore(typed);
    return written;
}

bool cancelVoyage(qint32 voyage)
{
    const db::Record typed = VIAJESCAB.save();
    if (!readHeader(voyage)) {
        VIAJESCAB.restore(typed);
        return true;   // nothing left to remove
    }
    // The delete takes its row from the buffer, which is why the header is read first; if it is
    // refused, the caller's buffer is put back.
    if (Relate::VIAJESCAB.Delete(false) == sys::Benign)
        return true;
    VIAJESCAB.restore(typed);
    return false;
}

} // namespace underway
