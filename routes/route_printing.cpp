/*
 * Works out the figures the route printouts add to the stored waypoints. RunningDistance carries
 * state from line to line, so one object serves one printout, with next called once for each line
 * in printing order. The legs back are built in one ascending pass and then looked up by whole
 * order number.
 */
#include "route_printing.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace routes {

db::Dec RunningDistance::next(const db::Dec& distance)
{
    // Distances of 5, 3, 0 and 4 give partials of 0, 5, 8 and 0.
    if (previous_.isZero())
        partial_ = db::Dec(0);
    else
        partial_ += previous_;
    previous_ = distance;
    return partial_;
}

db::Dec reversedCourse(const db::Dec& course)
{
    db::Dec back = course + db::Dec(180);
    while (back >= db::Dec(360))
        back = back - db::Dec(360);
    return back;
}

ReverseLegs reverseLegs(const QList<StoredLeg>& ascending)
{
    ReverseLegs legs;
    db::Dec course;
    db::Dec distance;
    for (const StoredLeg& w : ascending) {
        const qint64 key = w.order.toInt();
        if (!legs.contains(key))
            legs.insert(key, ReverseLeg{course, distance});
        // Kept for the waypoint that follows: legs out of 90°/5 and 200°/3 from waypoints 1 and 2
        // make the legs back 270°/5 for 2 and 20°/3 for 3.
        distance = w.distance;
        course = w.course.isZero() && w.distance.isZero() ? db::Dec(0) : reversedCourse(w.course);
    }
    return legs;
}

const ReverseLeg* legOf(const ReverseLegs& legs, const db::Dec& order)
{
    const auto found = legs.constFind(order.toInt());
    return found == legs.cend() ? nullptr : &found.value();
}

QString registrationLine()
{
    const db::KeptFile kept(Access::BARCOS);
    BARCOS.clear();
    BAR::CODIDENT = GLO::NROINTERNO.get();
    if (GLO::NROINTERNO.isEmpty() || Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return QStringLiteral(" - ");
    return BAR::REGISTRO.get().trimmed() + QStringLiteral(" - ") + BAR::NROREGISTRO.get().trimmed();
}

} // namespace routes
