// Loads the waypoint file given into the places of the data folder given, as the
// import window does, and kills itself as it takes the line given (0: never): the
// waypoint tests kill it midway.
#include "places/gps_waypoints.h"
#include "testsupport/version_now.h"

#include "data/dictionary.h"
#include "killed_load.h"
#include "platform/sys/data_folder.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    GLO::ASCI2 = QString::fromLocal8Bit(argv[2]);
    using namespace places::gps;
    Mode mode = Mode::Separated;
    if (openSettings(waypointHalf(), &mode) != sys::Benign)
        return 1;
    IWP::WPCARASEPA = ";";
    IWP::WPNOMBOR = 1;
    IWP::WPCOORDEOR = 2;
    IWP::WPCOMENOR = 3;
    IWP::WPPROFUNOR = 4;
    gpstest::KilledLoad load(places::waypointLoad(*formatOf(standardFormats(), u'2')), std::atol(argv[3]));
    LoadCounts counts;
    if (runLoad(load, {.half = &waypointHalf(), .mode = Mode::Separated, .settings = test::versionNow(Access::GPSWPOIN)}, &counts) != LoadOutcome::Kept)
        return 1;
    std::printf("%lld\n", static_cast<long long>(counts.added));
    return 0;
}
