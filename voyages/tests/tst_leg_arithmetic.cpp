// The arithmetic of a leg's readings: h.mm values counted through their minutes,
// leg durations in whole minutes, distances and fuel.
#include "testsupport/test_main.h"
#include "voyages/arrival_order.h"
#include "voyages/leg_arithmetic.h"

#include "platform/db/calendar.h"

#include <QTest>

using db::Dec;

// Drives the voyage arithmetic functions through Qt Test tables and compares what they answer with
// figures worked out by hand. A slot whose name ends in _data fills a table, and the slot of the
// same name then runs once per row. Decimal figures are written as text, parsed before the call
// and mostly compared as text again, so a mismatch shows the digits a user would see. Days and
// times go in as the integers of db::dayNumber and db::timeOf, with 0 standing for a missing one.
// The slots share no state, so their order does not matter.
Q_DECLARE_METATYPE(voyages::StopSpan)
Q_DECLARE_METATYPE(voyages::MomentOrder)

namespace {
// The parse result is dereferenced unchecked, so the text has to be a well-formed number.
Dec dec(const char* text) { return *Dec::parse(QString::fromLatin1(text)); }
// Rescaling to two decimals first makes the comparison independent of the scale a value carries:
// one parsed from "1.2" reads "1.20".
QString text(const Dec& d) { return d.rescaled(2).toString(); }
} // namespace

// Qt Test finds the private slots by name and pairs a table with its test through the _data
// suffix, so the two must be renamed together.
class LegArithmeticTest : public QObject {
    Q_OBJECT
private slots:
    void duration_data();
    void duration();
    void noDurationWithoutArrival();
    void engineTime_data();
    void engineTime();
    void validHours_data();
    void validHours();
    void distance();
    void fuel_data();
    void fuel();
    void legFigures_data();
    void legFigures();
    void voyageOfTwoLegs();
    void arrivalOrder_data();
    void arrivalOrder();
    void legTimes_data();
    void legTimes();
    void stopMinutesAsShown();
    void stoppedTime_data();
    void stoppedTime();
    void engineRunningTime();
    void readingWithASpan_data();
    void readingWithASpan();
};

void LegArithmeticTest::duration_data()
{
    QTest::addColumn<int>("days");   // between departure and arrival
    QTest::addColumn<QTime>("departure");
    QTest::addColumn<QTime>("arrival");
    QTest::addColumn<QString>("hours");
    // The arrival's clock time is earlier than the departure's, so only the day count of 1 makes
    // this 8 hours forward.
    QTest::newRow("overnight 22:00 to 06:00") << 1 << QTime(22, 0) << QTime(6, 0) << "8.00";
    QTest::newRow("09:15 to 11:45") << 0 << QTime(9, 15) << QTime(11, 45) << "2.30";
    QTest::newRow("09:15 to 10:00") << 0 << QTime(9, 15) << QTime(10, 0) << "0.45";
    // What follows the point is minutes, not hundredths: 80 minutes is 1 h 20, so 1.20, where
    // decimal hours would give 1.33.
    QTest::newRow("80 minutes, not 1.19") << 0 << QTime(9, 0) << QTime(10, 20) << "1.20";
    QTest::newRow("1 h 10") << 0 << QTime(9, 0) << QTime(10, 10) << "1.10";
    // 2 h 59 min 36 s: 179 whole minutes, 2.59 (the 36 seconds never make a minute)
    QTest::newRow("2 h 59 min 36 s is 2.59, not 3.00") << 0 << QTime(9, 0, 23) << QTime(12, 0) << "2.59";
    // The span is 69 min 59 s. It is cut to 69 minutes, 1.09, not rounded to 1.10.
    QTest::newRow("a minute not over is cut") << 0 << QTime(9, 0) << QTime(10, 9, 59) << "1.09";
    // Hours do not wrap at a day: 2 x 24 h plus 30 minutes is 48.30.
    QTest::newRow("two days") << 2 << QTime(8, 0) << QTime(8, 30) << "48.30";
}

void LegArithmeticTest::duration()
{
    QFETCH(int, days);
    QFETCH(QTime, departure);
    QFETCH(QTime, arrival);
    QFETCH(QString, hours);
    const qint32 d = db::dayNumber(2026, 3, 10);
    const auto h = voyages::HorasDeSingladura(d, db::timeOf(departure), d + days, db::timeOf(arrival));
    // QVERIFY leaves the slot on failure, so the next line never dereferences an empty result.
    QVERIFY(h.has_value());
    QCOMPARE(text(*h), hours);
}

// A missing arrival day or a missing arrival time, each given as 0, must yield an empty result,
// not a duration of zero or a negative one.
void LegArithmeticTest::noDurationWithoutArrival()
{
    const qint32 d = db::dayNumber(2026, 3, 10), t = db::timeOf(9, 0);
    QVERIFY(!voyages::HorasDeSingladura(d, t, 0, t).has_value());
    QVERIFY(!voyages::HorasDeSingladura(d, t, d, 0).has_value());
}

void LegArithmeticTest::engineTime_data()
{
    QTest::addColumn<QString>("atDeparture");
    QTest::addColumn<QString>("atArrival");
    QTest::addColumn<QString>("used");
    // 10 minutes up to 101.00 and 1 h 20 beyond it make 1.30; a plain decimal subtraction would
    // say 1.70.
    QTest::newRow("100.50 to 102.20") << "100.50" << "102.20" << "1.30";
    // 50 + 30 minutes is 80, which carries one hour and leaves 20: 103.20, not 102.80.
    QTest::newRow("100.50 + 2.30 carries into the hour") << "100.50" << "103.20" << "2.30";
    QTest::newRow("1500.00 to 1542.50") << "1500.00" << "1542.50" << "42.50";
    QTest::newRow("nothing run") << "7.05" << "7.05" << "0.00";
}

// Both ways: the time used from two readings, and the reading at arrival from a
// typed time.
void LegArithmeticTest::engineTime()
{
    QFETCH(QString, atDeparture);
    QFETCH(QString, atArrival);
    QFETCH(QString, used);
    // The pointer from qPrintable lives only until the end of the full expression, so each text is
    // parsed in the expression that makes it.
    const Dec from = dec(qPrintable(atDeparture)), to = dec(qPrintable(atArrival)), time = dec(qPrintable(used));
    QCOMPARE(text(voyages::engineTimeUsed(from, to)), used);
    QCOMPARE(text(voyages::readingAfter(from, time)), atArrival);
}

void LegArithmeticTest::validHours_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("102.59") << "102.59" << true << qint64(102 * 60 + 59);
    // The minutes are still counted for a badly written value, 102 x 60 + 75 = 6195, so a caller
    // has to ask isValidHours separately.
    QTest::newRow("102.75 is 75 minutes") << "102.75" << false << qint64(102 * 60 + 75);
    QTest::newRow("0.00") << "0" << true << qint64(0);
    // A single digit after the point is tens of minutes: 1.2 is 1 h 20, 80 minutes, not 1 h 2.
    QTest::newRow("1.20") << "1.2" << true << qint64(80);
}

void LegArithmeticTest::validHours()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(qint64, minutes);
    QCOMPARE(voyages::isValidHours(dec(qPrintable(value))), valid);
    QCOMPARE(voyages::MinutosDeHoras(dec(qPrintable(value))), minutes);
}

// The same three figures are run in both directions, so counterAfter and distanceRun must undo
// each other.
void LegArithmeticTest::distance()
{
    QCOMPARE(text(voyages::counterAfter(dec("1500.00"), dec("42.50"))), QStringLiteral("1542.50"));
    QCOMPARE(text(voyages::distanceRun(dec("1500.00"), dec("1542.50"))), QStringLiteral("42.50"));
}

void LegArithmeticTest::fuel_data()
{
    QTest::addColumn<qint64>("initial");
    QTest::addColumn<QString>("added");
    QTest::addColumn<qint64>("final");
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("fits");
    // Used fuel is initial plus added less final: 100 + 50 - 30 = 120. Tank levels are whole
    // numbers, while the fuel added and used carry decimals.
    QTest::newRow("100 + 50 - 30") << qint64(100) << "50" << qint64(30) << "120.0" << true;
    QTest::newRow("all of it") << qint64(100) << "50" << qint64(0) << "150.0" << true;
    QTest::newRow("nothing used") << qint64(100) << "0" << qint64(100) << "0.0" << true;
    // 100 + 0 - 101 gives -1.0. The negative figure is returned as it is, not cut to zero, and the
    // fits checks are what refuse it.
    QTest::newRow("more in the tanks than given") << qint64(100) << "0" << qint64(101) << "-1.0" << false;
}

void LegArithmeticTest::fuel()
{
    QFETCH(qint64, initial);
    QFETCH(QString, added);
    QFETCH(qint64, final);
    QFETCH(QString, used);
    QFETCH(bool, fits);
    // The aggregate takes final before added, unlike the table's columns; swapping them would
    // change the sum.
    const voyages::Fuel f{initial, final, dec(qPrintable(added))};
    // Compared without the two-decimal helper, so the result's own scale of one decimal is checked
    // too.
    QCOMPARE(voyages::fuelUsed(f).toString(), used);
    QCOMPARE(voyages::finalFuelFits(f), fits);
    QCOMPARE(voyages::addedFuelFits(f), fits);
    // The way back from a consumption to the final level is tried only for levels that fit: 100 +
    // 50 - 120 gives 30 again.
    if (fits)
        QCOMPARE(voyages::finalFuelAfter(f, voyages::fuelUsed(f)), final);
    // a typed consumption beyond what the tanks had and were given is refused
    QVERIFY(voyages::usedFuelFits(f, Dec(initial) + f.added));
    // The limit itself is accepted and 10 above it is not: with 100 in the tanks and 50 added, 150
    // passes and 160 fails. The final level plays no part in it.
    QVERIFY(!voyages::usedFuelFits(f, Dec(initial) + f.added + Dec(10)));
}

// What a leg counts for wherever legs are shown or added up. The leg leaves on
// 10/03 at 22:00; an arrival is "D hh:mm" (days after the departure), "-" none, a
// date without a time or a time without a date. The readings are the counter, the
// hour meter, the fuel used and its price.
void LegArithmeticTest::legFigures_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("figures");   // under way, distance, engine, speed, fuel, cost; "none"
    // Speed is distance over engine time, not over time under way: 42.50 in 1 h 30 is 28.33, where
    // the 8 hours would give 5.31. The cost is 12.5 x 1.235 = 15.4375, shown as 15.44.
    QTest::newRow("arrived overnight") << "1 06:00" << "5210 5252.50 100.50 102.20 12.5 1.235"
                                       << "8.00 42.50 1.30 28.33 12.5 15.44";
    // An hour meter of 0 at arrival counts as not read, so engine time is 0.00 and not 100.50
    // below zero, and the speed is 0.00 with it.
    QTest::newRow("arrived, hour meter not read") << "0 23:30" << "5210 5220 100.50 0 3 1"
                                                  << "1.30 10.00 0.00 0.00 3.0 3.00";
    // With no engine time there is nothing to divide by: the speed is 0.00 although 5 were run.
    QTest::newRow("arrived under sail, no fuel used") << "0 23:00" << "5210 5215 100.50 100.50 0 1.5"
                                                      << "1.00 5.00 0.00 0.00 0.0 0.00";
    QTest::newRow("not arrived, nothing read") << "-" << "5210 0 100.50 0 0 0" << "none";
    // Readings left in a leg do not make it count; without an arrival they give no figures.
    QTest::newRow("not arrived, readings of a withdrawn arrival") << "-" << "5210 5300 415.00 420.00 4 1.5"
                                                                  << "none";
    QTest::newRow("an arrival date without its time") << "date" << "5210 5300 415.00 420.00 4 1.5" << "none";
    QTest::newRow("an arrival time without its date") << "time" << "5210 5300 415.00 420.00 4 1.5" << "none";
}

void LegArithmeticTest::legFigures()
{
    QFETCH(QString, arrival);
    QFETCH(QString, readings);
    QFETCH(QString, figures);
    const qint32 d = db::dayNumber(2026, 3, 10);
    // The arrival fields keep their defaults here, which is the "-" case; the branches below fill
    // one or both of them.
    voyages::LegEnds leg{.startDate = d, .startTime = db::timeOf(22, 0)};
    if (arrival == QLatin1String("date")) {
        leg.arrivalDate = d + 1;
    } else if (arrival == QLatin1String("time")) {
        leg.arrivalTime = db::timeOf(6, 0);
    } else if (arrival != QLatin1String("-")) {
        const QStringList parts = arrival.split(QLatin1Char(' '));
        leg.arrivalDate = d + parts.at(0).toInt();
        leg.arrivalTime = db::timeOf(QTime::fromString(parts.at(1), QStringLiteral("hh:mm")));
    }
    const QStringList r = readings.split(QLatin1Char(' '));
    leg.counterAtDeparture = dec(qPrintable(r.at(0)));
    leg.counterAtArrival = dec(qPrintable(r.at(1)));
    leg.hoursAtDeparture = dec(qPrintable(r.at(2)));
    leg.hoursAtArrival = dec(qPrintable(r.at(3)));
    leg.fuelUsed = dec(qPrintable(r.at(4)));
    leg.fuelPrice = dec(qPrintable(r.at(5)));

    const std::optional<voyages::LegFigures> f = voyages::legFigures(leg);
    QCOMPARE(f.has_value(), figures != QLatin1String("none"));
    // hasArrived and legFigures must agree, or a leg could be taken as arrived and yet have no
    // figures.
    QCOMPARE(voyages::hasArrived(leg.arrivalDate, leg.arrivalTime), f.has_value());
    if (!f)
        return;
    const QString shown = QStringList{text(f->hoursUnderWay()), text(f->distance), text(f->engineHours()),
                                      text(f->speed()), f->fuel.rescaled(1).toString(), text(f->fuelCost)}
                              .join(QLatin1Char(' '));
    QCOMPARE(shown, figures);

    // what legs add up to: a leg not arrived adds nothing
    voyages::LegFigures sum = *f;
    // This leg has a counter reading but no arrival, so it yields no figures and the empty default
    // is added instead; the 9999 must not reach the distance.
    sum.add(voyages::legFigures({.startDate = d, .counterAtArrival = dec("9999")}).value_or(voyages::LegFigures{}));
    QCOMPARE(text(sum.distance), text(f->distance));
    sum.add(*f);
    // Totals are kept in minutes and turned into h.mm only to be shown. The overnight leg's 480
    // become 960.
    QCOMPARE(sum.minutesUnderWay, 2 * f->minutesUnderWay);
}

// A voyage sailed live, its stamps with seconds: the first leg leaves at 09:00:23
// and arrives at 12:00:00 (2 h 59 min 36 s: 179 minutes, 2.59), the second leaves
// at 15:00:50 and arrives at 18:00:00 (2 h 59 min 10 s: 179 minutes, 2.59). Under
// way 358 minutes, 5.58, what the two legs' lines add up to; from the first
// departure to the last arrival 8 h 59 min 37 s: 8 h 59.
void LegArithmeticTest::voyageOfTwoLegs()
{
    const qint32 d = db::dayNumber(2026, 12, 21);
    const auto leg = [d](QTime from, QTime to) {
        return *voyages::legFigures({.startDate = d, .startTime = db::timeOf(from), .arrivalDate = d,
                                     .arrivalTime = db::timeOf(to)});
    };
    const voyages::LegFigures first = leg(QTime(9, 0, 23), QTime(12, 0));
    const voyages::LegFigures second = leg(QTime(15, 0, 50), QTime(18, 0));
    QCOMPARE(text(first.hoursUnderWay()), QStringLiteral("2.59"));
    QCOMPARE(text(second.hoursUnderWay()), QStringLiteral("2.59"));
    voyages::LegFigures voyage = first;
    voyage.add(second);
    // 179 + 179 = 358 minutes, which is 5 h 58. Adding the two shown figures as decimals would
    // give 5.18.
    QCOMPARE(text(voyage.hoursUnderWay()), QStringLiteral("5.58"));
    // Unlike the sum of the legs, this span includes the time in port between them.
    const qint64 whole = voyages::minutesBetween(d, db::timeOf(9, 0, 23), d, db::timeOf(18, 0));
    QCOMPARE(voyages::splitMinutes(whole), (voyages::DaysHoursMinutes{0, 8, 59}));
}

// An arrival against its departure (10/03 at 10:00:40, a stamp with seconds), and
// any moment against the one it may not come before.
void LegArithmeticTest::arrivalOrder_data()
{
    using voyages::MomentOrder;
    QTest::addColumn<int>("days");        // of the arrival after the departure's day; -99: no date
    QTest::addColumn<QTime>("time");      // invalid: no time
    QTest::addColumn<MomentOrder>("arrival");
    QTest::addColumn<MomentOrder>("moment");
    QTest::newRow("later") << 0 << QTime(12, 0) << MomentOrder::NotBefore << MomentOrder::NotBefore;
    QTest::newRow("the next day, earlier in the day") << 1 << QTime(9, 0) << MomentOrder::NotBefore
                                                      << MomentOrder::NotBefore;
    // The arrival is 40 seconds before the departure's stamp, but a typed time has no seconds, so
    // the order is judged by the minute.
    QTest::newRow("in the same minute, as typed") << 0 << QTime(10, 0) << MomentOrder::NotBefore
                                                  << MomentOrder::NotBefore;
    QTest::newRow("a minute earlier") << 0 << QTime(9, 59) << MomentOrder::TimeBefore << MomentOrder::TimeBefore;
    QTest::newRow("the day before") << -1 << QTime(12, 0) << MomentOrder::DayBefore << MomentOrder::DayBefore;
    // arrivalOrder does not judge an arrival that is still incomplete; momentOrder takes the
    // missing time as 0, which comes before 10:00.
    QTest::newRow("the same day, no time yet") << 0 << QTime() << MomentOrder::NotBefore << MomentOrder::TimeBefore;
    QTest::newRow("no date: no arrival yet") << -99 << QTime(9, 0) << MomentOrder::NotBefore
                                             << MomentOrder::DayBefore;
}

void LegArithmeticTest::arrivalOrder()
{
    QFETCH(int, days);
    QFETCH(QTime, time);
    QFETCH(voyages::MomentOrder, arrival);
    QFETCH(voyages::MomentOrder, moment);
    const qint32 d = db::dayNumber(2026, 3, 10);
    const voyages::Moment departure{d, db::timeOf(QTime(10, 0, 40))};
    // The table's marks for a missing day (-99) and a missing time (an invalid QTime) become the 0
    // that the functions read as none.
    const voyages::Moment at{days == -99 ? 0 : d + days, time.isValid() ? db::timeOf(time) : 0};
    QCOMPARE(voyages::arrivalOrder(departure, at), arrival);
    QCOMPARE(voyages::momentOrder(departure, at), moment);
}

void LegArithmeticTest::legTimes_data()
{
    QTest::addColumn<int>("days");   // from the first moment to the second
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("split");   // days hours minutes
    QTest::newRow("yesterday 23:00 to today 01:30") << 1 << QTime(23, 0) << QTime(1, 30) << qint64(150) << "0 2 30";
    QTest::newRow("09:00 to 10:20 keeps its minute") << 0 << QTime(9, 0) << QTime(10, 20) << qint64(80) << "0 1 20";
    QTest::newRow("several days") << 3 << QTime(8, 15) << QTime(10, 0) << qint64(3 * 1440 + 105) << "3 1 45";
    QTest::newRow("a stop of 25 h 30") << 1 << QTime(6, 0) << QTime(7, 30) << qint64(1530) << "1 1 30";
    QTest::newRow("resumed on its own minute") << 0 << QTime(6, 0, 10) << QTime(6, 0, 20) << qint64(0) << "0 0 0";
    // 2 h 29 min 30 s elapsed, cut to 149 minutes.
    QTest::newRow("half a minute across midnight is cut") << 1 << QTime(23, 0, 30) << QTime(1, 30) << qint64(149)
                                                          << "0 2 29";
    // 40 seconds backwards is cut towards zero and gives 0, not -1.
    QTest::newRow("a moment earlier by seconds") << 0 << QTime(10, 0, 40) << QTime(10, 0) << qint64(0) << "0 0 0";
    // A negative span carries its sign into both the hours and the minutes: -90 is -1 h and -30
    // min.
    QTest::newRow("the second moment earlier") << 0 << QTime(10, 0) << QTime(8, 30) << qint64(-90) << "0 -1 -30";
}

void LegArithmeticTest::legTimes()
{
    QFETCH(int, days);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(qint64, minutes);
    QFETCH(QString, split);
    const qint32 d = db::dayNumber(2026, 12, 14);
    const qint64 span = voyages::minutesBetween(d, db::timeOf(from), d + days, db::timeOf(to));
    QCOMPARE(span, minutes);
    // The two functions agree only on whole minutes. From 23:00:30 to 01:30, minutesBetween cuts
    // the elapsed time to 149, while stopMinutes goes by the clock's minutes and would count 150.
    if (from.second() == 0 && to.second() == 0)
        QCOMPARE(voyages::stopMinutes({d, db::timeOf(from), d + days, db::timeOf(to), 0}), minutes);
    const voyages::DaysHoursMinutes parts = voyages::splitMinutes(span);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(parts.days).arg(parts.hours).arg(parts.minutes), split);
}

void LegArithmeticTest::stopMinutesAsShown()
{
    // 23:28:40 to 23:29:00 is the minute from 23:28 to 23:29 the windows show; a
    // stop resumed within its own minute is 0.
    const qint32 d = db::dayNumber(2026, 12, 14);
    QCOMPARE(voyages::stopMinutes({d, db::timeOf(23, 28, 40), d, db::timeOf(23, 29), 0}), qint64(1));
    QCOMPARE(voyages::stopMinutes({d, db::timeOf(23, 28, 10), d, db::timeOf(23, 28, 50), 0}), qint64(0));
    // One second elapsed, but the clock passes from 23:59 to 00:00 of the next day, so it counts
    // as 1.
    QCOMPARE(voyages::stopMinutes({d, db::timeOf(23, 59, 59), d + 1, db::timeOf(0, 0), 0}), qint64(1));
}

void LegArithmeticTest::stoppedTime_data()
{
    QTest::addColumn<QList<voyages::StopSpan>>("stops");
    QTest::addColumn<qint64>("minutes");
    const qint32 d = db::dayNumber(2026, 12, 14);
    // "now" is 12:00 of that day
    const voyages::StopSpan closed90{d, db::timeOf(8, 0), d, db::timeOf(9, 30), 90};
    // An end of 0 marks a stop still open, which is counted up to the "now" handed in: 11:30 to
    // 12:00 is 30.
    const voyages::StopSpan open30{d, db::timeOf(11, 30), 0, 0, 0};
    QTest::newRow("none") << QList<voyages::StopSpan>{} << qint64(0);
    QTest::newRow("closed 90 and open 30: 2 h") << QList{closed90, open30} << qint64(120);
    // The ends are 90 minutes apart, but the 77 kept in the closed stop wins over working it out
    // again.
    QTest::newRow("a closed stop counts its kept minutes")
        << QList<voyages::StopSpan>{{d, db::timeOf(8, 0), d, db::timeOf(9, 30), 77}} << qint64(77);
    QTest::newRow("a stop without a date counts nothing")
        << QList<voyages::StopSpan>{{0, 0, 0, 0, 0}, closed90} << qint64(90);
    QTest::newRow("open since yesterday")
        << QList<voyages::StopSpan>{{d - 1, db::timeOf(12, 0), 0, 0, 0}} << qint64(1440);
}

void LegArithmeticTest::stoppedTime()
{
    QFETCH(QList<voyages::StopSpan>, stops);
    QFETCH(qint64, minutes);
    // The current moment is an argument, so the result does not depend on when the test runs.
    QCOMPARE(voyages::stoppedMinutes(stops, db::dayNumber(2026, 12, 14), db::timeOf(12, 0)), minutes);
}

void LegArithmeticTest::engineRunningTime()
{
    // The engine started at 08:40, before the departure; arrival at 12:10; 50
    // minutes stopped.
    const qint32 d = db::dayNumber(2026, 12, 14);
    // 08:40 to 12:10 is 210 minutes, less the 50 stopped: 160.
    QCOMPARE(voyages::engineRunningMinutes(d, db::timeOf(8, 40), d, db::timeOf(12, 10), 50), qint64(160));
    QCOMPARE(voyages::engineRunningMinutes(d - 1, db::timeOf(23, 0), d, db::timeOf(1, 30), 0), qint64(150));
}

void LegArithmeticTest::readingWithASpan_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<qint64>("minutes");   // added; negative: taken off
    QTest::addColumn<QString>("result");
    // 45 + 90 = 135 minutes, that is 2 h 15 on top of 120 h.
    QTest::newRow("120.45 + 1 h 30 carries an hour") << "120.45" << qint64(90) << "122.15";
    QTest::newRow("122.10 - 1 h 30 borrows an hour") << "122.10" << qint64(-90) << "120.40";
    QTest::newRow("a day and more") << "0.00" << qint64(1530) << "25.30";
    // 60 - 90 = -30 minutes. The sign has to survive although the hours are zero, hence -0.30.
    QTest::newRow("below zero") << "1.00" << qint64(-90) << "-0.30";
}

void LegArithmeticTest::readingWithASpan()
{
    QFETCH(QString, reading);
    QFETCH(qint64, minutes);
    QFETCH(QString, result);
    const Dec r = dec(reading.toLatin1().constData());
    // The row's sign picks the function, and both receive a count that is not negative.
    QCOMPARE(text(minutes >= 0 ? voyages::readingPlusMinutes(r, minutes) : voyages::readingLessMinutes(r, -minutes)),
             result);
}

// The class has Q_OBJECT inside a source file, so its moc output is included below, after the
// declaration it needs.
KELN_TEST_GUILESS_MAIN(LegArithmeticTest)
#include "tst_leg_arithmetic.moc"
