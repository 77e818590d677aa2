#pragma once

#include "platform/ui/form_window.h"

#include <QList>
#include <QString>
#include <functional>

class QLabel;

namespace voyages {

struct EntryConditions;

// What the two leg forms show alike.

// A unit beside a value.
QLabel* unitLabel(const QString& text);

// The nine conditions of a logbook entry on the form's current page, with their
// units; the controls, in order.
QList<ui::FieldControl*> addConditions(ui::FormWindow& form, EntryConditions& conditions,
                                       const QString& windSpeedPicture);

// A place of the leg (its hidden code) chosen from the places list; `picked` runs
// after a choice, the place in the LUGARES buffer.
ui::Lookup placeLookup(db::Field& code, std::function<void()> picked);

// The counter, hour meter and fuel at departure, with their units.
void addDepartureReadings(ui::FormWindow& form);

} // namespace voyages
