#pragma once

#include "platform/db/dec.h"

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Field;
}
namespace ui {
class FieldControl;
class FormWindow;
} // namespace ui

// The water, weather and wind of a logbook entry (VIAJESDET) as every window and
// report shows them: one block of entries that each form lays out in its own
// words and order, and one set of pictures.
namespace voyages {

struct EntryConditions;

// How a reading of an entry is shown and printed, wherever it is: with every
// decimal its field keeps (a pressure of 1013.2, a humidity of 85.50, a wind of
// 12.50), never rounded to fewer, so that what is shown is what is stored and an
// untouched form writes back what it read. Blank for 0.
struct WeatherPictures {
    static constexpr char depth[] = "@n7.2b";
    static constexpr char temperature[] = "@n-5.1b";
    static constexpr char humidity[] = "@n6.2b";
    static constexpr char pressure[] = "@n6.1b";
    static constexpr char windSpeed[] = "@n6.2b";
};
// A reading in its picture, without the blanks that align it.
QString shownReading(const char* picture, const db::Dec& value);
// A reading of the entry in the VIAJESDET buffer (VDT::ALTRIO, VDT::TEMPERATURA,
// VDT::HUMEDAD, VDT::PRESION or VDT::VELVIENTO) as shown.
QString shownReadingOf(const db::Field& entryField);

enum class Condition { Water, Depth, Weather, Temperature, Humidity, Pressure, Wind, Quadrant, WindSpeed };

// The nine conditions a form edits: the fields of the VIAJESDET buffer, or a
// form's own copy of them.
struct WeatherFields {
    db::Field* water;
    db::Field* depth;
    db::Field* weather;
    db::Field* temperature;
    db::Field* humidity;
    db::Field* pressure;
    db::Field* wind;
    db::Field* quadrant;
    db::Field* windSpeed;

    static WeatherFields ofEntry();
    static WeatherFields of(EntryConditions& conditions);
    db::Field& operator[](Condition condition) const;
};

// How a window lays the block out, in the order it shows the conditions: each with
// its prompt and the unit beside it, a group opened before a condition where the
// window groups them. The quadrant is chosen among eight options, in the window's
// order, or typed as letters with the hint of the letters when none are given.
struct WeatherRow {
    Condition condition;
    QString prompt;
    QString unit = {};
    QString group = {};   // opened before this row
};
struct WeatherLayout {
    QList<WeatherRow> rows;
    QList<QPair<QString, QString>> quadrants = {};
    bool keepsHistory = true;
};

// The eight quadrants clockwise from the north, as most windows offer them.
QList<QPair<QString, QString>> quadrantsClockwise();

// The block on the form's current page (the page is the same again afterwards).
struct WeatherControls {
    QList<ui::FieldControl*> inOrder;
    QList<Condition> conditions;
    ui::FieldControl* of(Condition condition) const;
};
WeatherControls addWeatherBlock(ui::FormWindow& form, const WeatherFields& fields, const WeatherLayout& layout);

} // namespace voyages
