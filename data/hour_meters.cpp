#include "dictionary.h"

#include "platform/db/hours_minutes.h"

#include <deque>

namespace {

// The fields that hold an engine hour meter's reading in hours.minutes: the boat's
// meter when bought and now, its copies on the engines and drive legs, the reading
// noted with a work and with an incident, and a leg's readings at its departure and
// arrival. The legs and the maintenance plan add and compare them through their
// minutes, so a value with more than 59 minutes is refused wherever it is typed.
//
// Not here: the hour counter of a secondary engine or generator (MTS) and the hours
// of its uses (USOMOTSE), which are added to each other as plain two-decimal numbers
// (boats/engine_uses.h): 1.45 and 0.30 make 1.75 there; and the plan's hours, kept
// whole.
struct HourMeters {
    std::deque<db::HoursAndMinutes> declared;

    HourMeters()
    {
        for (const db::Field* f : {&BAR::HORASINICIO, &BAR::HSACTUAL, &MOT::HORASINICIO, &MOT::HSACTUAL,
                                   &PAT::HORASINICIO, &PAT::HSACTUAL, &TRA::HSUSO, &DPB::HSUSO, &VIA::HRSINICIAL,
                                   &VIA::TOTALHRS})
            declared.emplace_back(*f);
    }
};

const HourMeters hourMeters;

} // namespace
