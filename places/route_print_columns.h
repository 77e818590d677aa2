#pragma once

#include "platform/ui/report.h"

#include <QString>
#include <functional>

namespace db {
class Field;
class Decimal;
class String;
} // namespace db

// The columns every printed route shares: the route of a voyage, leg by leg
// (ImprimirDerroteroViaje), and a stored route's waypoints, as stored and sailed
// back (PrintDerrotero, PrintDerroteroInverso). The order number, what names the
// point, its GPS code, its position, the course and distance to the next point and
// the distance run before it stand at the same places under the same headings;
// what differs is what each printout's own description gives it: the titles of
// three headings and the pictures of the order and the course. A printout's other
// columns follow them, from `RouteColumns::end` on.
namespace places {

struct RouteColumns {
    static constexpr qreal order = 0;
    static constexpr qreal description = 9;
    static constexpr qreal gps = 59;
    static constexpr qreal longitude = 76.5;
    static constexpr qreal latitude = 102;
    static constexpr qreal course = 128;
    static constexpr qreal distance = 141.5;
    static constexpr qreal run = 157;
    static constexpr qreal end = 185;   // a portrait page's width between its margins
    static constexpr qreal positionWidth = 25.5;
};

// The headings a printout gives the three columns that differ.
struct RouteHeadings {
    QString description;   // "Descripción del lugar", "Descripción "
    QString gps;           // "Id. GPS", "Id. en GPS"
    QString run;           // "Distancia recorrida", "Parcial"
};

// The two lines of headings from `y` of the page header, with a rule above and
// below them over `width`; answers where the rule below stands.
qreal addRouteHeadings(ui::Band& header, qreal y, qreal width, const RouteHeadings& headings);

// What the line of a point prints in the shared columns.
struct RoutePointLine {
    const db::Field* order;
    QString orderPicture;
    std::function<QString()> description;
    const db::Field* gps;
    const db::Field* longitude[4];   // degrees, minutes, seconds, letter
    const db::Field* latitude[4];
    const db::Field* course;
    QString coursePicture;
    const db::Field* distance;
    const db::Field* run;
};
void addRoutePointLine(ui::Band& line, const RoutePointLine& point);

} // namespace places
