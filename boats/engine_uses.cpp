#include "engine_uses.h"

#include "platform/db/one_transaction.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/sys/error_manager.h"

namespace boats {
namespace {

// Moves one engine's counter; an engine no longer stored has none to move.
bool moveCounter(const CounterMove& move)
{
    db::FileManager& engines = Access::MOTORSEC;
    MOTORSEC.clear();
    MTS::CODIDENTSEC = move.engine;
    db::VersionRead read;
    if (engines.TryFetch(MTS::PORCODINTERNO, read) != sys::Benign)
        return true;
    // the whole engine is written, held to its rules like any other write of it; read
    // again in the use's transaction, its meter moves from what it holds then
    return engines.RereadAndWrite(read, [&] { MTS::HSACTUAL += move.hours; }) == sys::Benign;
}

bool moveCounters(const QList<CounterMove>& moves)
{
    const db::KeptFile kept(Access::MOTORSEC);
    for (const CounterMove& move : moves) {
        if (!moveCounter(move))
            return false;
    }
    return true;
}

} // namespace

// A use moves its engine's hour meter (saveEngineUse, deleteEngineUse).
const db::Derivations& engineUseDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(MTS::HSACTUAL, {&UMS::HSUSO}, "the engine's hour meter moves by the hours of a use recorded or changed");
        return d;
    }();
    return all;
}

UseAsOpened UseAsOpened::fromBuffer()
{
    return {.engine = qint32(UMS::CODIDENTSEC.get()), .hours = UMS::HSUSO.get()};
}

QList<CounterMove> counterMoves(const UseAsOpened& opened, qint32 engine, const db::Dec& hours)
{
    QList<CounterMove> moves;
    const auto add = [&moves](qint32 id, const db::Dec& by) {
        if (id != 0 && !by.isZero())
            moves.append({.engine = id, .hours = by});
    };
    if (opened.engine == engine) {
        add(engine, hours - opened.hours);
    } else {
        add(opened.engine, -opened.hours);
        add(engine, hours);
    }
    return moves;
}

bool saveEngineUse(const UseAsOpened& opened, const std::function<bool()>& writeUse)
{
    const db::Record typed = USOMOTSE.save();
    if (db::writeTogether({&Access::USOMOTSE}, [&] {
            return writeUse()
                && moveCounters(counterMoves(opened, qint32(UMS::CODIDENTSEC.get()), UMS::HSUSO.get()));
        }))
        return true;
    USOMOTSE.restore(typed);
    return false;
}

bool deleteEngineUse(bool ask)
{
    db::FileManager& uses = Access::USOMOTSE;
    if (ask && !Relate::USOMOTSE.ConfirmDelete())
        return false;
    const UseAsOpened deleted = UseAsOpened::fromBuffer();
    const db::Record use = USOMOTSE.save();
    if (db::writeTogether({&uses}, [&] {
            return Relate::USOMOTSE.Delete(false) == sys::Benign && moveCounters(counterMoves(deleted, 0, {}));
        }))
        return true;
    USOMOTSE.restore(use);
    return false;
}

} // namespace boats
