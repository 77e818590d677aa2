/*
 * Works out from the stored records which voyage is under way and how far it has got, and hands
 * the result to the module fields other windows read. readLiveVoyage() finds the header marked as
 * under way, then its departed current leg, and looks through all the legs only when there is
 * none. A failed read becomes a state of its own, so that it is not taken for a voyage without
 * legs. loadModuleLeg() and otherBoatsVoyageWords() work from that result and do not decide the
 * state again.
 */
#include "live_state.h"

#include "keln7.h"

#include "voyages/voyage_records.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace underway {

// These are the states legState() gives, all of them for a leg with a real departure; a voyage
// being prepared or between legs answers false.
bool isLegUnderWay(LiveState state)
{
    return state == LiveState::Sailing || state == LiveState::Stopped || state == LiveState::Arrived ||
           state == LiveState::ConsumptionLoaded;
}

namespace {

// Reads the leg in the VIAJESTRA buffer, which must already have departed. Arrival is tested
// first, so a stop mark left on an arrived leg has no effect.
LiveState legState()
{
    if (voyages::legHasArrived())
        return VIA::KMSUSO.get() > db::Dec(0) ? LiveState::ConsumptionLoaded : LiveState::Arrived;
    return VIA::MARDETE == "X" ? LiveState::Stopped : LiveState::Sailing;
}

// The voyage's legs in departure order: whether one departed, and the first leg
// when it departs at the header's moment (the leg its check list prepares).
struct Legs {
    bool anyDeparted = false;
    bool hasFirst = false;
    voyages::LegKey first;
};

Legs readLegs(const LiveVoyage& live)
{
    Legs legs;
    db::FileManager& access = Access::VIAJESTRA;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = live.voyage;
    access.SetKeyFrom(VIA::PORVIAJE);
    bool firstRead = false;
    while (access.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == live.voyage) {
        if (!firstRead) {
            firstRead = true;
            // Only the first leg in key order is compared with the header's moment; a later leg at
            // that moment does not count.
            legs.hasFirst = VIA::FECHAPARTIDA.get() == live.date && VIA::HORAPARTIDA.get() == live.time;
            legs.first = voyages::keyOfLeg();
        }
        if (VIA::FECREAPAR.get() > 0) {
            legs.anyDeparted = true;
            // One departed leg settles the state as between legs, where the first leg is not used,
            // so the rest need not be read.
            break;
        }
    }
    return legs;
}

} // namespace

LiveVoyage readLiveVoyage()
{
    const db::KeptFile headers(Access::VIAJESCAB);
    const db::KeptFile legRows(Access::VIAJESTRA);
    LiveVoyage live;
    // The buffer is cleared so that the search key holds the mark and nothing from an earlier
    // record.
    VIAJESCAB.clear();
    VCB::MARACTU = voyages::kUnderWay;
    switch (Access::VIAJESCAB.TryFind(VCB::PORACTUAL)) {
    case db::Found::Yes: break;
    case db::Found::No: return live;
    case db::Found::Unreadable: live.state = LiveState::Unreadable; return live;
    }
    live.voyage = qint32(VCB::CODIDENTVIAJE.get());
    live.boat = qint32(VCB::CODIDENT.get());
    live.date = qint32(VCB::FECHA.get());
    live.time = qint32(VCB::HORA.get());

    // Several legs marked current (a fault of old data) are read in key order; the
    // departed one is the leg under way.
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = live.voyage;
    VIA::MARACTU = voyages::kUnderWay;
    Access::VIAJESTRA.SetKeyFrom(VIA::PORACTUAL);
    while (Access::VIAJESTRA.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == live.voyage &&
           VIA::MARACTU == voyages::kUnderWay) {
        // A leg marked current but without a real departure is passed over; if no other qualifies,
        // the state comes from all the legs below.
        if (VIA::FECREAPAR.get() > 0) {
            live.state = legState();
            live.leg = voyages::keyOfLeg();
            live.hasLeg = true;
            return live;
        }
    }
    // a leg under way that could not be read is no leg still to prepare
    const auto unreadable = [&live] {
        // The voyage already read is dropped too, so a caller cannot act on half a result.
        live = LiveVoyage{};
        live.state = LiveState::Unreadable;
        return live;
    };
    // The loop ends in the same way at the last leg and on a failed read; this tells them apart.
    // The check after readLegs() does the same for its walk.
    if (Access::VIAJESTRA.readFailed())
        return unreadable();
    const Legs legs = readLegs(live);
    if (Access::VIAJESTRA.readFailed())
        return unreadable();
    if (legs.anyDeparted) {
        live.state = LiveState::BetweenLegs;
        return live;
    }
    live.state = LiveState::Preparing;
    // Without a first leg at the header's moment the voyage still counts as being prepared, with
    // no leg key to offer.
    live.hasLeg = legs.hasFirst;
    if (legs.hasFirst)
        live.leg = legs.first;
    return live;
}

// The voyage is cleared as well, so a caller that wants one set must do it after this call.
void clearModuleLeg()
{
    using namespace KELN7;
    MOD::NAFTA = 0;
    MOD::FECHA = 0;
    MOD::HORA = 0;
    MOD::FECMOT = 0;
    MOD::HORMOT = 0;
    MOD::LUGPARTIDA = 0;
    MOD::CODIDENTVIAJE = 0;
}

void loadModuleLeg(const LiveVoyage& live)
{
    using namespace KELN7;
    clearModuleLeg();
    // The module fields stay at 0 when there is no voyage or it could not be read.
    if (live.state == LiveState::None || live.state == LiveState::Unreadable)
        return;
    MOD::CODIDENTVIAJE = live.voyage;
    if (!live.hasLeg) {
        // Between legs, or a voyage being prepared whose first leg step 2 has not
        // made yet: the leg to come departs from the header's moment.
        MOD::FECHA = live.date;
        MOD::HORA = live.time;
        return;
    }
    MOD::FECHA = live.leg.date;
    MOD::HORA = live.leg.time;
    MOD::LUGPARTIDA = live.leg.place;
    // Before a departure there is no engine start to show, so FECMOT and HORMOT keep the 0 given
    // above; the same happens if the leg cannot be fetched.
    if (isLegUnderWay(live.state)) {
        const db::KeptFile legRows(Access::VIAJESTRA);
        VIAJESTRA.clear();
        voyages::putLegKey(live.leg);
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign) {
            MOD::FECMOT = VIA::FECREAMOT.get();
            MOD::HORMOT = VIA::HORREAMOT.get();
        }
    }
}

// An empty text means there is nothing to warn about: no readable voyage, no current boat, or a
// voyage of that same boat.
QString otherBoatsVoyageWords(const LiveVoyage& live, qint64 currentBoat)
{
    if (live.state == LiveState::None || live.state == LiveState::Unreadable || currentBoat <= 0
        || live.boat == currentBoat)
        return {};
    QString description;
    {
        const db::KeptFile kept(Access::VIAJESCAB);
        VIAJESCAB.clear();
        VCB::CODIDENTVIAJE = live.voyage;
        if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) == sys::Benign)
            description = VCB::DESCRIPCION.get().trimmed();
    }
    // The three texts go in with one arg() call: a "%3" typed in a description is then not taken
    // for a place to fill, as it would be with chained calls.
    return QStringLiteral("Hay una travesía en curso del %1: %2.|Una sola travesía puede estar en curso a la vez: "
                          "para comenzar una travesía del %3, finalice antes esa travesía.")
        .arg(boats::boatName(live.boat), description, boats::boatName(currentBoat));
}

} // namespace underway
