#pragma once

#include "person_in_charge.h"

#include "platform/db/field.h"

#include <functional>

namespace ui {
class FieldControl;
class FormWindow;
} // namespace ui

// The parts the two windows of a leg's crew-list data share (the check list's
// step 2 and the leg's own "Datos de Rol"), declared once so that they never drift
// apart.
namespace underway {

// "Itinerario de ida:" and "Itinerario de regreso:", the memos of the crew-list
// row (VIAJESROL), a few lines each.
void addItineraries(ui::FormWindow& form);

// "Persona responsable de la embarcación:": the person in charge of the voyage
// picked from the crew pool (the person's licence comes along), the licence, and
// "Detallar tripulación", which opens the voyage's crew with what the window holds
// kept; `afterCrew` then takes what that window wrote of the person in charge,
// given the row as stored before it opened and how often that window wrote it
// (what another station wrote meanwhile is not the user's). A person that is no one is said by the
// window's own OK, in its words.
void addPersonInCharge(ui::FormWindow& form, qint32 voyage, db::Long& person, db::String& licence,
                       std::function<void(const PersonInChargeRow& before, int ownWrites)> afterCrew);

// The water, weather and wind of a logbook row (VIAJESDET), with their units, in
// the groups a window titles (no title for the water: it stands on its own).
struct WeatherGroups {
    QString water;
    QString weather = QStringLiteral("Datos del tiempo");
    QString wind = QStringLiteral("Datos del viento");
};
struct WeatherEntries {
    ui::FieldControl* water = nullptr;
    ui::FieldControl* quadrant = nullptr;
};
WeatherEntries addWeatherEntries(ui::FormWindow& form, const WeatherGroups& groups);

} // namespace underway
