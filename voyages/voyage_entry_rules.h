#pragma once

#include "voyage_records.h"

// What a logbook entry of a voyage may be and what it holds: where in its voyage a
// new entry may stand, and which of its parts (conditions, notes, files) there is
// anything to show of.
namespace voyages {

// Whether a moment lies strictly within a voyage: after its start and before its
// latest arrival, both excluded, date first, then time. A voyage none of whose
// legs has arrived (latest arrival 0, 0) has room for no entry.
bool insideVoyage(const Moment& start, const Moment& latestArrival, const Moment& entry);
// The test of a date as it is typed, with the time typed so far: before the
// voyage's date, after the latest arrival's date, or on it at or after its time.
bool dateInsideVoyage(const Moment& start, const Moment& latestArrival, qint32 date, qint32 timeSoFar);
// A moment as the forms write it in what they say: date and time.
QString shownMoment(const Moment& moment);
// What a form says as it refuses a moment outside the voyage (a logbook entry, a
// file of the voyage), naming the voyage's start and its latest arrival.
QString outsideVoyageMessage(const Moment& start, const Moment& latestArrival);

// The entry in the VIAJESDET buffer: whether any condition was noted (a text, a
// wind quadrant or a measure other than 0), whether it has notes.
bool entryHasConditions();
bool entryHasNotes();
// Whether a file of the voyage carries the entry's date, time and place. Buffers kept.
bool entryHasFiles(qint32 voyage, qint32 date, qint32 time, qint32 place);
// Whether the voyage has an entry at that date, time and place, read through the
// second buffer of the logbook, so that the entry being edited stays as typed.
bool entryExists(qint32 voyage, qint32 date, qint32 time, qint32 place);

} // namespace voyages
