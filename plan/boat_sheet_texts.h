#pragma once

#include "platform/db/dec.h"

#include <QString>

// The words the boat's data sheet prints for the coded values of a boat and its
// engines. Plain functions: the sheet computes them into values of its own and
// never into the boat's record buffer, which another window may save from.
namespace plan {

// "<registry> - <number>", each clipped, whole: a registry of 10 and a number of
// 20 characters print every character, as the printed logbook prints them.
QString registrationText(const QString& registry, const QString& number);
// "Doble" for a ticked double command ('X'), otherwise "Simple".
QString commandText(const QString& doubleCommand);
// "Nuevo" for a boat bought new ('N'), otherwise "Usado".
QString purchaseConditionText(const QString& condition);
bool boughtNew(const QString& condition);
// "Sup. vélica: " with the area in two decimals, then the length unit squared
// ("Sup. vélica: 12.50 mts.2"); blank when no sail area is set.
QString sailAreaText(const db::Dec& area, const QString& lengthUnit);
// The fuel of an engine: "Eléctrico", "Nafta", "Diesel", "Gas"; blank for another code.
QString fuelText(const QString& code);
// The boat's main propulsion: "Interna", "Interna con pata", "Fuera de borda",
// "Vela"; blank for another code.
QString propulsionText(const QString& code);

} // namespace plan
