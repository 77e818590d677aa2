/*
 * Builds the columns and the row selection for lists of route waypoints, so that the same code
 * serves either of two record buffers. Both public functions first resolve the buffer to a set of
 * field references, then hand those fields to the browse list. One lays out the columns and their
 * header groups; the other sets the sort key and the filter on the route.
 */
#include "waypoint_columns.h"

#include "data/dictionary.h"
#include "platform/ui/browse_list.h"

namespace routes {
namespace {

struct Fields {
    db::Long& route;
    db::Decimal& order;
    db::Key& byOrder;
    db::String& description;
    db::String& gps;
    // Pointers here because C++ has no arrays of references.
    db::Decimal* longitude[3];
    db::String& longitudeLetter;
    db::Decimal* latitude[3];
    db::String& latitudeLetter;
    db::Decimal& course;
    db::Decimal& distance;
};

// The initializers are matched by position, so both lists must follow the member order of Fields;
// two swapped fields of the same type would still compile.
Fields fieldsOf(WaypointBuffer buffer)
{
    if (buffer == WaypointBuffer::Main)
        return {DRT::NROREGISTRO, DRT::NROORDEN, DRT::PORORDENDESDE, DRT::DESCRISINTETICA, DRT::CODIGOGPS,
                {&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG}, DRT::LONGLETRA,
                {&DRT::LATGR, &DRT::LATMIN, &DRT::LATSEG}, DRT::LATLETRA, DRT::RUMBOASEGUIR, DRT::DISTPXPTO};
    return {ALD::NROREGISTRO, ALD::NROORDEN, ALD::PORORDENDESDE, ALD::DESCRISINTETICA, ALD::CODIGOGPS,
            {&ALD::LONGGR, &ALD::LONGMIN, &ALD::LONGSEG}, ALD::LONGLETRA,
            {&ALD::LATGR, &ALD::LATMIN, &ALD::LATSEG}, ALD::LATLETRA, ALD::RUMBOASEGUIR, ALD::DISTPXPTO};
}

} // namespace

void addWaypointColumns(ui::BrowseList& l, WaypointBuffer buffer, const QString& orderHeader,
                        const QString& orderPicture, const QString& gpsHeader)
{
    const Fields f = fieldsOf(buffer);
    l.addColumn(f.order, orderHeader, orderPicture, 20).right();
    l.addColumn(f.description, QStringLiteral("Descripción"), QStringLiteral("@s50"), 140);
    l.addColumn(f.gps, gpsHeader, QStringLiteral("@s10"), 44);
    const auto position = [&](const QString& group, db::Decimal* const (&parts)[3], db::String& letter) {
        // Taken before the four columns are added, so the group's bounds hold whatever the list
        // already contains. On an empty list, longitude spans columns 3 to 6, latitude 7 to 10,
        // and the last group 11 to 12.
        const int first = int(l.columns().size());
        l.addColumn(*parts[0], QStringLiteral("Grad"), QStringLiteral("@n03"), 20).right();
        l.addColumn(*parts[1], QStringLiteral("Min."), QStringLiteral("@n02"), 18).right();
        l.addColumn(*parts[2], QStringLiteral("Seg."), QStringLiteral("@n03"), 20).right();
        l.addColumn(letter, QString(), QStringLiteral("@s1"), 8).centred();
        l.addHeaderGroup(group, first, first + 3);
    };
    position(QStringLiteral("Longitud"), f.longitude, f.longitudeLetter);
    position(QStringLiteral("Latitud"), f.latitude, f.latitudeLetter);
    const int next = int(l.columns().size());
    l.addColumn(f.course, QStringLiteral("Rumbo"), QStringLiteral("@n6.2b"), 30).right();
    l.addColumn(f.distance, QStringLiteral("Distancia"), QStringLiteral("@n8.2b"), 36).right();
    l.addHeaderGroup(QStringLiteral("Al pxmo. waypoint"), next, next + 1);
}

void listRouteWaypoints(ui::BrowseList& l, WaypointBuffer buffer, const db::Field& route)
{
    const Fields f = fieldsOf(buffer);
    // Points at the buffer's field itself, not into the local f, so the copied pointer stays valid
    // after return. `route` is captured by reference and must outlive the condition.
    db::Long* routeField = &f.route;
    l.setOrder(&f.byOrder);
    l.setConditions([routeField, &route](db::View& v) { v.addEquals(*routeField, route); });
}

} // namespace routes
