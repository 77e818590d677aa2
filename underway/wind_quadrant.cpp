#include "wind_quadrant.h"

#include <QStringList>

namespace underway {

bool isWindQuadrant(const QString& text)
{
    static const QStringList quadrants{"N", "S", "E", "O", "NE", "SE", "NO", "SO"};
    QString clipped = text;
    while (clipped.endsWith(QLatin1Char(' ')))
        clipped.chop(1);
    return clipped.isEmpty() || quadrants.contains(clipped);
}

} // namespace underway
