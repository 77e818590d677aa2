#include "close_voyage.h"

#include "departure.h"
#include "leg_stops.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "voyages/leg_save.h"

namespace underway {

namespace {

bool fetchHeader(qint32 voyage)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    return Access::VIAJESCAB.Fetch(VCB::PORVIAJE) == sys::Benign;
}

// The leg's notes and, when asked, its current mark off; the header's mark off
// too when the voyage ends.
bool writeNotes(const voyages::LegKey& leg, QString notes, bool finishing)
{
    const db::Record legAsBefore = VIAJESTRA.save();
    const db::Record headerAsBefore = VIAJESCAB.save();
    const bool written = db::writeTogether({&Access::VIAJESTRA, &Access::VIAJESCAB}, [&] {
        if (!fetchLeg(leg))
            return false;
        VIA::OBSERV = notes;
        if (finishing)
            VIA::MARACTU = voyages::kDone;
        if (Access::VIAJESTRA.Update() != sys::Benign)
            return false;
        if (!finishing)
            return true;
        if (!fetchHeader(leg.voyage))
            return false;
        VCB::MARACTU = voyages::kDone;
        return Access::VIAJESCAB.Update() == sys::Benign;
    });
    if (!written) {
        VIAJESTRA.restore(legAsBefore);
        VIAJESCAB.restore(headerAsBefore);
    }
    return written;
}

} // namespace

bool closeLeg(const voyages::LegKey& leg)
{
    const db::Record legAsBefore = VIAJESTRA.save();
    const db::Record headerAsBefore = VIAJESCAB.save();
    const db::Record boatAsBefore = BARCOS.save();
    const bool written = db::writeTogether(
        {&Access::VIAJESTRA, &Access::BARCOS, &Access::MOTORES, &Access::PATAS, &Access::VIAJESCAB}, [&] {
            if (!fetchHeader(leg.voyage) || !fetchLeg(leg))
                return false;
            VIA::MARACTU = voyages::kDone;
            if (Access::VIAJESTRA.Update() != sys::Benign)
                return false;
            BARCOS.clear();
            BAR::CODIDENT = VCB::CODIDENT.get();
            if (Access::BARCOS.Fetch(BAR::PORCODINTERNO) != sys::Benign)
                return false;
            return voyages::carryLegReadingsToBoat();
        });
    if (!written) {
        VIAJESTRA.restore(legAsBefore);
        VIAJESCAB.restore(headerAsBefore);
        BARCOS.restore(boatAsBefore);
    }
    return written;
}

bool finishVoyage(const voyages::LegKey& leg, QString notes) { return writeNotes(leg, notes, true); }

bool keepVoyageOpen(const voyages::LegKey& leg, QString notes) { return writeNotes(leg, notes, false); }

} // namespace underway
