#pragma once

#include "fields_as_read.h"
#include "platform/db/derived_values.h"
#include "person_in_charge.h"

#include "voyages/leg_save.h"
#include "voyages/voyage_records.h"

#include "platform/db/version_read.h"

#include <functional>
#include <optional>

// The departure check list of a voyage under way, apart from its windows: what
// each step writes, always as one transaction, and what the list finds done in
// the data. The voyage is the one in the VIAJESCAB buffer and the module leg
// (KELN7::MOD) names it.
namespace underway {

// A new voyage under way of a boat, dated now, into the VIAJESCAB buffer: an
// ordinary record, so that a program that dies leaves a voyage being prepared
// that the entry takes up again. 0 when it could not be written.
[[nodiscard]] qint32 addVoyageUnderWay(qint32 boat);

// A voyage header into the VIAJESCAB buffer; a boat into BARCOS.
bool readHeader(qint32 voyage, db::VersionRead* kept = nullptr);
bool readBoat(qint32 boat);
// Whether a code names a stored place. Buffers kept.
bool placeExists(qint64 place);

// The header's fields the check list edits besides the description and notes:
// the electronics and safety items aboard and the estimated return.
struct HeaderFields {
    QString vhf, gps, radar, safety;
    qint64 safetyExpiry = 0, returnDate = 0, returnTime = 0;

    static HeaderFields ofBuffer();
    // A boat's presets (voyages::presetEquipmentOfBoat). No estimated return: it
    // stays blank until the skipper types one, and the crew list then expects the
    // leg's arrival. The check list's step 2 and a plan started live without it
    // both start from these.
    static HeaderFields ofBoat(qint32 boat);
    // As the voyage's stored header holds them. Buffers kept.
    static HeaderFields ofVoyage(qint32 voyage);
    void putInBuffer() const;
};

// The leg the check list prepares, the voyage's first: it departs at the header's
// date and time from whatever place. Into the VIAJESTRA buffer (cleared when
// there is none).
bool readLegBeingPrepared(db::VersionRead* kept = nullptr);
voyages::LegKey legBeingPrepared();   // with the module leg's place

// What opening step 2 writes when it is missing: the first leg (from the boat's
// mooring place when that names a place) with the header's presets from the
// boat, the row of the person in charge and the leg's crew-list row. The header
// in the VIAJESCAB buffer keeps what was typed in it; the presets are written to
// the stored header and put into the buffer too. Afterwards the leg is in
// VIAJESTRA, its crew-list row in VIAJESROL, and `who` names the person in charge.
[[nodiscard]] bool prepareRolData(PersonInCharge* who);

// A leg's crew-list row into the VIAJESROL buffer; false when it has none.
bool readCrewList(const voyages::LegKey& leg, db::VersionRead* kept = nullptr);
// The same, the row added when it is missing: of the boat, naming the leg's places
// as they are named now. No transaction
// of its own.
[[nodiscard]] bool ensureCrewList(const voyages::LegKey& leg, qint64 boat);

// What "Rol listo" decides from: the choices of the window. The rest it writes is
// in the buffers as edited: the leg's crew-list number, round trip and (chosen
// here) destination, the header's estimated return, safety items and
// electronics, the crew-list row's itineraries.
struct RolChoices {
    qint32 place = 0;         // of embarkation
    qint32 destination = 0;
    qint32 person = 0;        // in charge
    QString licence;
    QString placeName;
    QString destinationName;
};
// Why "Rol listo" is refused, in the order the window checks (empty: it is not).
QString rolRefusal(const RolChoices& choices);

// The records a leg's crew-list data window writes, as the window read them: its
// OK writes a record only when a field it writes there differs from what was read
// (`shown`), and then only over the version it showed, so that what another
// station changed since is never written over with values the user did not touch
// (message 7 instead, and the window shows them as stored now). An OK that
// changes nothing writes nothing. The row of the person in charge follows what the
// voyage's crew window, opened from the window, writes there
// (followPersonInCharge).
struct RolRecordsRead {
    db::VersionRead header;   // the voyage's check-list fields (step 2 only)
    db::VersionRead leg;
    db::VersionRead crewList;
    db::VersionRead person;   // the row of the person in charge
    FieldsAsRead shown;
    // The leg's places as read (-1: no leg read): the crew-list row takes a place's
    // name only when the window chose another place there.
    qint64 place = -1;
    qint64 destination = -1;
};
// Step 2's records as stored now, with the versions its OK holds to: the leg being
// prepared into the VIAJESTRA buffer, its crew-list row into VIAJESROL, the row of
// the person in charge into VIAJESPASA and, when
// `headerFields`, the header's check-list fields into VIAJESCAB (its description
// and notes kept as typed). As the window opens the header's buffer holds what the
// check list shows there: the boat's presets for a plan that declared none.
RolRecordsRead readRolRecords(bool headerFields);
// Writes the person in charge (adding the row again when it was deleted from the
// crew list meanwhile), writes the leg's crew-list data, moves the leg to the place
// chosen with everything kept against it and writes the header's fields, each over
// the version `read`. One transaction. The buffers hold the leg and header as
// written.
[[nodiscard]] bool writeRol(const RolChoices& choices, const RolRecordsRead& read);

// Whether step 2 is done: the leg being prepared has its place of embarkation
// (which unlocks steps 3 and 4) and the rol names its person in charge. "Partir"
// is refused until it is: the rol is what the voyage departs under.
bool rolDone();

// The departure logbook row (the weather at the departure) into the VIAJESDET
// buffer, added when missing.
[[nodiscard]] bool openDepartureEntry();
bool hasDepartureEntry();
// The logbook row at a leg's departure (voyage, date, time, place) into the
// VIAJESDET buffer, added for the boat when missing.
[[nodiscard]] bool openLogbookEntry(const voyages::LegKey& at, qint32 boat);
// Whether that row is there. Buffers kept.
bool hasLogbookEntry(const voyages::LegKey& at);
// The weather window on the logbook row in the VIAJESDET buffer, under a
// procedure's name (the departure's step and the next leg's step share it).
void runWeatherWindow(const QString& procedure);
// Whether the voyage has a file of its route.
bool hasRouteFiles(qint32 voyage);

// "Partir": the first leg gets its real departure now, the fuel in the tanks, the
// boat's counters and its engine start (the departure itself when step 1 recorded
// none); the header is read again and written with the description and notes
// typed and 'A'. `atDepartureMoment`: the header and the first leg, with what
// stands at their moment, move to the moment of departure, as a plan started live
// does (a voyage the check list takes up, whose moment is a plan's hour or that of
// a preparation left before); without it they keep the moment the check list
// opened the voyage at. One transaction. False, after its message, when refused.
struct Departure {
    QString description;
    QString notes;
    qint32 fuel = 0;
    qint32 engineDate = 0;
    qint32 engineTime = 0;
    bool rolSaved = false;   // "Rol listo" was pressed in this opening of the window
    // The header as the window showed its description and notes: they are written
    // over that version only (writeTypedHeader).
    db::VersionRead header = {};
};
[[nodiscard]] bool depart(const Departure& departure, bool atDepartureMoment = false);
// The first write of "Partir", inside its transaction: the description and notes
// typed over the header as the window showed it, so that a header another station
// changed since is refused (message 7) instead of written over.
[[nodiscard]] bool writeTypedHeader(qint32 voyage, const Departure& departure);
// The header's version as stored now, for a window that shows it. Buffers kept.
db::VersionRead headerVersion(qint32 voyage);

// The check-list window over the header in the VIAJESCAB buffer, as a new voyage
// or the start of a planned one has it: its name and title, what "Partir" and a
// confirmed "Cancelar" do (false: the window stays open), and whether the step
// marks show what the data already holds as the window opens.
struct ChecklistKind {
    QString procedure;
    QString titlePrefix;
    std::function<bool(const Departure&)> depart;
    std::function<bool()> abandon;
    bool marksFromData = true;
    // The moment heading the crew list printed from the window (none: the leg's
    // departure); a planned voyage starting prints the moment the window opened.
    std::optional<voyages::Moment> crewListHeadAt = std::nullopt;
};
void runDepartureChecklist(const ChecklistKind& kind);

// "Cancelar" with Yes: the voyage and everything of it goes, through the
// header's relations (legs with their crew-list rows, stops, crew changes and
// entries; crew, files, route). False after the data layer's message.
[[nodiscard]] bool cancelVoyage(qint32 voyage);

// The names of the places the crew list prints, as the places of the leg are
// chosen (writeRol, and a new row from the leg's places). Each form that writes
// the crew list declares them.
const db::Derivations& crewListPlaceNames();

} // namespace underway
