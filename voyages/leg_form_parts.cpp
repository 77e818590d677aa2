/*
 * Supplies what the leg forms share: condition controls, crew-list texts, departure readings, a
 * places lookup and the wording of refusals. The builders work on the form or field they are
 * handed, or on the VIA buffer, and read some units from GLO as they run, so GLO must hold its
 * values before a form is built. The message functions return text and show nothing; testing the
 * value and refusing it are the caller's part.
 */
#include "leg_form_parts.h"

#include "leg_save.h"
#include "voyage_entry_rules.h"
#include "weather_block.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"

#include <QLabel>

namespace voyages {

QLabel* unitLabel(const QString& text)
{
    // The label has no parent yet, so the caller has to give it a place, as addDepartureReadings
    // does with addBeside.
    return new QLabel(text.trimmed());
}

void writesCrewList(ui::FormWindow& form, const CrewListValues& values)
{
    // The pairs are the ones CrewListValues::putIntoRow writes; change both together, or a form
    // and a save would fill different columns.
    form.writesInto(values.from, {&VIR::LUGEMBA});
    form.writesInto(values.to, {&VIR::LUGDEST});
    form.writesInto(values.outbound, {&VIR::ITIIDA});
    form.writesInto(values.inbound, {&VIR::ITIVTA});
}

QList<ui::FieldControl*> addConditions(ui::FormWindow& form, EntryConditions& c)
{
    // Two units are read from GLO and the others are fixed texts. A unit here is a caption:
    // changing it converts no stored figure.
    return addWeatherBlock(form, WeatherFields::of(c),
                           {{{Condition::Water, QStringLiteral("Condición de las aguas:")},
                             {Condition::Depth, QStringLiteral("Profundidad:"), GLO::UNIPROFUND.get()},
                             {Condition::Weather, QStringLiteral("Condición del tiempo:")},
                             {Condition::Temperature, QStringLiteral("Temperatura:"), QStringLiteral("° C")},
                             {Condition::Humidity, QStringLiteral("Humedad:"), QStringLiteral("%")},
                             {Condition::Wind, QStringLiteral("Condición del viento:")},
                             {Condition::Pressure, QStringLiteral("Presión:"), QStringLiteral("mm/Hg")},
                             {Condition::Quadrant, QStringLiteral("Cuadrante")},
                             {Condition::WindSpeed, QStringLiteral("Vel Viento:"), GLO::UNIVELOC.get()}},
                            quadrantsClockwise(),
                            false})
        .inOrder;
}

ui::Lookup placeLookup(db::Field& code, std::function<void()> picked)
{
    ui::Lookup place;
    // The lookup keeps a pointer to the field, so `code` must outlive it.
    place.value = &code;
    place.table = &LUGARES;
    place.key = &LUG::PORCODIGO;
    place.keyField = &LUG::CODINTLUG;
    place.pickList = QStringLiteral("BrowseLugares");
    // The name is read when asked for, not now, so LUGARES must hold the chosen place at that
    // moment.
    place.describe = [] { return LUG::NOMBRE.get(); };
    place.afterPick = std::move(picked);
    return place;
}

void addDepartureReadings(ui::FormWindow& form)
{
    // The counter keeps every decimal it holds: a shorter picture would round it on
    // every save.
    form.addEntry(VIA::KMINICIAL, QStringLiteral("Valor del cuenta"), QStringLiteral("@n-12.2b")).keepsHistory = false;
    form.addBeside(unitLabel(GLO::UNIDISTAN.get()));
    form.addEntry(VIA::HRSINICIAL, QStringLiteral("Valor del cuenta hs.:"), QStringLiteral("@n10.2b")).keepsHistory =
        false;
    form.addEntry(VIA::LTSCOMBINI, QStringLiteral("Combustible en tanques:"), QStringLiteral("@n9.0b")).keepsHistory =
        false;
    form.addBeside(unitLabel(GLO::UNIVOL.get()));
}

QString fuelOverMessage()
{
    // With 100 aboard at departure and 50 added, the limit the text states is 150; exactly 150
    // left is not over it.
    return QStringLiteral("El combustible en tanques al arribar no puede ser mayor que el que había al embarcar "
                          "más el agregado!");
}

QString usedOverMessage()
{
    return QStringLiteral("El consumo no puede ser mayor que el combustible que había al embarcar más el agregado!");
}

QString counterBelowMessage()
{
    return QStringLiteral("El valor del cuenta al arribar no puede ser menor que al embarcar!");
}

QString hourMeterBelowMessage()
{
    return QStringLiteral("El valor del cuenta hrs. al arribar no puede ser menor que al embarcar!");
}

QString minutesOverMessage()
{
    // In this notation 2.45 is two hours and 45 minutes, and 2.60 is refused: that span is written
    // 3.00.
    return QStringLiteral("Las horas se escriben horas.minutos: los minutos no pueden pasar de 59!");
}

QString missingAtArrivalMessage(const QString& what)
{
    return QStringLiteral("La singladura tiene fecha de arribo: falta %1!").arg(what);
}

QString arrivalKeptMessage(const QString& part)
{
    // The sentence ends in "sin ella", so `part` must be a feminine noun without its article, such
    // as "fecha" or "hora".
    return QStringLiteral("La singladura ya tenía %1 de arribo: no puede quedar sin ella!").arg(part);
}

QString departureBeforeVoyageMessage(const Moment& voyageStart)
{
    return QStringLiteral("La singladura no puede partir antes del comienzo de la travesía (%1)!")
        .arg(shownMoment(voyageStart));
}

QString departureAtVoyageStartMessage(const Moment& voyageStart)
{
    return QStringLiteral("La primera singladura parte al comienzo de la travesía (%1): esta debe partir después!")
        .arg(shownMoment(voyageStart));
}

} // namespace voyages
