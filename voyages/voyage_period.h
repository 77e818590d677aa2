#pragma once

#include <QtGlobal>

// The period of the voyages windows: from a first day to today, both included.
namespace voyages {

// The first day of today's month: where the windows open.
qint32 periodStart(qint32 today);
// The first day of today's month one year earlier ("Ultimo año").
qint32 lastYearStart(qint32 today);
// The first day of the month three months before today's month ("Ultimos 90
// días": from three to four months).
qint32 lastNinetyDaysStart(qint32 today);
// Whether a voyage of that date and state is listed for a period from `from` (0:
// no lower bound) to today: planned voyages never are, the voyage under way is.
bool listedInPeriod(qint32 date, const QString& state, qint32 from, qint32 today);

} // namespace voyages
