/*
 * Builds the form parts for a leg's crew-list data: the itinerary memos, the person in charge and
 * the weather block. Each function adds its controls to the caller's form and binds them to file
 * fields or to the caller's own variables; no row is saved directly here. The person group also
 * has a button that runs the crew window, counts that window's writes and hands the result to the
 * caller's callback before the form is redrawn.
 */
#include "rol_fields.h"

#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/rows_written.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/crew_fields.h"
#include "voyages/weather_block.h"

#include <QFormLayout>
#include <QLabel>

#include <memory>

namespace underway {

void addItineraries(ui::FormWindow& form)
{
    for (auto [memo, prompt] : {std::pair{&VIR::ITIIDA, "Itinerario de ida:"},
                                std::pair{&VIR::ITIVTA, "Itinerario de regreso:"}}) {
        ui::FieldControl& itinerary = form.addText(*memo, QString::fromUtf8(prompt), 3);
        itinerary.keepsHistory = false;
        // The same 3 goes to addText above; change the two together.
        voyages::keepShort(itinerary, 3);
    }
}

// The lookup and the button keep the address of `person` and references to `licence` and `form`,
// so all three must outlive the controls.
void addPersonInCharge(ui::FormWindow& form, qint32 voyage, db::Long& person, db::String& licence,
                       std::function<void(const PersonInChargeRow& before, int ownWrites)> afterCrew)
{
    QFormLayout* outer = form.currentPage();
    // Rows added from here on land inside the group, until the saved page is put back at the end.
    form.setCurrentPage(openGroup(form, QStringLiteral("Persona responsable de la embarcación:")));
    ui::Lookup who;
    who.value = &person;
    who.table = &TRIPULANTES;
    who.key = &TRI::PORCODIGO;
    who.keyField = &TRI::CODIDENTTRIPU;
    who.pickList = QStringLiteral("BrowseTripulantes");
    who.describe = [] { return TRI::APEYNOMBRE.get().trimmed(); };
    // Relies on the picked person's row being current in the TRIPULANTES buffer; a licence typed
    // earlier is replaced.
    who.afterPick = [&licence] { licence = TRI::HABINAU.get(); };
    // the voyage's crew row of the person in charge: the person and the licence shown
    form.writesInto(person, {&PAS::CODIDENTTRIPU});
    form.writesInto(licence, {&PAS::HABINAU});
    who.acceptedOnSave = false;
    form.addLookupRow(QStringLiteral("Apellido y nombre:"), QStringLiteral("Abre la ventana de bolsa de navegantes"),
                      std::move(who));
    form.addEntry(licence, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50")).keepsHistory = false;
    form.addButtonRow(QStringLiteral("Detallar tripulación"), [&form, voyage, afterCrew = std::move(afterCrew)] {
        // Typed text must reach the variables first, or loadControls below would put older values
        // over it.
        form.storeControls();
        const PersonInChargeRow before = personInChargeAsStored(voyage);
        // what the crew window's OKs wrote is the user's own doing here
        const auto crewWindow = std::make_shared<db::RowsWritten>();
        {
            // The watch lasts only for this block, so the count covers just what is written while
            // the crew window runs.
            const db::WritesWatch watch(crewWindow);
            const db::KeptFile legs(Access::VIAJESTRA);
            const db::KeptFile crewList(Access::VIAJESROL);
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("TravesiaActualPasa"));
        }
        // Runs once the leg and crew-list buffers are back. followPersonInCharge compares such a
        // count with how far the row's version moved: 2 own writes against 3 in the version means
        // another station wrote too.
        afterCrew(before, crewWindow->changes(VIAJESPASA, before.version.row()));
        form.loadControls();
        form.refreshWindow();
    });
    form.setCurrentPage(outer);
}

WeatherEntries addWeatherEntries(ui::FormWindow& form, const WeatherGroups& groups)
{
    using voyages::Condition;
    // Units are read from the GLO fields at this moment, so those must be loaded beforehand. The
    // two "Condición general" prompts differ only by a trailing space.
    const voyages::WeatherControls controls = voyages::addWeatherBlock(
        form, voyages::WeatherFields::ofEntry(),
        {{{Condition::Water, QStringLiteral("Estado o condición del agua:"), {}, groups.water},
          {Condition::Depth, QStringLiteral("Profundidad"), GLO::UNIPROFUND.get()},
          {Condition::Weather, QStringLiteral("Condición general:"), {}, groups.weather},
          {Condition::Temperature, QStringLiteral("Temperatura:"), GLO::UNITEMP.get()},
          {Condition::Humidity, QStringLiteral("% de humedad:")},
          {Condition::Pressure, QStringLiteral("Presión:"), GLO::UNIPRE.get()},
          {Condition::Wind, QStringLiteral("Condición general: "), {}, groups.wind},
          {Condition::WindSpeed, QStringLiteral("Velocidad:"), GLO::UNIVELOC.get()},
          {Condition::Quadrant, QStringLiteral("Cuadrante:")}}});
    return {controls.of(Condition::Water), controls.of(Condition::Quadrant)};
}

} // namespace underway
