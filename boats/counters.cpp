#include "counters.h"
#include "platform/db/one_transaction.h"

#include "platform/db/file_manager.h"

#include "data/dictionary.h"

namespace boats {
namespace {

// Every leg of the engine in the MOTORES buffer takes the boat's counters.
bool copyToLegs()
{
    db::FileManager& legs = Access::PATAS;
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    legs.SetKeyFrom(PAT::PORMOTOR);
    while (legs.Next() == sys::Benign && PAT::CODIDENTMOT.get() == engine) {
        PAT::HSACTUAL = BAR::HSACTUAL;
        PAT::KMACTUALES = BAR::KMACTUALES;
        if (legs.Update() != sys::Benign)
            return false;
    }
    return legs.GetEOF() || PAT::CODIDENTMOT.get() != engine;
}

bool copyToEngines()
{
    db::FileManager& engines = Access::MOTORES;
    const qint32 boat = qint32(BAR::CODIDENT.get());
    MOTORES.clear();
    MOT::CODIDENT = boat;
    engines.SetKeyFrom(MOT::PORBARCO);
    while (engines.Next() == sys::Benign && MOT::CODIDENT.get() == boat) {
        MOT::HSACTUAL = BAR::HSACTUAL;
        MOT::KMACTUALES = BAR::KMACTUALES;
        if (engines.Update() != sys::Benign || !copyToLegs())
            return false;
    }
    return engines.GetEOF() || MOT::CODIDENT.get() != boat;
}

} // namespace

sys::Level saveBoatAndPropagateCounters()
{
    db::FileManager& boats = Access::BARCOS;
    const db::KeptFile engines(Access::MOTORES);
    const db::KeptFile legs(Access::PATAS);
    return db::writeTogether({&boats}, [&boats] { return boats.Update() == sys::Benign && copyToEngines(); })
        ? sys::Benign : sys::Notify;
}

} // namespace boats
