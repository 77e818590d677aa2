#include "counters.h"
#include "platform/db/one_transaction.h"

#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"

#include "data/dictionary.h"

namespace boats {
namespace {

// The copy just read into the buffer of `access` (`row`), given the boat's readings
// by `take`: written over the version its window read, or read again and written
// in this transaction.
bool writeCopy(db::FileManager& access, const db::VersionRead& row, const CounterCopies& copies,
               const std::function<void()>& take)
{
    if (copies.holdsToRead) {
        const auto read = copies.read.constFind({&access.table(), row.row()});
        if (read != copies.read.constEnd()) {
            take();
            return access.Update(*read) == sys::Benign;
        }
    }
    return access.RereadAndWrite(row, take) == sys::Benign;
}

// Every leg of the engine in the MOTORES buffer takes the boat's counters.
bool copyToLegs(const CounterCopies& copies)
{
    db::FileManager& legs = Access::PATAS;
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    legs.SetKeyFrom(PAT::PORMOTOR);
    db::VersionRead leg;
    while (legs.Next(leg) == sys::Benign && PAT::CODIDENTMOT.get() == engine) {
        const auto take = [&copies] {
            if (copies.hours)
                PAT::HSACTUAL = BAR::HSACTUAL;
            if (copies.distance)
                PAT::KMACTUALES = BAR::KMACTUALES;
        };
        if (!writeCopy(legs, leg, copies, take))
            return false;
    }
    return legs.GetEOF() || PAT::CODIDENTMOT.get() != engine;
}

bool copyToEngines(const CounterCopies& copies)
{
    db::FileManager& engines = Access::MOTORES;
    const qint32 boat = qint32(BAR::CODIDENT.get());
    MOTORES.clear();
    MOT::CODIDENT = boat;
    engines.SetKeyFrom(MOT::PORBARCO);
    db::VersionRead engine;
    while (engines.Next(engine) == sys::Benign && MOT::CODIDENT.get() == boat) {
        const auto take = [&copies] {
            if (copies.hours)
                MOT::HSACTUAL = BAR::HSACTUAL;
            if (copies.distance)
                MOT::KMACTUALES = BAR::KMACTUALES;
        };
        if (!writeCopy(engines, engine, copies, take) || !copyToLegs(copies))
            return false;
    }
    return engines.GetEOF() || MOT::CODIDENT.get() != boat;
}

} // namespace

// The engines and drive legs keep copies of the boat's readings.
const db::Derivations& counterCopyDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(MOT::HSACTUAL, {&BAR::HSACTUAL}, "an engine's hour meter, the boat's")
            .derives(MOT::KMACTUALES, {&BAR::KMACTUALES}, "an engine's distance counter, the boat's")
            .derives(PAT::HSACTUAL, {&BAR::HSACTUAL}, "a drive leg's hour meter, the boat's")
            .derives(PAT::KMACTUALES, {&BAR::KMACTUALES}, "a drive leg's distance counter, the boat's");
        return d;
    }();
    return all;
}

namespace {

// The boat written by `writeBoat`, then the copies its engines and drive legs keep
// of its readings, in one transaction; the caller's engine and leg buffers as they were.
sys::Level writeBoatAndCopies(const std::function<bool()>& writeBoat, const CounterCopies& copies)
{
    const db::KeptFile engines(Access::MOTORES);
    const db::KeptFile legs(Access::PATAS);
    return db::writeTogether({&Access::BARCOS, &Access::MOTORES, &Access::PATAS},
                             [&] { return writeBoat() && copyToEngines(copies); })
        ? sys::Benign : sys::Notify;
}

} // namespace

sys::Level saveBoatAndPropagateCounters(const db::VersionRead& boatRead, const CounterCopies& copies)
{
    return writeBoatAndCopies([&] { return Access::BARCOS.Update(boatRead) == sys::Benign; }, copies);
}

sys::Level saveBoatReadNowAndPropagateCounters(const db::VersionRead& boat,
                                               const std::function<void(CounterCopies&)>& change)
{
    CounterCopies copies;   // filled by `change` as the boat is written, before the copies read it
    return writeBoatAndCopies(
        [&] { return Access::BARCOS.RereadAndWrite(boat, [&] { change(copies); }) == sys::Benign; }, copies);
}

CounterCopies readCounterCopies(qint32 boat)
{
    CounterCopies copies;
    copies.holdsToRead = true;
    db::FileManager& engines = Access::MOTORES;
    db::FileManager& legs = Access::PATAS;
    const db::KeptFile keptEngines(engines);
    const db::KeptFile keptLegs(legs);
    MOTORES.clear();
    MOT::CODIDENT = boat;
    engines.SetKeyFrom(MOT::PORBARCO);
    db::VersionRead engineRead;
    while (engines.TryNext(engineRead) == sys::Benign && MOT::CODIDENT.get() == boat) {
        copies.read.insert({&MOTORES, engineRead.row()}, engineRead);
        const qint64 engine = MOT::CODIDENTMOT.get();
        PATAS.clear();
        PAT::CODIDENTMOT = engine;
        legs.SetKeyFrom(PAT::PORMOTOR);
        db::VersionRead legRead;
        while (legs.TryNext(legRead) == sys::Benign && PAT::CODIDENTMOT.get() == engine)
            copies.read.insert({&PATAS, legRead.row()}, legRead);
    }
    return copies;
}

} // namespace boats
