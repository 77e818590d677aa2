#include "rol_fields.h"

#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/crew_fields.h"

#include <QFormLayout>
#include <QLabel>

namespace underway {

void addItineraries(ui::FormWindow& form)
{
    for (auto [memo, prompt] : {std::pair{&VIR::ITIIDA, "Itinerario de ida:"},
                                std::pair{&VIR::ITIVTA, "Itinerario de regreso:"}}) {
        ui::FieldControl& itinerary = form.addText(*memo, QString::fromUtf8(prompt), 3);
        itinerary.keepsHistory = false;
        voyages::keepShort(itinerary, 3);
    }
}

void addPersonInCharge(ui::FormWindow& form, db::Long& person, db::String& licence, std::function<void()> afterCrew)
{
    QFormLayout* outer = form.currentPage();
    form.setCurrentPage(openGroup(form, QStringLiteral("Persona responsable de la embarcación:")));
    ui::Lookup who;
    who.value = &person;
    who.table = &TRIPULANTES;
    who.key = &TRI::PORCODIGO;
    who.keyField = &TRI::CODIDENTTRIPU;
    who.pickList = QStringLiteral("BrowseTripulantes");
    who.describe = [] { return TRI::APEYNOMBRE.get().trimmed(); };
    who.afterPick = [&licence] { licence = TRI::HABINAU.get(); };
    who.acceptedOnSave = false;
    form.addLookupRow(QStringLiteral("Apellido y nombre:"), QStringLiteral("Abre la ventana de bolsa de navegantes"),
                      std::move(who));
    form.addEntry(licence, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50")).keepsHistory = false;
    form.addButtonRow(QStringLiteral("Detallar tripulación"), [&form, afterCrew = std::move(afterCrew)] {
        form.storeControls();
        {
            const db::KeptFile legs(Access::VIAJESTRA);
            const db::KeptFile crewList(Access::VIAJESROL);
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("TravesiaActualPasa"));
        }
        afterCrew();
        form.loadControls();
        form.refreshWindow();
    });
    form.setCurrentPage(outer);
}

namespace {

QLabel* unitLabel(const db::Field& unit) { return new QLabel(unit.text().trimmed()); }

} // namespace

WeatherEntries addWeatherEntries(ui::FormWindow& form, const WeatherGroups& groups)
{
    WeatherEntries entries;
    QFormLayout* outer = form.currentPage();
    if (!groups.water.isEmpty())
        form.setCurrentPage(openGroup(form, groups.water));
    entries.water = &form.addEntry(VDT::CONDRIO, QStringLiteral("Estado o condición del agua:"), QStringLiteral("@s50"));
    form.addEntry(VDT::ALTRIO, QStringLiteral("Profundidad"), QStringLiteral("@n7.2b"));
    form.addBeside(unitLabel(GLO::UNIPROFUND));
    form.setCurrentPage(outer);
    form.setCurrentPage(openGroup(form, groups.weather));
    form.addEntry(VDT::CONDTIEMPO, QStringLiteral("Condición general:"), QStringLiteral("@s50"));
    form.addEntry(VDT::TEMPERATURA, QStringLiteral("Temperatura:"), QStringLiteral("@n-5.1b"));
    form.addBeside(unitLabel(GLO::UNITEMP));
    form.addEntry(VDT::HUMEDAD, QStringLiteral("% de humedad:"), QStringLiteral("@n6.2b"));
    // a pressure is of four figures and a decimal (1013.2): as many as the field keeps
    form.addEntry(VDT::PRESION, QStringLiteral("Presión:"), QStringLiteral("@n6.1b"));
    form.addBeside(unitLabel(GLO::UNIPRE));
    form.setCurrentPage(outer);
    form.setCurrentPage(openGroup(form, groups.wind));
    form.addEntry(VDT::CONDVIENTO, QStringLiteral("Condición general: "), QStringLiteral("@s50"));
    form.addEntry(VDT::VELVIENTO, QStringLiteral("Velocidad:"), QStringLiteral("@n6.2b"));
    form.addBeside(unitLabel(GLO::UNIVELOC));
    entries.quadrant = &form.addEntry(VDT::CUADVTO, QStringLiteral("Cuadrante:"), QStringLiteral("@s2"));
    form.addBeside(new QLabel(QStringLiteral(" Valores posibles: N-NO-O-SO-S-SE-E")));
    form.setCurrentPage(outer);
    return entries;
}

} // namespace underway
