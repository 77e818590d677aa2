/*
 * Tests the text against a fixed list of capitals after clipping it, so blank input passes and
 * "ne" is refused.
 */
#include "wind_quadrant.h"

#include "platform/db/clipped.h"

#include <QStringList>

namespace underway {

bool isWindQuadrant(const QString& text)
{
    static const QStringList quadrants{"N", "S", "E", "O", "NE", "SE", "NO", "SO"};
    const QString clipped = db::clipped(text);
    return clipped.isEmpty() || quadrants.contains(clipped);
}

} // namespace underway
