#pragma once

#include "voyage_records.h"

#include "platform/db/derived_values.h"
#include "platform/db/field.h"
#include "platform/db/version_read.h"

namespace db {
class FileManager;
}

// What a leg's OK writes besides the leg: the logbook entries of its departure and
// arrival, its crew-list row and, when asked, the readings it leaves in the boat.
namespace voyages {

// The nine conditions of a logbook entry (water, depth, weather, temperature,
// humidity, pressure, wind, quadrant, wind speed) as a form holds them while the
// user edits them, apart from the VIAJESDET buffer that other windows read through.
struct EntryConditions {
    db::String water{50};
    db::Decimal depth{3, 2};
    db::String weather{50};
    db::Decimal temperature{2, 1};
    db::Decimal humidity{3, 2};
    db::Decimal pressure{3, 1};
    db::String wind{50};
    db::String quadrant{2};
    db::Decimal windSpeed{3, 2};

    void clear();
    void takeFrom(const EntryConditions& other);
    bool sameAs(const EntryConditions& other) const;
    // From and into the entry in the VIAJESDET buffer.
    void readFromEntry();
    void putIntoEntry() const;
};

// The values of a leg's official crew-list row, as its form edits them.
struct CrewListValues {
    db::String from{50};        // VIR:LUGEMBA
    db::String to{60};          // VIR:LUGDEST
    db::String outbound{1000};  // VIR:ITIIDA
    db::String inbound{1000};   // VIR:ITIVTA

    void takeFrom(const CrewListValues& other);
    bool sameAs(const CrewListValues& other) const;
    // These texts into the VIAJESROL buffer's row.
    void putIntoRow() const;
};

// A leg's crew-list row into the VIAJESROL buffer; false when it has none (the
// buffer then holds the leg's key and nothing else).
bool readCrewListRow(const LegKey& leg, db::VersionRead* kept = nullptr);

// A leg as its form leaves it for OK: the leg itself is in the VIAJESTRA buffer
// (for a change, read from the table and its reading position current).
struct LegSave {
    bool isNew = false;
    LegKey asRead;                 // the leg's key when the form opened (a change)
    db::VersionRead legRead;       // the leg as the form read it (a change): written over it
    Moment arrivalAtOpen;          // its arrival then
    qint32 destinationAtOpen = 0;
    const EntryConditions* departure = nullptr;
    const EntryConditions* arrival = nullptr;   // none: no arrival entry is written
    db::Dec distance;              // the distance run, kept on the arrival entry
    bool distanceChanged = true;   // false: an arrival entry there keeps the distance it holds
    const CrewListValues* crewList = nullptr;
    // The departure and arrival entries and the crew-list row as the form read
    // them (a change): each is written only over the version the form showed.
    db::VersionRead departureRead;
    db::VersionRead arrivalRead;
    db::VersionRead crewListRead;
    // What the form showed of them as it read them (none: written whatever they
    // hold): a record whose values the user left as read is not written, so that
    // another station's change of it meanwhile stays, unsaid.
    const EntryConditions* departureAsRead = nullptr;
    const EntryConditions* arrivalAsRead = nullptr;
    const CrewListValues* crewListAsRead = nullptr;
    qint32 boat = 0;               // the boat of the voyage, on new entries and a new crew-list row
    bool carryToBoat = false;      // the boat in the BARCOS buffer takes the readings
    db::VersionRead boatRead;      // that boat as the form read it
};

// Writes a leg and what it keeps in step with, in one transaction: the departure
// entry's conditions, the crew-list row, the arrival entry (moved to the leg's
// arrival keeping its notes, or added with empty notes), the live-voyage fields
// of a leg done, no readings at arrival without an arrival, the boat's readings
// when asked, then the leg, re-keyed with everything kept against it when its
// departure changed. A refused write has been shown by the data layer; nothing is
// then written and the buffers' records are as before.
[[nodiscard]] bool saveLeg(const LegSave& save);

// What saveLeg writes that nobody types there: its entries where the leg departs
// and arrives, the distance run on the arrival entry, the moments it really left
// (a leg done), and whatever a new departure moves (legRekeyDerivations). Each
// form that saves legs declares it.
const db::Derivations& legSaveDerivations();
// Those of a leg done (resetLiveFields): the moments it really left, its departure.
const db::Derivations& doneLegDerivations();
// What carrying a leg's readings to its boat writes: the boat's readings, and its
// engines' and drive legs' copies of them.
const db::Derivations& legReadingsToBoat();

// The readings a leg leaves in the boat in the BARCOS buffer, written over the
// version `boatRead` (so that a boat changed by another station since is refused): the hour meter and the
// distance counter rise to the leg's readings at arrival where these are higher,
// and the fuel takes the leg's final fuel. The engines and drive legs then take the
// boat's readings. One transaction, nested in the caller's. A leg not yet arrived
// has no readings at arrival and says nothing of the tanks: it leaves the boat as
// it is.
[[nodiscard]] bool carryLegReadingsToBoat(const db::VersionRead& boatRead);
// The same for a boat no window showed, in the BARCOS buffer as the caller's read of
// it (`boat`) left it: read again in the caller's transaction
// (FileManager::RereadAndWrite).
[[nodiscard]] bool carryLegReadingsToBoatReadNow(const db::VersionRead& boat);

// The readings a leg leaves in its boat: the distance counter and the hour meter at
// its arrival, the fuel in its tanks then.
struct LegReadings {
    db::Dec counter;
    db::Dec hours;
    qint64 fuel = 0;
};
// Those of the leg in the VIAJESTRA buffer.
LegReadings readingsAtArrival();

// A correction of the leg whose readings the boat in the BARCOS buffer holds (its
// latest closed leg; `boat`, the caller's read of it): the boat takes the corrected readings of the leg in the
// VIAJESTRA buffer, lower ones too, each only while the boat still holds what the
// leg left in it (`asLeft`): a reading something else moved since stays as it is,
// and `kept` says which, for the user. The engines and drive legs follow the boat.
// One transaction, nested in the caller's.
[[nodiscard]] bool carryCorrectedReadingsToBoat(const db::VersionRead& boat, const LegReadings& asLeft,
                                                QString* kept);

// The live-voyage fields of the leg in the VIAJESTRA buffer as a leg done leaves
// them: started and engines run from its departure, not stopped. A leg under way,
// or planned and not arrived, keeps them; so does a leg the live logbook sailed (its real departure,
// engine start and minutes stopped) while it still departs where it was stored
// (`asStored`, the leg as read; none for a leg being made), and its minutes stopped
// when its departure moves.
void resetLiveFields(const LegKey* asStored = nullptr);

// Whether the live logbook sailed the leg in the VIAJESTRA buffer: it records a
// real departure, an engine start or minutes stopped other than a leg recorded
// after the fact carries (its departure for all of them, no minutes stopped).
bool legSailedLive();

// A leg that has not arrived keeps nothing of an arrival (the leg in the VIAJESTRA
// buffer): no arrival time without its date, no counter, hour meter or fuel in the
// tanks at arrival and no fuel used, as if an arrival typed and then withdrawn had
// never been typed.
void dropArrivalReadings();

} // namespace voyages
