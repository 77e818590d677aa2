// Performs a task of the plan as AltaTrabajos does, in the data folder given: the
// work added, the plan's entries copied as its lines on one date, then "Grabar" on
// another date; it kills itself at the n-th row that "Grabar" writes (the commit
// counts as one more). The plan tests look at what is left.
#include "data/dictionary.h"
#include "plan/performance.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"
#include "works/work_save.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 row = std::atoi(argv[2]);
    const qint32 copied = std::atoi(argv[3]);
    const qint32 performed = std::atoi(argv[4]);
    const int killAt = std::atoi(argv[5]);
    plan::PlanRowAsRead planRow;
    if (!planRow.read(row))
        return 1;
    TRABAJOS.clear();
    if (Access::TRABAJOS.PrimeAutoInc() != sys::Benign)
        return 1;
    TRA::CODIDENT = TMG::CODIDENT.get();
    TRA::DESCRIPCION = "Cambio de aceite";
    const qint32 work = qint32(TRA::NROREGTRA.get());
    if (!plan::copyPlanLines(row, work, copied))
        return 1;
    TRA::FECHA = performed;
    const plan::NextPoint proposal =
        plan::nextPerformance(planRow.schedule(), performed, TRA::HSUSO.get().toInt(), TRA::KMUSO.get().toInt(), {});

    test::killAtWrite(db::Store::instance().handle(), killAt);
    const bool saved = works::writeWorkWith(true, {}, {}, [&] { return plan::writePerformance(planRow, proposal); });
    return saved ? 0 : 1;
}
