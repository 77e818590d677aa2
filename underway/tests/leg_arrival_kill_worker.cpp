// Marks the arrival of a leg in the data folder given and kills itself at the
// n-th row that write changes (the commit counts as one more). The leg tests look
// at what is left.
#include "underway/leg_arrival.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 9)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const voyages::LegKey leg{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    const voyages::Moment arrival{std::atoi(argv[6]), std::atoi(argv[7])};
    const int killAt = std::atoi(argv[8]);
    Access::VIAJESST.UseFile();
    Access::VIAJESTRA.UseFile();
    VIAJESTRA.clear();
    voyages::putLegKey(leg);
    db::VersionRead shown;
    (void)Access::VIAJESTRA.TryFetch(VIA::PORVIAJE, shown);
    test::killAtWrite(db::Store::instance().handle(), killAt);
    return underway::markArrival(leg, arrival, shown) ? 0 : 1;
}
