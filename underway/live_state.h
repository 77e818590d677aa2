#pragma once

#include "voyages/voyage_records.h"

// Where the voyage under way stands, read from the stored data only: the voyage
// header marked current, its legs and their stops. Nothing of it is kept in
// memory between uses, so a program that died in the middle of a voyage finds it
// again where it was. Every window of the voyage under way asks here.
namespace underway {

enum class LiveState {
    None,                // no voyage is under way
    Preparing,           // a voyage under way none of whose legs has departed: its check list
    Sailing,             // the current leg has departed and is moving
    Stopped,             // the current leg has departed and the boat is stopped
    Arrived,             // the current leg has arrived, its consumption not yet saved
    ConsumptionLoaded,   // the current leg has arrived and its consumption is saved
    BetweenLegs,         // a leg has departed, none is current now
    Unreadable,          // what is under way could not be read (the user has been told):
                         // never taken for no voyage, nor for one at another step
};

// A leg under way, whatever its sub-state.
bool isLegUnderWay(LiveState state);

struct LiveVoyage {
    LiveState state = LiveState::None;
    qint32 voyage = 0;   // VCB:CODIDENTVIAJE of the voyage under way
    qint32 boat = 0;     // its own boat (VCB:CODIDENT), not necessarily the current one
    qint32 date = 0;     // its header's date and time: the first leg departs then
    qint32 time = 0;
    // The current leg (under way), the leg being prepared (its first leg, when it
    // exists), or nothing (between legs).
    voyages::LegKey leg;
    bool hasLeg = false;
};

// One voyage is under way in the whole data: the first header marked 'A' (planned
// voyages, 'P', never count), whichever boat it belongs to. The first row that
// fits: a departed leg 'A' is the leg under way; else a voyage that has a
// departed leg is between legs; else it is being prepared. A header or a leg that
// could not be read makes it unreadable. Buffers kept.
LiveVoyage readLiveVoyage();

// What the entry says as it opens another boat's voyage under way than the current
// boat's (the one voyage under way in the whole data): which voyage is under way,
// of which boat, and that it must end before a voyage of the current boat can
// begin. Empty when there is nothing to say (no voyage under way, the current
// boat's, none current, or what is under way could not be read).
QString otherBoatsVoyageWords(const LiveVoyage& live, qint64 currentBoat);

// The module leg as the entry loads it for each state: the voyage, the leg's key
// and engine start (between legs: the header's date and time, place 0), no fuel.
void loadModuleLeg(const LiveVoyage& live);
// All of the module leg back to 0.
void clearModuleLeg();

} // namespace underway
