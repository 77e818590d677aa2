/*
 * Pins down how values are stored and converted: dates as day numbers, times as hundredths of a
 * second, decimals with a fixed number of digits, integers clamped to their range, strings without
 * trailing blanks. A function ending in _data fills a table of rows, and Qt Test runs the function
 * of the same name once for each row, which QFETCH reads by column name. The fields are local to
 * each test; the clock set by setNowForTests outlasts the call and is handed back in the same
 * test.
 */
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/collation.h"
#include "platform/db/field.h"
#include "testsupport/test_main.h"

#include <QTest>

#include <limits>

using db::Dec;

class FieldTypesTest : public QObject {
    Q_OBJECT
private slots:
    void dayNumbers_data();
    void dayNumbers();
    void dayZeroIsSundayAndNoDate();
    void composedDates_data();
    void composedDates();
    void todayRoundTrips();
    void setInstantIsTodayAndTheClock();
    void timesOfDay_data();
    void timesOfDay();
    void decimalCapacity_data();
    void decimalCapacity();
    void decimalArithmeticIsExact();
    void decimalParse_data();
    void decimalParse();
    void integersClampToTheirType_data();
    void integersClampToTheirType();
    void stringsIgnoreTrailingBlanks();
    void withoutTrailingBlanks_data();
    void withoutTrailingBlanks();
    void stringsAreCutToTheirSize();
    void textsReadAsNumbers();
};

// Days are counted from 28 December 1800, and the weekday is the remainder of the day number
// divided by 7, with Sunday as 0: 72687 = 7 * 10383 + 6, a Saturday.
void FieldTypesTest::dayNumbers_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::newRow("day zero") << QDate(1800, 12, 28) << 0 << 0;
    QTest::newRow("day one") << QDate(1800, 12, 29) << 1 << 1;
    // 1 January 1900 is day 36163 and 1 March comes 59 days later; counting a leap day would give
    // 36223.
    QTest::newRow("1 March 1900, no leap day in 1900") << QDate(1900, 3, 1) << 36222 << 4;
    QTest::newRow("29 February 2000, a leap century") << QDate(2000, 2, 29) << 72746 << 2;
    QTest::newRow("1 January 2000") << QDate(2000, 1, 1) << 72687 << 6;
    QTest::newRow("29 February 2024") << QDate(2024, 2, 29) << 81512 << 4;
    QTest::newRow("31 December 2099") << QDate(2099, 12, 31) << 109211 << 4;
}

void FieldTypesTest::dayNumbers()
{
    QFETCH(QDate, date);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QCOMPARE(db::dayNumber(date), day);
    if (day > 0)   // day 0 is also "no date"
        QCOMPARE(db::dateOf(day), date);
    QCOMPARE(db::weekday(day), weekday);
    QCOMPARE(db::weekday(day), date.dayOfWeek() % 7);   // Qt: Monday 1 .. Sunday 7
}

void FieldTypesTest::dayZeroIsSundayAndNoDate()
{
    QCOMPARE(QDate(1800, 12, 28).dayOfWeek(), 7);
    QVERIFY(!db::dateOf(0).isValid());
    // An invalid date also gives 0, so the number 0 cannot be turned back into 28 December 1800;
    // dateOf and yearOf take it as no date.
    QCOMPARE(db::dayNumber(QDate()), 0);
    QCOMPARE(db::yearOf(0), 0);
    QCOMPARE(db::dayNumber(2000, 1, 1), 72687);
}

// The month is brought into its year first, then the days are counted on from the start of that
// month. February 2026 has 28 days, so its day 31 is 3 March; in the leap year 2028 it is 2 March.
void FieldTypesTest::composedDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("date");
    QTest::newRow("an ordinary date") << 2026 << 3 << 13 << QDate(2026, 3, 13);
    QTest::newRow("31 February runs into March") << 2026 << 2 << 31 << QDate(2026, 3, 3);
    QTest::newRow("31 February of a leap year") << 2028 << 2 << 31 << QDate(2028, 3, 2);
    QTest::newRow("29 February of a common year") << 2029 << 2 << 29 << QDate(2029, 3, 1);
    QTest::newRow("month 0 is December before") << 2026 << 0 << 15 << QDate(2025, 12, 15);
    QTest::newRow("month 0, day 31") << 2026 << 0 << 31 << QDate(2025, 12, 31);
    QTest::newRow("month 13 is January after") << 2026 << 13 << 1 << QDate(2027, 1, 1);
    QTest::newRow("month -1 is November before") << 2026 << -1 << 30 << QDate(2025, 11, 30);
    QTest::newRow("day 0 is the last of the month before") << 2026 << 3 << 0 << QDate(2026, 2, 28);
    // Month 12 must stay in its year: a carry worked out as 12 / 12 would move the date into 2027.
    QTest::newRow("31 December carries nothing") << 2026 << 12 << 31 << QDate(2026, 12, 31);
}

void FieldTypesTest::composedDates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, date);
    QCOMPARE(db::dateOf(db::composeDate(year, month, day)), date);
}

void FieldTypesTest::todayRoundTrips()
{
    const qint32 t = db::today();
    QCOMPARE(db::dateOf(t), QDate::currentDate());
    QCOMPARE(db::dayNumber(db::dateOf(t)), t);
}

void FieldTypesTest::setInstantIsTodayAndTheClock()
{
    db::setNowForTests(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    const db::Instant i = db::now();
    QCOMPARE(i.date, db::dayNumber(2026, 12, 31));
    QCOMPARE(i.time, db::timeOf(23, 59, 59));
    QCOMPARE(db::today(), i.date);
    QCOMPARE(db::clockTime(), i.time);
    // The set instant holds for later calls too, so an empty QDateTime gives the real clock back;
    // otherwise the check below would still see 2026.
    db::setNowForTests({});
    QCOMPARE(db::dateOf(db::today()), QDate::currentDate());
}

// A time is stored as the hundredths of a second since midnight plus 1, which leaves 0 free for no
// time. An hour has 360000 of them, so 13:45:30.25 is 4680000 + 270000 + 3025 + 1 = 4953026.
void FieldTypesTest::timesOfDay_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("stored");
    QTest::newRow("midnight is 1, not 'no time'") << QTime(0, 0) << 1;
    QTest::newRow("one hour") << QTime(1, 0) << 360001;
    QTest::newRow("13:45:30.25") << QTime(13, 45, 30, 250) << 13 * 360000 + 45 * 6000 + 3025 + 1;
    QTest::newRow("last hundredth") << QTime(23, 59, 59, 990) << 8640000;
}

void FieldTypesTest::timesOfDay()
{
    QFETCH(QTime, time);
    QFETCH(int, stored);
    QCOMPARE(db::timeOf(time), stored);
    QCOMPARE(db::qtimeOf(stored), time);
    QVERIFY(!db::qtimeOf(0).isValid());
    // differences between two times are unaffected by the offset
    QCOMPARE(db::timeOf(14, 30) - db::timeOf(12, 0), 2 * 360000 + 30 * 6000);
}

// A decimal of n bytes holds 2n - 1 digits, its decimal places among them. A value is rounded to
// its places before its size is judged; one too large is held at the largest value of its sign and
// reported as not fitting.
void FieldTypesTest::decimalCapacity_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("fits");
    // 2 bytes: 3 digits
    QTest::newRow("2B,1 largest") << 2 << 1 << "99.9" << "99.9" << true;
    QTest::newRow("2B,1 one past") << 2 << 1 << "100.0" << "99.9" << false;
    QTest::newRow("2B,1 negative one past") << 2 << 1 << "-100" << "-99.9" << false;
    QTest::newRow("2B,1 rounds half up") << 2 << 1 << "12.25" << "12.3" << true;
    QTest::newRow("2B,1 rounds half away from zero") << 2 << 1 << "-12.25" << "-12.3" << true;
    // 99.96 rounds to 100.0, which needs four digits where there are three, so 99.9 is kept.
    // Rounding alone, as with 12.25, still counts as fitting.
    QTest::newRow("2B,1 rounding that overflows") << 2 << 1 << "99.96" << "99.9" << false;
    QTest::newRow("2B,0 largest") << 2 << 0 << "999" << "999" << true;
    // 8 bytes: 15 digits
    QTest::newRow("8B,2 largest") << 8 << 2 << "9999999999999.99" << "9999999999999.99" << true;
    QTest::newRow("8B,2 one past") << 8 << 2 << "10000000000000" << "9999999999999.99" << false;
    QTest::newRow("8B,2 rounds at the last digit") << 8 << 2 << "1234567890123.455" << "1234567890123.46" << true;
    QTest::newRow("8B,2 negative largest") << 8 << 2 << "-9999999999999.99" << "-9999999999999.99" << true;
    QTest::newRow("6B,2 price") << 6 << 2 << "250.5" << "250.50" << true;
    QTest::newRow("1B,0 one digit") << 1 << 0 << "10" << "9" << false;
}

void FieldTypesTest::decimalCapacity()
{
    QFETCH(int, bytes);
    QFETCH(int, places);
    QFETCH(QString, assigned);
    QFETCH(QString, kept);
    QFETCH(bool, fits);
    db::Decimal d(bytes, places);
    QCOMPARE(d.digits(), 2 * bytes - 1);
    QCOMPARE(d.setText(assigned), fits);
    QCOMPARE(d.text(), kept);
}

void FieldTypesTest::decimalArithmeticIsExact()
{
    db::Decimal total(6, 2);
    // 0.1 has no exact binary form, so a floating-point sum would drift; here a thousand additions
    // must give 100.00 exactly.
    for (int i = 0; i < 1000; ++i)
        total += Dec::fromUnits(1, 1);   // 0.1, a thousand times
    QCOMPARE(total.text(), QStringLiteral("100.00"));
    QVERIFY(total == 100);
    QVERIFY(total > Dec::fromUnits(9999, 2));
    QCOMPARE((Dec::fromUnits(10000, 2) + Dec::fromUnits(25050, 2) + Dec()).toString(), QStringLiteral("350.50"));
    QCOMPARE(Dec::divide(Dec(10), Dec(3), 2).toString(), QStringLiteral("3.33"));
    QCOMPARE(Dec::divide(Dec(-2), Dec(3), 2).toString(), QStringLiteral("-0.67"));
    // Dividing by zero gives zero with the places asked for, not an error.
    QCOMPARE(Dec::divide(Dec(1), Dec(0), 2).toString(), QStringLiteral("0.00"));
    QCOMPARE(Dec().toString(), QStringLiteral("0"));
    QCOMPARE(Dec(-1203).toString(), QStringLiteral("-1203"));
    QCOMPARE(Dec::fromUnits(-5, 9).toString(), QStringLiteral("-0.000000005"));
    QCOMPARE(Dec::fromUnits(std::numeric_limits<qint64>::max(), 2).toString(), QStringLiteral("92233720368547758.07"));
    QCOMPARE((Dec::fromUnits(15, 1) * Dec::fromUnits(15, 1)).toString(), QStringLiteral("2.25"));
    // The last digit is dropped toward zero; rounding half away from zero would give -1.3.
    QCOMPARE(Dec::fromUnits(-125, 2).truncated(1).toString(), QStringLiteral("-1.2"));
}

void FieldTypesTest::decimalParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("value");
    QTest::newRow("blank is zero") << "  " << true << "0";
    QTest::newRow("comma as point") << "0,25" << true << "0.25";
    QTest::newRow("sign") << "-3.5" << true << "-3.5";
    QTest::newRow("letters") << "12a" << false << "";
    QTest::newRow("two points") << "1.2.3" << false << "";
    QTest::newRow("sign alone") << "-" << false << "";
}

void FieldTypesTest::decimalParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, value);
    const std::optional<Dec> d = Dec::parse(text);
    QCOMPARE(d.has_value(), valid);
    if (valid)
        QCOMPARE(d->toString(), value);
}

// The type column is the index into the fields array of integersClampToTheirType: 0 Byte, 1 Short,
// 2 UShort, 3 Long, so both must keep the same order. The values are qint64 so that 2147483648,
// one past the largest Long, can be given at all.
void FieldTypesTest::integersClampToTheirType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("assigned");
    QTest::addColumn<qint64>("kept");
    QTest::newRow("byte 255") << 0 << qint64(255) << qint64(255);
    QTest::newRow("byte 256") << 0 << qint64(256) << qint64(255);
    QTest::newRow("byte -1") << 0 << qint64(-1) << qint64(0);
    QTest::newRow("short -32769") << 1 << qint64(-32769) << qint64(-32768);
    QTest::newRow("ushort 65536") << 2 << qint64(65536) << qint64(65535);
    QTest::newRow("long 2^31") << 3 << qint64(2147483648LL) << qint64(2147483647LL);
}

void FieldTypesTest::integersClampToTheirType()
{
    QFETCH(int, type);
    QFETCH(qint64, assigned);
    QFETCH(qint64, kept);
    db::Byte b;
    db::Short s;
    db::UShort u;
    db::Long l;
    db::IntegerField* fields[] = {&b, &s, &u, &l};
    // set tells whether the value was kept whole, so the expected result follows from the row: 256
    // into a Byte leaves 255 and gives false.
    QCOMPARE(fields[type]->set(assigned), assigned == kept);
    QCOMPARE(fields[type]->get(), kept);
}

void FieldTypesTest::stringsIgnoreTrailingBlanks()
{
    db::String a(10);
    db::String b(10);
    a = "Delfín   ";
    b = "Delfín";
    QVERIFY(a == b);
    QCOMPARE(a.get().size(), 6);
    a = "    ";
    QVERIFY(a.isEmpty());
    a = "  x";
    QCOMPARE(a.get(), QStringLiteral("  x"));   // leading blanks count
}

// Only the plain space counts as a blank, and clipping stops at the first other character from the
// right, so a space before a final tab stays.
void FieldTypesTest::withoutTrailingBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipped");
    QTest::newRow("none") << "Delfín" << "Delfín";
    QTest::newRow("trailing blanks") << "Delfín   " << "Delfín";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("leading and inner blanks stay") << "  Mar  del Plata " << "  Mar  del Plata";
    QTest::newRow("a tab is no blank") << "Delfín\t" << "Delfín\t";
    QTest::newRow("blanks before a tab") << "Delfín \t" << "Delfín \t";
    QTest::newRow("a tab before blanks") << "Delfín\t  " << "Delfín\t";
    QTest::newRow("a line end is no blank") << "Delfín\n" << "Delfín\n";
    QTest::newRow("a hard blank is no blank") << QStringLiteral("Delfín\u00a0") << QStringLiteral("Delfín\u00a0");
}

// One rule: the text clipped, a STRING field given it, and the key comparing it.
void FieldTypesTest::withoutTrailingBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, clipped);
    QCOMPARE(db::clipped(text), clipped);
    QCOMPARE(db::clipped(QStringView(text)).toString(), clipped);
    db::String field(20);
    field = text;
    QCOMPARE(field.get(), clipped);
    QCOMPARE(db::compareText(text, clipped), 0);
}

void FieldTypesTest::stringsAreCutToTheirSize()
{
    db::String s(5);
    // The result is false when anything but trailing blanks is lost.
    QVERIFY(!s.set(QStringLiteral("Albatros")));
    QCOMPARE(s.get(), QStringLiteral("Albat"));
    QVERIFY(s.set(QStringLiteral("Alba      ")));   // trailing blanks are not part of the value
    QCOMPARE(s.get(), QStringLiteral("Alba"));
    QVERIFY(!s.set(QStringLiteral("Ab  cdef")));   // a cut that ends in blanks drops them
    QCOMPARE(s.get(), QStringLiteral("Ab  c"));
    // The first five places are Ab and three blanks, so only Ab is left; in the case above they
    // end in c and the inner blanks stay.
    QVERIFY(!s.set(QStringLiteral("Ab   def")));
    QCOMPARE(s.get(), QStringLiteral("Ab"));
    // a character outside the basic plane takes two places: a cut never keeps half of it
    QVERIFY(!s.set(QStringLiteral("MMMM\U0001F600")));
    // Four letters and the pair would need six places, so the whole pair goes and the fifth place
    // stays unused. With three letters, as below, it fits exactly.
    QCOMPARE(s.get(), QStringLiteral("MMMM"));
    QVERIFY(s.set(QStringLiteral("MMM\U0001F600")));
}

void FieldTypesTest::textsReadAsNumbers()
{
    // Three places hold abc exactly, so setText succeeds; the text becomes 0 only when it is read
    // through number.
    db::String probe(3);
    QVERIFY(probe.setText(u"abc"));
    QCOMPARE(probe.number(), Dec());   // text that is no number reads as 0
    probe = "12";
    QCOMPARE(probe.number(), Dec(12));
}

KELN_TEST_GUILESS_MAIN(FieldTypesTest)
#include "tst_field_types.moc"
