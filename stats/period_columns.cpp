/*
 * Spreads a period over month or year columns and finds the column a day belongs to. periodColumns
 * picks the mode and fills keys and headings side by side; columnOf then rebuilds a day's key in
 * that same mode and searches the key list for it.
 */
#include "period_columns.h"

#include "platform/db/calendar.h"

namespace stats {

QString monthHeading(int month)
{
    static const char* const names[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                        "JUL", "AGO", "SET", "OCT", "NOV", "DIC"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

PeriodColumns periodColumns(qint32 from, qint32 to)
{
    PeriodColumns c;
    const int y0 = db::yearOf(from);
    const int m0 = db::monthOf(from);
    const int y1 = db::yearOf(to);
    const int m1 = db::monthOf(to);
    // Counted in whole months and years, so that the last column always holds the
    // last day: twelve columns from the first month reach the twelfth month on.
    if ((y1 * 12 + m1) - (y0 * 12 + m0) <= kPeriodColumnCount - 1) {
        // March 2004 to February 2005 gives 24062 - 24051 = 11 and stays in months; ending in
        // March 2005 gives 12 and goes on to the test by years.
        c.mode = PeriodColumns::Mode::Months;
        int year = y0;
        int month = m0;
        for (int i = 0; i < kPeriodColumnCount; ++i) {
            c.keys.append(year * 100 + month);
            c.headings.append(monthHeading(month));
            // Rolls the year over, so 200412 is followed by 200501.
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    } else if (y1 - y0 <= kPeriodColumnCount - 1) {
        // Calendar years count, not elapsed time: 2004 to 2015 gives 11 and fits, while December
        // 2004 to January 2016 gives 12 and leaves the mode at None with both lists empty.
        c.mode = PeriodColumns::Mode::Years;
        for (int i = 0; i < kPeriodColumnCount; ++i) {
            c.keys.append(y0 + i);
            c.headings.append(QString::number(y0 + i).rightJustified(4, QLatin1Char('0')));
        }
    }
    return c;
}

qint32 PeriodColumns::keyOf(qint32 day) const
{
    switch (mode) {
    case Mode::Months: return db::yearOf(day) * 100 + db::monthOf(day);
    case Mode::Years: return db::yearOf(day);
    case Mode::None: break;
    }
    return 0;
}

int PeriodColumns::columnOf(qint32 day) const
{
    // A key missing from the list also gives -1, which is what indexOf returns when it finds
    // nothing.
    return mode == Mode::None ? -1 : int(keys.indexOf(keyOf(day)));
}

} // namespace stats
