/*
 * Finds the voyages of a period that carried a crew member, touched a place or sailed a waterway,
 * and answers the smaller questions behind that. queryVoyages walks the voyage table in date order
 * and hands each voyage to carried or touches; touches takes the ends of each leg, then the places
 * of the stored route, to placeMatches. Tables are read through shared global buffers, so the
 * functions here that fetch a row by key hold a db::KeptFile while they overwrite one.
 */
#include "voyage_queries_rules.h"
#include "share_report.h"

#include "voyages/crew_on_board.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/db/view.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace stats {

qint64 waterwayOfPlace(qint64 place)
{
    if (place == 0)
        return 0;
    // Taken before the buffer is cleared, so that the caller's row survives the lookup.
    const db::KeptFile kept(Access::LUGARES);
    LUGARES.clear();
    LUG::CODINTLUG = place;
    return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign ? LUG::CODIDENTRIO.get() : 0;
}

QString waterwayName(qint64 waterway)
{
    const db::KeptFile kept(Access::RIOS);
    RIOS.clear();
    RIO::CODIDENTRIO = waterway;
    return Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign ? db::clipped(RIO::NOMBRE.get()) : QString();
}

bool legsTouch(const QList<LegRecord>& legs, qint64 place, qint64 waterway)
{
    for (const LegRecord& leg : legs) {
        if (waterway > 0) {
            // An unreadable place gives 0 here, which cannot equal a waterway above 0.
            if (waterwayOfPlace(leg.key.place) == waterway || waterwayOfPlace(leg.destination) == waterway)
                return true;
        } else if (leg.key.place == place || leg.destination == place) {
            return true;
        }
    }
    return false;
}

QList<qint64> storedRoutePlaces(qint64 from, qint64 to)
{
    QList<qint64> places;
    qint64 route = 0;
    {
        db::FileManager& routes = Access::CABDERROTEROS;
        const db::KeptFile kept(routes);
        CABDERROTEROS.clear();
        CDT::CODLUGARDESDE = from;
        CDT::CODLUGARHASTA = to;
        routes.SetKeyFrom(CDT::PORORDENDESDE);
        // SetKeyFrom only positions, so the row read may belong to a later pair: asked for 3 to 7
        // with no such route, the read can land on 3 to 9, which must be refused.
        if (routes.TryNext() != sys::Benign || CDT::CODLUGARDESDE.get() != from || CDT::CODLUGARHASTA.get() != to)
            return places;
        // Copied out before the scope ends and the kept buffer comes back.
        route = CDT::NROREGISTRO.get();
    }
    db::FileManager& waypoints = Access::DETDERROTEROS;
    const db::KeptFile kept(waypoints);
    DETDERROTEROS.clear();
    DRT::NROREGISTRO = route;
    waypoints.SetKeyFrom(DRT::PORREGISTRO);
    // The waypoints of one route lie together in this key, so the first row of another route ends
    // the walk.
    while (waypoints.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
        if (DRT::CODLUGA.get() > 0)
            places.append(DRT::CODLUGA.get());
    return places;
}

namespace {

// Whether the person sailed the voyage: one of its crew, from the start or from a
// crew change on the way.
bool carried(qint32 voyage, qint64 person)
{
    const QList<voyages::CrewMember> crew = voyages::voyageCrew(voyage);
    return std::any_of(crew.begin(), crew.end(), [person](const voyages::CrewMember& m) { return m.person == person; });
}

// Whether a place is the chosen one, or lies on the chosen waterway; a place gone
// lies on none.
bool placeMatches(VoyageQuery query, qint64 place, qint64 chosen, QHash<qint64, std::optional<qint64>>& waterways)
{
    if (query == VoyageQuery::Place)
        return place == chosen;
    auto found = waterways.constFind(place);
    if (found == waterways.constEnd()) {
        // Empty for place 0 or a row not found, which keeps those apart from a place that was read
        // and has waterway 0; the empty answer is cached too, so a missing place is looked up
        // once.
        std::optional<qint64> waterway;
        if (place != 0) {
            const db::KeptFile kept(Access::LUGARES);
            LUGARES.clear();
            LUG::CODINTLUG = place;
            if (Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign)
                waterway = LUG::CODIDENTRIO.get();
        }
        found = waterways.insert(place, waterway);
    }
    return found->has_value() && **found == chosen;
}

bool touches(VoyageQuery query, qint32 voyage, qint64 chosen, QHash<qint64, std::optional<qint64>>& waterways)
{
    for (const LegRecord& leg : readVoyageLegs(voyage, {0, 0})) {
        if (placeMatches(query, leg.key.place, chosen, waterways) ||
            placeMatches(query, leg.destination, chosen, waterways))
            return true;
        // The waypoints are looked up only when neither end of the leg matched.
        for (const qint64 place : storedRoutePlaces(leg.key.place, leg.destination))
            if (placeMatches(query, place, chosen, waterways))
                return true;
    }
    return false;
}

} // namespace

QList<QueriedVoyage> queryVoyages(VoyageQuery query, qint64 chosen, qint32 from, qint32 to)
{
    QList<QueriedVoyage> found;
    QHash<qint64, std::optional<qint64>> waterways;   // each place read once a query
    db::View v(VIAJESCAB);
    v.setOrder(&VCB::PORFECHA);
    db::Long low(from), high(to);
    v.addBetween(VCB::FECHA, low, high);
    const db::KeptFile kept(Access::VIAJESCAB);
    // Pages of 200 rows: 450 voyages come as 200, 200 and 50, and a fourth, empty page ends the
    // loop.
    QList<db::View::Row> page = v.first(200);
    while (!page.isEmpty()) {
        for (const db::View::Row& row : page) {
            v.load(row);
            // Copied out of the buffer before the match runs, because the match reads further
            // tables.
            const QueriedVoyage voyage{qint32(VCB::CODIDENTVIAJE.get()), qint32(VCB::FECHA.get()),
                                       qint32(VCB::HORA.get()), VCB::DESCRIPCION.get().trimmed(),
                                       qint32(VCB::CODIDENT.get())};
            const bool matches = query == VoyageQuery::CrewMember ? carried(voyage.voyage, chosen)
                                                                  : touches(query, voyage.voyage, chosen, waterways);
            if (matches)
                found.append(voyage);
        }
        page = v.after(page.last(), 200);
    }
    return found;
}

} // namespace stats
