#pragma once

#include <QtGlobal>

// The periods the works and incident browses offer, from a given today (day
// numbers, both days included). A day that its month lacks runs on into the next
// month, as every date the system composes: a year back from 29/02/2028 is
// 01/03/2027, a month back from 31/03/2026 is 03/03/2026.
namespace works {

struct Period {
    qint32 from = 0;
    qint32 to = 0;
    friend bool operator==(const Period&, const Period&) = default;
};

Period yearSoFar(qint32 today);      // as a browse opens: from 1 January
Period lastYear(qint32 today);       // "En el último año"
Period lastThirtyDays(qint32 today); // "En los últimos 30 días": the same day of the month before

} // namespace works
