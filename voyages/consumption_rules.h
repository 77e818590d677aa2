#pragma once

#include <QtGlobal>

// The periods the consumption window offers, from a given today (day numbers,
// both days included). The window keeps its period to itself: the voyage
// listings' period is another pair.
namespace voyages {

struct ConsumptionPeriod {
    qint32 from = 0;
    qint32 to = 0;
    friend bool operator==(const ConsumptionPeriod&, const ConsumptionPeriod&) = default;
};

// As the window opens: from the first of the month.
ConsumptionPeriod consumptionMonth(qint32 today);
// "En los últimos 90 días".
ConsumptionPeriod lastNinetyDays(qint32 today);
// "En el último año": the same day a year back, composed as every date the system
// composes, so that from 29 February it starts on 1 March.
ConsumptionPeriod lastYearOfConsumption(qint32 today);

} // namespace voyages
