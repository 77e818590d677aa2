/*
 * Places the headings and the values of a printed route from the same RouteColumns positions, so
 * that each column lines up with its title; moving a column there moves both. The headings start
 * at the `y` given, while a point's line fills its own band from 0.
 */
#include "route_print_columns.h"

#include "platform/db/field.h"

namespace places {

using C = RouteColumns;

qreal addRouteHeadings(ui::Band& header, qreal y, qreal width, const RouteHeadings& headings)
{
    const ui::ReportFont heading = ui::ReportFont::sized(7, true);
    header.line(0, y - 1, width, y - 1).pen(0.3);
    // Spans both position columns: 2 × 25.5 = 51, from 76.5 to 127.5, just short of the course at
    // 128.
    header.text(C::longitude, y, 2 * C::positionWidth, QStringLiteral("Coordenadas ")).font(heading).centred();
    header.text(C::course, y, C::run - C::course, QStringLiteral("Pxmo. waypoint")).font(heading).centred();
    const qreal y2 = y + 3.5;
    header.text(C::order, y2, C::description - C::order, QStringLiteral("Nro.")).font(heading);
    header.text(C::description, y2, C::gps - C::description, headings.description).font(heading);
    header.text(C::gps, y2, C::longitude - C::gps, headings.gps).font(heading);
    header.text(C::longitude, y2, C::positionWidth, QStringLiteral("Longitud")).font(heading).centred();
    header.text(C::latitude, y2, C::positionWidth, QStringLiteral("Latitud")).font(heading).centred();
    header.text(C::course, y2, C::distance - C::course, QStringLiteral("Rumbo")).font(heading).right();
    header.text(C::distance, y2, C::run - C::distance, QStringLiteral("Distancia")).font(heading).right();
    header.text(C::run, y2, C::end - C::run, headings.run).font(heading).right();
    header.line(0, y2 + 4, width, y2 + 4).pen(0.3);
    // With y = 10 the rules stand at 9 and 17.5, and 17.5 is the answer.
    return y2 + 4;
}

// Every field pointer in `p` is dereferenced here, so none may be null.
void addRoutePointLine(ui::Band& line, const RoutePointLine& p)
{
    // One unit less than the column, to keep the number clear of the description.
    line.field(C::order, 0, C::description - C::order - 1, *p.order, p.orderPicture);
    line.value(C::description, 0, C::gps - C::description - 1, p.description);
    line.field(C::gps, 0, C::longitude - C::gps, *p.gps, QString());
    // Degrees, minutes and seconds take 8 + 6 + 8 = 22 of the 25.5, which leaves 3.5 for the
    // letter. The longitude's parts start at 76.5, 84.5, 90.5 and 98.5, and end at 102, where the
    // latitude begins.
    const auto position = [&line](qreal x, const db::Field* const (&axis)[4]) {
        line.field(x, 0, 8, *axis[0], QStringLiteral("@p###°p"));
        line.field(x + 8, 0, 6, *axis[1], QStringLiteral("@p##'p"));
        line.field(x + 14, 0, 8, *axis[2], QStringLiteral("@p###\"p"));
        line.field(x + 22, 0, C::positionWidth - 22, *axis[3], QString());
    };
    position(C::longitude, p.longitude);
    position(C::latitude, p.latitude);
    line.field(C::course, 0, C::distance - C::course, *p.course, p.coursePicture);
    line.field(C::distance, 0, C::run - C::distance, *p.distance, QStringLiteral("@n8.2b"));
    line.field(C::run, 0, C::end - C::run, *p.run, QStringLiteral("@n11.2b"));
}

} // namespace places
