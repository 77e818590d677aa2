/*
 * Builds the block of water, weather and wind entries in a form, and formats the same readings as
 * text. A Condition is the common key: it selects the field to edit, the picture to show it in
 * and, afterwards, the control that was made. The fields are either those of the VIAJESDET buffer
 * or a form's own copy, which is tied to the buffer's fields for saving.
 */
#include "weather_block.h"

#include "leg_save.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace voyages {

QString shownReading(const char* picture, const db::Dec& value)
{
    return ui::Picture(QString::fromLatin1(picture)).formatNumber(value).trimmed();
}

QString shownReadingOf(const db::Field& f)
{
    // Fields are told apart by address, so only the VDT fields themselves are recognised. Anything
    // else, a form's own copy of the depth included, gets the wind speed picture.
    const char* picture = &f == &VDT::ALTRIO      ? WeatherPictures::depth
                        : &f == &VDT::TEMPERATURA ? WeatherPictures::temperature
                        : &f == &VDT::HUMEDAD     ? WeatherPictures::humidity
                        : &f == &VDT::PRESION     ? WeatherPictures::pressure
                                                  : WeatherPictures::windSpeed;
    return shownReading(picture, f.number());
}

WeatherFields WeatherFields::ofEntry()
{
    // Filled by position, in the order WeatherFields declares its members. They all have the same
    // pointer type, so two swapped here would still compile.
    return {&VDT::CONDRIO,  &VDT::ALTRIO,     &VDT::CONDTIEMPO, &VDT::TEMPERATURA, &VDT::HUMEDAD,
            &VDT::PRESION, &VDT::CONDVIENTO, &VDT::CUADVTO,    &VDT::VELVIENTO};
}

WeatherFields WeatherFields::of(EntryConditions& c)
{
    // These point into the caller's object, which must outlive the result and every control built
    // on it.
    return {&c.water, &c.depth, &c.weather, &c.temperature, &c.humidity, &c.pressure, &c.wind, &c.quadrant, &c.windSpeed};
}

db::Field& WeatherFields::operator[](Condition condition) const
{
    // With no default case, compilers that check enum switches can warn when a new condition is
    // missing. The return below serves values outside the enum.
    switch (condition) {
    case Condition::Water: return *water;
    case Condition::Depth: return *depth;
    case Condition::Weather: return *weather;
    case Condition::Temperature: return *temperature;
    case Condition::Humidity: return *humidity;
    case Condition::Pressure: return *pressure;
    case Condition::Wind: return *wind;
    case Condition::Quadrant: return *quadrant;
    case Condition::WindSpeed: return *windSpeed;
    }
    return *water;
}

QList<QPair<QString, QString>> quadrantsClockwise()
{
    return {{QStringLiteral("Norte"), QStringLiteral("N")},     {QStringLiteral("Noreste"), QStringLiteral("NE")},
            {QStringLiteral("Este"), QStringLiteral("E")},      {QStringLiteral("Sureste"), QStringLiteral("SE")},
            {QStringLiteral("Sur"), QStringLiteral("S")},       {QStringLiteral("Suroeste"), QStringLiteral("SO")},
            {QStringLiteral("Oeste"), QStringLiteral("O")},     {QStringLiteral("Noroeste"), QStringLiteral("NO")}};
}

ui::FieldControl* WeatherControls::of(Condition condition) const
{
    // The two lists run in parallel, so a place in one is the place in the other. A condition the
    // layout left out gives null, which callers must expect.
    const qsizetype at = conditions.indexOf(condition);
    return at < 0 ? nullptr : inOrder.at(at);
}

namespace {

const char* pictureOf(Condition condition)
{
    switch (condition) {
    case Condition::Depth: return WeatherPictures::depth;
    case Condition::Temperature: return WeatherPictures::temperature;
    case Condition::Humidity: return WeatherPictures::humidity;
    case Condition::Pressure: return WeatherPictures::pressure;
    case Condition::WindSpeed: return WeatherPictures::windSpeed;
    // The longest quadrant codes, such as NE or SO, have two letters.
    case Condition::Quadrant: return "@s2";
    case Condition::Water:
    case Condition::Weather:
    case Condition::Wind: break;
    }
    return "@s50";
}

QFormLayout* openGroup(ui::FormWindow& form, QFormLayout* outer, const QString& title)
{
    auto* group = new QGroupBox(title, &form);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    outer->addRow(group);
    return layout;
}

} // namespace

WeatherControls addWeatherBlock(ui::FormWindow& form, const WeatherFields& fields, const WeatherLayout& layout)
{
    WeatherControls controls;
    // Kept because opening a group changes the current page; new groups are added to this one, so
    // they stand one after another and do not nest.
    QFormLayout* outer = form.currentPage();
    for (const WeatherRow& row : layout.rows) {
        // A group stays open until a later row names another. Rows with groups A, none and B put
        // the first two in A and the third in B.
        if (!row.group.isEmpty())
            form.setCurrentPage(openGroup(form, outer, row.group));
        db::Field& field = fields[row.condition];
        // Radio buttons need both the quadrant condition and a list of options; without options
        // the quadrant is typed like the other conditions.
        const bool options = row.condition == Condition::Quadrant && !layout.quadrants.isEmpty();
        ui::FieldControl& control =
            options ? form.addRadioGrid(field, row.prompt, layout.quadrants, 4)
                    : form.addEntry(field, row.prompt, QString::fromLatin1(pictureOf(row.condition)));
        control.keepsHistory = layout.keepsHistory;
        // a form's own copy of the conditions goes into the entry's as it is saved
        if (!field.table())
            form.writesInto(field, {&WeatherFields::ofEntry()[row.condition]});
        // A unit takes the place beside the entry, so a typed quadrant shows the hint of its
        // letters only when its row has no unit.
        if (!row.unit.isEmpty())
            form.addBeside(new QLabel(row.unit.trimmed()));
        else if (row.condition == Condition::Quadrant && !options)
            form.addBeside(new QLabel(QStringLiteral(" Valores posibles: N-NO-O-SO-S-SE-E")));
        // Both lists grow together, which WeatherControls::of relies on.
        controls.inOrder << &control;
        controls.conditions << row.condition;
    }
    // Whatever the form adds next goes below the block and not into its last group.
    form.setCurrentPage(outer);
    return controls;
}

} // namespace voyages
