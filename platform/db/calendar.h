#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db {

// Dates are day numbers: days from 28 December 1800 (day 0, a Sunday); 0 means no
// date. Times of day are hundredths of a second from midnight plus one, so that a
// time typed as 00:00 is 1 and 0 stays "no time"; 360000 to the hour.
inline constexpr qint32 kHundredthsPerHour = 360000;

qint32 dayNumber(const QDate& date);          // invalid date: 0
QDate dateOf(qint32 day);                     // 0 or less: invalid date
qint32 dayNumber(int year, int month, int day);
// A date put together from a year, a month and a day the way the system's date
// arithmetic does, so that "the same day a year back" or "of the month before" is
// always a date: a month outside 1..12 carries into the years around it (month 0
// is December of the year before), and a day past the end of its month runs on
// into the next one (31/2/2026 is 3/3/2026; 29/2/2029 is 1/3/2029); day 0 is the
// last day of the month before.
qint32 composeDate(int year, int month, int day);
inline int weekday(qint32 day) { return int(((day % 7) + 7) % 7); }   // 0 = Sunday
qint32 today();

// Today and the time of day read from one instant, so that what is stamped just
// before midnight never takes tomorrow's date with today's time. today() and
// clockTime() read the same source.
struct Instant {
    qint32 date = 0;
    qint32 time = 0;
};
Instant now();
// The moment now, read from the same source.
QDateTime currentMoment();
// The moment the calendar reads from now on, for the tests (an invalid moment:
// the system clock again).
void setNowForTests(const QDateTime& moment);

qint32 timeOf(int hours, int minutes, int seconds = 0, int hundredths = 0);
qint32 timeOf(const QTime& time);             // invalid time: 0
QTime qtimeOf(qint32 time);                   // 0: invalid time
qint32 clockTime();                           // the time of day now

// Calendar parts of a day number (0 for no date).
int yearOf(qint32 day);
int monthOf(qint32 day);
int dayOf(qint32 day);

} // namespace db
