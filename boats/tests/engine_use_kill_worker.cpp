// Saves, moves and deletes uses of two secondary engines in the data folder given,
// as the use windows do, and kills itself at the n-th row it writes (each commit
// counts as one more): the tests look at what is left after the next start.
#include "boats/engine_uses.h"
#include "testsupport/version_now.h"
#include "data/dictionary.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

namespace {

db::Dec hours(const char* text)
{
    return db::Dec::parse(QString::fromLatin1(text)).value_or(db::Dec());
}

// A new use, as its form adds it: pre-added as the form opens, written on OK.
bool newUse(qint32 engine, const char* used)
{
    USOMOTSE.clear();
    if (Access::USOMOTSE.PrimeAutoInc() != sys::Benign)
        return false;
    UMS::CODIDENTSEC = engine;
    UMS::HSUSO = hours(used);
    return boats::saveEngineUse({}, [] { return Access::USOMOTSE.Insert() == sys::Benign; });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 engineA = std::atoi(argv[2]);
    const qint32 engineB = std::atoi(argv[3]);
    const int killAt = std::atoi(argv[4]);
    Access::USOMOTSE.Open();
    Access::MOTORSEC.Open();

    test::killAtWrite(db::Store::instance().handle(), killAt);

    if (!newUse(engineA, "2.50"))
        return 1;
    // changed and moved to the other engine
    const boats::UseAsOpened opened = boats::UseAsOpened::fromBuffer();
    UMS::CODIDENTSEC = engineB;
    UMS::HSUSO = hours("1.00");
    if (!boats::saveEngineUse(opened, [] { return Relate::USOMOTSE.Update(test::versionNow(Access::USOMOTSE)) == sys::Benign; }))
        return 1;
    if (!newUse(engineA, "0.75") || !boats::deleteEngineUse(false))
        return 1;
    return newUse(engineB, "3.00") ? 0 : 1;
}
