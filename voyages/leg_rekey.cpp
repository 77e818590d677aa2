/*
 * Gives a leg its new key and carries along the rows that other tables hold under the old one. The
 * two ways in write the leg differently but share rekeyWith, which takes the new key from the
 * VIAJESTRA buffer, refuses one already taken, writes the leg and then calls the move helpers, all
 * in one transaction. A helper gathers its rows by the old key and relinks them to the new one;
 * the first failure stops the chain and fails the whole.
 */
#include "leg_rekey.h"

#include "route_point_key.h"
#include "voyage_write.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/db/one_transaction.h"

namespace voyages {

bool rekeyCrewChanges(const LegKey& from, const LegKey& to)
{
    // The guard is named so that it lives until the function returns, past both the search and the
    // rewriting.
    const db::KeptFile kept(Access::VIAMOVPA);
    // The rows are gathered before any is changed, because relinking rewrites the very fields the
    // search goes by.
    const auto rows = rowsWith(Access::VIAMOVPA, VMP::PORVIAJEYTRAMO,
                               {{&VMP::CODIDENTVIAJE, from.voyage},
                                {&VMP::CODLUGPARTIDA, from.place},
                                {&VMP::FECHAPARTIDA, from.date},
                                {&VMP::HORAPARTIDA, from.time}});
    return relink(Access::VIAMOVPA, rows,
                  {{&VMP::CODIDENTVIAJE, to.voyage},
                   {&VMP::CODLUGPARTIDA, to.place},
                   {&VMP::FECHAPARTIDA, to.date},
                   {&VMP::HORAPARTIDA, to.time}});
}

namespace {

// The departure entry and the files attached to it.
bool moveDepartureEntry(const LegKey& from, const LegKey& to)
{
    const db::KeptFile entries(Access::VIAJESDET);
    const db::KeptFile files(Access::VIAJESFOT);
    const auto entryRows = rowsWith(Access::VIAJESDET, VDT::PORVIAJE,
                                    {{&VDT::CODIDENTVIAJE, from.voyage},
                                     {&VDT::FECHA, from.date},
                                     {&VDT::HORA, from.time},
                                     {&VDT::CODLUGAR, from.place}});
    const auto fileRows = rowsWith(Access::VIAJESFOT, VFT::PORVIAJEYLUGAR,
                                   {{&VFT::CODIDENTVIAJE, from.voyage},
                                    {&VFT::FECHA, from.date},
                                    {&VFT::HORA, from.time},
                                    {&VFT::CODLUGAR, from.place}});
    // The whole key is written even if one part changed: a place corrected from 3 to 4 goes in
    // beside the same voyage, date and time. If the entry fails, the files are not tried.
    return relink(Access::VIAJESDET, entryRows,
                  {{&VDT::CODIDENTVIAJE, to.voyage}, {&VDT::FECHA, to.date}, {&VDT::HORA, to.time}, {&VDT::CODLUGAR, to.place}}) &&
           relink(Access::VIAJESFOT, fileRows,
                  {{&VFT::CODIDENTVIAJE, to.voyage}, {&VFT::FECHA, to.date}, {&VFT::HORA, to.time}, {&VFT::CODLUGAR, to.place}});
}

bool moveCrewListAndStops(const LegKey& from, const LegKey& to)
{
    const db::KeptFile crewList(Access::VIAJESROL);
    const db::KeptFile stops(Access::VIAJESST);
    const auto crewListRows = rowsWith(Access::VIAJESROL, VIR::PORVIAJE,
                                       {{&VIR::CODIDENTVIAJE, from.voyage},
                                        {&VIR::FECHAPARTIDA, from.date},
                                        {&VIR::HORAPARTIDA, from.time},
                                        {&VIR::CODLUGPARTIDA, from.place}});
    const auto stopRows = rowsWith(Access::VIAJESST, VPA::PORVIAJE,
                                   {{&VPA::CODIDENTVIAJE, from.voyage},
                                    {&VPA::FECHAPARTIDA, from.date},
                                    {&VPA::HORAPARTIDA, from.time},
                                    {&VPA::CODLUGPARTIDA, from.place}});
    return relink(Access::VIAJESROL, crewListRows,
                  {{&VIR::CODIDENTVIAJE, to.voyage},
                   {&VIR::FECHAPARTIDA, to.date},
                   {&VIR::HORAPARTIDA, to.time},
                   {&VIR::CODLUGPARTIDA, to.place}}) &&
           relink(Access::VIAJESST, stopRows,
                  {{&VPA::CODIDENTVIAJE, to.voyage},
                   {&VPA::FECHAPARTIDA, to.date},
                   {&VPA::HORAPARTIDA, to.time},
                   {&VPA::CODLUGPARTIDA, to.place}});
}

bool moveRoute(const LegKey& from, const LegKey& to)
{
    const db::KeptFile points(Access::VIAJESDT);
    const db::KeptFile maps(Access::VIAJESMP);
    const auto pointRows = rowsWith(Access::VIAJESDT, VDD::PORVIAJEYTRAMO, routePointKeyValues(from));
    if (!relink(Access::VIAJESDT, pointRows, routePointKeyValues(to)))
        return false;
    const Moment old{from.date, from.time};
    // Maps are kept by voyage, date and time. If just the place changed, their key is still right.
    // If another leg still departs at the old moment, the maps may be its own, so they stay: with
    // two legs leaving at 10:00 from different places, moving one to 11:00 leaves the 10:00 maps
    // alone. Both cases count as success.
    if (old == Moment{to.date, to.time} || anotherLegDepartsAt(from.voyage, old, to))
        return true;
    const auto mapRows = rowsWith(Access::VIAJESMP, VPM::PORVIAJEYLUGAR,
                                  {{&VPM::CODIDENTVIAJE, from.voyage}, {&VPM::FECHA, from.date}, {&VPM::HORA, from.time}});
    return relink(Access::VIAJESMP, mapRows,
                  {{&VPM::CODIDENTVIAJE, to.voyage}, {&VPM::FECHA, to.date}, {&VPM::HORA, to.time}});
}

} // namespace

const db::Derivations& legRekeyDerivations()
{
    static const db::Derivations all = [] {
        const RoutePointKeyFields& point = routePointKeyFields();
        const char* what = "a leg's records follow its new departure";
        db::Derivations d;
        // In each pair the written field comes first and the leg's field it follows second. The
        // voyage has no pair, because a move changes place, date or time. A table added to the
        // move helpers needs its pairs here too.
        for (const auto& [written, follows] : std::initializer_list<std::pair<const db::Field*, const db::Field*>>{
                 {&VDT::FECHA, &VIA::FECHAPARTIDA},  {&VDT::HORA, &VIA::HORAPARTIDA},
                 {&VDT::CODLUGAR, &VIA::CODLUGPARTIDA}, {&VFT::FECHA, &VIA::FECHAPARTIDA},
                 {&VFT::HORA, &VIA::HORAPARTIDA},   {&VFT::CODLUGAR, &VIA::CODLUGPARTIDA},
                 {&VIR::FECHAPARTIDA, &VIA::FECHAPARTIDA}, {&VIR::HORAPARTIDA, &VIA::HORAPARTIDA},
                 {&VIR::CODLUGPARTIDA, &VIA::CODLUGPARTIDA}, {&VPA::FECHAPARTIDA, &VIA::FECHAPARTIDA},
                 {&VPA::HORAPARTIDA, &VIA::HORAPARTIDA}, {&VPA::CODLUGPARTIDA, &VIA::CODLUGPARTIDA},
                 {&VMP::FECHAPARTIDA, &VIA::FECHAPARTIDA}, {&VMP::HORAPARTIDA, &VIA::HORAPARTIDA},
                 {&VMP::CODLUGPARTIDA, &VIA::CODLUGPARTIDA}, {point.date, &VIA::FECHAPARTIDA},
                 {point.time, &VIA::HORAPARTIDA},    {point.place, &VIA::CODLUGPARTIDA},
                 {&VPM::FECHA, &VIA::FECHAPARTIDA},  {&VPM::HORA, &VIA::HORAPARTIDA}})
            d.derives(*written, {follows}, what);
        return d;
    }();
    return all;
}

namespace {

// The leg in the buffer to its new key (`write` writes it), and what is kept
// against its old one after it.
bool rekeyWith(const LegKey& from, const std::function<bool()>& write)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const LegKey to = keyOfLeg();
    // The leg's own row is excluded by its rowid, so the table's reading position must be on this
    // leg. The refusal comes before the transaction, so there is nothing to undo.
    if (to != from && legKeyTaken(to, legs.currentRowid())) {
        sys::notify(QStringLiteral("Ya existe una singladura con esa partida"));
        return false;
    }
    return db::writeTogether({&legs}, [&] {
        if (!write())
            return false;
        // With the departure unchanged, the other records already stand under the right key and
        // the leg's own write is enough.
        if (to == from)
            return true;
        // The leg's new key is written: another leg departing at the old moment is
        // one of the others.
        return moveDepartureEntry(from, to) && moveCrewListAndStops(from, to) && rekeyCrewChanges(from, to) &&
               moveRoute(from, to);
    });
}

} // namespace

bool rekeyLeg(const LegKey& from, const db::VersionRead& read)
{
    return rekeyWith(from, [&read] { return Access::VIAJESTRA.Update(read) == sys::Benign; });
}

bool rekeyLegReadNow(const LegKey& from, const db::VersionRead& row, const std::function<void()>& change)
{
    // `change` runs twice: here, so that rekeyWith can read the new key from the buffer, and again
    // on the row read afresh. Both runs must end at the same key, since the other records move to
    // the first one. Shifting by one day, a date stored as 100 becomes 101 here; the fresh read
    // brings back 100, and the second run makes it 101 again.
    change();
    return rekeyWith(from, [&] { return Access::VIAJESTRA.RereadAndWrite(row, change) == sys::Benign; });
}

} // namespace voyages
