#pragma once

#include "ten_seasons.h"

// What the voyage under way reads besides the ten seasons of voyages: a stop of
// every leg (20,000), five crew moves a voyage (10,000), five route points a leg
// (100,000), 200 planned voyages, and the boat's default crew. Added once, in one
// transaction; a data folder that holds them already is kept.
namespace bench {

struct LiveExtras {
    int stops = 0;
    int crewMoves = 0;
    int routePoints = 0;
    int plans = 0;
};

LiveExtras addLiveVoyageRows(const TenSeasons& seasons);

} // namespace bench
