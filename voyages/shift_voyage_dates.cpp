#include "shift_voyage_dates.h"

#include "leg_rekey.h"
#include "route_point_key.h"
#include "voyage_write.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"

#include <algorithm>

namespace voyages {
namespace {

// Where each moment of the voyage goes.
class Shift {
public:
    Shift(const Moment& embarkation, qint32 days, std::optional<Moment> departure)
        : embarkation_(embarkation), days_(days), departure_(departure)
    {
    }

    Moment of(const Moment& m) const
    {
        if (m.date <= 0)
            return m;
        if (departure_ && m == embarkation_)
            return *departure_;
        return {m.date + days_, m.time};
    }

    bool movesAnything() const { return days_ != 0 || (departure_ && *departure_ != embarkation_); }
    bool forward() const { return days_ > 0 || (days_ == 0 && departure_ && departure_->time > embarkation_.time); }

private:
    Moment embarkation_;
    qint32 days_;
    std::optional<Moment> departure_;
};

// A date of a row and the time that goes with it (none: the date alone).
struct Dated {
    db::Field* date;
    db::Field* time = nullptr;

    Moment get() const { return {qint32(date->number().toInt()), time ? qint32(time->number().toInt()) : 0}; }
    void set(const Moment& m) const
    {
        date->setNumber(m.date);
        if (time)
            time->setNumber(m.time);
    }
};

// What of a table's rows moves: the moment that ties a row to its leg (or entry),
// which a leg moved through rekeyLeg has already carried, and the row's own
// moments, which only this routine moves.
struct DatedTable {
    db::FileManager* access;
    db::Key* key;         // leading with the voyage
    db::Field* voyage;
    std::optional<Dated> tie;
    QList<Dated> own;
};

struct RowAsRead {
    db::Position position;
    QList<Moment> moments;   // the tie first, then the own moments
};

QList<Dated> momentsOf(const DatedTable& t)
{
    QList<Dated> all;
    if (t.tie)
        all << *t.tie;
    return all + t.own;
}

QList<RowAsRead> rowsOf(const DatedTable& t, qint32 voyage)
{
    db::FileManager& access = *t.access;
    const db::KeptFile kept(access);
    access.table().clear();
    t.voyage->setNumber(voyage);
    access.SetKeyFrom(*t.key);
    const QList<Dated> moments = momentsOf(t);
    QList<RowAsRead> rows;
    while (access.TryNext() == sys::Benign && t.voyage->number() == db::Dec(voyage)) {
        RowAsRead row{access.GetPosition(), {}};
        for (const Dated& d : moments)
            row.moments << d.get();
        rows << row;
    }
    return rows;
}

// The rows whose tie a leg did not carry (no leg of theirs, or not a leg's
// departure entry) take it now, and every row takes its own moments.
bool moveRest(const DatedTable& t, const QList<RowAsRead>& rows, const Shift& shift)
{
    db::FileManager& access = *t.access;
    const db::KeptFile kept(access);
    const QList<Dated> moments = momentsOf(t);
    for (const RowAsRead& row : rows) {
        db::VersionRead read;
        if (access.TryReget(row.position, read) != sys::Benign)
            return false;
        const auto shiftRow = [&] {
            bool changed = false;
            for (int i = 0; i < moments.size(); ++i) {
                const bool tie = t.tie && i == 0;
                const Moment now = moments[i].get();
                const Moment to = shift.of(row.moments[i]);
                // a tie that no longer holds its value as read has moved with its leg
                if ((tie && now != row.moments[i]) || now == to)
                    continue;
                moments[i].set(to);
                changed = true;
            }
            return changed;
        };
        // the row read again in the shift's transaction, its moments moved
        if (shiftRow() && access.RereadAndWrite(read, [&] { shiftRow(); }, db::FileManager::Refusal::Said,
                                                  db::FileManager::Carried::LinksOnly) != sys::Benign)
            return false;
    }
    return true;
}

QList<DatedTable> datedTables()
{
    const RoutePointKeyFields& pointKey = routePointKeyFields();
    return {
        {&Access::VIAJESDET, &VDT::PORCODIGO, &VDT::CODIDENTVIAJE, Dated{&VDT::FECHA, &VDT::HORA}, {}},
        {&Access::VIAJESFOT, &VFT::PORCODIGO, &VFT::CODIDENTVIAJE, Dated{&VFT::FECHA, &VFT::HORA}, {}},
        {&Access::VIAJESROL, &VIR::PORVIAJE, &VIR::CODIDENTVIAJE, Dated{&VIR::FECHAPARTIDA, &VIR::HORAPARTIDA}, {}},
        {&Access::VIAJESST, &VPA::PORVIAJE, &VPA::CODIDENTVIAJE, Dated{&VPA::FECHAPARTIDA, &VPA::HORAPARTIDA},
         {Dated{&VPA::FECSTOP, &VPA::HORSTOP}, Dated{&VPA::FECARR, &VPA::HORARR}}},
        {&Access::VIAMOVPA, &VMP::PORVIAJEYTRAMO, &VMP::CODIDENTVIAJE, Dated{&VMP::FECHAPARTIDA, &VMP::HORAPARTIDA},
         {Dated{&VMP::FECHMOV, &VMP::HORAMOV}}},
        {&Access::VIAJESDT, &VDD::PORVIAJEYTRAMO, pointKey.voyage, Dated{pointKey.date, pointKey.time}, {}},
        {&Access::VIAJESMP, &VPM::PORVIAJEYLUGAR, &VPM::CODIDENTVIAJE, Dated{&VPM::FECHA, &VPM::HORA}, {}},
    };
}

struct LegAsRead {
    db::Position position;
    LegKey key;
};

QList<LegAsRead> legsOf(qint32 voyage)
{
    const auto positions = rowsWith(Access::VIAJESTRA, VIA::PORVIAJE, {{&VIA::CODIDENTVIAJE, voyage}});
    QList<LegAsRead> legs;
    db::FileManager& access = Access::VIAJESTRA;
    const db::KeptFile kept(access);
    for (const db::Position& p : positions)
        if (access.TryReget(p) == sys::Benign)
            legs << LegAsRead{p, keyOfLeg()};
    return legs;
}

// One leg to its new departure, its other moments with it.
bool moveLeg(const LegAsRead& leg, const Shift& shift)
{
    const Moment to = shift.of({leg.key.date, leg.key.time});
    if (to == Moment{leg.key.date, leg.key.time})
        return true;
    db::VersionRead read;
    if (Access::VIAJESTRA.TryReget(leg.position, read) != sys::Benign)
        return false;
    // the leg, read again in the shift's transaction, moves with its moments
    return rekeyLegReadNow(leg.key, read, [&] {
        putLegKey({leg.key.voyage, leg.key.place, to.date, to.time});
        for (const Dated& d : {Dated{&VIA::FECHALLEGADA, &VIA::HORALLEGADA}, Dated{&VIA::FECREAPAR, &VIA::HORREAPAR},
                               Dated{&VIA::FECREAMOT, &VIA::HORREAMOT}})
            d.set(shift.of(d.get()));
    });
}

// The header, read again in the shift's transaction, moves with its moments.
bool moveHeader(const db::VersionRead& header, const Shift& shift)
{
    return Access::VIAJESCAB.RereadAndWrite(header, [&] {
        const Moment to = shift.of({qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())});
        VCB::FECHA = to.date;
        VCB::HORA = to.time;
        Dated{&VCB::FECREGEST}.set(shift.of({qint32(VCB::FECREGEST.get()), 0}));
    }) == sys::Benign;
}

} // namespace

bool shiftVoyageDates(qint32 voyage, qint32 days, std::optional<Moment> departure)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    db::VersionRead headerRead;
    if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE, headerRead) != sys::Benign)
        return false;
    const Shift shift({qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())}, days, departure);
    if (!shift.movesAnything())
        return true;
    const db::KeptFile keptLegs(Access::VIAJESTRA);
    return db::inOneTransaction(Access::VIAJESCAB, [&] {
        {
            // the header is written last, as it was read
            const db::KeptFile header(Access::VIAJESCAB);
            // What every row held before any leg moved: a leg carries some of them.
            const QList<DatedTable> tables = datedTables();
            QList<QList<RowAsRead>> rows;
            for (const DatedTable& t : tables)
                rows << rowsOf(t, voyage);
            QList<LegAsRead> legs = legsOf(voyage);
            if (shift.forward())
                std::reverse(legs.begin(), legs.end());
            for (const LegAsRead& leg : legs)
                if (!moveLeg(leg, shift))
                    return false;
            for (int i = 0; i < tables.size(); ++i)
                if (!moveRest(tables[i], rows[i], shift))
                    return false;
        }
        return moveHeader(headerRead, shift);
    });
}

} // namespace voyages
