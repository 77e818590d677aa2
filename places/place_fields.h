#pragma once

#include <QList>
#include <QPair>
#include <QString>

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

// The name of the country of the place's province (a place has none of its own).
QString countryOfPlace();

} // namespace places
