// Loads the route file given into the leg of the data folder given, as the import
// window does, and kills itself as it takes the line given (0: never): the leg
// route tests kill it midway.
#include "killed_load.h"
#include "testsupport/version_now.h"
#include "leg_route_data.h"

#include "places/leg_route_import.h"

#include "platform/sys/data_folder.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    GLO::ASCI2 = QString::fromLocal8Bit(argv[2]);
    using namespace places::gps;
    legtest::putLeg();
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 0, 0, 2});
    gpstest::KilledLoad load(places::legRouteLoad(*formatOf(standardFormats(), u'2')), std::atol(argv[3]));
    LoadCounts counts;
    return runLoad(load, {.half = &routeHalf(), .mode = Mode::Separated, .settings = test::versionNow(Access::GPSWPOIN)}, &counts) == LoadOutcome::Kept ? 0 : 1;
}
