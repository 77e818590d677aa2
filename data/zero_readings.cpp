#include "dictionary.h"

#include "platform/db/zero_reading.h"

#include <deque>

namespace {

// The fields whose zero is a value read: wherever they are shown a zero prints as
// a figure, never as the blank their pictures give "nothing". A course and a depth
// are readings only where one was taken: a course where a leg follows (a distance
// to the next point), a point's depth where the GPS line gave one; a leg's
// departure counters once the leg is there, its arrival's once it has arrived.
// The aliases are declared as their tables.
struct ZeroReadings {
    std::deque<db::ZeroIsAReading> declared;

    void reading(const db::Field& field, const db::Field* takenWhen = nullptr)
    {
        declared.emplace_back(field, takenWhen);
    }

    ZeroReadings()
    {
        // the course to steer to the next point: 0° is due north
        reading(DRT::RUMBOASEGUIR, &DRT::DISTPXPTO);
        reading(ALD::RUMBOASEGUIR, &ALD::DISTPXPTO);
        reading(TDD::RUMBOASEGUIR, &TDD::DISTPXPTO);
        reading(VDD::RUMBOASEGUIR, &VDD::DISTPXPTO);
        reading(DER::RUMBOASEGUIR, &DER::DISTPXPTO);
        // a point's depth as the sounder gave it to the GPS file
        reading(VDD::ALTRIO, &VDD::ITFGPSPROF);
        reading(DER::ALTRIO, &DER::ITFGPSPROF);
        // the counters of the boat and of what is installed on it, when installed and now
        for (db::Field* f : {&BAR::HORASINICIO, &BAR::KMINICIO, &BAR::HSACTUAL, &BAR::KMACTUALES,
                             &MOT::HORASINICIO, &MOT::KMINICIO, &MOT::HSACTUAL, &MOT::KMACTUALES,
                             &PAT::HORASINICIO, &PAT::KMINICIO, &PAT::HSACTUAL, &PAT::KMACTUALES,
                             &MTS::HORASINICIO, &MTS::KMINICIO, &MTS::HSACTUAL, &MTS::KMACTUALES})
            reading(*f);
        // a leg's counters at its departure (a leg there: it has a date), and its
        // distance counter once it has arrived
        reading(VIA::KMINICIAL, &VIA::FECHAPARTIDA);
        reading(VIA::HRSINICIAL, &VIA::FECHAPARTIDA);
        reading(VIA::KMSUSO, &VIA::HORALLEGADA);
    }
};

const ZeroReadings zeroReadings;

} // namespace
