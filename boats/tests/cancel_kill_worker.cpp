// Cancels a new engine to which a leg and parts were added, as the user's Yes to the
// engine form's question does, in the data folder given, and kills itself at the
// n-th row it writes (the commit counts as one more): the tests look at what is
// left, before and after the next start.
#include "boats/new_record_cancel.h"
#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

namespace {

bool addPart(qint32 engine, qint32 leg)
{
    PARTES.clear();
    PAR::CODIDENTMOT = engine;
    PAR::CODIDENTPAT = leg;
    return Access::PARTES.Insert() == sys::Benign;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 boat = std::atoi(argv[2]);
    const int killAt = std::atoi(argv[3]);
    // the engine form opens for a new engine, and the leg and part forms add to it
    MOTORES.clear();
    MOT::CODIDENT = boat;
    if (Access::MOTORES.PrimeAutoInc() != sys::Benign)
        return 1;
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    const db::Record typed = MOTORES.save();
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    if (Access::PATAS.Insert() != sys::Benign || !addPart(engine, 0)
        || !addPart(engine, qint32(PAT::CODIDENTPAT.get())))
        return 1;
    MOTORES.restore(typed);

    test::killAtWrite(db::Store::instance().handle(), killAt);
    return boats::removeNewRecordWithChildren(boats::NewComponent::Engine, engine) ? 0 : 1;
}
