// Starts the plan given as the voyage under way at 10:07 of the day given, in the
// data folder given, as "Partir" of its check list does; it kills itself at the
// n-th row written (the commit counts as one more). The planned-start tests look
// at what is left.
#include "underway/departure.h"
#include "underway/keln7.h"
#include "underway/live_plan_start.h"
#include "underway/live_state.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <QDateTime>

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
    db::setNowForTests(QDateTime(db::dateOf(today), QTime(10, 7)));
    using namespace KELN7;
    underway::clearModuleLeg();
    if (!underway::readHeader(voyage))
        return 1;
    MOD::CODIDENTVIAJE = voyage;
    MOD::LUGPARTIDA = underway::planDeparturePlace();
    test::killAtWrite(db::Store::instance().handle(), std::atoi(argv[4]));
    return underway::startPlannedVoyage(
               {QStringLiteral("En marcha"), {}, 300, 0, 0, false, underway::headerVersion(voyage)})
               ? 0
               : 1;
}
