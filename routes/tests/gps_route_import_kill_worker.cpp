// Loads the route file given into the stored route given, replacing its waypoints,
// in the data folder given, as the import window does, and kills itself as it takes
// the line given (0: never): the route import tests kill it midway.
#include "places/tests/killed_load.h"
#include "testsupport/version_now.h"
#include "places/tests/leg_route_data.h"
#include "routes/gps_route_import.h"

#include "platform/sys/data_folder.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    GLO::ASCI2 = QString::fromLocal8Bit(argv[2]);
    using namespace places::gps;
    legtest::storeRouteLayout(QStringLiteral(";"), {1, 0, 0, 3, 0, 2});
    const qint32 route = std::atoi(argv[3]);
    gpstest::KilledLoad load(std::make_unique<routes::GpsRouteLoad>(route, *formatOf(routes::gpsRouteFormats(), u'1'),
                                                                    routes::WaypointsHeld::Replace),
                             std::atol(argv[4]));
    LoadCounts counts;
    return runLoad(load, {.half = &routeHalf(), .mode = Mode::Separated, .settings = test::versionNow(Access::GPSWPOIN)}, &counts) == LoadOutcome::Kept ? 0 : 1;
}
