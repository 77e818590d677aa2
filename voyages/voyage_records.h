#pragma once

#include "platform/db/dec.h"
#include "platform/db/version_read.h"

#include <QList>
#include <QString>
#include <optional>

#include <functional>

// What the voyage tables mean to one another: how a leg is known, which leg is a
// voyage's first, which logbook entries belong to a leg. Every voyage window, the
// voyage under way and the voyage reports read the tables through these rules.
namespace voyages {

// State letters of a voyage and of a leg (VCB:MARACTU, VIA:MARACTU).
inline constexpr char kPlanned[] = "P";
inline constexpr char kUnderWay[] = "A";
inline constexpr char kDone[] = "";

// A leg is known by its voyage and its departure place, date and time; every
// table that belongs to a leg repeats these four values.
struct LegKey {
    qint32 voyage = 0;
    qint32 place = 0;
    qint32 date = 0;
    qint32 time = 0;
    friend bool operator==(const LegKey&, const LegKey&) = default;
};

// The leg in the VIAJESTRA buffer.
LegKey keyOfLeg();
// Whether the leg in the VIAJESTRA buffer has arrived (hasArrived: its arrival has
// a date and a time).
bool legHasArrived();
// Puts a key into the departure fields of the VIAJESTRA buffer.
void putLegKey(const LegKey& key);

// A moment of the logbook: a date and a time (0, 0: none); earlier moments order first.
struct Moment {
    qint32 date = 0;
    qint32 time = 0;
    friend auto operator<=>(const Moment&, const Moment&) = default;
};

// When a leg departs: its real departure once it has one (the voyage under way
// stamps it at "Partir"; a leg recorded after the fact departs at its key), else
// the moment planned for it, its key. Every heading, list and span of a leg takes
// its departure from here.
Moment departureOf(const LegKey& key, const Moment& realDeparture);
// The same of the leg in the VIAJESTRA buffer, and whether it has departed: its
// real departure is recorded, or it has arrived (from its key, then).
Moment legDeparture();
bool legHasDeparted();
// A departure's time as it is shown: before the leg departs it is the moment
// planned, and the shown time says so ("10:00 (prevista)").
QString departureTimeShown(const QString& time, bool departed);

// Whether the leg in the VIAJESTRA buffer is a plan's leg still ahead ('P', neither
// departed nor arrived): every leg of a planned voyage, and the legs of a plan
// carried out that its voyage has not sailed yet (the next leg under way is the
// first of them). One whose arrival was typed in afterwards was sailed, whatever
// letter it kept.
bool legStillPlanned();
// Whether the leg in the VIAJESTRA buffer, of the voyage under way, was never
// sailed: no departure, no arrival, and not the leg under way or being prepared
// (a plan's leg still ahead, or one a plan made current left without its mark).
// They go when the voyage is closed.
bool legNeverSailed();
// The legs of a voyage never sailed, in departure order. Buffers kept.
QList<LegKey> legsNeverSailed(qint32 voyage);

// Each leg of a voyage in departure order, in the VIAJESTRA buffer as `visit`
// looks at it; the buffer and its reading position kept as they were.
void forEachLeg(qint32 voyage, const std::function<void()>& visit);
// A leg as a message names it: "Colonia - Olivos, partida prevista 06/01/2026 10:00".
QString legNamed(const LegKey& leg, qint32 destination);

// The equipment a voyage declares as it is made (its VHF, GPS and radar ticks, its
// safety items and their expiry): its boat's, read into the VIAJESCAB buffer. Every
// way of making a voyage presets them here (recorded after the fact, under way, a
// plan, a plan carried out); the voyage keeps its own afterwards, as its crew-list
// data edits them. Nothing for a boat gone. The boats' buffer is kept.
void presetEquipmentOfBoat(qint32 boat);

// A voyage's first leg, the one it sails first (departure order), into the
// VIAJESTRA buffer and its position. False when the voyage has no leg: the
// buffer is then cleared and holds no leg of another voyage.
bool readFirstLeg(qint32 voyage, db::VersionRead* kept = nullptr);
// Whether the leg in the VIAJESTRA buffer is the first leg of the voyage in the
// VIAJESCAB buffer: it departs at the voyage's embarkation date and time.
bool isFirstLegOfVoyage();

// A leg's departure entry (voyage, departure date, time and place) and, once it
// has arrived, its arrival entry (arrival date, time and destination), into the
// VIAJESDET buffer and its position. False when there is none (the buffer is then
// cleared).
bool readDepartureEntry(const LegKey& leg, db::VersionRead* kept = nullptr);
bool readArrivalEntry(qint32 voyage, qint32 date, qint32 time, qint32 place, db::VersionRead* kept = nullptr);

// Whether an entry (voyage, date, time, place) is some leg's departure entry or
// some leg's arrival entry. The buffers are kept.
bool isLegDepartureEntry(qint32 voyage, qint32 date, qint32 time, qint32 place);
bool isLegArrivalEntry(qint32 voyage, qint32 date, qint32 time, qint32 place);
// Why an entry may not be deleted alone: it is a leg's departure or arrival entry,
// which goes only with its leg. Empty when it may go. The buffers are kept.
QString legEntryDeleteRefusal(qint32 voyage, qint32 date, qint32 time, qint32 place);

// The voyage's latest arrival: the arrival of its last leg in arrival order.
// Legs that have not arrived count only while no leg has (0, 0). Buffers kept.
Moment latestArrival(qint32 voyage);

// The departure of the voyage's first leg (in departure order) that has not
// arrived, if one has not. Buffers kept.
std::optional<Moment> departureNotArrived(qint32 voyage);

// Whether a leg of the voyage other than `except` departs at a date and time
// (from any place): map files, keyed without the place, are then that leg's too.
bool anotherLegDepartsAt(qint32 voyage, const Moment& departure, const LegKey& except);
// Whether a leg of the voyage other than the row `exceptRow` has this key.
bool legKeyTaken(const LegKey& key, qint64 exceptRow);

// The conditions at embarkation of a voyage: its first logbook entry from its
// embarkation date on, into the VIAJESDET buffer. False when the voyage has none
// (the buffer is then cleared).
bool readEmbarkationConditions(qint32 voyage, qint32 date);

// Whether the leg has route points. Buffers kept.
bool hasRoutePoints(const LegKey& leg);

// The window that shows a leg's route: its map files when it has any, else its
// route points when it has any, else the window where the route is chosen.
QString routeWindowOf(const LegKey& leg);

// The fuel price of the boat's latest leg (of its latest voyage that has legs and
// is not planned), or 0. Buffers kept.
db::Dec latestFuelPrice(qint32 boat);

} // namespace voyages
