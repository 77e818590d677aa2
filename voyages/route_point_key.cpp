/*
 * Keeps the choice of the VIAJESDT fields that make up a leg's key in a single function; the other
 * functions take the fields from there, whether they write the key, read it back or limit a view.
 */
#include "route_point_key.h"

#include "data/dictionary.h"
#include "platform/db/view.h"

namespace voyages {

const RoutePointKeyFields& routePointKeyFields()
{
    // Built on the first call and shared afterwards. It holds pointers to the buffer's fields, not
    // values, so reading through it gives the row currently in the buffer.
    static const RoutePointKeyFields fields{&VDD::CODIDENTVIAJE, &VDD::CODLUGPARTIDA, &VDD::FECHAPARTIDA,
                                            &VDD::HORAPARTIDA};
    return fields;
}

void putRoutePointKey(const LegKey& leg)
{
    const RoutePointKeyFields& f = routePointKeyFields();
    *f.voyage = leg.voyage;
    *f.place = leg.place;
    *f.date = leg.date;
    *f.time = leg.time;
}

LegKey routePointKey()
{
    const RoutePointKeyFields& f = routePointKeyFields();
    // The casts are explicit because brace initialisation rejects an implicit narrowing.
    return {qint32(f.voyage->get()), qint32(f.place->get()), qint32(f.date->get()), qint32(f.time->get())};
}

Leading routePointKeyValues(const LegKey& leg)
{
    const RoutePointKeyFields& f = routePointKeyFields();
    // The order matters: these are matched as the leading parts of the key.
    return {{f.voyage, leg.voyage}, {f.place, leg.place}, {f.date, leg.date}, {f.time, leg.time}};
}

void RoutePointsOfLeg::set(const LegKey& leg)
{
    voyage_ = leg.voyage;
    place_ = leg.place;
    date_ = leg.date;
    time_ = leg.time;
}

LegKey RoutePointsOfLeg::leg() const
{
    return {qint32(voyage_.get()), qint32(place_.get()), qint32(date_.get()), qint32(time_.get())};
}

void RoutePointsOfLeg::limit(db::View& view)
{
    const RoutePointKeyFields& f = routePointKeyFields();
    view.addEquals(*f.voyage, voyage_);
    view.addEquals(*f.place, place_);
    view.addEquals(*f.date, date_);
    view.addEquals(*f.time, time_);
}

} // namespace voyages
