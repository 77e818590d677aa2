#pragma once

#include "voyage_records.h"

#include "platform/ui/form_window.h"

#include <QList>
#include <QString>
#include <functional>

class QLabel;

namespace voyages {

struct EntryConditions;
struct CrewListValues;

// What the two leg forms show alike.

// A unit beside a value.
QLabel* unitLabel(const QString& text);

// The nine conditions of a logbook entry on the form's current page, with their
// units, as the leg forms lay them out (voyages/weather_block.h); the controls,
// in order.
QList<ui::FieldControl*> addConditions(ui::FormWindow& form, EntryConditions& conditions);

// The form's OK writes its copy of the leg's crew-list row into that row (the texts
// the official crew list prints).
void writesCrewList(ui::FormWindow& form, const CrewListValues& values);

// A place of the leg (its hidden code) chosen from the places list; `picked` runs
// after a choice, the place in the LUGARES buffer.
ui::Lookup placeLookup(db::Field& code, std::function<void()> picked);

// The counter, hour meter and fuel at departure, with their units.
void addDepartureReadings(ui::FormWindow& form);

// What the leg forms say as they refuse a value, so that a field that refuses
// always says why.
QString fuelOverMessage();         // more fuel left than there was with what was added
QString usedOverMessage();         // more used than there was with what was added
QString counterBelowMessage();     // the counter at arrival below the one at departure
QString hourMeterBelowMessage();   // the hour meter at arrival below the one at departure
QString minutesOverMessage();      // hours and minutes (h.mm) with more than 59 minutes
// A leg with an arrival date lacks `what` ("la hora de arribo").
QString missingAtArrivalMessage(const QString& what);
// A leg that had an arrival date (or time) as the form opened is left without it.
QString arrivalKeptMessage(const QString& part);
// A leg departing before its voyage starts; a new leg departing as it starts
// (the first leg departs then).
QString departureBeforeVoyageMessage(const Moment& voyageStart);
QString departureAtVoyageStartMessage(const Moment& voyageStart);

} // namespace voyages
