#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Decimal;
class String;
}

namespace ui {
class FormWindow;
}

// Fields of a place that its form and its detail window both show.
namespace places {

// The type radios in the order given, captioned as the form captions them.
QList<QPair<QString, QString>> typeOptions(const char* const (&letters)[10]);

// The group "Coordenadas:": degrees, minutes and seconds of each axis in columns
// under their headings, through the pictures given, with the hemisphere beside
// them. With `checked` a value out of its range shows red as it is accepted.
void addCoordinates(ui::FormWindow& form, const QString (&pictures)[3], bool checked);

// The same group over other fields (a route's waypoint): degrees, minutes, seconds
// and letter of each axis. How a value out of its range is met: not at all, red
// as it is accepted, or red with the rule's message as the focus leaves it.
struct Coordinates {
    db::Decimal* longitude[3];
    db::String* longitudeLetter;
    db::Decimal* latitude[3];
    db::String* latitudeLetter;
};
enum class CoordinateCheck { None, Red, RedWithMessage };
void addCoordinates(ui::FormWindow& form, const QString& title, const QString (&pictures)[3],
                    const Coordinates& fields, CoordinateCheck check);

// The name of the country of the place's province (a place has none of its own).
QString countryOfPlace();

} // namespace places
