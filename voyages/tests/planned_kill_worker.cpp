// Carries out the plan given as the voyage under way embarking on the day given,
// in the data folder given, as "Realizar" does once answered; it kills itself at
// the n-th row written (the commit counts as one more). The planned-voyage tests
// look at what is left.
#include "voyages/planned_carry_out.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 voyage = std::atoi(argv[2]);
    const qint32 today = std::atoi(argv[3]);
    if (db::Store::instance().open() != db::Store::OpenResult::Opened)
        return 1;
    test::killAtWrite(db::Store::instance().handle(), std::atoi(argv[4]));
    return voyages::writeCarriedOutPlan(voyage, voyages::PlanBecomes::Current, today) ? 0 : 1;
}
