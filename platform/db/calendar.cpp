/*
 * Converts between Qt's dates and times and the integers kept in the data, by shifting Julian days
 * and counting hundredths of a second. The functions that tell the present all go through
 * currentMoment(), so one call to setNowForTests() moves them together.
 */
#include "calendar.h"

namespace db {
namespace {
const qint64 dayZeroJulian = QDate(1800, 12, 28).toJulianDay();
QDateTime setMoment;
} // namespace

QDateTime currentMoment()
{
    return setMoment.isValid() ? setMoment : QDateTime::currentDateTime();
}

qint32 dayNumber(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return qint32(date.toJulianDay() - dayZeroJulian);
}

qint32 dayNumber(int year, int month, int day)
{
    return dayNumber(QDate(year, month, day));
}

qint32 composeDate(int year, int month, int day)
{
    const int months = month - 1;
    // Rounds towards the earlier year, which plain division would not do below zero: month 0 gives
    // months -1, carried -1 and normalMonth 12, while month 13 gives 12, 1 and 1.
    const int carried = months >= 0 ? months / 12 : -((11 - months) / 12);
    const int normalMonth = months - carried * 12 + 1;
    return dayNumber(year + carried, normalMonth, 1) + (day - 1);
}

QDate dateOf(qint32 day)
{
    if (day <= 0)
        return {};
    return QDate::fromJulianDay(dayZeroJulian + day);
}

qint32 today()
{
    return now().date;
}

qint32 timeOf(int hours, int minutes, int seconds, int hundredths)
{
    // For example, 01:02:03 is 360000 + 12000 + 300 + 1 = 372301.
    return hours * kHundredthsPerHour + minutes * 6000 + seconds * 100 + hundredths + 1;
}

qint32 timeOf(const QTime& time)
{
    if (!time.isValid())
        return 0;
    return timeOf(time.hour(), time.minute(), time.second(), time.msec() / 10);
}

QTime qtimeOf(qint32 time)
{
    if (time <= 0)
        return {};
    // Takes the added one off again and wraps at a full day, so 8640001 reads as 00:00.
    const qint32 t = (time - 1) % (24 * kHundredthsPerHour);
    return QTime(t / kHundredthsPerHour, (t / 6000) % 60, (t / 100) % 60, (t % 100) * 10);
}

qint32 clockTime()
{
    return now().time;
}

Instant now()
{
    const QDateTime moment = currentMoment();
    return {dayNumber(moment.date()), timeOf(moment.time())};
}

void setNowForTests(const QDateTime& moment)
{
    setMoment = moment;
}

int yearOf(qint32 day) { return day > 0 ? dateOf(day).year() : 0; }
int monthOf(qint32 day) { return day > 0 ? dateOf(day).month() : 0; }
int dayOf(qint32 day) { return day > 0 ? dateOf(day).day() : 0; }

} // namespace db
