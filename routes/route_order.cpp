#include "route_order.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"

namespace routes {
namespace {

struct Waypoint {
    db::Position position;
    db::Dec order;
};

// Positions the reading of a route's waypoints on its first one, by order number.
void startRoute(db::FileManager& access, db::Key& key, db::Long& routeField, qint32 route)
{
    access.table().clear();
    routeField = route;
    access.ClearKey(key, 2);
    access.SetKeyFrom(key);
}

// The route's waypoints in the order of their numbers.
QList<Waypoint> waypointsOf(qint32 route)
{
    db::FileManager& access = Access::DETDERROTEROS;
    QList<Waypoint> out;
    startRoute(access, DRT::PORORDENDESDE, DRT::NROREGISTRO, route);
    while (access.TryNext() == sys::Benign && DRT::NROREGISTRO.get() == route)
        out.append({access.GetPosition(), DRT::NROORDEN.get()});
    return out;
}

// Gives a stored waypoint another number. Nothing else of it changes, so its
// other columns are written as read, without holding them to today's rules
// again: an old waypoint the rules would now refuse still moves.
bool moveTo(const db::Position& at, const db::Dec& order)
{
    db::FileManager& access = Access::DETDERROTEROS;
    db::VersionRead waypoint;
    if (access.TryReget(at, waypoint) != sys::Benign)
        return false;
    if (!DRT::NROORDEN.set(order)) {
        db::reportStoreFailure(access, 25);
        return false;
    }
    // the program's own renumbering, read again in its transaction
    return access.RereadAndWrite(waypoint, [&] { (void)DRT::NROORDEN.set(order); }, db::FileManager::Refusal::Said,
                                                  db::FileManager::Carried::LinksOnly) == sys::Benign;
}

// Numbers the route 1..n: its waypoints as they stand with `copies` slipped in
// before the waypoint at `insertAt`. The waypoints whose number changes first go
// below every number the route holds, then to their own, so that no two ever
// share a number on the way (the key refuses that).
bool arrange(qint32 route, const QList<Waypoint>& stored, int insertAt, const QList<db::Record>& copies)
{
    db::Dec lowest(0);
    for (const Waypoint& w : stored)
        lowest = qMin(lowest, w.order);
    lowest = lowest.truncated(0) - db::Dec(1);
    const auto finalOf = [&](int i) { return db::Dec(qint64(i < insertAt ? i + 1 : i + 1 + copies.size())); };
    QList<int> moved;
    for (int i = 0; i < stored.size(); ++i)
        if (stored[i].order != finalOf(i))
            moved.append(i);
    for (int i : moved)
        if (!moveTo(stored[i].position, lowest - finalOf(i)))
            return false;
    for (int i = 0; i < copies.size(); ++i) {
        DETDERROTEROS.restore(copies[i]);
        DRT::NROREGISTRO = route;
        DRT::NROORDEN = qint64(insertAt + 1 + i);
        if (Access::DETDERROTEROS.Add() != sys::Benign)
            return false;
    }
    for (int i : moved)
        if (!moveTo(stored[i].position, finalOf(i)))
            return false;
    return true;
}

} // namespace

bool renumber(qint32 route)
{
    const db::KeptFile kept(Access::DETDERROTEROS);
    return db::inOneTransaction(Access::DETDERROTEROS, [&] { return arrange(route, waypointsOf(route), 0, {}); });
}

int copyWaypoints(qint32 target, qint32 source, const db::Dec& from, const db::Dec& to, const db::Dec& after)
{
    const db::KeptFile kept(Access::DETDERROTEROS);
    const db::KeptFile keptSource(Access::ALDETDER);
    db::FileManager& read = Access::ALDETDER;
    QList<db::Record> copies;
    ALDETDER.clear();
    ALD::NROREGISTRO = source;
    ALD::NROORDEN = from;
    read.SetKeyFrom(ALD::PORORDENDESDE);
    while (read.TryNext() == sys::Benign && ALD::NROREGISTRO.get() == source && ALD::NROORDEN.get() <= to) {
        // what was read from the GPS belongs to the source's own import
        for (db::String* text : {&ALD::ITFGPSNOM, &ALD::ITFGPSPOS, &ALD::ITFGPSRBO, &ALD::ITFGPSDAPX,
                                 &ALD::ITFGPSLON, &ALD::ITFGPSLONAC, &ALD::ITFGPSTITR, &ALD::ITFGPSTIAC,
                                 &ALD::ITFGPSPROF, &ALD::ITFGPSTMP, &ALD::ITFGPSVELO, &ALD::ITFGPSFECYHOR})
            text->clear();
        copies.append(ALDETDER.save());
    }
    if (copies.isEmpty())
        return 0;
    const bool done = db::inOneTransaction(Access::DETDERROTEROS, [&] {
        const QList<Waypoint> stored = waypointsOf(target);
        int insertAt = 0;
        while (insertAt < stored.size() && stored[insertAt].order <= after)
            ++insertAt;
        return arrange(target, stored, insertAt, copies);
    });
    return done ? int(copies.size()) : -1;
}

} // namespace routes
